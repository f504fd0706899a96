/*
 * Builds the knobs page and decides on each layout which of its sliders are shown. The constructor
 * makes the sliders for both axes, the eight effects and all 16 knob blocks up front, so switching
 * only changes visibility and position. For the joystick, the coordinator's rules set the
 * visibility and resized() reads it; for effects and knobs, resized() sets it from InternalSounds
 * and KnobBank.
 */
#include "SiskinKnobSettingsV010000.h"

namespace Solvane
{
using namespace Siskin;

// The header's extern declaration gives this array external linkage, which a const array at
// namespace scope would otherwise lack. The order must follow the parameters from EffectFilter on.
const char* const labels[8] { "Filter", "Resonance", "Reverb", "Chorus", "Attack", "Release", "EQLow", "EQHigh" };

namespace
{
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);
    // With 25 above and below, the mode box of 20 takes 70 pixels, the same as a slider of 62 with
    // margins of 4. The row thus needs no more height when sliders appear beside it.
    const juce::FlexItem::Margin modeMargin (25.0f, 0.0f, 25.0f, 118.0f);
    constexpr int controlWidth = 102, comboHeight = 20, sliderHeight = 62;

    // What differs between the two joystick axes. The mode parameter also serves as the base for
    // the axis's three CC parameters, which follow it at offsets 1 to 3.
    struct Axis
    {
        const char* rowLabel;
        const char* modeBoxName;
        Parameter mode;
    };

    constexpr Axis axes[] { { "X-Axis", "xModelComboBox", JoyStickXMode }, { "Y-Axis", "yModelComboBox", JoyStickYMode } };
} // namespace

SiskinKnobSettingsV010000::SiskinKnobSettingsV010000 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                      ParameterState* stateToUse)
    : SiskinSettingsPanel (environmentToUse, deviceToUse, stateToUse)
{
    joystickLabel = &makeLabel ("JOYSTICK", {}, true);

    for (int a = 0; a < 2; ++a)
    {
        const auto& axis = axes[a];
        axisLabels[a] = &makeLabel (axis.rowLabel);
        makeComboBox (axis.mode, axis.modeBoxName, "PitchBend,Single CC,Dual CC", &makeLabel ("Model"));

        // Each slider is tied to one mode: 1 shows the single CC, 2 the left and right CC. Mode 0,
        // PitchBend, matches none of them, so the axis then has no slider.
        const struct { const char* text; const char* name; int offset; std::uint16_t mode; } ccs[] {
            { "Single CC", "SingleCCSlider", 1, 1 }, { "Left CC", "LeftCCSlider", 2, 2 }, { "Right CC", "RightCCSlider", 3, 2 }
        };

        for (const auto& cc : ccs)
        {
            auto* s = generateKnobSlider (axis.mode + cc.offset, cc.name, &makeLabel (cc.text));
            s->setVisible (false);
            coordinator.bindVisible (axis.mode, cc.mode, s, valueOf (axis.mode));
        }
    }

    knobsLabel = &makeLabel ("KNOBS", {}, true);
    makeComboBox (InternalSounds, "internalSoundsComboBox", "OFF,ON", &makeLabel ("Internal Sounds"));
    auto& bank = makeComboBox (KnobBank, "knob1BankComboBox", "Bank A,Bank B", &makeLabel ("Knob Bank"));
    // The bank can be chosen only while InternalSounds is 0, because the knob blocks are not shown
    // otherwise.
    coordinator.bindEnabled (InternalSounds, 0, &bank, valueOf (InternalSounds));
    audioEffectLabel = &makeLabel ("Audio Effect");

    for (int i = 0; i < 8; ++i)
        generateKnobSlider (EffectFilter + i, "Effect" + juce::String (labels[i]) + "Slider", &makeLabel (labels[i]));

    // The layout shows the effects or the knobs; these rules only start the relayout when 15 or 16 changes.
    coordinator.bindVisible (InternalSounds, 1, slider (EffectFilter), valueOf (InternalSounds));

    // Each knob owns three consecutive parameters. For k = 9 this is knob 2 of bank B, with CC,
    // Min and Max starting 27 after those of the first block.
    for (int k = 0; k < 16; ++k)
    {
        const int n = k % 8 + 1;
        const juce::String bankName (k < 8 ? "A" : "B");
        const auto base = "Knob" + juce::String (n) + "Bank" + bankName;

        knobHeaders.add (&makeLabel ("Knob" + juce::String (n) + " - Bank " + bankName));
        generateKnobSlider (Knob1BankACC + 3 * k, base + "CCSlider", &makeLabel ("CC", base + "CCLabel"));
        generateKnobSlider (Knob1BankAMin + 3 * k, base + "MinSlider", &makeLabel ("Min", base + "MinLabel"));
        generateKnobSlider (Knob1BankAMax + 3 * k, base + "MaxSlider", &makeLabel ("Max", base + "MaxLabel"));
    }

    coordinator.bindVisible (KnobBank, 0, slider (Knob1BankACC), valueOf (KnobBank));
}

SiskinKnobSettingsV010000::~SiskinKnobSettingsV010000() = default;

juce::Slider* SiskinKnobSettingsV010000::generateKnobSlider (int parameter, juce::String name, juce::Label* label)
{
    return &makeSlider ((Parameter) parameter, name, 0, 127, label);
}

void SiskinKnobSettingsV010000::resized()
{
    keepScrollPosition();
    beginLayout();

    using Align = juce::FlexBox::AlignItems;
    const auto sliderControl = [this] (int p) -> Control { return { slider (p), controlWidth, sliderHeight, controlMargin }; };

    addTitle (*joystickLabel);

    for (int a = 0; a < 2; ++a)
    {
        const auto mode = axes[a].mode;
        std::vector<Control> controls { { findControl (mode), controlWidth, comboHeight, modeMargin } };

        // isVisible() reports the slider's own flag as left by the mode rules, so a mode change
        // needs no separate case here.
        for (int offset = 1; offset <= 3; ++offset)
            if (slider (mode + offset)->isVisible())
                controls.push_back (sliderControl (mode + offset));

        addRow (axisLabels[a], controls, Align::center);
    }

    addTitle (*knobsLabel);
    addRow (nullptr, { { findControl (InternalSounds), controlWidth, comboHeight, controlMargin },
                       { findControl (KnobBank), controlWidth, comboHeight, controlMargin } },
            Align::center);

    // Shows or hides a knob's header together with its three sliders, so that no part of a block
    // stays behind.
    const auto showBlock = [this] (int k, bool show)
    {
        knobHeaders[k]->setVisible (show);

        for (int i = 0; i < 3; ++i)
            slider (Knob1BankACC + 3 * k + i)->setVisible (show);
    };

    const bool effects = valueOf (InternalSounds) != 0;
    audioEffectLabel->setVisible (effects);

    for (int i = 0; i < 8; ++i)
        slider (EffectFilter + i)->setVisible (effects);

    // Effects and knob blocks share the space below the switches, so whichever group is not laid
    // out has to be hidden as well. This branch hides both banks, whatever KnobBank says.
    if (effects)
    {
        std::vector<Control> controls;

        for (int i = 0; i < 8; ++i)
            controls.push_back (sliderControl (EffectFilter + i));

        addRow (audioEffectLabel, controls, Align::center);

        for (int k = 0; k < 16; ++k)
            showBlock (k, false);
    }
    else
    {
        const int first = valueOf (KnobBank) != 0 ? 8 : 0;

        for (int k = first; k < first + 8; ++k)
        {
            showBlock (k, true);
            addRow (knobHeaders[k], { sliderControl (Knob1BankACC + 3 * k), sliderControl (Knob1BankAMin + 3 * k),
                                      sliderControl (Knob1BankAMax + 3 * k) },
                    Align::center);
        }

        // The bank not chosen: first = 8 gives blocks 0 to 7, first = 0 gives 8 to 15.
        for (int k = 8 - first; k < 16 - first; ++k)
            showBlock (k, false);
    }

    finishLayout();
}
} // namespace Solvane

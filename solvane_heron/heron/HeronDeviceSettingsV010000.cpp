/*
 * Builds the global settings page, keeps its widgets and the parameter state in step, and runs the
 * factory reset. A widget change goes through edit into the state and on to the controller; a
 * state change comes back through binder, which updates the widget, and coordinator, which enables
 * or disables dependent controls. Each parameter widget carries its parameter number as component
 * ID, which leads from a changed list back to its parameter. The page must be destroyed before the
 * state it listens to. A reset runs as a job of its own, which processResetAnswer completes when
 * the controller replies.
 */
#include "HeronDeviceSettingsV010000.h"
#include "ClickToWheelSlider.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"
#include "HeronResetJob.h"

namespace Solvane
{
using namespace Heron;

namespace
{
    // Left margin kept free beside a control for the label attached to it.
    constexpr int labelRoom = 138;
    constexpr int sectionLabelWidth = 180;
    constexpr float controlSpan = 102.0f + (float) labelRoom; // a control with its label
    constexpr float titleHeight = 28.0f;
    constexpr float sectionTitleAboveHeight = 20.0f;
    const juce::Colour resetTextColour (0xFFFFB608);
} // namespace

// The state must exist and outlive the page, since it is read here and unregistered from in the
// destructor; the device may be null, and the edit then gets no values origin.
HeronDeviceSettingsV010000::HeronDeviceSettingsV010000 (AppEnvironment* environmentToUse, Device* deviceToUse, ParameterState* stateToUse,
                                                        const HeronReservedBytes* reservedToUse)
    : environment (environmentToUse), device (deviceToUse), state (stateToUse), reservedBytes (reservedToUse),
      edit (makeEdit (environmentToUse, stateToUse, reservedToUse, deviceToUse != nullptr ? &deviceToUse->getValuesOrigin() : nullptr)),
      marks (deviceToUse)
{
    title = &makeLabel ("GlobalSettings", "Global Settings");
    title->setFont (juce::Font (18.0f));

    const juce::String curves ("Linear,Logarithmic,Anti-Logarithmic,Fixed");
    const juce::String touch ("Linear,Logarithmic,Exponential,Soft");

    // Sections are laid out in the order they are added, and controls in the order listed.
    sections.push_back ({ &makeLabel ("Global", "Global"), {} });
    sections.back().controls = {
        &addCombo (UserMidiChannel, "UserMidiChannel", "User Midi Channel", "UserMidiChannelCombo", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "1"),
        &addCombo (PresetIndex, "PresetIndex", "Preset Index", "PresetIndexCombo", "DAW,M 1,M 2,M 3,M 4,M 5,M 6,M 7,M 8,M 9,M 10", "DAW"),
        &addCombo (DAWMode, "DawMode", "DAW Mode", "DawModeCombo", "HUI,MCU", "HUI"),
        &addCombo (USBMode, "UsbMode", "USB Mode", "UsbModeCombo", "Auto,Device,Host", "Auto")
    };

    sections.push_back ({ &makeLabel ("Velocity", "Velocity"), {} });
    sections.back().controls = {
        &addCombo (VelocityMode, "VelocityMode", "Mode", "VelocityModeCombo", "OFF,Control", "OFF"),
        &addCombo (VelocityKeyBoardCurve, "VelocityKeyboardCurve", "Keyboard Curve", "VelocityKeyboardCurveCombo", curves, "Linear"),
        &addSlider (VelocityKeyBoardFixed, "VelocityKeyboardFixed", "Keyboard Fixed Value", "VolocityKeyboardFixedSlider"),
        &addCombo (VelocityDrumCurve, "VelocityDrumCurve", "Drum Curve", "VelocityDrumCurveCombo", curves, "Linear"),
        &addSlider (VelocityDrumFixed, "VelocityDrumFixed", "Drum Fixed Value", "VelocityDrumFixedSlider")
    };

    sections.push_back ({ &makeLabel ("AfterTouch", "After Touch"), {} });
    sections.back().controls = {
        &addCombo (AfterTouchMode, "AfterTouchMode", "Mode", "AfterTouchModeCombo", "OFF,Control", "OFF"),
        &addCombo (AfterTouchKeyBoard, "AfterTouchKeyboard", "KeyBoard", "AfterTouchKeyboardCombo", touch, "Linear"),
        &addCombo (AfterTouchDrum, "AfterTouchDrum", "Drum", "AfterTouchDrumCombo", touch, "Linear")
    };

    sections.push_back ({ &makeLabel ("FactoryReset", "Factory Reset"), {} });
    // This list has no component ID, listener or binding: choosing a preset sends nothing until
    // the reset button is pressed.
    factoryPreset.setName ("FactoryPresetCombo");
    setComboChoices (&factoryPreset, "M 1,M 2,M 3,M 4,M 5,M 6,M 7,M 8,M 9,M 10,ALL", "ALL");
    addAndMakeVisible (factoryPreset);
    makeLabel ("FactoryPreset", "Preset").attachToComponent (&factoryPreset, true);
    resetButton.setTooltip ("FactoryResetButton");
    resetButton.setColour (juce::TextButton::textColourOffId, resetTextColour);
    resetButton.setColour (juce::TextButton::textColourOnId, resetTextColour);
    resetButton.addListener (this);
    addAndMakeVisible (resetButton);
    sections.back().controls = { &factoryPreset, &resetButton };

    // findControl searches the binder, so these ties can be made only after the controls above are
    // added. The current value goes along because the coordinator is not yet listening to the
    // state. Index 1 of the mode list is "Control".
    for (auto p : { VelocityKeyBoardCurve, VelocityKeyBoardFixed, VelocityDrumCurve, VelocityDrumFixed })
        coordinator.bindEnabled (VelocityMode, 1, findControl (p), state->getValue (VelocityMode));

    for (auto p : { AfterTouchKeyBoard, AfterTouchDrum })
        coordinator.bindEnabled (AfterTouchMode, 1, findControl (p), state->getValue (AfterTouchMode));

    // Show what the state holds now; later changes arrive through the binder.
    for (const auto& b : binder.getBindings())
        binder.onParameterChanged (b.parameter, state->getValue (b.parameter));

    // Registered last, so neither listener is called by the state while the page is half built.
    state->addListener (&binder);
    state->addListener (&coordinator);
}

HeronDeviceSettingsV010000::~HeronDeviceSettingsV010000()
{
    // The state outlives the page and would otherwise call listeners that no longer exist.
    state->removeListener (&binder);
    state->removeListener (&coordinator);
}

juce::Label& HeronDeviceSettingsV010000::makeLabel (const juce::String& name, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (name, text));
    addAndMakeVisible (label);
    return *label;
}

void HeronDeviceSettingsV010000::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& defaultText)
{
    juce::StringArray items;
    // Splits at commas outside double quotes; unquoted then strips the quotes, so an entry may
    // itself contain a comma.
    items.addTokens (choices, ",", "\"");
    combo->clear (juce::dontSendNotification);

    // Item IDs start at 1 because JUCE reserves 0 for no selection; the handlers use the index,
    // which starts at 0.
    for (int i = 0; i < items.size(); ++i)
        combo->addItem (items[i].unquoted(), i + 1);

    combo->setText (defaultText, juce::dontSendNotification);
}

juce::ComboBox& HeronDeviceSettingsV010000::addCombo (Parameter p, const juce::String& labelName, const juce::String& labelText,
                                                     const juce::String& comboName, const juce::String& choices,
                                                     const juce::String& defaultText)
{
    auto* combo = combos.add (new juce::ComboBox (comboName));
    // comboBoxChanged reads the parameter back from this ID.
    combo->setComponentID (juce::String ((int) p));
    setComboChoices (combo, choices, defaultText);
    // Listening starts after the list is filled, so the default entry is not taken for a user's
    // choice.
    combo->addListener (this);
    addAndMakeVisible (combo);
    // An attached label follows its control, so resized places only the control.
    makeLabel (labelName, labelText).attachToComponent (combo, true);
    binder.bind (p, combo);
    marks.add (*combo, Heron::ParamTable[(int) p].name);
    return *combo;
}

juce::Slider& HeronDeviceSettingsV010000::addSlider (Parameter p, const juce::String& labelName, const juce::String& labelText,
                                                    const juce::String& sliderName)
{
    auto* slider = sliders.add (new ferrocast::widgets::ClickToWheelSlider (sliderName));
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    slider->setRange (0.0, 127.0, 1.0);
    slider->setValue (0.0, juce::dontSendNotification);
    slider->setComponentID (juce::String ((int) p));
    slider->addListener (this);
    addAndMakeVisible (slider);
    makeLabel (labelName, labelText).attachToComponent (slider, true);
    binder.bind (p, slider);
    marks.add (*slider, Heron::ParamTable[(int) p].name);
    return *slider;
}

// Returns the first widget bound to the parameter, or nullptr when there is none; a control is
// found only once addCombo or addSlider has bound it.
juce::Component* HeronDeviceSettingsV010000::findControl (Parameter parameter) const
{
    for (const auto& b : binder.getBindings())
        if (b.parameter == parameter)
            return b.widget;

    return nullptr;
}

//==============================================================================
void HeronDeviceSettingsV010000::setParameterState (Parameter parameter, std::uint16_t uiValue)
{
    edit.setFromWidget (parameter, uiValue);
}

void HeronDeviceSettingsV010000::comboBoxChanged (juce::ComboBox* combo)
{
    if (combo == nullptr || combo->getComponentID().isEmpty())
        return;

    const auto parameter = (Parameter) combo->getComponentID().getIntValue();
    const auto index = combo->getSelectedItemIndex();

    // Index -1 means that no entry is selected.
    if (index < 0)
        return;

    // Index 2 is "Host" in the USB Mode list. The question comes before the state is written, so
    // on No the state still holds the mode to go back to.
    if (parameter == USBMode && index == 2)
    {
        const bool yes = WriteQuestion::confirm (
            device, UserPrompts::Icon::warning, {}, "When the device enters the host mode, it will disconnect from Solvane. Are you sure?",
            "Yes", "No");

        if (! yes)
        {
            // Back to what the controller has, quietly: nothing changed, so nothing is sent.
            combo->setSelectedItemIndex (ParameterUiBinder::comboIndexFor (USBMode, state->getValue (USBMode)),
                                         juce::dontSendNotification);
            return;
        }
    }

    // The list index itself is handed on as the widget's value: "M 3" in Preset Index gives 3.
    setParameterState (parameter, (std::uint16_t) index);
}

void HeronDeviceSettingsV010000::sliderValueChanged (juce::Slider* slider)
{
    if (slider != nullptr)
        edit.sliderChanged (*slider);
}

void HeronDeviceSettingsV010000::buttonClicked (juce::Button* button)
{
    if (button != &resetButton)
        return;

    const auto index = factoryPreset.getSelectedItemIndex();

    if (index < 0)
        return;

    const auto text = factoryPreset.getText();
    const bool go = WriteQuestion::confirm (
        device, UserPrompts::Icon::warning, "Reset",
        "This will erase " + text + " preset settings on the device, restoring it to factory defaults.\nThis action cannot be undone.\n\nProceed? ",
        "Factory Reset", "Cancel");

    if (! go)
        return;

    // What is reset is named as it was asked, whatever the list shows when the answer comes.
    const auto words = index <= 9 ? "The M " + juce::String (index + 1) + " preset is reseted" : juce::String ("All presets are reseted");
    // The previous reset's thread goes before the new job is made, so an answer can only reach the
    // latest one.
    resetThread.reset();
    // The callback holds its own copy of index, so a later change in the list cannot alter which
    // preset is reset. M 1 sends 1, M 10 sends 10 and ALL sends 11.
    resetThread = ResetJob::start (std::make_unique<HeronResetJob> (environment, device, words), true, [this, index]
    {
        if (environment != nullptr)
            environment->sendToMidiOutputs (FactoryReset ((std::uint8_t) (index + 1)), "Factory Reset");
    });
}

void HeronDeviceSettingsV010000::processResetAnswer (std::uint8_t result)
{
    // Result 0 counts as success. An answer that comes with no reset started, or after its job is
    // over, is dropped.
    if (auto* job = resetThread != nullptr ? dynamic_cast<ResetJob*> (&resetThread->getWorkerJob()) : nullptr; job != nullptr && ! job->isOver())
        job->answered (result == 0);
}

bool HeronDeviceSettingsV010000::isAwaitingResetAnswer() const
{
    const auto* job = resetThread != nullptr ? dynamic_cast<const ResetJob*> (&resetThread->getWorkerJob()) : nullptr;
    return job != nullptr && ! job->isOver();
}

//==============================================================================
float HeronDeviceSettingsV010000::getRowHeight (juce::FlexBox& box, float width)
{
    // Repeats the wrapping of a FlexBox row to learn its height before the layout. At 500 wide the
    // Velocity controls, each 240 with margins, break into pairs: lines of 28, 58 and 58 give 144.
    float lineWidth = 0, lineHeight = 0, total = 0;

    for (auto& item : box.items)
    {
        const auto w = item.width + item.margin.left + item.margin.right;
        const auto h = item.height + item.margin.top + item.margin.bottom;

        if (lineWidth + w > width)
        {
            total += lineHeight;
            lineWidth = w;
            lineHeight = h;
        }
        else
        {
            lineWidth += w;
            lineHeight = juce::jmax (lineHeight, h);
        }
    }

    // The last line is never closed in the loop, so its height is added here; an empty box gives
    // 0.
    return total + lineHeight;
}

void HeronDeviceSettingsV010000::resized()
{
    auto area = getLocalBounds().reduced (10);
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    const auto width = (float) area.getWidth();

    // Where two controls fit beside the section titles, the titles stand on the left. A narrower
    // page (about 520 wide in the first window, 800 by 600) puts each title above its controls and
    // makes the knobs lower, so every section, the Reset button included, shows without scrolling.
    const bool titlesBeside = width - (float) sectionLabelWidth >= 2.0f * controlSpan;
    // With titles of 180 and controls of 240, the titles go beside from an inner width of 660, a
    // page 680 wide.
    const auto sliderHeight = titlesBeside ? 62.0f : 50.0f;

    // Replaced before rows and innerBoxes are cleared, since the old items point to those boxes.
    mainBox = juce::FlexBox (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::noWrap, juce::FlexBox::AlignContent::stretch,
                             juce::FlexBox::AlignItems::flexStart, juce::FlexBox::JustifyContent::flexStart);
    rows.clear();
    innerBoxes.clear();
    // Neither the title nor a section ever gives up height: the page shows them whole.
    mainBox.items.add (juce::FlexItem (*title).withWidth (width).withHeight (titleHeight).withFlex (0.0f, 0.0f));

    for (auto& section : sections)
    {
        // FlexItem keeps a pointer to a nested box, so each box is on the heap and its address
        // stays put while the vectors grow.
        auto inner = std::make_unique<juce::FlexBox> (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::wrap,
                                                      juce::FlexBox::AlignContent::flexStart, juce::FlexBox::AlignItems::center,
                                                      juce::FlexBox::JustifyContent::flexStart);

        for (auto* c : section.controls)
        {
            // Margins are in the order top, right, bottom, left. The button has no label, so its
            // left margin is 40 instead of labelRoom.
            if (c == &resetButton)
                inner->items.add (juce::FlexItem (*c).withWidth (102.0f).withHeight (28.0f).withMargin ({ 4, 0, 4, 40 }));
            else
                inner->items.add (juce::FlexItem (*c).withWidth (102.0f).withHeight (dynamic_cast<juce::Slider*> (c) != nullptr ? sliderHeight : 20.0f)
                                      .withMargin ({ 4, 0, 4, (float) labelRoom }));
        }

        const auto innerWidth = titlesBeside ? juce::jmax (0.0f, width - sectionLabelWidth) : width;
        // The height must be known now, because the row is added with a fixed height that neither
        // grows nor shrinks.
        const auto height = getRowHeight (*inner, innerWidth);
        std::unique_ptr<juce::FlexBox> row;
        float rowHeight = height;

        if (titlesBeside)
        {
            row = std::make_unique<juce::FlexBox> (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::noWrap,
                                                   juce::FlexBox::AlignContent::stretch, juce::FlexBox::AlignItems::center,
                                                   juce::FlexBox::JustifyContent::flexStart);
            row->items.add (juce::FlexItem (*section.label).withWidth ((float) sectionLabelWidth).withHeight (28.0f));
        }
        else
        {
            row = std::make_unique<juce::FlexBox> (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::noWrap,
                                                   juce::FlexBox::AlignContent::stretch, juce::FlexBox::AlignItems::flexStart,
                                                   juce::FlexBox::JustifyContent::flexStart);
            row->items.add (juce::FlexItem (*section.label).withWidth (width).withHeight (sectionTitleAboveHeight).withFlex (0.0f, 0.0f));
            rowHeight += sectionTitleAboveHeight;
        }

        row->items.add (juce::FlexItem (*inner).withWidth (innerWidth).withHeight (height).withFlex (0.0f, 0.0f));
        mainBox.items.add (juce::FlexItem (*row).withWidth (width).withMinHeight (rowHeight).withHeight (rowHeight).withFlex (0.0f, 0.0f));
        innerBoxes.push_back (std::move (inner));
        rows.push_back (std::move (row));
    }

    // Lays out the nested boxes too and fills in each item's currentBounds, which updateSize and
    // paint read.
    mainBox.performLayout (area);
    updateSize();
}

void HeronDeviceSettingsV010000::updateSize()
{
    if (mainBox.items.isEmpty())
        return;

    // The 20 stands for the 10 that resized trims at the top and at the bottom. A page 520 wide
    // has a title of 28 and sections of 76, 164, 76 and 56, which makes 420 in all.
    float height = 20.0f;

    for (auto& item : mainBox.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    const auto& last = mainBox.items.getReference (mainBox.items.size() - 1);
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
    contentHeight = (int) height;
}

void HeronDeviceSettingsV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    // Item 0 is the page title; the two greys alternate so that neighbouring sections stand apart.
    for (int i = 0; i < mainBox.items.size(); ++i)
    {
        const auto& item = mainBox.items.getReference (i);
        g.setColour (juce::Colour (i % 2 == 0 ? 0xFF505050 : 0xFF716E6E));
        // Negative trims widen the background by the item's margins.
        g.fillRoundedRectangle (item.currentBounds.withTrimmedLeft (-item.margin.left).withTrimmedRight (-item.margin.right)
                                    .withTrimmedTop (-item.margin.top).withTrimmedBottom (-item.margin.bottom), 8.0f);
    }
}
} // namespace Solvane

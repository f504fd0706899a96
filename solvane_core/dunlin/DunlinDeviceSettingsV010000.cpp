#include "DunlinDeviceSettingsV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"
#include "DunlinParameterTableV010000.h"

#include <cmath>

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;

    // Choice lists are split at commas with their blanks kept: "Ch A, Ch B" gives "Ch A" and " Ch B".
    juce::StringArray tokens (const juce::String& list)
    {
        juce::StringArray result;
        result.addTokens (list, ",", "\"");
        return result;
    }

    constexpr int ccNumberDefault = 64;

    // A stored or received number, read in single precision and kept within the slider's range,
    // so that nothing from a file can make a slider hold a value it cannot show.
    float sliderValueFrom (const juce::var& value, const juce::Slider& slider)
    {
        const auto number = (double) value; // void, objects and arrays read as 0
        const auto range = slider.getRange();

        if (! std::isfinite (number))
            return (float) range.clipValue (0.0);

        return (float) range.clipValue (number);
    }
    const juce::String comboDefaultText ("1");
} // namespace

DunlinDeviceSettingsV010000::DunlinDeviceSettingsV010000 (AppEnvironment* environment, Device* deviceToUse)
    : appEnvironment (environment),
      device (deviceToUse),
      panel (*this),
      viewport (&panel),
      callbacks (this)
{
    setName ("Device Status");
    panel.addWidgetListener (callbacks, callbacks);

    viewport.setViewedComponent (&panel, false);
    addAndMakeVisible (viewport);
    setSize (600, 400);
}

DunlinDeviceSettingsV010000::~DunlinDeviceSettingsV010000()
{
    viewport.setViewedComponent (nullptr, false);
}

void DunlinDeviceSettingsV010000::resized()
{
    viewport.setBounds (getLocalBounds());
}

//==============================================================================
juce::var DunlinDeviceSettingsV010000::convertInValue (const juce::var& value, const juce::String& kind,
                                                       const juce::String& choices, const juce::String& midiValues)
{
    if (kind == "combo_numlist")
        return (int) value + 1;

    if (kind == "combo_stringlist")
    {
        const auto index = tokens (midiValues).indexOf (juce::String ((int) value));
        return index >= 0 ? tokens (choices)[index].trim() : juce::String();
    }

    return value;
}

unsigned char DunlinDeviceSettingsV010000::convertOutValue (const juce::var& value, const juce::String& kind,
                                                            const juce::String& choices, const juce::String& midiValues)
{
    if (kind == "combo_numlist")
        return (unsigned char) (value.toString().getIntValue() - 1);

    if (kind == "combo_stringlist")
    {
        const auto index = tokens (choices).indexOf (value.toString()); // exact: blanks and case count
        return (unsigned char) tokens (midiValues)[index].trim().getIntValue();
    }

    if (kind == "slider")
        return (unsigned char) (int) value;

    return 0;
}

void DunlinDeviceSettingsV010000::setComboChoices (juce::ComboBox* combo, const juce::String& choices,
                                                   const juce::String& defaultText)
{
    const auto items = tokens (choices);
    combo->addItemList (items, 1);

    const auto index = items.indexOf (defaultText);
    if (index >= 0)
        combo->setSelectedId (index + 1, juce::dontSendNotification);
}

void DunlinDeviceSettingsV010000::setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                                     juce::NotificationType notification)
{
    if (kind == "combo_numlist")
    {
        combo->setSelectedId ((int) value, notification);
        return;
    }

    if (kind != "combo_stringlist")
        return;

    const auto wanted = value.toString().trim();

    for (int i = 0; i < combo->getNumItems(); ++i)
    {
        if (combo->getItemText (i).trim() == wanted)
        {
            combo->setSelectedItemIndex (i, notification);
            return;
        }
    }
}

//==============================================================================
unsigned char DunlinDeviceSettingsV010000::midiValueOf (const DunlinParameterV010000& p)
{
    if (p.isSlider())
        return convertOutValue ((float) panel.getSlider (p.element)->getValue(), "slider", {}, {});

    if (p.isCombo())
    {
        auto* combo = panel.getCombo (p.element);
        const auto text = combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();
        return convertOutValue (text, "combo_stringlist", p.choices, p.midiValues);
    }

    return 0; // the keyboard display
}

unsigned char DunlinDeviceSettingsV010000::getGuiElemMidiValue (MidiCmd cmd)
{
    const auto* p = DunlinParameterTableV010000::forCommand ((int) cmd);
    return p != nullptr ? midiValueOf (*p) : 0;
}

void DunlinDeviceSettingsV010000::updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned char value,
                                                                  juce::NotificationType notification)
{
    const auto* p = DunlinParameterTableV010000::forCommand ((int) cmd);
    if (p == nullptr)
        return;

    if (p->isSlider())
    {
        const auto v = (float) (double) convertInValue ((int) value, "slider", {}, {});
        panel.getSlider (p->element)->setValue (v, notification); // the slider keeps its range and interval
    }
    else if (p->isCombo())
    {
        const auto text = convertInValue ((int) value, "combo_stringlist", p->choices, p->midiValues);
        setValuesForCombo (panel.getCombo (p->element), "combo_stringlist", text, notification);
    }
}

//==============================================================================
void DunlinDeviceSettingsV010000::setGuiDefaultValues (int)
{
    sendEnabled = false;

    // Sliders first (steps, then voltages), then the Row C mode, the CC number and the other combo boxes.
    for (auto& p : DunlinParameterTableV010000::parameters())
        if (p.widget == DunlinParameterV010000::Widget::stepKnob || p.widget == DunlinParameterV010000::Widget::voltageBar)
            panel.getSlider (p.element)->setValue (0.0, juce::sendNotificationSync);

    const auto selectDefault = [this] (int element)
    {
        auto* combo = panel.getCombo (element);
        for (int i = 0; i < combo->getNumItems(); ++i)
        {
            if (combo->getItemText (i) == comboDefaultText)
            {
                combo->setSelectedItemIndex (i, juce::sendNotificationSync);
                return;
            }
        }
    };

    selectDefault (ElemType::elemRowCMode);
    panel.getSlider (ElemType::elemCcNumber)->setValue ((double) ccNumberDefault, juce::sendNotificationSync);

    for (int element : { ElemType::elemRowAMidiChannel, ElemType::elemRowCMidiChannel, ElemType::elemMidiChannelSource,
                         ElemType::elemTrigLevelMode, ElemType::elemScale })
        selectDefault (element);

    sendEnabled = true;
}

void DunlinDeviceSettingsV010000::setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification)
{
    sendEnabled = false;

    for (const auto* p : DunlinParameterTableV010000::stored())
    {
        const auto& value = tree.getProperty (p->key);

        if (p->isSlider())
        {
            auto* slider = panel.getSlider (p->element);
            slider->setValue (sliderValueFrom (value, *slider), notification);
        }
        else if (p->isCombo())
        {
            setValuesForCombo (panel.getCombo (p->element), "combo_stringlist", value, notification);
        }
    }

    sendEnabled = true;
}

void DunlinDeviceSettingsV010000::getGuiElementValues (juce::ValueTree& tree, bool defaults)
{
    for (const auto* p : DunlinParameterTableV010000::stored())
        tree.setProperty (p->key, getGuiElementVal ((ElemType) p->element, defaults), nullptr);
}

juce::var DunlinDeviceSettingsV010000::getGuiElementVal (ElemType element, bool defaults)
{
    const auto* p = DunlinParameterTableV010000::forElement ((int) element);
    if (p == nullptr)
        return {};

    if (p->isSlider())
    {
        if (defaults)
            return p->widget == DunlinParameterV010000::Widget::ccNumberBar ? ccNumberDefault : 0;

        return panel.getSlider (p->element)->getValue();
    }

    if (p->isCombo())
    {
        if (defaults)
            return comboDefaultText;

        auto* combo = panel.getCombo (p->element);
        return combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();
    }

    return {};
}

void DunlinDeviceSettingsV010000::updateGuiElementVal (ElemType element, const juce::var& value,
                                                       juce::NotificationType notification)
{
    const auto* p = DunlinParameterTableV010000::forElement ((int) element);
    if (p == nullptr)
        return;

    if (p->isSlider())
        panel.getSlider (p->element)->setValue (sliderValueFrom (value, *panel.getSlider (p->element)), notification);
    else if (p->isCombo())
        setValuesForCombo (panel.getCombo (p->element), "combo_stringlist", value.toString(), notification);
}

//==============================================================================
void DunlinDeviceSettingsV010000::comboChanged (juce::ComboBox* combo)
{
    if ((device != nullptr && device->getStatus() == DEVICE_SYNCING) || ! sendEnabled)
        return;

    if (const auto* p = DunlinParameterTableV010000::forElement (panel.elementOf (combo)))
        send (*p);
}

void DunlinDeviceSettingsV010000::sliderChanged (juce::Slider* slider)
{
    // Every notification of a setting's slider sends, whoever moved it, except those that arrive while
    // defaults are put in place: the hub resets the page before each sync, and sending the resets
    // would wipe the controller's own settings before they are read.
    if (! sendEnabled)
        return;

    if (const auto* p = DunlinParameterTableV010000::forElement (panel.elementOf (slider)))
        send (*p);
}

void DunlinDeviceSettingsV010000::send (const DunlinParameterV010000& p)
{
    // Display-only widgets show what the controller reports; writing it back would be an echo at best.
    if (p.isDisplayOnly() || appEnvironment == nullptr)
        return;

    appEnvironment->sendToMidiOutputs (Handler::CreateMessage ((unsigned char) p.command, midiValueOf (p), false),
                                       p.description);
}
} // namespace Solvane

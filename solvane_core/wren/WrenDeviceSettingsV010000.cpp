/*
 * Moves the Wren's settings between three forms: the panel's widgets, a stored value tree and the
 * values carried by the controller's messages. Each conversion looks the parameter up in the table
 * and branches on its kind: output channel, other combo, slider or label. What the widgets cannot
 * show is kept beside them: the hidden bank of knob slots, values reported outside a slider's
 * range, and values with no widget. Filling the page lowers valuesLoaded and raises it at the end,
 * and maySend() refuses in between.
 */
#include "WrenDeviceSettingsV010000.h"
#include "compact/CompactSettingsPage.h"

#include <cmath>

namespace Solvane
{
namespace
{
    namespace T = WrenDevSetV010000Types;
    namespace Table = WrenParameterTableV010000;

    // A knob command minus this is its KnobField: 0x5B gives 2, knobRangeLow. The enum's order
    // must therefore follow the commands.
    constexpr int firstKnobCommand = 0x59;

    // A knob slot before the controller has reported it: the widgets' own defaults.
    constexpr std::array<int, 4> knobSlotDefaults { 0, 65, 0, 127 };

    // Component names of the controls; applyDependentWidgets() finds each caption under the same
    // name with "Label" added.
    const char* const transportWidgets[] = {
        "TrasportPlay_MIDICh", "TrasportPlay_CCnum", "TrasportRec_MIDICh", "TrasportRec_CCnum",
        "TrasportStop_MIDICh", "TrasportStop_CCnum",
    };

    juce::String selectedText (const juce::ComboBox& combo)
    {
        // With no item selected the index is -1, which gives an empty text.
        const int index = combo.getSelectedItemIndex();
        return index >= 0 ? combo.getItemText (index) : juce::String();
    }
} // namespace

WrenDeviceSettingsV010000::WrenDeviceSettingsV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse)
{
    // The array has no initialiser of its own, so its numbers are indeterminate until this loop
    // has run.
    for (auto& slot : knobSlots)
        slot = knobSlotDefaults;

    panel.addWidgetListener (callbacks, callbacks, callbacks);
    // The false keeps ownership here: the panel is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&panel, false);
    addAndMakeVisible (viewport);
    applyDependentWidgets();
    setSize (600, 400);
}

WrenDeviceSettingsV010000::~WrenDeviceSettingsV010000()
{
    viewport.setViewedComponent (nullptr, false);
}

void WrenDeviceSettingsV010000::resized()
{
    viewport.setBounds (getLocalBounds());
}

//==============================================================================
void WrenDeviceSettingsV010000::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& selected)
{
    CompactSettingsPage::setComboChoices (combo, choices, selected);
}

void WrenDeviceSettingsV010000::setGuiDefaultValues (int)
{
    // The notifications below are synchronous, so listeners run while this flag is down.
    // Asynchronous ones would arrive after it is up again, when maySend() could let the defaults
    // through as edits.
    valuesLoaded = false;
    reportedOutside.clear();

    for (const auto& p : Table::parameters())
    {
        // The output channel's default is an item id, whereas the other combos are set by their
        // default text.
        if (p.isOutChannel())
            panel.getCombo (p.element)->setSelectedId (p.defaultValue, juce::sendNotificationSync);
        else if (p.isCombo())
            setValuesForCombo (panel.getCombo (p.element), "combo_stringlist", p.defaultText, juce::sendNotificationSync);
        else if (p.isSlider())
            panel.getSlider (p.element)->setValue (p.defaultValue, juce::sendNotificationSync);
        else
            panel.getValueLabel (p.element)->setText (p.defaultText, juce::sendNotificationSync);
    }

    valuesLoaded = true;
    applyDependentWidgets();
}

void WrenDeviceSettingsV010000::applyStored (const WrenParameterV010000& p, const juce::var& value,
                                             juce::NotificationType notification)
{
    // The output channel is stored as its item's text or, for defaults, as a number; going through
    // text reads both alike, "5" and 5 giving 5.
    if (p.isOutChannel())
        setValuesForCombo (panel.getCombo (p.element), "combo_numlist", value.toString().getIntValue(), notification);
    else if (p.isCombo())
        setValuesForCombo (panel.getCombo (p.element), "combo_stringlist", value, notification);
    else if (p.isSlider())
    {
        auto* slider = panel.getSlider (p.element);
        const auto number = (double) (float) (double) value;
        const auto range = slider->getRange();

        // A number outside the range (a value the controller reported, saved as it came) is left out: the
        // slider keeps what it showed and nothing is written for it.
        if (std::isfinite (number) && (number < range.getStart() || number > range.getEnd()))
        {
            // The clamp keeps the conversion to int defined, so a stored 1e12 is remembered as
            // 1000000. The slider's present value is noted with it, and the entry holds for as
            // long as the slider stays there.
            reportedOutside[p.selector] = { (int) juce::jlimit (-1.0e6, 1.0e6, number), slider->getValue() };
            return;
        }

        slider->setValue (number, notification);
    }
}

void WrenDeviceSettingsV010000::setGuiElementValues (const juce::ValueTree& values, juce::NotificationType notification)
{
    valuesLoaded = false;
    // Must come before the loop, because applyStored() adds the new entries.
    reportedOutside.clear();

    // A key the tree lacks leaves its widget as it is: reading it as 0 would deselect the output
    // channel and zero the sliders, and the next update would write that to the controller.
    for (const auto& p : Table::parameters())
        if (p.isStored() && values.hasProperty (p.key))
            applyStored (p, values.getProperty (p.key), notification);

    valuesLoaded = true;
    applyDependentWidgets();
}

void WrenDeviceSettingsV010000::getGuiElementValues (juce::ValueTree& values, bool defaults)
{
    for (const auto& p : Table::parameters())
    {
        if (! p.isStored())
            continue;

        juce::var value;

        // A held value is saved as reported, not as shown: if a slider ends at 100 and the
        // controller sent 127, the tree gets 127, and applyStored() takes it up as outside the
        // range again on loading.
        if (defaults)
            value = p.isOutChannel() ? juce::var (p.defaultValue) : p.isCombo() ? juce::var (p.defaultText) : juce::var (p.defaultValue);
        else if (p.isCombo())
            value = selectedText (*panel.getCombo (p.element));
        else if (holdsReportedOutside (p))
            value = reportedOutside.at (p.selector).value;
        else
            value = panel.getSlider (p.element)->getValue();

        values.setProperty (p.key, value, nullptr);
    }
}

// Gives what the widget shows, so a slider standing in for a value outside its range gives its own
// position here, unlike getGuiElementValues(). An unknown element gives a void value.
juce::var WrenDeviceSettingsV010000::getGuiElementVal (ElemType element, bool defaultValue)
{
    const auto* p = Table::forElement (element);
    if (p == nullptr)
        return {};

    if (p->isCombo())
        return defaultValue ? juce::var (p->defaultText) : juce::var (selectedText (*panel.getCombo (p->element)));

    if (p->isSlider())
        return defaultValue ? juce::var (p->defaultValue) : juce::var (panel.getSlider (p->element)->getValue());

    return defaultValue ? juce::var (p->defaultText) : juce::var (panel.getValueLabel (p->element)->getText());
}

//==============================================================================
unsigned char WrenDeviceSettingsV010000::convertOutValue (const juce::var& value, const juce::String& kind,
                                                          const juce::String& displayList, const juce::String& valueList)
{
    return CompactSettingsPage::convertOutValue (value, kind, displayList, valueList);
}

unsigned char WrenDeviceSettingsV010000::getGuiElemMidiValue (MidiCmd cmd)
{
    const auto* p = Table::forSelector (cmd);
    if (p == nullptr)
        return 0;

    if (p->isCombo())
        return convertOutValue (selectedText (*panel.getCombo (p->element)), p->kindText(), p->choices, p->values);

    // The conversion to int drops any fraction: 12.7 is passed on as 12.
    if (p->isSlider())
        return convertOutValue ((int) (float) panel.getSlider (p->element)->getValue(), "slider", {}, {});

    return 0;
}

juce::var WrenDeviceSettingsV010000::getValueToWrite (int entry)
{
    // Knob entries carry their command in the high byte: 0x5A06 is field 0x5A - 0x59 = 1,
    // knobChannel, of slot 6.
    if (entry >= 0x100)
    {
        const int field = (entry >> 8) - firstKnobCommand;
        const int slot = entry & 0xFF;

        // getKnobSlot() indexes its arrays unchecked, so both numbers are tested first.
        if (! juce::isPositiveAndBelow (field, 4) || ! juce::isPositiveAndBelow (slot, numKnobSlots))
            return {};

        return getKnobSlot (slot, field);
    }

    // An entry without a widget has a value only once the controller has reported one; until then
    // the result is void and no invented value is written.
    if (Table::forSelector (entry) == nullptr)
    {
        const auto found = unshownValues.find (entry);
        return found != unshownValues.end() ? juce::var (found->second) : juce::var();
    }

    if (holdsReportedOutside (*Table::forSelector (entry)))
        return {};

    const int value = getGuiElemMidiValue (entry);
    // A deselected output channel gives 0xFF, which the builders' seven-bit mask would turn into
    // 127, a value nobody chose.
    return value < 0x80 ? juce::var (value) : juce::var();
}

//==============================================================================
juce::var WrenDeviceSettingsV010000::convertInValue (const juce::var& value, const juce::String& kind,
                                                     const juce::String& displayList, const juce::String& valueList)
{
    return CompactSettingsPage::convertInValue (value, kind, displayList, valueList);
}

void WrenDeviceSettingsV010000::setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                                   juce::NotificationType notification)
{
    if (combo != nullptr)
        CompactSettingsPage::setValuesForCombo (combo, kind, value, notification);
}

void WrenDeviceSettingsV010000::updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned char value,
                                                                juce::NotificationType notification)
{
    const auto* p = Table::forSelector (cmd);
    if (p == nullptr)
        return;

    const int v = value;

    // Combos are read through valuesFromDevice() but written through the parameter's values, so a
    // change to either list has to be checked in both directions.
    if (p->isOutChannel())
        setValuesForCombo (panel.getCombo (p->element), "combo_numlist", convertInValue (v, "combo_numlist", {}, {}), notification);
    else if (p->isCombo())
        setValuesForCombo (panel.getCombo (p->element), "combo_stringlist",
                           convertInValue (v, "combo_stringlist", p->choices, p->valuesFromDevice()), notification);
    else if (p->isSlider())
    {
        auto* slider = panel.getSlider (p->element);
        const auto range = slider->getRange();

        // Shown at the slider's end without a word to the listener: the echo would write that end back,
        // changing the controller's value while only reading it.
        if (v < range.getStart() || v > range.getEnd())
        {
            slider->setValue (range.clipValue (v), juce::dontSendNotification);
            // getValue() is read after setValue(), so shownAs is where the slider really settled,
            // snapping included; holdsReportedOutside() compares it exactly.
            reportedOutside[cmd] = { v, slider->getValue() };
            return;
        }

        // Needed even if the slider does not move: after 127 on a slider ending at 100, a report
        // of 100 leaves it in place, and the old entry would still have 127 saved.
        reportedOutside.erase (cmd);
        slider->setValue ((double) v, notification);
    }
    else
        panel.getValueLabel (p->element)->setText (juce::String (v), notification);
}

bool WrenDeviceSettingsV010000::holdsReportedOutside (const WrenParameterV010000& p)
{
    const auto found = reportedOutside.find (p.selector);
    if (found == reportedOutside.end())
        return false;

    // Moved by the person since: their value is the slider's from now on.
    if (! p.isSlider() || panel.getSlider (p.element)->getValue() != found->second.shownAs)
    {
        // The query itself drops the entry, so moving the slider back to that position later does
        // not revive the reported value.
        reportedOutside.erase (found);
        return false;
    }

    return true;
}

// Takes values as displayed rather than as sent, except for the knob channels. A label shows one
// decimal, so 120 reads "120.0".
void WrenDeviceSettingsV010000::updateGuiElementVal (ElemType element, const juce::var& value,
                                                     juce::NotificationType notification)
{
    const auto* p = Table::forElement (element);
    if (p == nullptr)
        return;

    if (p->isOutChannel())
        setValuesForCombo (panel.getCombo (element), "combo_numlist", value, notification);
    else if (p->isCombo() && p->knobField() == knobChannel)
        // A knob channel is a device value: 65 is "User", which no item's text says.
        setValuesForCombo (panel.getCombo (element), "combo_stringlist",
                           convertInValue ((int) value, "combo_stringlist", p->choices, Table::knobChannelValues()), notification);
    else if (p->isCombo())
        setValuesForCombo (panel.getCombo (element), "combo_stringlist", value.toString(), notification);
    else if (p->isSlider())
        panel.getSlider (element)->setValue ((double) value, notification);
    else
        panel.getValueLabel (element)->setText (juce::String ((double) value, 1), notification);
}

int WrenDeviceSettingsV010000::slotOfKnob (int knob)
{
    // Field -1 asks for the knob's Mode combo. Its second item means Shifted, so knob 2 gives slot
    // 6; a missing combo or no selection counts as Normal, slot 2.
    const auto* mode = panel.getCombo (Table::knobElement (knob, -1));
    return (mode != nullptr && mode->getSelectedItemIndex() == 1 ? 4 : 0) + knob;
}

void WrenDeviceSettingsV010000::showKnobReply (int command, int slot, int value)
{
    const int field = command - firstKnobCommand;

    if (! juce::isPositiveAndBelow (slot, numKnobSlots) || ! juce::isPositiveAndBelow (field, 4))
        return;

    // Stored whichever bank is showing. A reply for slot 6 belongs to knob 2 and reaches the
    // widgets only while that knob is Shifted, without notification so that it is not taken for an
    // edit.
    setKnobSlot (slot, field, value);

    // Shown where the knob's widgets show this slot's bank; the other bank waits for its Mode switch.
    const int knob = slot % 4;
    if (slotOfKnob (knob) == slot)
        updateGuiElementVal ((ElemType) Table::knobElement (knob, field), value, juce::dontSendNotification);
}

//==============================================================================
void WrenDeviceSettingsV010000::applyDependentWidgets (int changed)
{
    // A changed element of 0 stands for a full pass, as after filling the page; otherwise only the
    // matching block runs.
    if (changed == 0 || changed == T::Pitch_Output)
        panel.getCombo (T::Pitch_ZeroVMidiNote)->setEnabled (panel.getCombo (T::Pitch_Output)->getSelectedId() == 2);

    if (changed == 0 || changed == T::TrasportMode_Mode)
    {
        const auto& mode = *panel.getCombo (T::TrasportMode_Mode);
        // Relies on item ids running from 1 in item order. With nothing selected the index is -1,
        // the text is empty and the transport widgets are hidden.
        const auto text = mode.getItemText (mode.getSelectedId() - 1);
        const bool visible = text == "MIDI CC" || text == "Both";

        for (auto* name : transportWidgets)
        {
            // Controls are matched by component name; a label of the same name is passed over,
            // since captions are handled below.
            for (auto* child : panel.getChildren())
                if (child->getName() == name && dynamic_cast<juce::Label*> (child) == nullptr)
                    child->setVisible (visible);

            if (auto* caption = panel.findLabel (juce::String (name) + "Label"))
                caption->setVisible (visible);
        }
    }

    if (changed == 0 || changed == T::Internal_sound)
        panel.getCombo (T::sequence_savingMode)->setEnabled (selectedText (*panel.getCombo (T::Internal_sound)) == "On");
}

bool WrenDeviceSettingsV010000::maySend() const
{
    if (! valuesLoaded)
        return false;

    // A reply notifies later: while a transfer waits for an answer, a value written back would
    // be taken for that answer.
    const auto status = device != nullptr ? device->getStatus() : DEVICE_READY;
    // With no device the status counts as ready, so a filled page then answers true.
    return status != DEVICE_SYNCING && status != WAITING_DEVICE_ANSWER;
}
} // namespace Solvane

/*
 * Moves values between the settings controls, the knob bytes, the value tree and the controller. A
 * changed control goes through controlChanged, which converts it to a wire byte, sends it and
 * marks its key; a report goes the other way through updateGuiElementValWithMidiCmd. While
 * defaults or a tree are being put in place, loaded is false and controlChanged sends nothing.
 * Eight knobs share four rows: a row's mode adds 0 or 4 to the row number to give the knob, so
 * code that handles a row must ask for its mode first.
 */
#include "MartenDeviceSettingsV010400.h"
#include "MartenSettingsTableV010400.h"
#include "ComboItems.h"
#include "common/ChoiceList.h"

#include <cmath>

namespace Solvane
{
namespace
{
    // Indexed by command - 0x59, so the order must follow the knob commands 0x59 to 0x5C.
    const char* const knobMonitorNames[] = { "CC", "Channel", "RangeLow", "RangeHigh" };

    juce::String knobControlName (int row, int parameter) { return SequencerSettingsPanel::knobControl (row, parameter); }
    juce::String knobModeName (int row) { return SequencerSettingsPanel::knobModeControl (row); }

    // Paired by position with the names in channels17(): the first sixteen values equal their
    // place in the list, and the seventeenth is 65.
    const juce::String c17Values ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,65");

    // Before any report or file the knobs hold the rows' defaults.
    constexpr const unsigned char (&knobDefaults)[4] = SequencerSettingsPanel::knobDefaults;

    bool isTransportControl (const juce::String& name)
    {
        return name.startsWith ("TrasportPlay_") || name.startsWith ("TrasportRec_") || name.startsWith ("TrasportStop_");
    }
} // namespace

MartenDeviceSettingsV010400::MartenDeviceSettingsV010400 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse)
{
    // The array has no initialiser of its own, so its bytes would be indeterminate until this loop
    // has run.
    for (int k = 0; k < numKnobs; ++k)
        for (int p = 0; p < 4; ++p)
            knobTable[(size_t) (4 * k + p)] = knobDefaults[p];

    setName ("Device Settings");
    viewport.panel = &panel;
    viewport.setScrollBarsShown (true, true, false, false);
    viewport.setScrollBarPosition (true, false);
    // The false keeps the viewport from taking ownership of the panel, which is a member of this
    // page and must not be deleted by it.
    viewport.setViewedComponent (&panel, false);
    addAndMakeVisible (viewport);
    setSize (600, 400);
}

MartenDeviceSettingsV010400::~MartenDeviceSettingsV010400()
{
    // The viewport lets go of the panel while both still exist, so no pointer to it is left behind
    // during destruction.
    viewport.setViewedComponent (nullptr, false);
    viewport.panel = nullptr;
}

void MartenDeviceSettingsV010400::resized()
{
    viewport.setBounds (getLocalBounds());
}

//==============================================================================
juce::var MartenDeviceSettingsV010400::convertInValue (const juce::var& value, const juce::String& kind,
                                                       const juce::String& displayList, const juce::String& valueList)
{
    // For this kind the number is itself the item id that setValuesForCombo selects, so no list is
    // needed.
    if (kind == "combo_numlist")
        return (int) value;

    if (kind == "combo_stringlist")
    {
        // The number's place in the value list picks the text at the same place in the display
        // list: with c17Values, 65 is at index 16 and gives the seventeenth name. A number not in
        // the list gives an empty string.
        const auto index = ChoiceList::indexOf (valueList, juce::String ((int) value));
        return index >= 0 ? ChoiceList::at (displayList, index).trim() : juce::String();
    }

    return value;
}

int MartenDeviceSettingsV010400::convertOutValue (const juce::var& value, const juce::String& kind,
                                                  const juce::String& displayList, const juce::String& valueList)
{
    int result = 0;

    if (kind == "combo_numlist")
        result = value.toString().getIntValue();
    else if (kind == "combo_stringlist")
    {
        // The reverse lookup, from shown text to wire number; a text that is not in the display
        // list gives 0.
        const auto index = ChoiceList::indexOf (displayList, value.toString());
        result = index >= 0 ? ChoiceList::at (valueList, index).trim().getIntValue() : 0;
    }
    else if (kind == "slider")
        result = (int) (double) value;

    // Only the low byte goes on the wire, so 300 would become 44.
    return result & 0xFF;
}

void MartenDeviceSettingsV010400::setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                                     juce::NotificationType notification)
{
    if (combo == nullptr)
        return;

    if (kind == "combo_numlist")
    {
        // The value is used as an item id, not as an index, whereas string lists below are matched
        // by their text.
        combo->setSelectedId ((int) value, notification);
        return;
    }

    if (kind != "combo_stringlist")
        return;

    // A text that matches no item leaves the current selection alone.
    if (const auto index = ferrocast::widgets::ComboItems::indexOf (*combo, value.toString()); index >= 0)
        combo->setSelectedItemIndex (index, notification);
}

//==============================================================================
unsigned char MartenDeviceSettingsV010400::rowValue (const MartenSettingRow& row)
{
    if (row.isSlider())
    {
        auto* slider = panel.getSlider (row.control);
        // The slider's value is cut to a whole number, not rounded; a missing slider counts as 0.
        return (unsigned char) convertOutValue (slider != nullptr ? slider->getValue() : 0.0, "slider", {}, {});
    }

    auto* combo = panel.getCombo (row.control);
    // The text counts only when an item is really selected, since a combo box can hold text
    // without a selection.
    const auto text = combo != nullptr && combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();
    return (unsigned char) convertOutValue (text, row.kind, row.displayList, row.valueList);
}

unsigned char MartenDeviceSettingsV010400::getGuiElemMidiValue (int code)
{
    // Codes up to 0xFF are plain setting commands. Larger ones are either a knob mode code or a
    // knob command in the high byte with the row in the low byte: 0x5A02 is command 0x5A for row
    // 2.
    if (code <= 0xFF)
    {
        const auto* row = MartenSettingsTableV010400::forCommand (code);
        return row != nullptr ? rowValue (*row) : 0;
    }

    if (code >= Cmd::Program_KnobMode && code < Cmd::Program_KnobMode + numKnobRows)
    {
        auto* mode = panel.getCombo (knobModeName (code - Cmd::Program_KnobMode));
        // The result is the offset to add to the row number, not the item index: row 1 shows knob
        // 1 in the first mode and knob 5 in the second.
        return mode != nullptr && mode->getSelectedItemIndex() == 1 ? 4 : 0;
    }

    const int command = code >> 8;
    const int row = code & 0xFF;

    // Rejects other commands and rows that the panel does not show, before either is used to build
    // a control name.
    if (command < 0x59 || command > 0x5C || row >= numKnobRows)
        return 0;

    const int parameter = command - 0x59;
    const auto name = knobControlName (row, parameter);

    // The channel is the one knob parameter held in a combo box; the other three are sliders.
    if (parameter == 1)
    {
        auto* combo = panel.getCombo (name);
        const auto text = combo != nullptr && combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();
        return (unsigned char) convertOutValue (text, "combo_stringlist", MartenSettingsTableV010400::channels17(), c17Values);
    }

    auto* slider = panel.getSlider (name);
    return (unsigned char) convertOutValue (slider != nullptr ? slider->getValue() : 0.0, "slider", {}, {});
}

void MartenDeviceSettingsV010400::updateGuiElementValWithMidiCmd (int code, unsigned char value, juce::NotificationType notification)
{
    // The tempo has a label instead of a row in the settings table, so it is handled before the
    // lookup.
    if (code == Cmd::Status_Status_BPM)
    {
        if (auto* bpm = panel.getDisplay ("Status_BPM"))
            bpm->setText (juce::String ((int) value), notification);
        return;
    }

    if (code <= 0xFF)
    {
        const auto* row = MartenSettingsTableV010400::forCommand (code);

        // The hidden settings have no items: a report cannot select anything in them.
        if (row == nullptr || ! row->shown)
            return;

        if (row->isSlider())
        {
            if (auto* slider = panel.getSlider (row->control))
                slider->setValue ((double) value, notification);
        }
        else if (juce::String (row->kind) == "combo_numlist")
        {
            setValuesForCombo (panel.getCombo (row->control), "combo_numlist", (int) value, notification);
        }
        else
        {
            // String lists are selected by text, so the reported number is first turned into its
            // display text.
            setValuesForCombo (panel.getCombo (row->control), row->kind,
                               convertInValue ((int) value, row->kind, row->displayList, row->valueList), notification);
        }

        // Only the note box that fits the chosen output stays enabled: the first for 0, the second
        // for 1, neither for any other value. Both boxes are used without a null check, so the
        // panel must contain them.
        if (code == Cmd::Gate_Pitch_Output)
        {
            panel.getCombo ("Pitch_ZeroVMidiNote")->setEnabled (value == 0);
            panel.getCombo ("Pitch_OneVMidiNote")->setEnabled (value == 1);
        }
        else if (code == Cmd::Mode_TrasportMode_Mode)
        {
            // The choice is judged by its display text, so renaming these entries in the settings
            // table would leave the transport controls disabled.
            const auto shown = convertInValue ((int) value, row->kind, row->displayList, row->valueList).toString();
            const bool enable = shown == "MIDI CC" || shown == "Both";

            // Only combo boxes and sliders are switched; other children whose names share a prefix
            // stay as they are.
            for (auto* child : panel.getChildren())
                if (isTransportControl (child->getName()) && (dynamic_cast<juce::ComboBox*> (child) != nullptr
                                                              || dynamic_cast<juce::Slider*> (child) != nullptr))
                    child->setEnabled (enable);
        }

        return;
    }

    const int command = code >> 8;
    const int row = code & 0xFF;

    if (command < 0x59 || command > 0x5C || row >= numKnobRows)
        return; // the knob mode codes included

    const int parameter = command - 0x59;
    const auto name = knobControlName (row, parameter);

    if (parameter == 1)
        setValuesForCombo (panel.getCombo (name), "combo_stringlist",
                           convertInValue ((int) value, "combo_stringlist", MartenSettingsTableV010400::channels17(), c17Values),
                           notification);
    else if (auto* slider = panel.getSlider (name))
        slider->setValue ((double) value, notification);
}

void MartenDeviceSettingsV010400::showTempo (float bpm)
{
    auto* label = panel.getDisplay ("Status_BPM");
    if (label == nullptr)
        return;

    // A report that is no finite tempo shows that none is known.
    if (! std::isfinite (bpm))
    {
        label->setText ("--", juce::dontSendNotification);
        return;
    }

    // Reduced as a floating-point number: a huge report has no integer to convert to.
    auto shown = std::fmod (std::trunc ((double) bpm), 256.0);
    // fmod keeps the sign of its first argument, so -3 has to be lifted to 253 to fit a byte. A
    // report of 300.7 was already cut to 300 and reduced to 44.
    if (shown < 0.0)
        shown += 256.0;

    updateGuiElementValWithMidiCmd (Cmd::Status_Status_BPM, (unsigned char) (int) shown, juce::dontSendNotification);
}

//==============================================================================
void MartenDeviceSettingsV010400::setGuiDefaultValues (int)
{
    // The controls below are set with synchronous notifications, so their callbacks run while this
    // flag is false and controlChanged returns before sending or marking anything.
    loaded = false;

    // Every knob, shown or not, back to its defaults: a new project, or a controller found anew, holds none of the
    // values another read left here.
    for (int k = 0; k < numKnobs; ++k)
        for (int p = 0; p < 4; ++p)
            knobTable[(size_t) (4 * k + p)] = knobDefaults[p];

    for (auto& row : MartenSettingsTableV010400::rows())
    {
        if (row.isSlider())
        {
            if (auto* slider = panel.getSlider (row.control))
                slider->setValue ((double) row.defaultValue, juce::sendNotificationSync);
        }
        else if (juce::String (row.kind) == "combo_numlist")
        {
            // Number lists start at item id 1 whatever the row's defaultValue says;
            // getGuiElementValues writes the same 1 for defaults.
            panel.getCombo (row.control)->setSelectedId (1, juce::sendNotificationSync);
        }
        else
        {
            setValuesForCombo (panel.getCombo (row.control), row.kind, row.defaultValue, juce::sendNotificationSync);
        }
    }

    if (auto* bpm = panel.getDisplay ("Status_BPM"))
        bpm->setText ("--", juce::dontSendNotification);

    for (int r = 0; r < numKnobRows; ++r)
    {
        // The first mode makes row r stand for knob r. Its callback does not refresh the row while
        // loaded is false, so the four parameters are set one by one below.
        panel.getCombo (knobModeName (r))->setSelectedItemIndex (0, juce::sendNotificationSync);
        setValuesForCombo (panel.getCombo (knobControlName (r, 1)), "combo_stringlist", "User", juce::sendNotificationSync);
        panel.getSlider (knobControlName (r, 0))->setValue (0, juce::sendNotificationSync);
        panel.getSlider (knobControlName (r, 2))->setValue (0, juce::sendNotificationSync);
        panel.getSlider (knobControlName (r, 3))->setValue (127, juce::sendNotificationSync);
    }

    loaded = true;
}

void MartenDeviceSettingsV010400::setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType requested)
{
    // Told at once, while sending is held back: an asynchronous notification would write each loaded value
    // ahead of the load's own transfer.
    const auto notification = requested == juce::dontSendNotification ? requested : juce::sendNotificationSync;
    loaded = false;

    // A key the tree lacks (a value the saving editor did not know) leaves its control and its origin as they are.
    for (auto& id : MartenSettingsTableV010400::loadOrder())
    {
        if (! tree.hasProperty (id))
            continue;

        // The row is used without a null check, so every id in loadOrder() must have a row in the
        // settings table.
        const auto* row = MartenSettingsTableV010400::forGuiId (id);
        const auto value = tree.getProperty (id);

        if (row->isSlider())
            panel.getSlider (row->control)->setValue ((double) value, notification);
        else
            setValuesForCombo (panel.getCombo (row->control), row->kind, value, notification);
    }

    // This loop fills the bytes of all eight knobs and does not touch the controls of the four
    // visible rows.
    for (int k = 0; k < numKnobs; ++k)
    {
        for (int p = 0; p < 4; ++p)
        {
            const auto key = MartenSettingsTableV010400::knobKey (k, p);
            if (! tree.hasProperty (key))
                continue;

            // Only 0 to 127 is accepted: a stored 100 is kept, while 200 or -1 is replaced by the
            // default for that parameter.
            const int stored = (int) tree.getProperty (key, 0);

            // A byte the controller cannot hold (from a damaged or foreign file) keeps the row's default.
            knobTable[(size_t) (4 * k + p)] = (unsigned char) (stored >= 0 && stored < 0x80 ? stored : knobDefaults[p]);
        }
    }

    loaded = true;
}

void MartenDeviceSettingsV010400::getGuiElementValues (juce::ValueTree& tree, bool defaults)
{
    // The list decides both which ids are written and in which order; each id needs a row in the
    // settings table.
    const auto& order = defaults ? MartenSettingsTableV010400::defaultsOrder() : MartenSettingsTableV010400::saveOrder();

    for (auto& id : order)
    {
        const auto* row = MartenSettingsTableV010400::forGuiId (id);

        // Defaults come from the table alone, without reading or changing any setting control.
        if (defaults)
        {
            if (juce::String (row->kind) == "combo_numlist")
                tree.setProperty (id, 1, nullptr);
            else
                tree.setProperty (id, row->defaultValue, nullptr);
            continue;
        }

        if (row->isSlider())
        {
            tree.setProperty (id, panel.getSlider (row->control)->getValue(), nullptr);
        }
        else if (auto* combo = panel.getCombo (row->control); combo->getSelectedItemIndex() >= 0)
        {
            // A list without a choice (one never shown) holds no value a load could take back: the file leaves it out.
            tree.setProperty (id, combo->getText(), nullptr);
        }
    }

    // The knobs are taken from knobTable and not from the controls, because the four rows can show
    // only half of them at a time.
    for (int k = 0; k < numKnobs; ++k)
        for (int p = 0; p < 4; ++p)
            tree.setProperty (MartenSettingsTableV010400::knobKey (k, p), (int) knobTable[(size_t) (4 * k + p)], nullptr);
}

//==============================================================================
void MartenDeviceSettingsV010400::send (const juce::MidiMessage& message, const juce::String& description)
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (message, description);
}

int MartenDeviceSettingsV010400::knobRowOf (const juce::Component* control, int& command) const
{
    const auto name = control->getName();

    // Matches the control by name. On a match, command becomes 0 for the mode box or 0x59 to 0x5C
    // for a parameter; when -1 is returned it keeps the caller's value.
    for (int r = 0; r < numKnobRows; ++r)
    {
        if (name == knobModeName (r))
        {
            command = 0;
            return r;
        }

        for (int p = 0; p < 4; ++p)
        {
            if (name == knobControlName (r, p))
            {
                command = 0x59 + p;
                return r;
            }
        }
    }

    return -1;
}

void MartenDeviceSettingsV010400::refreshKnobRow (int row)
{
    // Row 2 in the second mode gives knob 4 + 2 = 6, whose bytes are 24 to 27 of knobTable.
    const int knob = getGuiElemMidiValue (Cmd::Program_KnobMode + row) + row;

    // Shown without notification, so switching a row to another knob does not send that knob's
    // values back to the controller.
    for (int p = 0; p < 4; ++p)
        updateGuiElementValWithMidiCmd (((0x59 + p) << 8) | row, knobTable[(size_t) (4 * knob + p)], juce::dontSendNotification);
}

void MartenDeviceSettingsV010400::controlChanged (juce::Component* control)
{
    // Changes made while the page is filling or the device is syncing are not a person's choice,
    // so they are neither sent nor marked.
    if (! loaded || (device != nullptr && device->getStatus() == DEVICE_SYNCING))
        return;

    int command = 0;
    const int row = knobRowOf (control, command);

    if (row >= 0)
    {
        // The mode only selects which knob the row shows; it is no setting of the controller, so
        // nothing is sent.
        if (command == 0)
        {
            refreshKnobRow (row);
            return;
        }

        // The message and the key need the real knob number, not the row: row 1 in the second mode
        // sends knob 5, while the log text names the row counted from 1.
        const int knob = getGuiElemMidiValue (Cmd::Program_KnobMode + row) + row;
        const auto value = getGuiElemMidiValue ((command << 8) | row);
        send (MARTEN::messages().createMessage ((unsigned char) command, { knob, value }),
              "Programmable Knob" + juce::String (row + 1) + " " + knobMonitorNames[command - 0x59]);
        markSet (MartenSettingsTableV010400::knobKey (knob, command - 0x59));
        return;
    }

    // Unknown controls and hidden settings end here without a message.
    const auto* setting = MartenSettingsTableV010400::forControl (control->getName());
    if (setting == nullptr || ! setting->shown)
        return;

    send (MARTEN::createMessage ((unsigned char) setting->command, rowValue (*setting), false), setting->monitorText);
    markSet (setting->guiId);
}

void MartenDeviceSettingsV010400::markSet (const juce::String& key)
{
    if (device != nullptr)
        device->getValuesOrigin().markSet (key);
}

std::vector<std::pair<juce::Component*, juce::String>> MartenDeviceSettingsV010400::getShownKeys()
{
    std::vector<std::pair<juce::Component*, juce::String>> shown;

    for (auto& row : MartenSettingsTableV010400::rows())
        if (row.shown)
            shown.emplace_back (panel.getControl (row.control), row.guiId);

    for (int r = 0; r < numKnobRows; ++r)
    {
        // The keys depend on each row's present mode, so a list fetched earlier no longer fits
        // once a mode has changed.
        const int knob = getGuiElemMidiValue (Cmd::Program_KnobMode + r) + r;
        for (int p = 0; p < 4; ++p)
            shown.emplace_back (panel.getControl (knobControlName (r, p)), MartenSettingsTableV010400::knobKey (knob, p));
    }

    return shown;
}

void MartenDeviceSettingsV010400::buttonClicked (juce::Button* button)
{
    // Buttons are told apart by their names, so a renamed button would do nothing here.
    const auto name = button->getName();

    if (name == "Restore Settings")
    {
        // The lambda uses this page, so the thread must not outlive it. resetThread owns the
        // thread and is declared after the panel and viewport, so it is destroyed before them.
        resetThread = SequencerSettingsPanel::startReset (environment, device, true,
                                                          [this] { send (MARTEN::RestoreSettings (false), "Restore settings"); });
    }
    else if (name == "Erase All Data")
    {
        resetThread = SequencerSettingsPanel::startReset (environment, device, false,
                                                          [this] { send (MARTEN::RestoreFactory (false), "Restore settings"); });
    }
}
} // namespace Solvane

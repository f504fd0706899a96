/*
 * Keeps the settings page in step with the controller, the project file and two byte tables. The
 * controls show one bank, layer and preset at a time, while knobValues and channelPresets hold the
 * rest, and the refresh methods copy the chosen part into the controls. A person's edit arrives in
 * controlChanged, which sends it and marks its key as set; controller values come in through
 * updateGuiElementValWithMidiCmd and file values through setGuiElementValues. No edit is sent
 * until defaults or a file have been applied once, nor while either is being applied.
 */
#include "ErmineDeviceSettingsV010800.h"
#include "common/ChannelPresets.h"
#include "common/ChoiceList.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"

namespace Solvane
{
namespace
{
    using Table = ErmineSettingsTableV010800;

    // The order is that of the four bytes kept per knob and of the commands 0x59 to 0x5C, so an
    // index here serves as the offset in both.
    const char* knobParameterNames[] = { "CC", "Channel", "RangeLow", "RangeHigh" };
    // A reference to the shared array rather than a copy; the length 4 is part of its type, and
    // the i % 4 in setGuiDefaultValues relies on it.
    constexpr const unsigned char (&knobDefaults)[4] = SequencerSettingsPanel::knobDefaults;

    juce::String knobControl (int column, int parameter) { return SequencerSettingsPanel::knobControl (column, parameter); }
    juce::String knobModeControl (int column) { return SequencerSettingsPanel::knobModeControl (column); }

    // Counted from 1, like the result of presetChannel. On this channel the preset slider is
    // disabled and the name is fixed.
    constexpr int drumChannel = 10;

    // Selects the item showing the given text; a text the menu lacks leaves the choice as it was.
    // Items with ID 0 are passed over because a combo box uses 0 for no selection.
    void selectText (juce::ComboBox& combo, const juce::String& text, juce::NotificationType notification)
    {
        // One walk through the menu: the box's own item lookups each walk it from the top again.
        for (juce::PopupMenu::MenuItemIterator items (*combo.getRootMenu(), true); items.next();)
        {
            const auto& item = items.getItem();
            if (item.itemID != 0 && item.text == text)
            {
                combo.setSelectedId (item.itemID, notification);
                return;
            }
        }
    }
} // namespace

ErmineDeviceSettingsV010800::ErmineDeviceSettingsV010800 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse), panel (*this, *this, *this)
{
    // The panel is a member, so false keeps the viewport from deleting it.
    viewport.setViewedComponent (&panel, false);
    addAndMakeVisible (viewport);
    setSize (600, 400);
}

ErmineDeviceSettingsV010800::~ErmineDeviceSettingsV010800()
{
    // The panel is destroyed after this body has run, so the page takes itself off the boxes and
    // sliders while both still exist.
    for (auto* combo : panel.getCombos())
        combo->removeListener (this);
    for (auto* slider : panel.getSliders())
        slider->removeListener (this);
}

void ErmineDeviceSettingsV010800::paint (juce::Graphics& g)
{
    // The panel's grey, so captions and value boxes in the look's light text stay readable.
    g.fillAll (juce::Colour (0xFF605E5F));
}

void ErmineDeviceSettingsV010800::resized()
{
    viewport.setBounds (getLocalBounds());
}

//==============================================================================
unsigned char ErmineDeviceSettingsV010800::rowValue (const ErmineSettingRow& row) const
{
    // Returns the byte the controller uses for what the control shows. A missing control or an
    // empty choice also gives 0, so a 0 does not prove that something is selected.
    if (row.isSlider())
    {
        auto* slider = getSlider (row.control);
        return slider != nullptr ? (unsigned char) ((int) slider->getValue() & 0xFF) : 0;
    }

    auto* combo = getCombo (row.control);
    if (combo == nullptr || combo->getSelectedItemIndex() < 0)
        return 0;

    // A numeric list shows the wire value itself, so the text "12" gives 12.
    if (juce::String (row.kind) == "combo_numlist")
        return (unsigned char) (combo->getText().getIntValue() & 0xFF);

    // The two lists run in parallel: the text found third in displayList sends the third entry of
    // valueList. A text that displayList lacks gives 0.
    const auto index = ChoiceList::indexOf (row.displayList, combo->getText());
    return index >= 0 ? (unsigned char) (ChoiceList::at (row.valueList, index).trim().getIntValue() & 0xFF) : 0;
}

void ErmineDeviceSettingsV010800::showRowValue (const ErmineSettingRow& row, int wireValue, juce::NotificationType notification)
{
    // The reverse of rowValue, from the controller's byte to the control.
    if (row.isSlider())
    {
        if (auto* slider = getSlider (row.control))
            slider->setValue (wireValue, notification);
        return;
    }

    auto* combo = getCombo (row.control);
    if (combo == nullptr)
        return;

    if (juce::String (row.kind) == "combo_numlist")
    {
        // Numeric lists are expected to use the number itself as item ID: a wire value of 12
        // selects the item with ID 12.
        combo->setSelectedId (wireValue, notification);
        return;
    }

    // A value missing from the list leaves the box unchanged.
    const auto index = ChoiceList::indexOf (row.valueList, juce::String (wireValue));
    if (index >= 0)
        selectText (*combo, ChoiceList::at (row.displayList, index).trim(), notification);
}

void ErmineDeviceSettingsV010800::showRowText (const ErmineSettingRow& row, const juce::var& stored, juce::NotificationType notification)
{
    // Takes the form kept in the project file, which for an ordinary list is the displayed text
    // and not the wire value. It reads back what rowStoredValue returns.
    if (row.isSlider())
    {
        if (auto* slider = getSlider (row.control))
            slider->setValue ((double) stored, notification);
        return;
    }

    if (auto* combo = getCombo (row.control))
    {
        if (juce::String (row.kind) == "combo_numlist")
            combo->setSelectedId (stored.toString().getIntValue(), notification);
        else
            selectText (*combo, stored.toString(), notification);
    }
}

juce::var ErmineDeviceSettingsV010800::rowStoredValue (const ErmineSettingRow& row) const
{
    if (row.isSlider())
    {
        auto* slider = getSlider (row.control);
        return slider != nullptr ? (int) slider->getValue() : 0;
    }

    // An empty string stands for no choice; getGuiElementValues recognises it and leaves the key
    // out of the file.
    auto* combo = getCombo (row.control);
    if (combo == nullptr || combo->getSelectedItemIndex() < 0)
        return juce::String();

    if (juce::String (row.kind) == "combo_numlist")
        return combo->getText().getIntValue();

    return combo->getText();
}

int ErmineDeviceSettingsV010800::bank() const
{
    // A value other than 1, including the 0 of an empty choice, counts as the first bank, so the
    // result can go straight into a table index. The settings table must have a row for this
    // command, since the pointer is not tested.
    return rowValue (*Table::forCommand (Cmd::Program_CCBank)) == 1 ? 1 : 0;
}

int ErmineDeviceSettingsV010800::knobOf (int column) const
{
    // A column stands for two knobs, one per layer: column 2 is knob 2 in the first layer and knob
    // 6 in the second.
    auto* mode = getCombo (knobModeControl (column));
    return column + (mode != nullptr && mode->getSelectedItemIndex() == 1 ? 4 : 0);
}

void ErmineDeviceSettingsV010800::refreshKnobColumn (int column)
{
    // In bank 1, column 2 on the second layer is knob 6, so base is 32 + 24 = 56 and the loop
    // shows bytes 56 to 59. It does so without notification, or showing a value would count as an
    // edit.
    const int base = bank() * 32 + knobOf (column) * 4;
    for (int p = 0; p < 4; ++p)
        updateGuiElementValWithMidiCmd (((Cmd::Program_KnobCC >> 8) + p) << 8 | column, knobValues[(size_t) (base + p)],
                                        juce::dontSendNotification);
}

int ErmineDeviceSettingsV010800::presetRow() const
{
    auto* mode = getCombo ("sequence_savingMode");
    auto* sequence = getCombo ("channel_sequnece");
    // The second saving mode keeps presets per sequence and yields rows 1 to 8; otherwise the
    // shared row 0 applies. With no sequence selected the index is -1, which the limit raises to
    // row 1.
    const bool perSequence = mode != nullptr && mode->getSelectedItemIndex() == 1;
    return perSequence && sequence != nullptr ? juce::jlimit (1, 8, sequence->getSelectedItemIndex() + 1) : 0;
}

int ErmineDeviceSettingsV010800::presetChannel() const
{
    auto* channel = getCombo ("channel_channel");
    return channel != nullptr ? juce::jlimit (1, 16, channel->getSelectedItemIndex() + 1) : 1;
}

void ErmineDeviceSettingsV010800::refreshPreset()
{
    const int channel = presetChannel();
    // Row 3, channel 5 reads byte 48 + 4 = 52. The channel counts from 1 and the table from 0,
    // hence the - 1.
    const int program = channelPresets[(size_t) (presetRow() * 16 + channel - 1)];

    if (auto* value = getSlider ("channel_value"))
    {
        value->setValue (program, juce::dontSendNotification);
        value->setEnabled (channel != drumChannel);
    }

    // A program number without a name leaves the label as it was.
    if (channel == drumChannel)
        getPresetName().setText ("Standard Drum", juce::dontSendNotification);
    else if (program < numChannelPresets)
        getPresetName().setText (Channel_Presets[program], juce::dontSendNotification);
}

void ErmineDeviceSettingsV010800::refreshPitchNotes()
{
    // One of the two note boxes is enabled at a time: the zero-volt note when the pitch output's
    // value is 0, the one-volt note otherwise.
    const bool voltsPerOctave = rowValue (*Table::forCommand (Cmd::Gate_Pitch_Output)) == 0;
    if (auto* zero = getCombo ("Pitch_ZeroVMidiNote"))
        zero->setEnabled (voltsPerOctave);
    if (auto* one = getCombo ("Pitch_OneVMidiNote"))
        one->setEnabled (! voltsPerOctave);
}

//==============================================================================
unsigned char ErmineDeviceSettingsV010800::getGuiElemMidiValue (int code)
{
    // Codes up to 0xFF are commands with a row in the settings table. Larger ones are either the
    // special codes tested next or a knob command in the high byte with a column in the low byte.
    if (code <= 0xFF)
    {
        const auto* row = Table::forCommand (code);
        return row != nullptr ? rowValue (*row) : 0;
    }

    // The answer is the layer's offset, 0 or 4, not the index of the chosen item.
    if (code >= Cmd::Program_KnobMode && code < Cmd::Program_KnobMode + numKnobColumns)
        return (unsigned char) (knobOf (code - Cmd::Program_KnobMode) >= 4 ? 4 : 0);

    // Both count from 1, and 0 means that nothing is selected, unlike presetRow and presetChannel,
    // which fall back to a valid position.
    if (code == Cmd::Channel_PresetSequence || code == Cmd::Channel_PresetChannel)
    {
        auto* combo = getCombo (code == Cmd::Channel_PresetSequence ? "channel_sequnece" : "channel_channel");
        return combo != nullptr ? (unsigned char) juce::jmax (0, combo->getSelectedItemIndex() + 1) : 0;
    }

    // For example, 0x5A03 splits into command 0x5A and column 3, and 0x5A - 0x59 makes it
    // parameter 1, the channel. Codes outside the four commands or the columns shown give 0.
    const int command = code >> 8, column = code & 0xFF;
    if (command < 0x59 || command > 0x5C || column >= numKnobColumns)
        return 0;

    const int parameter = command - 0x59;
    // The channel is a box with its own pair of parallel lists; the other three parameters are
    // sliders whose position is the value.
    if (parameter == 1)
    {
        auto* combo = getCombo (knobControl (column, 1));
        if (combo == nullptr || combo->getSelectedItemIndex() < 0)
            return 0;
        const auto index = ChoiceList::indexOf (Table::channelsWithUser(), combo->getText());
        return index >= 0 ? (unsigned char) ChoiceList::at (Table::channelValuesWithUser(), index).getIntValue() : 0;
    }

    auto* slider = getSlider (knobControl (column, parameter));
    return slider != nullptr ? (unsigned char) ((int) slider->getValue() & 0xFF) : 0;
}

void ErmineDeviceSettingsV010800::updateGuiElementValWithMidiCmd (int code, unsigned char value, juce::NotificationType notification)
{
    if (code == Cmd::Status_Status_BPM)
    {
        getTempoLabel().setText (juce::String (value), notification);
        return;
    }

    if (code == Cmd::Channel_Preset)
    {
        // The value passed in is not used: refreshPreset reads the table, so the caller must have
        // stored the program there first.
        refreshPreset();
        return;
    }

    if (code <= 0xFF)
    {
        const auto* row = Table::forCommand (code);
        if (row == nullptr)
            return;

        showRowValue (*row, value, notification);

        // Dependent controls are brought up to date here because an update made without
        // notification does not reach controlChanged.
        switch (code)
        {
            case Cmd::Gate_Pitch_Output: refreshPitchNotes(); break;
            case Cmd::InternalSound:
                if (auto* mode = getCombo ("sequence_savingMode"))
                    mode->setEnabled (value == 1);
                break;
            case Cmd::Sequence_PresetSavingMode:
                // The sequence box matters only when presets are kept per sequence. The mode also
                // decides which table row is on show, so the preset is drawn again after the box
                // has changed.
                if (auto* sequence = getCombo ("channel_sequnece"))
                    sequence->setEnabled (value == 1);
                refreshPreset();
                break;
            case Cmd::Mode_TrasportMode_Mode:
            {
                // The channel and number boxes apply to transport modes 1 and 3 and are disabled
                // in the others.
                const bool cc = value == 1 || value == 3;
                for (auto* name : { "TrasportPlay_MIDICh", "TrasportPlay_CCnum", "TrasportRec_MIDICh", "TrasportRec_CCnum",
                                    "TrasportStop_MIDICh", "TrasportStop_CCnum" })
                    if (auto* control = panel.getControl (name))
                        control->setEnabled (cc);
                break;
            }
            case Cmd::Program_CCBank:
                // A value above 1 names no bank in the table, so the columns keep what they show.
                if (value <= 1)
                    for (int c = 0; c < numKnobColumns; ++c)
                        refreshKnobColumn (c);
                break;
            default: break;
        }
        return;
    }

    const int command = code >> 8, column = code & 0xFF;
    if (command < 0x59 || command > 0x5C || column >= numKnobColumns)
        return;

    const int parameter = command - 0x59;
    if (parameter == 1)
    {
        if (auto* combo = getCombo (knobControl (column, 1)))
        {
            // A channel value missing from the list leaves the box as it is.
            const auto index = ChoiceList::indexOf (Table::channelValuesWithUser(), juce::String (value));
            if (index >= 0)
                selectText (*combo, ChoiceList::at (Table::channelsWithUser(), index), notification);
        }
        return;
    }

    if (auto* slider = getSlider (knobControl (column, parameter)))
        slider->setValue (value, notification);
}

//==============================================================================
bool ErmineDeviceSettingsV010800::maySend() const
{
    // sending is off while defaults or a file are applied, and loaded stays false until one of
    // them has been. During a sync the controls follow the controller, so their changes must not
    // go back to it.
    return sending && loaded && environment != nullptr && device != nullptr && device->getStatus() != DEVICE_SYNCING;
}

void ErmineDeviceSettingsV010800::send (const juce::MidiMessage& message, const juce::String& description)
{
    // The environment is not tested here: callers check it first, through maySend or, in
    // buttonClicked, directly.
    environment->sendToMidiOutputs (message, description);
}

void ErmineDeviceSettingsV010800::comboBoxChanged (juce::ComboBox* combo) { controlChanged (combo); }
void ErmineDeviceSettingsV010800::sliderValueChanged (juce::Slider* slider) { controlChanged (slider); }

void ErmineDeviceSettingsV010800::controlChanged (juce::Component* control)
{
    const auto name = control->getName();

    // There is no return here, because the pitch output is also an ordinary row that still has to
    // be sent below.
    if (name == "Pitch_Output")
        refreshPitchNotes();

    for (int c = 0; c < numKnobColumns; ++c)
        if (name == knobModeControl (c))
        {
            refreshKnobColumn (c); // showing another layer sends nothing
            return;
        }

    // These two boxes choose which stored preset is on show; they are not settings themselves, so
    // nothing is sent.
    if (name == "channel_sequnece" || name == "channel_channel")
    {
        refreshPreset();
        return;
    }

    // The changes handled above affect only the view, so they work before loading and without a
    // controller. What follows reaches the controller and needs this test.
    if (! maySend())
        return;

    if (const auto* row = Table::forControl (name))
    {
        const auto value = rowValue (*row);

        if (row->command == Cmd::UsbDetection)
        {
            auto* combo = getCombo (row->control);
            // Value 1 is the host mode, which cuts the connection, so the person is asked before
            // anything is sent.
            if (value == 1
                && ! WriteQuestion::confirm (device, UserPrompts::Icon::warning, {},
                                             "When the device enters the host mode, it will disconnect from Solvane. Are you sure?",
                                             "Yes", "No"))
            {
                // Declined: the box goes back to what the controller still runs, and nothing is sent.
                combo->setSelectedItemIndex (usbIndex, juce::dontSendNotification);
                return;
            }

            // Remembered once accepted, so that a later refusal can return to this choice.
            usbIndex = combo->getSelectedItemIndex();
            send (Ermine::UsbDetection (value), row->monitorText);
            markSet (row->guiId);
            return;
        }

        send (Ermine::createMessage ((unsigned char) row->command, value, false), row->monitorText);
        markSet (row->guiId);

        if (row->command == Cmd::Sequence_PresetSavingMode)
        {
            // With shared presets the sequence has no meaning, so its box returns to the first. It
            // does so silently, and the refresh after it redraws the preset from row 0.
            if (value == 0)
                if (auto* sequence = getCombo ("channel_sequnece"))
                    sequence->setSelectedItemIndex (0, juce::dontSendNotification);
            refreshPreset();
        }
        else if (row->command == Cmd::Program_CCBank)
        {
            // The same columns now stand for the other bank's bytes. Nothing is sent for them,
            // since their values have not changed.
            for (int c = 0; c < numKnobColumns; ++c)
                refreshKnobColumn (c);
        }
        return;
    }

    for (int c = 0; c < numKnobColumns; ++c)
        for (int p = 0; p < 4; ++p)
            if (name == knobControl (c, p))
            {
                // Take bank 1, second layer, column 0, channel parameter: the code is 0x5A00, the
                // knob is 4 and the table byte is 32 + 16 + 1 = 49. The message is command 0x5A
                // with bank 1, knob 4 and the value.
                const auto value = getGuiElemMidiValue ((0x59 + p) << 8 | c);
                const int knob = knobOf (c);
                knobValues[(size_t) (bank() * 32 + knob * 4 + p)] = value; // stored first: the table is what a save and an update write
                send (Ermine::messages().createMessage ((unsigned char) (0x59 + p), { bank(), knob, (int) value }),
                      "Programmable Knob" + juce::String (c + 1) + knobParameterNames[p]);
                markSet (Table::knobKey (bank(), knob, p));
                return;
            }

    if (name == "channel_value")
    {
        // The mask keeps the program within a MIDI data byte, 0 to 127.
        const int program = (int) getSlider (name)->getValue() & 0x7F;
        const int row = presetRow(), channel = presetChannel();
        channelPresets[(size_t) (row * 16 + channel - 1)] = (unsigned char) program;
        getPresetName().setText (Channel_Presets[program], juce::dontSendNotification);
        auto* sequence = getCombo ("channel_sequnece");
        // The second argument is 0 for a shared preset and 1 for one kept per sequence. For row 3,
        // channel 5 the arguments after the program are 1, 3 and 5, while the key takes channel 4
        // because it counts from 0.
        send (Ermine::Channel_Preset ((unsigned char) program, (unsigned char) (row == 0 ? 0 : 1),
                                      (unsigned char) juce::jmax (1, sequence != nullptr ? sequence->getSelectedItemIndex() + 1 : 1),
                                      (unsigned char) channel),
              "Channel Preset value");
        markSet (Table::presetKey (row, channel - 1));
    }
}

void ErmineDeviceSettingsV010800::markSet (const juce::String& key)
{
    if (device != nullptr)
        device->getValuesOrigin().markSet (key);
}

std::vector<std::pair<juce::Component*, juce::String>> ErmineDeviceSettingsV010800::getShownKeys()
{
    // Knob and preset keys depend on the bank, layer, sequence and channel chosen at this moment,
    // so a list fetched earlier no longer fits once one of them changes.
    std::vector<std::pair<juce::Component*, juce::String>> shown;

    for (auto& row : Table::rows())
        if (! row.hidden)
            shown.emplace_back (panel.getControl (row.control), row.guiId);

    for (int c = 0; c < numKnobColumns; ++c)
        for (int p = 0; p < 4; ++p)
            shown.emplace_back (panel.getControl (knobControl (c, p)), Table::knobKey (bank(), knobOf (c), p));

    shown.emplace_back (getSlider ("channel_value"), Table::presetKey (presetRow(), presetChannel() - 1));
    return shown;
}

void ErmineDeviceSettingsV010800::buttonClicked (juce::Button* button)
{
    // The button's text decides which reset runs: anything other than this exact text leads to the
    // factory reset, so the caption must stay the same in the panel.
    const bool restore = button->getButtonText() == "Restore Settings";

    resetThread = SequencerSettingsPanel::startReset (environment, device, restore, [this, restore]
    {
        // maySend is not consulted on this path, so the environment has to be tested before send
        // uses it.
        if (environment != nullptr)
            send (restore ? Ermine::RestoreSettings (false) : Ermine::RestoreFactory (false), "Restore settings");
    });
}

//==============================================================================
void ErmineDeviceSettingsV010800::setGuiDefaultValues()
{
    // Switches sending off until this method returns and then restores the former state, so
    // filling the controls does not write to the controller.
    const juce::ScopedValueSetter<bool> quiet (sending, false);

    // Both banks of knobs and every preset back to what a file of defaults holds: a new project, or a controller found
    // anew, holds none of the values another read left in the tables.
    for (size_t i = 0; i < knobValues.size(); ++i)
        knobValues[i] = knobDefaults[i % 4];
    channelPresets.fill (0);

    // The notification must be synchronous: listeners then run while sending is still off. An
    // asynchronous one would arrive after the return and be sent as if a person had made the edit.
    for (auto& row : Table::rows())
        showRowText (row, row.defaultValue, juce::sendNotificationSync);

    // The layer goes back to the first. The defaults repeat for each knob, so the columns can take
    // them directly without looking up a bank.
    for (int c = 0; c < numKnobColumns; ++c)
    {
        if (auto* mode = getCombo (knobModeControl (c)))
            mode->setSelectedItemIndex (0, juce::dontSendNotification);
        for (int p = 0; p < 4; ++p)
            updateGuiElementValWithMidiCmd ((0x59 + p) << 8 | c, knobDefaults[p], juce::dontSendNotification);
    }

    getTempoLabel().setText ("--", juce::dontSendNotification);
    // These controls are used without a null test, so the panel's table must keep their names.
    getCombo ("channel_sequnece")->setSelectedItemIndex (0, juce::dontSendNotification);
    getCombo ("channel_channel")->setSelectedItemIndex (0, juce::dontSendNotification);
    getSlider ("channel_value")->setValue (0, juce::dontSendNotification);
    // An empty box reports index -1, which is raised to 0 so that a refused host mode has an item
    // to return to.
    usbIndex = juce::jmax (0, getCombo ("Settings_UsbDetection")->getSelectedItemIndex());
    refreshPitchNotes();
    loaded = true;
}

void ErmineDeviceSettingsV010800::setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType)
{
    // The caller's notification type is ignored. The rows notify synchronously, while this guard
    // keeps the changes from being sent.
    const juce::ScopedValueSetter<bool> quiet (sending, false);

    // A key the tree lacks leaves its control or table byte as it is: a partial file must not reset the controller.
    for (auto& row : Table::rows())
        if (tree.hasProperty (row.guiId))
            showRowText (row, tree.getProperty (row.guiId), juce::sendNotificationSync);

    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 8; ++k)
            for (int p = 0; p < 4; ++p)
            {
                const auto key = Table::knobKey (b, k, p);
                // A missing key reads as -1 and fails the range test. Values outside 0 to 127 are
                // skipped as well, so the byte already in the table stays.
                const int value = (int) tree.getProperty (key, -1);
                if (tree.hasProperty (key) && value >= 0 && value < 0x80)
                    knobValues[(size_t) (b * 32 + k * 4 + p)] = (unsigned char) value;
            }

    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 16; ++c)
        {
            const auto key = Table::presetKey (r, c);
            const int value = (int) tree.getProperty (key, -1);
            if (tree.hasProperty (key) && value >= 0 && value < 0x80)
                channelPresets[(size_t) (r * 16 + c)] = (unsigned char) value;
        }

    usbIndex = juce::jmax (0, getCombo ("Settings_UsbDetection")->getSelectedItemIndex());
    // The tables and the bank row are filled by now. Refreshing earlier would show bytes from
    // before the load.
    for (int c = 0; c < numKnobColumns; ++c)
        refreshKnobColumn (c);
    refreshPreset();
    refreshPitchNotes();
    loaded = true;
}

void ErmineDeviceSettingsV010800::getGuiElementValues (juce::ValueTree& tree, bool defaults)
{
    for (auto& row : Table::rows())
    {
        const auto value = defaults ? row.defaultValue : rowStoredValue (row);

        // A list without a choice (one never shown) holds no value a load could take back: the file leaves it out.
        if (value.isString() && value.toString().isEmpty())
            continue;

        tree.setProperty (row.guiId, value, nullptr);
    }

    // Reads the table and not the controls, so the bank and layer not on show are saved too: 2 * 8
    // * 4 = 64 keys.
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 8; ++k)
            for (int p = 0; p < 4; ++p)
                tree.setProperty (Table::knobKey (b, k, p), defaults ? (int) knobDefaults[p] : (int) knobValues[(size_t) (b * 32 + k * 4 + p)],
                                  nullptr);

    // Nine rows of 16 channels give 144 keys, written even while presets are shared, so the
    // programs kept per sequence survive a save.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 16; ++c)
            tree.setProperty (Table::presetKey (r, c), defaults ? 0 : (int) channelPresets[(size_t) (r * 16 + c)], nullptr);
}
} // namespace Solvane

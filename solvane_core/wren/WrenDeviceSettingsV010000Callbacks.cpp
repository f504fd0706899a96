/*
 * Turns widget changes on the settings page into MIDI messages. A listener method asks the panel
 * which element the widget is, finds that element's row in the parameter table and takes one of
 * three paths: a knob's value, the channel preset or a plain setting. The value is read back
 * through the page by selector, not taken from the widget passed in. Edits of table elements must
 * pass the page's maySend() before anything leaves, while the two reset buttons wait for a
 * confirmed question.
 */
#include "WrenDeviceSettingsV010000Callbacks.h"
#include "WrenDeviceMidiHandlerV010000.h"
#include "WrenDeviceSettingsV010000.h"
#include "common/ChannelPresets.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;
    namespace T = WrenDevSetV010000Types;
    namespace Table = WrenParameterTableV010000;

    // A byte with bit 7 set is no data byte: such a value (the output channel with no item) is not sent.
    bool isDataByte (int value) noexcept { return value >= 0 && value < 0x80; }

    void send (WrenDeviceSettingsV010000& page, const juce::MidiMessage& message, const juce::String& description)
    {
        // With no environment the message is dropped, and the caller gets no sign of it.
        if (auto* environment = page.getEnvironment())
            environment->sendToMidiOutputs (message, description);
    }

    void sendPlain (WrenDeviceSettingsV010000& page, const WrenParameterV010000& p)
    {
        const int value = page.getGuiElemMidiValue (p.selector);

        if (isDataByte (value))
            send (page, Handler::CreateMessage ((unsigned char) p.selector, (unsigned char) value, false), p.description);
    }

    // Needs a field of 0 to 3, because the field is added to knobCC: CC goes out under knobCC,
    // Range High under knobCC + 3. A Mode row has field -1 and would land one below, so
    // comboBoxChanged() sends it to refillKnob() instead.
    void sendKnob (WrenDeviceSettingsV010000& page, const WrenParameterV010000& p)
    {
        const int knob = p.knobIndex(), field = p.knobField();
        const int slot = page.slotOfKnob (knob);
        const int value = page.getGuiElemMidiValue (p.selector);

        // Leaves before the slot is written, so a value that cannot be sent does not get into the
        // stored bank either.
        if (! isDataByte (value))
            return;

        page.setKnobSlot (slot, field, value); // the slot keeps what the controller now holds
        send (page, Handler::knobMessage ((unsigned char) (SequencerMessages::knobCC + field), (unsigned char) slot,
                                          (unsigned char) value, false), p.description);
    }

    void refillKnob (WrenDeviceSettingsV010000& page, int knob)
    {
        const int slot = page.slotOfKnob (knob);

        // Fills CC, channel, low and high, but not Mode, whose change led here. Notifications are
        // off because a refilled widget would otherwise come back through the listeners and send a
        // value that was only meant to be shown.
        for (int field = 0; field < 4; ++field)
            page.updateGuiElementVal ((T::WrenDevSetV010000ElemType) Table::knobElement (knob, field),
                                      page.getKnobSlot (slot, field), juce::dontSendNotification);
    }

    void sendChannelPreset (WrenDeviceSettingsV010000& page)
    {
        // 0x5E and 0x7C are the selectors of channel_value and sequence_savingMode in the table.
        // The message carries all four values together, so the other three are read afresh each
        // time the value slider moves.
        const int program = page.getGuiElemMidiValue (0x5E);
        const int scope = page.getGuiElemMidiValue (0x7C);
        const int sequence = page.getGuiElemMidiValue (T::presetSequenceSelector);
        const int channel = page.getGuiElemMidiValue (T::presetChannelSelector);

        // The mask keeps the index within 0 to 127 whatever number the page returns.
        page.getPanel().getChannelValueLabel().setText (Channel_Presets[program & 0x7F], juce::dontSendNotification);
        send (page, Handler::Channel_Preset ((unsigned char) program, (unsigned char) scope, (unsigned char) sequence,
                                             (unsigned char) channel, false), "Channel Preset value");
    }
} // namespace

WrenDeviceSettingsV010000Callbacks::WrenDeviceSettingsV010000Callbacks (WrenDeviceSettingsV010000* pageToUse)
    : page (pageToUse)
{
}

WrenDeviceSettingsV010000Callbacks::~WrenDeviceSettingsV010000Callbacks() = default;

void WrenDeviceSettingsV010000Callbacks::comboBoxChanged (juce::ComboBox* box)
{
    const int element = page->getPanel().elementOf (box);
    const auto* p = Table::forElement (element);
    if (p == nullptr)
        return;

    // What follows a combo box follows it also while nothing may be sent.
    page->applyDependentWidgets (element);

    if (! page->maySend())
        return;

    // Knob rows have to be caught before sendPlain(), which would send the selector without a slot
    // and leave the slot's stored value out of date.
    if (p->knobIndex() >= 0)
    {
        if (p->knobField() < 0)
            refillKnob (*page, p->knobIndex()); // a Mode selector only switches the bank shown
        else
            sendKnob (*page, *p);

        return;
    }

    if (element == T::channel_sequnece || element == T::channel_channel)
        return; // part of the channel preset, sent with its value

    sendPlain (*page, *p);
}

void WrenDeviceSettingsV010000Callbacks::sliderValueChanged (juce::Slider* slider)
{
    const auto* p = Table::forElement (page->getPanel().elementOf (slider));
    if (p == nullptr || ! page->maySend())
        return;

    if (p->knobIndex() >= 0)
        sendKnob (*page, *p);
    else if (p->element == T::channel_value)
        sendChannelPreset (*page);
    else
        sendPlain (*page, *p);
}

void WrenDeviceSettingsV010000Callbacks::buttonClicked (juce::Button* button)
{
    auto& panel = page->getPanel();

    if (button == &panel.getRestoreButton())
    {
        if (WriteQuestion::confirm (page->getDevice(), UserPrompts::Icon::warning, "Reset",
                                                "This will reset all settings to their default values without erasing sequences.\n\n"
                                                "Are you sure you want to proceed ? ",
                                                "Restore Settings", "Cancel"))
            send (*page, Handler::RestoreSettings (false), "Restore settings");
    }
    else if (button == &panel.getEraseButton())
    {
        if (WriteQuestion::confirm (page->getDevice(), UserPrompts::Icon::warning, "Reset",
                                                "This will erase all sequences and settings on the device, restoring it to factory defaults.\n"
                                                "This action cannot be undone.\n\nProceed? ",
                                                "Factory Reset", "Cancel"))
            send (*page, Handler::RestoreFactory (false), "Restore settings");
    }
}
} // namespace Solvane

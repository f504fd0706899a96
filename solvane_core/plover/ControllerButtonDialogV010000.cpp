/*
 * Connects one control's option widgets to the device. Edits leave through edit() for the
 * implementation, and reports come back through the PloverState listener, which passes on those
 * for this control. Opening the dialog requests only the type; a reported "CC" makes the options
 * call startSync(), which reads the rest on a thread. The device's status is shared with that
 * thread, so both startSync() and the destructor have to leave it consistent.
 */
#include "ControllerButtonDialogV010000.h"
#include "PloverDeviceImpV010000.h"
#include "PloverMessages.h"
#include "KeyFocusRule.h"

namespace Solvane
{
ControllerButtonDialogV010000::ControllerButtonDialogV010000 (PloverDeviceImpV010000& implementation,
                                                              const juce::String& dialogTitle, int controlNumber)
    : imp (implementation),
      appEnv (implementation.getAppEnvironment()),
      device (implementation.getDevice()),
      control (controlNumber),
      title (dialogTitle)
{
    setName (title);
    content = std::make_unique<ControllerButtonOptionsV010000> (this, control);
    addAndMakeVisible (*content);
    setSize (width, height);
    // Listening starts before the type is requested below, so the reply cannot arrive unheard.
    imp.getState().addListener (this);

    if (appEnv != nullptr)
        appEnv->sendToMidiOutputs (Plover::Controller_Type ((juce::uint8) (control & 0xFF), 0, true), "Controller Button");
}

ControllerButtonDialogV010000::~ControllerButtonDialogV010000()
{
    // Unregistered first, so that no report reaches the dialog while it is being taken apart.
    imp.getState().removeListener (this);

    if (syncThread != nullptr)
    {
        // Asked before the reset, because the job can no longer be queried once the thread is
        // destroyed.
        const bool interrupted = ! syncThread->getJob().hasEnded();
        syncThread.reset();

        // The read owned the device's status: give the pages back.
        if (interrupted && device != nullptr)
        {
            // Only a status that belongs to a read in progress is replaced; any other status was
            // set for another reason and stays.
            const auto status = device->getStatus();
            if (status == DEVICE_SYNCING || status == WAITING_DEVICE_ANSWER || status == DEVICE_SYNC_STOPPING)
                device->setStatus (DEVICE_READY);
        }
    }

    content.reset();
}

// Controls 0 to 15 are buttons and 16 to 47 encoder buttons, so 16 gives "Encoder Button 1" and 47
// gives "Encoder Button 32". The foot switches, 48 and 49, must be tested before that last case.
juce::String ControllerButtonDialogV010000::titleFor (int c)
{
    if (c >= 0 && c < 16)
        return "Button " + juce::String (c + 1);
    if (c == 48)
        return "Foot Switch 1";
    if (c == 49)
        return "Foot Switch 2";
    return "Encoder Button " + juce::String (c - 15);
}

void ControllerButtonDialogV010000::resized()
{
    content->setBounds (getLocalBounds());
}

std::unique_ptr<juce::ComponentTraverser> ControllerButtonDialogV010000::createKeyboardFocusTraverser()
{
    return ferrocast::widgets::KeyFocusRule::createTraverser();
}

void ControllerButtonDialogV010000::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void ControllerButtonDialogV010000::edit (int command, int value)
{
    imp.editControl (control, command, value);
}

void ControllerButtonDialogV010000::ploverControlValueChanged (int reportedControl, int command, int value,
                                                               PloverState::Origin origin)
{
    // Only what the controller says of this control is shown; edits are shown already.
    if (reportedControl == control && origin == PloverState::Origin::controller && content != nullptr)
        content->showControllerValue (command, value);
}

void ControllerButtonDialogV010000::startSync()
{
    auto next = std::make_unique<ControllerSyncThreadV010000> (appEnv, device, control);
    // Set before the thread starts, so that it cannot overwrite a status the new read has already
    // set.
    if (device != nullptr)
        device->setStatus (DEVICE_SYNCING);
    next->startThread();

    // The previous read stops before it goes; it cannot touch the status without the message thread.
    std::swap (next, syncThread);
    // After the swap next holds the previous read, or null on the first call, when this does
    // nothing.
    next.reset();
}
} // namespace Solvane

/*
 * Shows the 1.1.0 settings on the shared compact page and adds the controller's status texts and
 * the widgets that follow a mode. Edits arrive in widgetChanged and, once sent, in afterSend;
 * reported values come in through updateGuiElementValWithMidiCmd and are shown silently. Edits and
 * reported values both lead to applyDependentRules, which works from the widgets' present state
 * and so can be run again at no risk of drift.
 */
#include "LarkDeviceSettingsV010100.h"
#include "LarkModelV010100.h"
#include "LarkParameterTableV010100.h"

namespace Solvane
{
namespace
{
    using Elem = LarkDevSetV010100Types::LarkDevSetV010100ElemType;
} // namespace

LarkDeviceSettingsV010100::LarkDeviceSettingsV010100 (AppEnvironment* appEnvironment, Device* device)
    : CompactModelSettingsPage (*this, appEnvironment, device, larkWorkerModelV010100(), LarkParameterTableV010100::table()),
      owner (device)
{
    // Until the first fill the widgets hold no value of the controller's: nothing of theirs is worth sending.
    holdSendsUntilFilled();
    slidersWaitForTransfers = true;
    // No callback has run yet, so the dependants are matched to the initial state here.
    applyDependentRules();
}

void LarkDeviceSettingsV010100::updateGuiElementValWithMidiCmd (int command, unsigned char value, juce::NotificationType notification)
{
    // A value the controller reports is what it holds: shown, never sent back, its dependants kept in step.
    juce::ignoreUnused (notification);
    // Set without a notification, so the rules are run by hand afterwards rather than left to
    // widgetChanged.
    showMidiValue (command, value, juce::dontSendNotification);
    applyDependentRules();
}

void LarkDeviceSettingsV010100::showClockSource (int source)
{
    static const char* names[] = { "Internal", "MIDI", "USB", "SYNC IN" };
    // Sources 1 to 4 map to names[0] to names[3]; 0 or 5 shows an empty text.
    const juce::String text = source >= 1 && source <= 4 ? names[source - 1] : "";
    setElementValue ((int) Elem::Status_SynchMode, text, juce::dontSendNotification);
}

void LarkDeviceSettingsV010100::showTempo (double bpm)
{
    setElementValue ((int) Elem::Status_BPM, juce::String ((float) bpm, 1), juce::dontSendNotification);
}

void LarkDeviceSettingsV010100::widgetChanged (juce::Component&)
{
    applyDependentRules();
}

// A sent parameter that is stored has its key marked as set in the device's values origin; without
// a device there is nothing to mark.
void LarkDeviceSettingsV010100::afterSend (const CompactParameter& parameter)
{
    // Only a person's change is sent from this page: what the controller reports is shown without a word.
    if (owner != nullptr && parameter.isStored())
        owner->getValuesOrigin().markSet (parameter.key);
}

std::vector<std::pair<juce::Component*, juce::String>> LarkDeviceSettingsV010100::getShownKeys()
{
    std::vector<std::pair<juce::Component*, juce::String>> shown;
    auto& panel = getPanel();

    for (const auto* p : getParameters().stored())
    {
        // The casts give both branches one type, which the conditional operator needs.
        juce::Component* control = p->isSlider() ? static_cast<juce::Component*> (panel.getSlider (p->element))
                                                 : static_cast<juce::Component*> (panel.getCombo (p->element));
        shown.emplace_back (control, p->key);
    }

    return shown;
}

void LarkDeviceSettingsV010100::applyDependentRules()
{
    auto& panel = getPanel();

    if (auto* pitchMode = panel.getCombo ((int) Elem::Pitch_Output))
    {
        const bool hertzPerVolt = pitchMode->getSelectedId() == 2;
        panel.getCombo ((int) Elem::Pitch_OneVMidiNote)->setEnabled (! hertzPerVolt);
        panel.getCombo ((int) Elem::Pitch_ZeroVMidiNote)->setEnabled (hertzPerVolt);
    }

    if (auto* transport = panel.getCombo ((int) Elem::TrasportMode_Mode))
    {
        const auto text = transport->getText();
        // The six transport widgets appear together and only for these two texts; an id of 0 means
        // nothing is chosen and hides them.
        const bool shown = transport->getSelectedId() > 0 && (text == "MIDI CC" || text == "Both");

        for (auto element : { Elem::TrasportPlay_MIDICh, Elem::TrasportRec_MIDICh, Elem::TrasportStop_MIDICh })
            panel.getCombo ((int) element)->setVisible (shown);

        for (auto element : { Elem::TrasportPlay_CCnum, Elem::TrasportRec_CCnum, Elem::TrasportStop_CCnum })
            panel.getSlider ((int) element)->setVisible (shown);
    }
}
} // namespace Solvane

#pragma once

#include "LarkSettingsTableV010000.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    The "Device Settings" page of the Lark's first protocol: 124 children laid out by hand
    under five headings, as its table places them. A person's change goes out at once as
    one settings message, with the wire value its own table gives (the value the same
    choice is shown from), never while the controller is syncing. What the editor puts
    into a control (defaults, the controller's values, stored values) is never sent back;
    the 0V and 1V note boxes and the transport widgets follow their mode however it changed.
*/
class LarkDeviceSettingsV010000 : public juce::Component,
                                  private juce::ComboBox::Listener,
                                  private juce::Slider::Listener
{
public:
    LarkDeviceSettingsV010000 (AppEnvironment* environment, Device* device);
    ~LarkDeviceSettingsV010000() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The wire value of a setting's control; 0 when the page has none or nothing is chosen. */
    int getGuiElemMidiValue (int command);

    /** Shows a wire value the controller reports; a value no choice carries leaves the control as it is. */
    void updateGuiElementValWithMidiCmd (int command, unsigned char value, juce::NotificationType notification = juce::dontSendNotification);

    /** The settings this protocol stores (the fixed velocity), as numbers. */
    void getGuiElementValues (juce::ValueTree& tree, bool defaults);

    /** Applies stored values; a value outside its control's range leaves the control as it is. */
    void setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification);

    /** The defaults of the stored settings (the fixed velocity 120). */
    void setGuiDefaultValues (int);

    void showClockSource (int source);
    void showTempo (double bpm);

    /** A control or label by its component name; null when none. */
    juce::Component* findChild (const juce::String& name) const;

    /** The text a value label shows, or the selected text of a combo box. */
    juce::String getText (int command) const;

    const juce::OwnedArray<juce::Component>& getPieces() const noexcept { return children; }

    static constexpr int fixedVelocityCode = 0x2A;
    static constexpr int fixedVelocityDefault = 120;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void applyDependentRules (juce::ComboBox* changed);
    void sendChange (int command, int value);
    juce::Component* controlFor (int command) const;

    AppEnvironment* environment; // not owned
    Device* device;              // not owned

    // Set only while the editor itself changes a control, so the change is not sent.
    bool updateInProgress = false;

    juce::OwnedArray<juce::Component> children;                    // in creation order
    std::vector<std::pair<juce::Label*, const LarkSettingsTableV010000::Piece*>> placedLabels; // captions and headings, placed by resized

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDeviceSettingsV010000)
};
} // namespace Solvane

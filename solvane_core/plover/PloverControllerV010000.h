#pragma once

#include "ControllerButtonDialogV010000.h"
#include "PloverControllerV010000Panel.h"
#include "PloverPageView.h"

namespace Solvane
{
/**
    Page 1 of the Plover: its controller mode. The MIDI output port (the choices follow the
    operating mode), the controller preset export, import and erase, and one button per
    control that opens the control's settings.
*/
class PloverControllerV010000 : public PloverPageView
{
public:
    explicit PloverControllerV010000 (PloverDeviceImpV010000& imp);
    ~PloverControllerV010000() override;

    void parentHierarchyChanged() override;

    /** Opens the settings of one control (0 to 15 buttons, 16 to 47 encoders, 48 and 49 foot switches). */
    void showControllerButtonDialog (int control);

    /** The settings window open now; nullptr once it has been closed. */
    ControllerButtonDialogV010000* getButtonDialog() const noexcept { return buttonDialog.getComponent(); }

    PloverControllerV010000Panel& getPanel() noexcept { return controllerPanel; }

    static constexpr int footSwitch1Control = 48, footSwitch2Control = 49;

private:
    void buttonClicked (juce::Button*) override;
    void ploverValueChanged (int code, int value, PloverState::Origin origin) override;
    void showPortChoices();

    PloverControllerV010000Panel controllerPanel { *this, [this] (int control) { showControllerButtonDialog (control); } };
    juce::Component::SafePointer<ControllerButtonDialogV010000> buttonDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverControllerV010000)
};
} // namespace Solvane

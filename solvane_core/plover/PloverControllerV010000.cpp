/*
 * Connects the controller page's panel to the device implementation: clicks become imports,
 * exports, an erase or a settings dialog, and state changes come back to the port list. The port
 * choices depend on the operating mode, so they are filled at construction and again whenever that
 * mode changes. Showing the page on a ready device also sends the page's mode.
 */
#include "PloverControllerV010000.h"
#include "PloverDeviceImpV010000.h"
#include "common/UserPrompts.h"

namespace Solvane
{
PloverControllerV010000::PloverControllerV010000 (PloverDeviceImpV010000& implementation)
    : PloverPageView (implementation, Plover::controllerPage)
{
    setName ("Controller");
    bind (Plover::midiOutputPort, &controllerPanel.getPortCombo());
    showPortChoices();
    showAll();
    attachPanel (controllerPanel);
}

PloverControllerV010000::~PloverControllerV010000()
{
    // The panel is a member of this class and is destroyed before the base class part, so it is
    // detached while both still exist.
    detachPanel();
}

void PloverControllerV010000::parentHierarchyChanged()
{
    auto* device = imp.getDevice();
    // JUCE also calls this when the page is removed, which leaves no parent and must send nothing.
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY)
        imp.sendPageMode (pageIndex);
}

void PloverControllerV010000::showPortChoices()
{
    setChoices (Plover::midiOutputPort, Plover::outputPortChoicesForMode (imp.getState().getValue (Plover::operatingMode)));
}

void PloverControllerV010000::ploverValueChanged (int code, int value, PloverState::Origin origin)
{
    if (code == Plover::operatingMode)
        showPortChoices();
    else
        PloverPageView::ploverValueChanged (code, value, origin);
}

void PloverControllerV010000::buttonClicked (juce::Button* button)
{
    auto& p = controllerPanel;

    if (button == p.getButton ("Import"))
    {
        imp.startImport (pageIndex);
    }
    else if (button == p.getButton ("Export"))
    {
        // With nothing selected the index is -1, and no export starts.
        const int item = p.getExportCombo().getSelectedItemIndex();
        if (item == 0)
            imp.startExport (controllerCurrentPreset);
        else if (item == 1)
            imp.startExport (controllerAllPreset);
    }
    else if (button == p.getButton ("Erase"))
    {
        imp.erase (PloverDeviceImpV010000::EraseTarget::controllerAllPreset);
    }
    else if (button == p.getButton ("Foot Switch 1"))
    {
        showControllerButtonDialog (footSwitch1Control);
    }
    else if (button == p.getButton ("Foot Switch 2"))
    {
        showControllerButtonDialog (footSwitch2Control);
    }
}

void PloverControllerV010000::showControllerButtonDialog (int control)
{
    if (control < 0 || control >= Plover::numControls)
        return;

    const auto title = ControllerButtonDialogV010000::titleFor (control);
    auto dialog = std::make_unique<ControllerButtonDialogV010000> (imp, title, control);
    // Taken before the move below empties the unique_ptr; the SafePointer turns null once the
    // dialog is deleted.
    buttonDialog = dialog.get();

    // The window owns the dialog and deletes it when it is closed; the page only looks at it.
    UserPrompts::get().showDialogAsync (std::move (dialog), title, "Settings of " + title, "Close", nullptr);
}
} // namespace Solvane

/*
 * Ties the widgets of a settings panel to controller setting codes and keeps them in step with the
 * state held by the device implementation. The constructor binds each widget, fills the
 * destination list, shows the values and only then attaches the panel. Later state changes arrive
 * through ploverValueChanged(), and a change of source also rebuilds the destination choices.
 */
#include "PloverDeviceSettingsV010000.h"
#include "PloverDeviceImpV010000.h"

namespace Solvane
{
const std::vector<std::pair<int, const char*>>& PloverDeviceSettingsV010000::getBindings()
{
    static const std::vector<std::pair<int, const char*>> bindings {
        { 0x1F, "operating_mode" },
        { 0x1E, "midi_throught_source" },
        { 0x1D, "midi_throught_destination" },
        { 0x1B, "foot_switch_1" },
        { 0x1C, "foot_switch_2" },
        { 0x40, "Luminosity" },
    };
    return bindings;
}

PloverDeviceSettingsV010000::PloverDeviceSettingsV010000 (PloverDeviceImpV010000& implementation)
    : PloverPageView (implementation, Plover::deviceSettingsPage)
{
    setName ("Device Settings");

    for (const auto& [code, name] : getBindings())
    {
        // A name is tried as a combo box first and as a slider only if that gives nullptr, so the
        // table needs no widget type.
        juce::Component* widget = settingsPanel.getCombo (name);
        if (widget == nullptr)
            widget = settingsPanel.getSlider (name);
        bind (code, widget);
    }

    showDestinationChoices();
    showAll();
    attachPanel (settingsPanel);
}

PloverDeviceSettingsV010000::~PloverDeviceSettingsV010000()
{
    detachPanel();
}

// JUCE also calls this on removal, when the parent is nullptr, and when an ancestor moves; the
// mode goes out only while the page has a parent and the device is ready.
void PloverDeviceSettingsV010000::parentHierarchyChanged()
{
    auto* device = imp.getDevice();
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY)
        imp.sendPageMode (Plover::deviceSettingsPage);
}

void PloverDeviceSettingsV010000::showDestinationChoices()
{
    setChoices (Plover::thruDestination, Plover::thruDestinationChoicesForSource (imp.getState().getValue (Plover::thruSource)));
}

void PloverDeviceSettingsV010000::showValue (int code)
{
    // Without a source nothing goes through: the controller gets destination OFF, so that shows.
    auto* destination = dynamic_cast<juce::ComboBox*> (getWidget (Plover::thruDestination));
    // Only the display changes: the stored destination is kept, and dontSendNotification stops the
    // selection from coming back as a person's edit.
    if (code == Plover::thruDestination && destination != nullptr && imp.getState().getWireValue (code) == 0)
    {
        destination->setSelectedItemIndex (0, juce::dontSendNotification);
        return;
    }

    PloverPageView::showValue (code);
}

void PloverDeviceSettingsV010000::ploverValueChanged (int code, int value, PloverState::Origin origin)
{
    PloverPageView::ploverValueChanged (code, value, origin);

    // The destinations on offer follow the source; the destination itself stays what it is.
    if (code == Plover::thruSource)
        showDestinationChoices();
}

void PloverDeviceSettingsV010000::buttonClicked (juce::Button* button)
{
    if (button == settingsPanel.getButton ("Factory Reset"))
        imp.factoryReset();
}
} // namespace Solvane

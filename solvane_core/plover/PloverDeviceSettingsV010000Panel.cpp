/*
 * Builds the widgets of the settings page in its constructor, section by section: a title, a
 * group, then the controls that go with it. The listener goes straight to the base class, and
 * nothing is sent to the controller from here.
 */
#include "PloverDeviceSettingsV010000Panel.h"

namespace Solvane
{
PloverDeviceSettingsV010000Panel::PloverDeviceSettingsV010000Panel (PloverPanelListener& pageCallbacks)
    : PloverPanel (pageCallbacks)
{
    addTitle ("Operating mode", "OPERATING MODE");
    addGroup ("Operating mode Status", "Operating Mode Status");
    addCombo ("operating_mode", "Mode", "mode", "USB,STDL,MIXED", "USB");

    addTitle ("MIDI Through Settings", "MIDI THROUGH SETTINGS");
    addGroup ("MIDI Through", "MIDI Through");
    addCombo ("midi_throught_source", "Source", "Source", "OFF,MIDI IN,USB IN", "OFF");
    // Starts with OFF as its one choice because the destinations on offer depend on the source,
    // whose own default is OFF.
    addCombo ("midi_throught_destination", "Destination", "Destination", "OFF", "OFF");

    addTitle ("Foot Switch", "FOOT SWITCH", false);
    addGroup ({}, {});
    addCombo ("foot_switch_1", "Foot Switch 1", "Foot Switch 1", "CTRL,TQX", "CTRL");
    addCombo ("foot_switch_2", "Foot Switch 2", "Foot Switch 2", "CTRL,TQX", "CTRL");

    addTitle ("LEDS", "LEDS");
    addGroup ({}, {});
    addSlider ("Luminosity", "Luminosity", "Luminosity", 0, 15, 15, true);

    addTitle ("Factory Reset", "FACTORY RESET");
    addGroup ({}, {});
    addButton ("Factory Reset", "");
}

PloverDeviceSettingsV010000Panel::~PloverDeviceSettingsV010000Panel() = default;
} // namespace Solvane

#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** How each entry of the application's device table shows itself: its port name and USB product id. */
struct SimModel
{
    const char* name;     // the device's name in the table (not unique)
    const char* portName; // the port-name prefix, used whole as the port name
    int usbProductId;     // -1: none
    bool bootloader;
};

/** The 17 entries in table order. */
const std::vector<SimModel>& getSimModels();

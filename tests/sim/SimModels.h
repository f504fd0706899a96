#pragma once

#include "common/ModelDescriptor.h"

#include <juce_core/juce_core.h>
#include <vector>

/** How each entry of the application's device table shows itself, read from the models' descriptors. */
struct SimModel
{
    juce::String model;    // the model's flag name: its family, lower case ("marten"), for both of its entries
    juce::String name;     // the device's name in the table (not unique)
    juce::String portName; // the port-name prefix, used whole as the port name
    int usbProductId;      // -1: none
    bool bootloader;
};

/** The device table's entries in table order: each model in application mode, its bootloader mode right after it. */
const std::vector<SimModel>& getSimModels();

/** The entry of the model in the mode; -1 when the table has none. */
int getSimModelIndex (const juce::String& model, bool bootloader = false);

#pragma once

#include "SimController.h"

#include <functional>
#include <memory>
#include <vector>

/**
    Every model's controller running its application, restarting for a firmware upgrade as that model does: the
    Lark and the compact models switch to their bootloader on their own port; the Marten, Ermine, Plover, Siskin,
    Heron and Beluga leave their port and USB entry and come back after the delay (negative: never) as their
    bootloader, on the same port or their own, with the bootloader's product id; once that has taken the upload's end
    they restart into their application (unless told to stay in their bootloader). One row per model, for the tests
    that take an upgrade through each model's restart to its end.
*/
struct SimUpgradeModel
{
    const char* model;        // as the header shows it
    const char* product;      // what the update service files its firmware under: product and platform
    const char* platform;
    std::function<std::unique_ptr<SimController> (const juce::File& folder, int bootloaderDelayMs)> plug;
    bool leavesItsPort;       // its bootloader is a device of its own, found by the hub after the restart
    bool hasBootloaderPage;   // that device's page, whose Update uploads a file
    int fileSize;             // four of its chunks and 8 bytes
    bool heronFile;           // a ".syx" file of five Heron messages instead
    /** What its bootloader put together of the upload: the image, or (the Heron) every message's bytes in order.
        Empty while its bootloader has not appeared. */
    std::function<std::vector<uint8_t> (SimController&)> uploaded;
    const char* bootloaderPort = nullptr; // the port its bootloader comes back on; null: its own
};

const std::vector<SimUpgradeModel>& simUpgradeModels();

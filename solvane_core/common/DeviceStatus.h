#pragma once

namespace Solvane
{
// The numeric values are exchanged between worker threads, implementations and
// the hub, so they are fixed.
enum DeviceStatus : int
{
    DEVICE_INIT = 0,
    DEVICE_SETUP = 1,
    WAITING_FIRMWARE_VERSION = 2,
    DEVICE_READY = 3,
    DEVICE_SYNCING = 4,
    DEVICE_SYNC_STOPPING = 5,
    WAITING_DEVICE_ANSWER = 6,
    FIRMWARE_BOOLOADER_REQUESTED = 7,
    WAITING_BOOTLOADER_ANSWER = 8,
    FIRMWARE_UPGRADE_REQUESTED = 9,
    FIRMWARE_UPDATING = 10,
    FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE = 11,
    FIRMWARE_UPDATING_WAIT_RESPONSE = 12,
    FIRMWARE_UPDATE_DONE = 13,
    FIRMWARE_UPDATE_FAILED = 14,
    DEVICE_JOB_CANCELLED = 15,
    DEVICE_IN_BOOTLOADER = 16,
    DEVICE_RECONNECT = 17
};

enum DeviceGlobalStatus : int
{
    DEVICE_MODE_UNKNOWN = 0,
    DEVICE_MODE_BOOTLOADER = 1,
    DEVICE_MODE_APPLICATION = 2
};

enum DeviceResources : int
{
    DEVICE_RESOURCE_LOGO = 0,
    DEVICE_RESOURCE_IMAGE = 2
};

/** Packs a major.minor.patch version as major << 16 | minor << 8 | patch. */
constexpr int packVersion (int major, int minor, int patch) noexcept
{
    return ((major & 0xff) << 16) | ((minor & 0xff) << 8) | (patch & 0xff);
}
} // namespace Solvane

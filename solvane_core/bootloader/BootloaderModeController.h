#pragma once

#include "BootloaderReply.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/**
    The work of every bootloader-mode implementation, driven by its model's row: the product
    request, the controller's replies, and the upload of the firmware file handed over through
    the model's file location (or picked by the person).
*/
class BootloaderModeController
{
public:
    BootloaderModeController (const BootloaderRow& row, AppEnvironment* environment);
    ~BootloaderModeController();

    void setDevice (Device* deviceToUse) noexcept { device = deviceToUse; }

    void sendProductRequest();
    void startUpload (Device* deviceToUpdate);
    void stopUpload();
    void handle (const juce::MidiMessage& message);

    WorkerThread* getUploadThread() const noexcept { return upload.get(); }
    const BootloaderRow& getRow() const noexcept { return row; }

private:
    bool isUploading() const;
    void send (const std::vector<juce::uint8>& bytes, const juce::String& description);
    void resetCounter();

    const BootloaderRow& row;
    AppEnvironment* environment; // the hub; not owned
    Device* device = nullptr;    // the device that owns the implementation; not owned
    std::unique_ptr<WorkerThread> upload;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootloaderModeController)
};
} // namespace Solvane

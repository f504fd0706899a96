#pragma once

#include "BootloaderLeaveWatch.h"
#include "ConnectedDevice.h"
#include "DevicePortTable.h"
#include "FirmwareUploadEnding.h"
#include "HubEnvironment.h"
#include "InfoPageComponent.h"
#include "MidiRouter.h"
#include "midi/MidiPortBackend.h"
#include "SolvaneHeader.h"
#include "SolvanePanel.h"
#include "UpgradeFirmwareFiles.h"
#include "update/UpdateService.h"

#include "KeyFocusRule.h"

class MidiMonitorWindow;

/**
    The device hub: owns one device object per registered model and bootloader mode,
    finds controllers among the MIDI ports every 500 ms, routes MIDI between the
    selected controller and its device, and takes that device through its states.
    The models reach it through its environment.
*/
class SolvaneComponent : public juce::Component,
                         private juce::Timer
{
public:
    using DeviceFactory = std::function<std::vector<std::unique_ptr<Solvane::Device>> (Solvane::AppEnvironment*)>;

    /** With autoTick false nothing starts the timer; tests step tick() themselves.
        The device factory defaults to the registered models. */
    explicit SolvaneComponent (std::unique_ptr<MidiPortBackend> backend = MidiPortBackend::createDefault(),
                               UpdateService* updateService = nullptr,
                               bool autoTick = true,
                               DeviceFactory deviceFactory = {});
    ~SolvaneComponent() override;

    static constexpr int timerIntervalMs = 500;

    /** How long a controller that left to restart into its bootloader may take to appear there. */
    static constexpr int bootloaderAppearWaitMs = 30000;

    /** How long a controller's bootloader may stay listed after the end of its upload was acknowledged before the
        person is told that it did not restart into its new firmware. */
    static constexpr int bootloaderLeaveWaitMs = 10000;

    // Wiring to the main component's pieces (either may stay null).
    void setMidiMonitor (MidiMonitorWindow* monitor) { midiMonitor = monitor; }
    void setFileLog (std::function<void (const juce::String&)> writer) { router.setFileLog (std::move (writer)); }

    /** Selects the connected controller and reads it; why says, for the log, what chose it. */
    void editDevice (const juce::String& name, const juce::String& why = "chosen by the person");
    void changeDevicePage (int index);
    void upgradeFirmware (const juce::String& deviceName, const juce::String& familyName,
                          const juce::String& firmwareRevision);

    /** Uploads a file the person picked to the selected controller. Should the controller
        have to restart into its bootloader first, the resumed upgrade uploads this same
        file rather than fetching one. */
    void upgradeFirmwareFromFile (const juce::File& file);

    /** Device > Sync: reads the selected controller again. One found waiting in its bootloader is
        not synced, and the person is told why. */
    void syncCurrentDevice();

    /** The file (picked or downloaded) the selected controller's interrupted upgrade resumes with; empty when it
        would download. */
    juce::String getPickedFirmwareFile() const
    {
        return currentDevice != nullptr && currentDevice->device != nullptr ? upgradeFiles.pathOf (currentDevice->device->getName())
                                                                            : juce::String();
    }

    /** One step of discovery and of the selected device's status machine. */
    void tick() { timerCallback(); }

    /** What the models see of the hub; the device table is built around it. */
    Solvane::AppEnvironment& getEnvironment() { return environment; }

    // The status machine's and discovery's operations (the environment forwards to them).
    void setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion);
    juce::StringArray* getSupportedDeviceInfo (int which);
    void foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output);
    void disconnectedDevice (int tableIndex);
    void checkConnectedDevices();
    void resetRequestedCounter() { tickCounter = 0; }
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description)
    {
        router.sendToMidiOutputs (message, description);
    }

    // What the shell and tests read.
    int getNumDevices() const { return (int) devices.size(); }
    Solvane::Device* getDevice (int index) const;
    ConnectedDevice* getCurrentDevice() const { return currentDevice.get(); }
    const juce::ReferenceCountedArray<ConnectedDevice>& getConnectedDevices() const { return connectedDevices; }
    int findConnectedDevice (const juce::String& deviceName) const;
    juce::Component* getShownPage() const { return shownPage; }
    SolvaneHeader& getHeader() { return *header; }
    SolvanePanel& getPanel() { return *panel; }
    InfoPageComponent& getNoDevicePage() { return *noDevicePage; }
    /** The note above a page whose values were not read from its controller; hidden otherwise. */
    juce::Label& getUnreadNote() { return unreadNote; }
    /** The note beside the header that says which window (a job's, or a message, question or chooser) kept a
        click from selecting a controller; hidden once no such window is up. */
    juce::Label& getBusyNote() { return busyNote; }
    InfoPageComponent& getBootLoaderPage() { return *bootLoaderPage; }
    bool isBootLoaderPageFlagSet() const { return bootLoaderPageFlag; }
    int getTickCounter() const { return tickCounter; }
    /** Requests given up because their answer did not come in time, since start-up. */
    int getAnswerTimeouts() const { return answerTimeouts; }

    /** Processes the pending incoming batch now instead of waiting for the async update; a message the
        input thread is adding at this moment is waited for and included. */
    void flushIncomingMidi() { router.flushIncomingMidi(); }

    bool openMidiPorts (bool isInput, int index) { return router.openMidiPorts (isInput, index); }
    void closeMidiPorts (bool isInput, int index) { router.closeMidiPorts (isInput, index); }

    void paint (juce::Graphics&) override;
    void resized() override;
    /** No control of a page is handed the focus by default: a click beside it or a removed card leaves it to the hub. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

private:
    void timerCallback() override;

    void wireEnvironment();
    void setDevices (const DeviceFactory&);
    void onReadyTick (Solvane::Device& device);
    void onReconnectTick (Solvane::Device& device);
    /** The selected controller that stopped answering but stays: its status is asked again now and then. */
    void silenceTick (Solvane::Device& device);
    void onUpdateTick (Solvane::Device& device, int status);
    bool countTick();
    void showPage (juce::Component* page);
    /** Moves the selection, and logs each change of it with the controller and why it moved. */
    void select (const ConnectedDevice::Ptr& controller, const juce::String& why);
    /** The controllers connected now, for the log: 'The Heron on port "Harlun Heron", ...' or "none". */
    juce::String describeConnected() const;
    void updateNoDevicePage();
    void stopTicking();
    void restartTicking();
    void logToMonitor (const juce::String& direction, const juce::String& data, const juce::String& description);
    void firmwareDownloaded (Solvane::Device* targetDevice, const juce::String& controller, int result, const juce::String& file);
    bool refusesSecondUpload (Solvane::Device& device, const juce::String& path);
    /** What a fetch for the controller that ends without a file adds: that it waits in its bootloader, and what to do. */
    juce::String noteIfLeftInBootloader (const juce::String& deviceName);
    void resumeFirmwareUpgrade (Solvane::Device& device);
    /** Tells the person how the device's upgrade under way ended (nothing for an ending that is not one). */
    /** The controller's upgrade has ended or begins anew: its file is given up, the hub's own removed. */
    void forgetUpgradeFile (const juce::String& deviceName);
    void reportFirmwareEnding (const juce::String& deviceName, const juce::String& controller,
                               const Solvane::FirmwareUploadEnding& ending);
    /** "Cannot Update Firmware", naming the controller ('The Lark on port "Harlun Lark"') above the reason; logged too. */
    /** The "Cannot Update Firmware" box, its end logged with the outcome ("cut short", "refused, nothing was written"). */
    void showFirmwareFailure (const juce::String& controller, const juce::String& reason, const juce::String& outcome);
    static juce::String describeController (const ConnectedDevice& controller);
    /** An open port of it says another controller came in its place under the same name. */
    static bool isReplaced (const ConnectedDevice& controller);
    static juce::String silenceBoxKey (const juce::String& deviceName);
    void silenceHasPassed (const juce::String& deviceName);
    /** Its port has gone from the list: the controller is forgotten, and its button goes. */
    void dropUnplugged (int tableIndex);
    /** Whether the system still lists every port of it (one that cannot be opened may still be listed). */
    bool portsListed (const ConnectedDevice& controller) const;
    static juce::String portOf (const ConnectedDevice& controller);
    int tableIndexOf (const Solvane::Device* device) const;
    /** A click on a controller's button that a window in front kept from selecting it: the note says which. */
    void choiceBlocked (const juce::String& deviceName);

    std::unique_ptr<MidiPortBackend> midiBackend;
    NullUpdateService nullUpdateService;
    UpdateService& updateService;
    const bool autoTick;

    MidiMonitorWindow* midiMonitor = nullptr;

    std::unique_ptr<InfoPageComponent> bootLoaderPage, noDevicePage;

    ConnectedDevice::Ptr currentDevice;
    MidiRouter router { *midiBackend, currentDevice };
    HubEnvironment environment { router };
    int currentIndex = -1;
    // The controllers left connected when an unplug ended an upload: until one arrives or the person picks one,
    // none of them is selected on its own, so no sync of theirs holds the upload's message or shows it over its page.
    juce::StringArray leftAfterUpload;

    // The controller that left to restart into its bootloader, while it has not appeared there, and the hub's
    // ticks since it left: its own request job went with it, so the hub keeps the time.
    juce::String awaitedBootloader, awaitedBootloaderDescription;
    juce::String resumeOn; // the bootloader found for the upgrade, which resumes once it is set up
    int bootloaderWaitTicks = 0;
    void awaitBootloaderTick();
    bool resumeUpgrade = false;
    // The controller whose bootloader acknowledged the end of its upload: its result waits until the bootloader has
    // gone (it restarted into its new firmware) or has stayed for the whole watch. Nothing is sent to it meanwhile.
    BootloaderLeaveWatch leaveWatch { bootloaderLeaveWaitMs / timerIntervalMs };
    ConnectedDevice::Ptr leaveWatched;
    void leaveWatchTick();
    /** One of the bootloader-mode devices, which a controller leaves when it restarts into its application. */
    static bool isBootloaderModeDevice (Solvane::Device& device);
    UpgradeFirmwareFiles upgradeFiles; // each controller's upgrade under way began with its file
    juce::ReferenceCountedArray<ConnectedDevice> connectedDevices;
    juce::Array<int> matchedIndices;
    juce::StringArray modelsWithVersionCheck;
    juce::StringArray silenceReported; // controllers told to have stopped answering, until they answer again
    // The selected controller dropped for its silence, until it answers, is unplugged or another is chosen: found
    // again it is selected again, with the page the person chose, which stays shown meanwhile.
    juce::String heldThroughSilence, heldDescription;
    Solvane::Device* heldDevice() const;
    int shownPageIndex = 0; // the index of the shown page among its device's
    bool droppedForSilence = false;    // the controller being dropped still has its port: it is not unplugged
    bool droppedAsReplaced = false;    // the controller being dropped has another in its place on its port
    juce::Label unreadNote;
    // Beside the header, while a window keeps a click from selecting another controller: which window, or which job runs.
    juce::Label busyNote;
    // The controller the person was using, gone from its port (unplugged, or replaced under its name) while
    // selected: back on that port it is selected again and read, as after a loose cable, unless another has been
    // selected meanwhile.
    juce::String returningController, returningPort, returningDescription;
    juce::String syncAskedFor; // the controller whose sync under way the person chose, until that sync ends
    std::vector<std::unique_ptr<Solvane::Device>> devices;

    DevicePortTable portTable;

    int tickCounter = 0;
    int firmwareWaitCount = 0;
    int silentTicks = 0; // ticks since the selected silent controller's status was last asked
    int answerTimeouts = 0;
    int requestTimed = -1; // the device's request count the tick counter times; a newer request restarts it

    std::unique_ptr<SolvaneHeader> header;
    /** Keys act only on what was clicked into, on every page and window. */
    ferrocast::widgets::KeyFocusRule keyFocusRule;
    std::unique_ptr<SolvanePanel> panel;
    juce::Component* shownPage = nullptr;
    bool bootLoaderPageFlag = false;

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneComponent)
};

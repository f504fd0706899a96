#include "SolvaneComponent.h"
#include "DeviceTable.h"
#include "monitor/MidiMonitorWindow.h"
#include "UserPrompts.h"
#include "FirmwareFailure.h"
#include "WorkerThread.h"

using namespace Solvane;

namespace
{
const char* const statusLogNames[] = {
    "Solvane::DeviceStatus::DEVICE_INIT",
    "Solvane::DeviceStatus::DEVICE_SETUP",
    "Solvane::DeviceStatus::WAITING_FIRMWARE_VERSION",
};

constexpr int firmwareWaitTicksBeforeDrop = 25; // dropped on the 26th tick (13 s)
constexpr int ticksBeforeTimeout = 5;           // acts on the 6th tick (3 s)
} // namespace

SolvaneComponent::SolvaneComponent (std::unique_ptr<MidiPortBackend> backend, UpdateService* service, bool tickByTimer,
                                    DeviceFactory deviceFactory)
    : midiBackend (std::move (backend)),
      updateService (service != nullptr ? *service : nullUpdateService),
      autoTick (tickByTimer)
{
    setOpaque (true); // paint fills every pixel, so the main component below is not painted first
    wireEnvironment();
    router.monitorLog = [this] (const juce::String& direction, const juce::String& data, const juce::String& description)
    { logToMonitor (direction, data, description); };
    router.onIncoming = [this] { panel->setInArrow (true); };
    router.onOutgoing = [this] { panel->setOutArrow (true); };

    bootLoaderPage = InfoPageComponent::createBootLoaderPage();
    noDevicePage = InfoPageComponent::createNoDevicePage();
    addChildComponent (*bootLoaderPage);
    addChildComponent (*noDevicePage);

    setDevices (deviceFactory);
    tickCounter = 0;

    header = std::make_unique<SolvaneHeader>();
    auto& deviceList = header->getDeviceList();
    deviceList.findConnectedDevice = [this] (const juce::String& name) -> Device*
    {
        const int index = findConnectedDevice (name);
        return index >= 0 ? connectedDevices[index]->device : nullptr;
    };
    deviceList.onDeviceChosen = [this] (const juce::String& name) { editDevice (name); };
    header->setColour (juce::TextButton::buttonColourId, juce::Colours::cornflowerblue);
    addAndMakeVisible (*header);

    panel = std::make_unique<SolvanePanel>();
    panel->onUpgradeFirmware = [this] (const juce::String& deviceName, const juce::String& familyName, const juce::String& revision)
    { upgradeFirmware (deviceName, familyName, revision); };
    panel->onPageChosen = [this] (int index) { changeDevicePage (index); };
    panel->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    addChildComponent (*panel);

    setSize (600, 400);
    restartTicking();
}

SolvaneComponent::~SolvaneComponent()
{
    *alive = false;
    stopTimer();
    router.cancelIncomingMidi();

    // Close the ports first so no reader thread delivers into a half-destroyed hub.
    if (currentDevice != nullptr)
        showPage (nullptr);
    currentDevice = nullptr;
    for (auto* cd : connectedDevices)
    {
        cd->inputs.clear();
        cd->outputs.clear();
    }

    header.reset();
    panel.reset();
    devices.clear();
    connectedDevices.clear();
}

void SolvaneComponent::setDevices (const DeviceFactory& factory)
{
    devices = factory ? factory (&environment) : DeviceTable::create (&environment);

    for (auto& d : devices)
        portTable.add (*d);
}

void SolvaneComponent::wireEnvironment()
{
    environment.onFirmwareVersion = [this] (int bootloaderVersion, int firmwareVersion)
    { setDeviceFirmwareVersion (bootloaderVersion, firmwareVersion); };
    environment.onTransferProgress = [this] { resetRequestedCounter(); };
    environment.supportedDeviceInfo = [this] (int which) { return getSupportedDeviceInfo (which); };
    environment.onFound = [this] (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output)
    { foundConnectedDevice (tableIndex, input, output); };
    environment.onDisconnected = [this] (int tableIndex) { disconnectedDevice (tableIndex); };
    environment.onCheckConnected = [this] { checkConnectedDevices(); };
}

Device* SolvaneComponent::getDevice (int index) const
{
    return juce::isPositiveAndBelow (index, (int) devices.size()) ? devices[(size_t) index].get() : nullptr;
}

juce::StringArray* SolvaneComponent::getSupportedDeviceInfo (int which)
{
    return portTable.getInfo (which);
}

int SolvaneComponent::findConnectedDevice (const juce::String& deviceName) const
{
    for (int i = 0; i < connectedDevices.size(); ++i)
        if (connectedDevices[i]->device->getName() == deviceName)
            return i;
    return -1;
}

//==============================================================================
void SolvaneComponent::editDevice (const juce::String& name)
{
    const int connectedIndex = portTable.indexOfName (name) >= 0 ? findConnectedDevice (name) : -1;
    if (connectedIndex < 0)
    {
        resized();
        return;
    }

    currentDevice = connectedDevices[connectedIndex];
    currentIndex = connectedIndex;
    currentDevice->firmwareVersion = -1;

    panel->clearPageButtons();
    showPage (nullptr);
    panel->editDevice (currentDevice.get());

    auto* device = currentDevice->device;
    if (device->getStatus() == DEVICE_INIT)
    {
        const bool inputOpened = openMidiPorts (true, 0);
        const bool outputOpened = openMidiPorts (false, 0);
        if (! inputOpened || ! outputOpened)
            UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, device->getName(),
                                               "Midi device maybe has been occupied by other applications. \n"
                                               " Quit other applications and restart solvane.",
                                               "Got it");
    }

    device->setStatus (DEVICE_SETUP);
    resized();
}

void SolvaneComponent::changeDevicePage (int index)
{
    if (currentDevice == nullptr)
        return;

    // The device may ask the person first; the controller may be gone once they have answered.
    const int toShow = currentDevice->device->pageAboutToBeShown (index);
    if (currentDevice == nullptr)
        return;

    auto* page = currentDevice->device->getPage (toShow);
    if (page != shownPage)
        showPage (page);
}

void SolvaneComponent::showPage (juce::Component* page)
{
    if (shownPage != nullptr)
        removeChildComponent (shownPage);

    shownPage = page;

    if (shownPage != nullptr)
        addAndMakeVisible (shownPage);

    resized();
}

//==============================================================================
void SolvaneComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::grey);

    const auto b = getLocalBounds();
    const int headerHeight = juce::jmin (b.getHeight(), 100);
    g.setColour (juce::Colour (0xff1e1e1e));
    g.fillRoundedRectangle ((float) b.getX() + 10.0f, (float) (b.getY() + headerHeight + 10),
                            (float) juce::jmax (juce::jmin (b.getWidth(), 260) - 20, 0),
                            (float) juce::jmax (b.getHeight() - headerHeight - 20, 0), 10.0f);
}

void SolvaneComponent::resized()
{
    const auto b = getLocalBounds();
    const int h = juce::jmin (b.getHeight(), 100);
    const int w = juce::jmin (b.getWidth(), 260);

    if (header != nullptr)
        header->setBounds (b.getX(), b.getY(), b.getWidth(), h);
    if (panel != nullptr)
        panel->setBounds (b.getX(), b.getY() + h, w, b.getHeight() - h);

    const juce::Rectangle<int> content (b.getX() + w + 10, b.getY() + h + 10,
                                        juce::jmax (b.getWidth() - w - 20, 0), juce::jmax (b.getHeight() - h - 20, 0));

    if (shownPage != nullptr)
    {
        bootLoaderPage->setVisible (false);
        noDevicePage->setVisible (false);
        shownPage->setVisible (true);
        shownPage->setBounds (content);
    }
    else if (! bootLoaderPageFlag)
    {
        noDevicePage->setBounds (content);
        noDevicePage->setVisible (true);
        noDevicePage->setAlwaysOnTop (true);
    }

    if (bootLoaderPageFlag)
    {
        bootLoaderPage->setAlwaysOnTop (true);
        bootLoaderPage->setBounds (content);
    }
    else
    {
        bootLoaderPage->setAlwaysOnTop (false);
    }
    bootLoaderPage->setVisible (bootLoaderPageFlag);
}

//==============================================================================
void SolvaneComponent::stopTicking()
{
    stopTimer();
}

void SolvaneComponent::restartTicking()
{
    if (autoTick)
        startTimer (timerIntervalMs);
}

bool SolvaneComponent::countTick()
{
    if (tickCounter++ < ticksBeforeTimeout)
        return false;
    tickCounter = 0;
    return true;
}

void SolvaneComponent::logToMonitor (const juce::String& direction, const juce::String& data, const juce::String& description)
{
    if (midiMonitor != nullptr)
        midiMonitor->log (direction, data, description);
}

void SolvaneComponent::timerCallback()
{
    checkConnectedDevices();

    if (currentIndex == -1 && connectedDevices.size() == 1)
    {
        currentIndex = 0;
        editDevice (connectedDevices[0]->device->getName());
    }

    panel->setInArrow (false);
    panel->setOutArrow (false);

    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return;

    auto& device = *currentDevice->device;
    const int status = (int) device.getStatus();

    if (status != WAITING_FIRMWARE_VERSION)
        firmwareWaitCount = 0;

    if (status < 0 || status > DEVICE_RECONNECT)
        return;

    if (status <= WAITING_FIRMWARE_VERSION)
        juce::Logger::writeToLog (statusLogNames[status]);

    switch (status)
    {
        case DEVICE_INIT:
            break;

        case DEVICE_SETUP:
            tickCounter = 0;
            device.requestFirmwareInfo();
            device.setStatus (WAITING_FIRMWARE_VERSION);
            currentDevice->connectionState = DEVICE_SETUP;
            break;

        case WAITING_FIRMWARE_VERSION:
            if (firmwareWaitCount++ >= firmwareWaitTicksBeforeDrop)
            {
                disconnectedDevice (portTable.indexOfName (device.getName()));
                firmwareWaitCount = 0;
            }
            if (currentDevice != nullptr && countTick())
                currentDevice->device->requestFirmwareInfo();
            break;

        case DEVICE_READY:
            onReadyTick (device);
            break;

        case DEVICE_SYNCING:
            tickCounter = 0;
            if (currentDevice->connectionState != DEVICE_SYNCING)
            {
                device.enablePages (false);
                currentDevice->connectionState = DEVICE_SYNCING;
            }
            break;

        case DEVICE_SYNC_STOPPING:
            if (countTick())
            {
                device.stopSync();
                device.setStatus (DEVICE_READY);
            }
            break;

        case WAITING_DEVICE_ANSWER:
            // Each request has its own time-out: a job sends many between two ticks, and a count
            // run on from an earlier request would give up one whose answer is on its way.
            if (const int sent = device.getRequestsSent(); sent != requestTimed)
            {
                requestTimed = sent;
                tickCounter = 0;
            }
            if (countTick())
            {
                ++answerTimeouts;
                device.setStatus (DEVICE_SYNCING);
                logToMonitor ("--", {}, "timeout - NO Answer - Continue ...");
            }
            break;

        case DEVICE_RECONNECT:
            onReconnectTick (device);
            break;

        default:
            onUpdateTick (device, status);
            break;
    }
}

// The statuses of a bootloader request and a firmware upload: their time-outs and their endings.
void SolvaneComponent::onUpdateTick (Device& device, int status)
{
    switch (status)
    {
        case FIRMWARE_BOOLOADER_REQUESTED:
            juce::Logger::writeToLog ("Solvane::DeviceStatus::FIRMWARE_BOOLOADER_REQUESTED");
            tickCounter = 0;
            break;

        case WAITING_BOOTLOADER_ANSWER:
            if (countTick())
            {
                logToMonitor ("--", {}, "timeout - NO Answer - Continue ...");
                currentDevice->connectionState = FIRMWARE_BOOLOADER_REQUESTED;
                device.setStatus (DEVICE_RECONNECT);
                device.stopBootloaderMode();
            }
            break;

        case FIRMWARE_UPGRADE_REQUESTED:
            panel->upgradeAvailable = false;
            device.setGlobalStatus (DEVICE_MODE_BOOTLOADER);
            device.setStatus (DEVICE_READY);
            resumeFirmwareUpgrade (device);
            break;

        case FIRMWARE_UPDATING:
            tickCounter = 0;
            break;

        case FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE:
            juce::Logger::writeToLog ("Solvane::DeviceStatus::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE");
            if (++tickCounter > device.getfmUpdateFirstResponseWaitTimeMS() / timerIntervalMs)
            {
                tickCounter = 0;
                device.stopFirmwareUpdate();

                // A controller known to run its bootloader cannot be restarted into it: it has gone silent.
                if (device.getGlobalStatus() == DEVICE_MODE_BOOTLOADER)
                {
                    device.setFirmwareFailure (FirmwareFailure::stoppedAnswering (device.getFirmwareBlock(), device.getFirmwareBlockCount()));
                    device.setStatus (FIRMWARE_UPDATE_FAILED);
                }
                else
                {
                    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
                    device.requestBootloaderMode();
                }
            }
            break;

        case FIRMWARE_UPDATING_WAIT_RESPONSE:
            if (++tickCounter > device.getfmUpdateResponseWaitTimeMS() / timerIntervalMs)
            {
                tickCounter = 0;
                device.stopFirmwareUpdate();
                device.setFirmwareFailure (FirmwareFailure::stoppedAnswering (device.getFirmwareBlock(), device.getFirmwareBlockCount()));
                device.setStatus (FIRMWARE_UPDATE_FAILED);
            }
            break;

        case FIRMWARE_UPDATE_DONE:
            stopTicking();
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result",
                                                    "Your Device is Up to date", "OK");
            restartTicking();
            pickedFirmwareFile = {};
            device.enablePages (false);
            device.setStatus (DEVICE_SETUP);
            break;

        case FIRMWARE_UPDATE_FAILED:
            stopTicking();
            device.stopFirmwareUpdate(); // the message tells of an upload that has ended
            reportFirmwareFailure (device.takeFirmwareFailure());
            restartTicking();
            pickedFirmwareFile = {};
            device.enablePages (true);
            device.setStatus (DEVICE_READY);
            break;

        case DEVICE_JOB_CANCELLED:
            device.enablePages (true);
            device.setStatus (DEVICE_READY);
            break;

        case DEVICE_IN_BOOTLOADER:
            stopTicking();
            device.enablePages (false);
            device.setStatus (DEVICE_READY);
            restartTicking();
            break;

        default:
            break;
    }
}

void SolvaneComponent::reportFirmwareFailure (juce::String reason)
{
    if (reason.isEmpty())
        reason = FirmwareFailure::unknown();

    juce::Logger::writeToLog ("Firmware upgrade failed: " + reason);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware", reason, "OK");
}

void SolvaneComponent::onReadyTick (Device& device)
{
    const auto showUpgradeIfAvailable = [this]
    {
        if (panel->upgradeAvailable.exchange (false))
        {
            panel->getUpgradeButton().setEnabled (true);
            panel->getUpgradeButton().setVisible (true);
            panel->resized();
        }
    };

    if (currentDevice->connectionState != DEVICE_READY)
    {
        panel->editDevice (currentDevice.get());
        showUpgradeIfAvailable();

        const auto mode = device.getGlobalStatus();
        if (mode == DEVICE_MODE_BOOTLOADER)
        {
            panel->enablePages (false);
            bootLoaderPageFlag = true;
            if (resumeUpgrade)
            {
                resumeUpgrade = false;
                resumeFirmwareUpgrade (device);
            }
            resized();
        }
        else if (mode == DEVICE_MODE_APPLICATION)
        {
            if (bootLoaderPageFlag)
            {
                bootLoaderPageFlag = false;
                device.enablePages (true);
                panel->enablePages (true);
                resized();
            }
        }
        else
        {
            bootLoaderPageFlag = false;
        }
    }
    else
    {
        showUpgradeIfAvailable();
        device.enablePages (true);
    }

    currentDevice->connectionState = DEVICE_READY;
}

void SolvaneComponent::onReconnectTick (Device& device)
{
    stopTicking();
    const int state = currentDevice->connectionState;
    device.setStatus (DEVICE_INIT);

    if (state != FIRMWARE_BOOLOADER_REQUESTED)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Midi port closed", "Trying reconnection...", "OK");

    closeMidiPorts (true, 0);
    closeMidiPorts (false, 0);
    disconnectedDevice (portTable.indexOfName (device.getName()));

    if (state == FIRMWARE_BOOLOADER_REQUESTED)
    {
        currentIndex = -1;
        resumeUpgrade = true;
    }
    else if (state == DEVICE_SYNCING)
    {
        currentIndex = -1;
        device.sync();
    }

    restartTicking();
}

void SolvaneComponent::setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion)
{
    juce::Logger::writeToLog ("SolvaneComponent::setDeviceFirmwareVersion");

    if (currentDevice == nullptr || currentDevice->device->getStatus() != WAITING_FIRMWARE_VERSION)
        return;

    auto* device = currentDevice->device;
    device->supportFirmwareVersion (firmwareVersion);
    device->supportBootloaderProductVersion (bootloaderVersion);

    auto* page = device->getPage (device->pageAboutToBeShown (0));
    if (page != shownPage)
        showPage (page);

    currentDevice->firmwareVersion = firmwareVersion;
    currentDevice->bootloaderVersion = bootloaderVersion;
    panel->editDevice (currentDevice.get());

    const auto name = device->getName();
    if (! modelsWithVersionCheck.contains (name))
    {
        modelsWithVersionCheck.add (name);
        updateService.startFirmwareVersionCheck (*currentDevice, *panel);
    }

    resized();
    device->setStatus (DEVICE_READY);
    device->setDefaultValues();
    juce::Logger::writeToLog ("[MainComponent] change device done");
    device->sync();
}

//==============================================================================
void SolvaneComponent::upgradeFirmware (const juce::String& deviceName, const juce::String& familyName,
                                        const juce::String& firmwareRevision)
{
    // An upgrade begun here fetches its file; one that resumes later fetches it again.
    pickedFirmwareFile = {};
    pickedFirmwareDevice = {};

    // The file belongs to the controller it was fetched for, whatever is selected when the download ends.
    std::weak_ptr<bool> hubAlive = alive;
    updateService.downloadFirmware (
        [this, hubAlive, deviceName] (int result, juce::String file)
        {
            if (auto a = hubAlive.lock(); a != nullptr && *a)
            {
                Device* target = nullptr;
                if (currentDevice != nullptr && currentDevice->device->getName() == deviceName)
                    target = currentDevice->device;
                firmwareDownloaded (target, result, file);
            }
        },
        deviceName, familyName, firmwareRevision, true);
}

void SolvaneComponent::firmwareDownloaded (Device* target, int result, const juce::String& file)
{
    // Whatever the outcome, the person can ask again.
    panel->getUpgradeButton().setEnabled (true);

    if (result != 0 && target != nullptr)
        target->updateDeviceFirmwareFromFile (file);
    else if (result != 0)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware",
                                                "The controller the firmware was downloaded for is no longer selected.", "OK");
}

void SolvaneComponent::upgradeFirmwareFromFile (const juce::File& file)
{
    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return;

    auto* device = currentDevice->device;
    pickedFirmwareFile = file.getFullPathName();
    pickedFirmwareDevice = device->getName();
    device->updateDeviceFirmwareFromFile (pickedFirmwareFile);
}

void SolvaneComponent::resumeFirmwareUpgrade (Device& device)
{
    if (pickedFirmwareFile.isNotEmpty() && pickedFirmwareDevice == device.getName())
        device.updateDeviceFirmwareFromFile (pickedFirmwareFile);
    else
        panel->upgradeFirmware();
}

//==============================================================================
void SolvaneComponent::checkConnectedDevices()
{
    const auto inputs = midiBackend->getAvailableInputs();
    const auto outputs = midiBackend->getAvailableOutputs();

    for (int i = 0; i < (int) devices.size(); ++i)
    {
        const juce::MidiDeviceInfo* matchedIn = nullptr;
        const juce::MidiDeviceInfo* matchedOut = nullptr;

        if (portTable.findPorts (i, inputs, outputs, matchedIn, matchedOut))
        {
            foundConnectedDevice (i, matchedIn, matchedOut);
            matchedIndices.addIfNotAlreadyThere (i);
        }
        else if (matchedIndices.contains (i))
        {
            disconnectedDevice (i);
            matchedIndices.removeFirstMatchingValue (i);
        }
    }
}

void SolvaneComponent::foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output)
{
    auto* device = getDevice (tableIndex);
    if (device == nullptr || input == nullptr || output == nullptr || findConnectedDevice (portTable.getName (tableIndex)) >= 0)
        return;

    ConnectedDevice::Ptr cd = new ConnectedDevice (device);
    cd->inputs.add (new MidiDeviceListEntry (*input));
    cd->outputs.add (new MidiDeviceListEntry (*output));
    connectedDevices.add (cd);

    auto& list = header->getDeviceList();
    list.addDevice (device->getName());
    list.resized();
}

void SolvaneComponent::disconnectedDevice (int tableIndex)
{
    const auto name = portTable.getName (tableIndex);
    const int connectedIndex = findConnectedDevice (name);

    if (connectedIndex >= 0)
    {
        currentDevice = connectedDevices[connectedIndex];
        auto* device = currentDevice->device;
        const auto status = device->getStatus();
        const int block = device->getFirmwareBlock(), blocks = device->getFirmwareBlockCount();
        auto failure = device->takeFirmwareFailure();

        // A write running to the controller ends here, and says where it stopped and what the
        // controller holds, before the hub forgets the controller.
        WorkerThread::cutShortJobsOf (device, "The controller was unplugged.");

        device->setStatus (DEVICE_INIT);
        device->setGlobalStatus (DEVICE_MODE_UNKNOWN);
        device->stopBootloaderMode();
        device->stopFirmwareUpdate();
        device->stopSync();
        bootLoaderPageFlag = false;
        currentIndex = -1;
        panel->setVisible (false);
        showPage (nullptr);
        currentDevice = nullptr;
        connectedDevices.remove (connectedIndex);

        // The upload has been stopped above; a controller gone in the middle of it holds part of a firmware,
        // and an ending the timer had not yet reported is reported now rather than lost with the controller.
        const bool lastBlockTaken = status == FIRMWARE_UPDATING && blocks > 0 && block >= blocks;
        if (status == FIRMWARE_UPDATE_DONE)
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", "Your Device is Up to date", "OK");
        else if (status == FIRMWARE_UPDATE_FAILED)
            reportFirmwareFailure (failure);
        else if (! lastBlockTaken
                 && (status == FIRMWARE_UPDATING || status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE))
            reportFirmwareFailure (FirmwareFailure::unplugged (block, blocks));
    }

    auto& list = header->getDeviceList();
    list.removeDevice (name);
    list.resized();
}

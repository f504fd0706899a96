#include "SolvaneComponent.h"
#include "DeviceTable.h"
#include "bootloader/BootloaderRow.h"
#include "monitor/MidiMonitorWindow.h"
#include "UserPrompts.h"
#include "FirmwareFailure.h"
#include "FirmwareUploadEnding.h"
#include "ModelName.h"
#include "QuietJobs.h"
#include "ShownJob.h"
#include "SyncEnding.h"
#include "UnreadWriteGuard.h"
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

using ViewPlaces = std::vector<std::pair<juce::Component::SafePointer<juce::Viewport>, juce::Point<int>>>;

/** Where each viewport inside the page is scrolled to. */
ViewPlaces placesIn (juce::Component& page, ViewPlaces places = {})
{
    if (auto* viewport = dynamic_cast<juce::Viewport*> (&page))
        places.emplace_back (viewport, viewport->getViewPosition());
    for (auto* child : page.getChildren())
        places = placesIn (*child, std::move (places));
    return places;
}
} // namespace

SolvaneComponent::SolvaneComponent (std::unique_ptr<MidiPortBackend> backend, UpdateService* service, bool tickByTimer,
                                    DeviceFactory deviceFactory)
    : midiBackend (std::move (backend)),
      updateService (service != nullptr ? *service : nullUpdateService),
      autoTick (tickByTimer)
{
    setOpaque (true); // paint fills every pixel, so the main component below is not painted first
    // The hub holds the focus that no control was given, so that the search for one stops here.
    setWantsKeyboardFocus (true);
    wireEnvironment();
    router.setControllers (&connectedDevices);
    router.monitorLog = [this] (const juce::String& direction, const juce::String& data, const juce::String& description)
    { logToMonitor (direction, data, description); };
    router.onIncoming = [this] { panel->setInArrow (true); };
    router.onOutgoing = [this] { panel->setOutArrow (true); };

    bootLoaderPage = InfoPageComponent::createBootLoaderPage();
    noDevicePage = InfoPageComponent::createNoDevicePage();
    addChildComponent (*bootLoaderPage);
    addChildComponent (*noDevicePage);
    for (auto* note : { &unreadNote, &busyNote })
    {
        note->setJustificationType (juce::Justification::centredLeft);
        note->setMinimumHorizontalScale (1.0f);
        note->setFont (juce::Font (13.0f));
        note->setColour (juce::Label::backgroundColourId, juce::Colour (0xff7a4a00));
        note->setColour (juce::Label::textColourId, juce::Colours::white);
    }
    addChildComponent (unreadNote);

    setDevices (deviceFactory);
    tickCounter = 0;

    header = std::make_unique<SolvaneHeader>();
    auto& deviceList = header->getDeviceList();
    deviceList.findConnectedDevice = [this] (const juce::String& name) -> Device*
    {
        const int index = findConnectedDevice (name);
        return index >= 0 ? connectedDevices[index]->device : nullptr;
    };
    deviceList.onDeviceChosen = [this] (const juce::String& name)
    {
        // The selected controller chosen again: nothing changes (Device > Sync reads it again).
        if (currentDevice != nullptr && currentDevice->device->getName() == name)
            return;

        leftAfterUpload.clear();
        editDevice (name);
    };
    deviceList.onChoiceBlocked = [this] (const juce::String& name) { choiceBlocked (name); };
    deviceList.describeConnected = [this] (const juce::String& name)
    {
        const int index = findConnectedDevice (name);
        return index >= 0 ? describeController (*connectedDevices[index]) : "The " + ModelName::of (name);
    };
    // The device table's order: a controller plugged in again takes its old place among the buttons.
    juce::StringArray tableOrder;
    for (auto& d : devices)
        tableOrder.add (d->getName());
    deviceList.setOrder (tableOrder);
    header->setColour (juce::TextButton::buttonColourId, juce::Colours::cornflowerblue);
    addAndMakeVisible (*header);
    addChildComponent (busyNote); // over the header's free margin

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
    {
        const juce::ScopedLock sl (router.getControllersLock());
        currentDevice = nullptr; // not logged: the log may have closed already
    }
    for (auto* cd : connectedDevices)
    {
        cd->inputs.clear();
        const juce::ScopedLock sl (router.getControllersLock());
        cd->outputs.clear();
    }

    header.reset();
    panel.reset();
    devices.clear();
    {
        const juce::ScopedLock sl (router.getControllersLock());
        connectedDevices.clear();
    }
    router.setControllers (nullptr);
}

void SolvaneComponent::setDevices (const DeviceFactory& factory)
{
    if (factory)
    {
        devices = factory (&environment);
    }
    else
    {
        // Each device with an environment of its own, so that what it sends reaches its own controller alone.
        std::vector<HubEnvironment::OfDevice*> made;
        devices = DeviceTable::create ([this, &made]() -> AppEnvironment*
                                       {
                                           made.push_back (&environment.makeDeviceEnvironment());
                                           return made.back();
                                       });
        jassert (made.size() == devices.size());
        for (size_t i = 0; i < made.size() && i < devices.size(); ++i)
            made[i]->bind (*devices[i]);
    }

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
    environment.isSelected = [this] (Device& device)
    {
        const juce::ScopedLock sl (router.getControllersLock()); // asked from worker threads
        return currentDevice != nullptr && currentDevice->device == &device;
    };
    environment.controllerDescription = [this] (Device& device)
    {
        for (auto* connected : connectedDevices)
            if (connected->device == &device)
                return describeController (*connected);
        return juce::String();
    };
}

Device* SolvaneComponent::getDevice (int index) const
{
    return juce::isPositiveAndBelow (index, (int) devices.size()) ? devices[(size_t) index].get() : nullptr;
}

juce::StringArray* SolvaneComponent::getSupportedDeviceInfo (int which)
{
    return portTable.getInfo (which);
}

void SolvaneComponent::select (const ConnectedDevice::Ptr& controller, const juce::String& why)
{
    // Which controller the person works on is part of what happened: each change is logged, and what made it.
    if (controller != currentDevice)
        juce::Logger::writeToLog (controller != nullptr ? "Controller selected: " + describeController (*controller) + " (" + why + ")"
                                                        : "No controller selected: " + why);

    const juce::ScopedLock sl (router.getControllersLock()); // the router reads it on worker threads
    currentDevice = controller;
}

juce::String SolvaneComponent::describeConnected() const
{
    juce::StringArray connected;
    for (auto* controller : connectedDevices)
        connected.add (describeController (*controller));
    return connected.isEmpty() ? juce::String ("none") : connected.joinIntoString (", ");
}

int SolvaneComponent::findConnectedDevice (const juce::String& deviceName) const
{
    for (int i = 0; i < connectedDevices.size(); ++i)
        if (connectedDevices[i]->device->getName() == deviceName)
            return i;
    return -1;
}

//==============================================================================
void SolvaneComponent::editDevice (const juce::String& name, const juce::String& why)
{
    const int connectedIndex = portTable.indexOfName (name) >= 0 ? findConnectedDevice (name) : -1;
    if (connectedIndex < 0)
    {
        resized();
        return;
    }

    // The ports open before the selection moves: a controller gone before the poll has seen it go is not
    // selected, and the one selected before stays.
    const ConnectedDevice::Ptr chosen = connectedDevices[connectedIndex];
    bool portsFailed = false;
    if (chosen->device->getStatus() == DEVICE_INIT)
    {
        const bool inputOpened = router.openPortOf (chosen, true, 0);
        const bool outputOpened = router.openPortOf (chosen, false, 0);
        portsFailed = ! inputOpened || ! outputOpened;
        if (portsFailed && ! portsListed (*chosen))
        {
            // The next poll drops it as it drops every port gone: dropped here, the poll would keep its
            // listing and never find it again when it comes back.
            const auto gone = describeController (*chosen);
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Controller Not Connected",
                                                    gone + " is no longer connected, so it was not selected. Plug it in "
                                                           "again to use it."
                                                        + (currentDevice != nullptr ? "\n" + describeController (*currentDevice) + " stays selected."
                                                                                    : juce::String()),
                                                    "OK");
            // A caller that chose the index for it (the one controller left) must find it unchosen next time.
            currentIndex = currentDevice != nullptr ? findConnectedDevice (currentDevice->device->getName()) : -1;
            resized();
            return;
        }
    }

    select (chosen, why);
    currentIndex = connectedIndex;
    currentDevice->firmwareVersion = -1;
    returningController = {}; // whichever is selected now, the one awaited is no longer what the person uses

    // Found again after its silence, the controller keeps the page the person chose; another chosen ends that.
    if (name != heldThroughSilence)
    {
        heldThroughSilence = {};
        showPage (nullptr);
    }
    panel->clearPageButtons();
    panel->editDevice (currentDevice.get());

    auto* device = currentDevice->device;
    if (portsFailed)
        UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, device->getName(),
                                           "Midi device maybe has been occupied by other applications. \n"
                                           " Quit other applications and restart solvane.",
                                           "Got it");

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
    shownPageIndex = toShow;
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

std::unique_ptr<juce::ComponentTraverser> SolvaneComponent::createKeyboardFocusTraverser()
{
    return ferrocast::widgets::KeyFocusRule::createTraverser();
}

void SolvaneComponent::resized()
{
    const auto b = getLocalBounds();
    const int h = juce::jmin (b.getHeight(), 100);
    const int w = juce::jmin (b.getWidth(), 260);

    if (header != nullptr)
    {
        header->setBounds (b.getX(), b.getY(), b.getWidth(), h);
        // Every change of the selection lays the hub out again: the header's frame follows it here.
        // A silent controller stays selected through its rounds of being dropped and found again.
        header->getDeviceList().setSelected (currentDevice != nullptr && currentDevice->device != nullptr
                                                 ? currentDevice->device->getName()
                                                 : heldThroughSilence);
        busyNote.setBounds (b.getX() + 5, b.getY() + 5, juce::jmax (juce::jmin (b.getWidth(), SolvaneHeader::leftMargin) - 10, 0),
                            juce::jmax (h - 10, 0));
    }
    if (panel != nullptr)
        panel->setBounds (b.getX(), b.getY() + h, w, b.getHeight() - h);

    juce::Rectangle<int> content (b.getX() + w + 10, b.getY() + h + 10,
                                  juce::jmax (b.getWidth() - w - 20, 0), juce::jmax (b.getHeight() - h - 20, 0));

    // Where the page's values were not read, it says so above them.
    auto* pageDevice = currentDevice != nullptr ? currentDevice->device : heldDevice();
    const auto unread = shownPage != nullptr && pageDevice != nullptr && ! bootLoaderPageFlag ? UnreadWriteGuard::describeShown (*pageDevice)
                                                                                             : juce::String();
    const bool noteComesOrGoes = unreadNote.isVisible() != unread.isNotEmpty();
    unreadNote.setText (unread, juce::dontSendNotification);
    unreadNote.setVisible (unread.isNotEmpty());
    if (unread.isNotEmpty())
        unreadNote.setBounds (content.removeFromTop (52)); // three lines at the narrowest page

    if (shownPage != nullptr)
    {
        bootLoaderPage->setVisible (false);
        noDevicePage->setVisible (false);
        shownPage->setVisible (true);
        // A resized viewport scrolls back to its top; the note coming or going (the last value not known set,
        // say) is no resize the person made, so the page keeps its place.
        const auto places = noteComesOrGoes ? placesIn (*shownPage) : ViewPlaces();
        shownPage->setBounds (content);
        for (const auto& [viewport, place] : places)
            if (viewport != nullptr)
                viewport->setViewPosition (place);
    }
    else if (! bootLoaderPageFlag)
    {
        updateNoDevicePage();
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

// Shown while no editor is: it says why, true to what the header lists.
void SolvaneComponent::updateNoDevicePage()
{
    // The controller left to restart into its bootloader for the upgrade and has not appeared there yet.
    if (awaitedBootloader.isNotEmpty() && currentDevice == nullptr)
        return noDevicePage->setTexts ("Waiting for the " + ModelName::of (awaitedBootloader) + " to restart into its bootloader.",
                                       awaitedBootloaderDescription + " left to restart into its bootloader for the firmware "
                                       "upgrade. The upgrade goes on there once it appears; Solvane waits for it up to "
                                       + juce::String (bootloaderAppearWaitMs / 1000) + " seconds.");

    const auto notAnswering = [this] (const juce::String& name, const juce::String& description)
    {
        noDevicePage->setTexts ("The " + ModelName::of (name) + " is not answering.",
                                description + " is connected but stopped answering. Solvane keeps asking and shows its "
                                "settings once it answers; if it stays silent, unplug it and plug it in again.");
    };

    // Dropped for its silence and not found again yet, it is still plugged in: it is not absent.
    if (currentDevice == nullptr && heldThroughSilence.isNotEmpty())
        return notAnswering (heldThroughSilence, heldDescription);

    if (connectedDevices.isEmpty())
        return noDevicePage->setTexts ("No device detected.", "Connect a device to configure or update it.");

    if (currentDevice == nullptr && returningController.isNotEmpty())
        return noDevicePage->setTexts ("The " + ModelName::of (returningController) + " was unplugged.",
                                       returningDescription + " was unplugged. Plug it in again on that port to go on "
                                       "with it: Solvane selects it and reads it again. Or choose another controller above.");

    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return noDevicePage->setTexts ("No controller selected.", "Choose a controller above to configure or update it.");

    const auto model = ModelName::of (currentDevice->device->getName());

    if (silenceReported.contains (currentDevice->device->getName()))
        return notAnswering (currentDevice->device->getName(), describeController (*currentDevice));

    noDevicePage->setTexts ("Waiting for the " + model + ".",
                            describeController (*currentDevice) + " is asked for its firmware version. A controller that "
                            "does not answer within 13 seconds is dropped and looked for again.");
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
    awaitBootloaderTick();
    leaveWatchTick();

    // The selected controller dropped for its silence is selected again once found, beside others too.
    if (currentDevice == nullptr && heldThroughSilence.isNotEmpty())
        if (const int index = findConnectedDevice (heldThroughSilence); index >= 0)
        {
            currentIndex = index;
            editDevice (heldThroughSilence, "found again after it stopped answering");
        }

    // The controller the person was using, back on its port after an unplug or a replacement, is selected again and
    // read, while nothing else has been selected meanwhile.
    if (currentDevice == nullptr && returningController.isNotEmpty() && awaitedBootloader.isEmpty())
        if (const int index = findConnectedDevice (returningController);
            index >= 0 && portOf (*connectedDevices[index]) == returningPort)
        {
            currentIndex = index;
            editDevice (returningController, "back on its port");
        }

    // The job whose window kept a click from selecting a controller has ended: the note has nothing more to say.
    header->getDeviceList().watchBlockedPresses();
    if (busyNote.isVisible() && ! header->isCurrentlyBlockedByAnotherModalComponent())
        busyNote.setVisible (false);

    // Not while the selected controller restarts into its bootloader for its upgrade: the one left beside it is
    // not the person's choice, and the upgrade resumes only on a controller nobody else took the selection from.
    if (currentIndex == -1 && connectedDevices.size() == 1 && awaitedBootloader.isEmpty())
    {
        const auto name = connectedDevices[0]->device->getName();
        if (! leftAfterUpload.contains (name))
        {
            leftAfterUpload.clear();
            currentIndex = 0;
            editDevice (name, "the only controller connected");
        }
    }

    panel->setInArrow (false);
    panel->setOutArrow (false);

    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return;

    auto& device = *currentDevice->device;
    const int status = (int) device.getStatus();

    if (status != WAITING_FIRMWARE_VERSION)
        firmwareWaitCount = 0;

    // Its status answered (not just its version): the box about its silence is withdrawn, a later silence is news
    // again, and the read that went on unseen shows its window.
    if (device.getGlobalStatus() != DEVICE_MODE_UNKNOWN)
    {
        silenceHasPassed (device.getName());
        QuietJobs::showWindowsOf (&device);
    }

    // What the note says changes with the reads; a page that was read loses it and gets its room back.
    const auto unread = UnreadWriteGuard::describeShown (device);
    if (shownPage != nullptr && unreadNote.isVisible() != unread.isNotEmpty())
        resized();
    else if (unreadNote.isVisible())
        unreadNote.setText (unread, juce::dontSendNotification);

    // Defaults that stand for nothing the controller holds take no change, whatever the round's read is doing.
    if (shownPage != nullptr && shownPage->isEnabled() && UnreadWriteGuard::blocksWritesTo (device))
        device.enablePages (false);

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
                droppedForSilence = true;
                disconnectedDevice (portTable.indexOfName (device.getName()));
                droppedForSilence = false;
                firmwareWaitCount = 0;
            }
            if (currentDevice != nullptr && countTick())
                currentDevice->device->requestFirmwareInfo();
            break;

        case DEVICE_READY:
            onReadyTick (device);
            silenceTick (device);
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
                device.answerTimedOut();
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
            // It runs its bootloader now: the panel no longer claims the firmware it left.
            currentDevice->firmwareVersion = -1;
            panel->editDevice (currentDevice.get());
            bootLoaderPage->setTexts (InfoPageComponent::bootLoaderTitle(), InfoPageComponent::bootLoaderText());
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
            device.enablePages (false);
            // A controller that restarts from a bootloader device of its own leaves it once it has taken the end:
            // its result waits for that, and nothing is sent to the bootloader meanwhile.
            if (isBootloaderModeDevice (device))
            {
                leaveWatch.start (device.getName(), describeController (*currentDevice));
                leaveWatched = currentDevice;
                device.setStatus (DEVICE_INIT);
                break;
            }
            stopTicking();
            reportFirmwareEnding (device.getName(), describeController (*currentDevice), FirmwareUploadEnding::ended ({ status }));
            restartTicking();
            device.setStatus (DEVICE_SETUP);
            break;

        case FIRMWARE_UPDATE_FAILED:
            stopTicking();
            device.stopFirmwareUpdate(); // the message tells of an upload that has ended
            reportFirmwareEnding (device.getName(), describeController (*currentDevice),
                                  FirmwareUploadEnding::ended ({ status, device.getGlobalStatus(), device.getFirmwareBlock(),
                                                                 device.getFirmwareBlockCount(), device.takeFirmwareFailure() }));
            restartTicking();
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
            // Found there by its status check: an upgrade was cut short, and the firmware it reported does not run.
            // The next ready tick shows the bootloader page, however briefly the job's transfer showed.
            currentDevice->connectionState = DEVICE_IN_BOOTLOADER;
            currentDevice->firmwareVersion = -1;
            panel->editDevice (currentDevice.get());
            bootLoaderPage->setTexts (InfoPageComponent::bootLoaderTitle(),
                                      describeController (*currentDevice)
                                          + " waits in its bootloader: its firmware upgrade did not finish. Repeat "
                                            "Device > Firmware Upgrade to finish it; until then it has no settings to "
                                            "show or change.");
            // The sync at connection shows the bootloader page; one the person chose says why it read nothing.
            if (std::exchange (syncAskedFor, {}) == device.getName())
                UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Sync",
                                                        describeController (*currentDevice)
                                                            + " waits in its bootloader: its firmware is incomplete or "
                                                              "being updated, so it has no settings to read. Repeat "
                                                              "Device > Firmware Upgrade to finish the upgrade.",
                                                        "OK");
            restartTicking();
            break;

        default:
            break;
    }
}

bool SolvaneComponent::isBootloaderModeDevice (Device& device)
{
    for (const auto* model : DeviceTable::models())
        if (model->bootloader != nullptr && model->bootloader->name == device.getName()
            && model->bootloader->midiInPortPrefix == device.getMidiInPortPrefix() && model->bootloader->midiInPID == device.getMidiInPID())
            return true;
    return false;
}

void SolvaneComponent::leaveWatchTick()
{
    const auto verdict = leaveWatch.step (leaveWatched != nullptr && connectedDevices.contains (leaveWatched));
    if (verdict == BootloaderLeaveWatch::Verdict::idle || verdict == BootloaderLeaveWatch::Verdict::watching)
        return;

    const auto watched = std::exchange (leaveWatched, nullptr);
    const auto& name = leaveWatch.getDeviceName();
    const auto& controller = leaveWatch.getDescription();

    if (verdict == BootloaderLeaveWatch::Verdict::left)
    {
        reportFirmwareEnding (name, controller, FirmwareUploadEnding::ended ({ FIRMWARE_UPDATE_DONE }));
        return;
    }

    // Every block was acknowledged, yet it never restarted: the firmware may not have taken, and the person is told.
    const auto message = controller + " is still in its bootloader " + juce::String (bootloaderLeaveWaitMs / 1000)
                         + " seconds after its firmware upload ended: every block was sent and acknowledged, but it has "
                           "not restarted into its new firmware. Unplug it and plug it in again; should it come back in "
                           "its bootloader, repeat the upgrade.";
    juce::Logger::writeToLog ("Firmware Update ended (" + controller + "): still in its bootloader: \"Device Update Result\": "
                              + message);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Device Update Result", message, "OK");
    forgetUpgradeFile (name);

    // Still selected, it is read as the bootloader it is, as any controller found there.
    if (watched != nullptr && currentDevice == watched && currentDevice->device != nullptr
        && currentDevice->device->getStatus() == DEVICE_INIT)
        currentDevice->device->setStatus (DEVICE_SETUP);
}

void SolvaneComponent::awaitBootloaderTick()
{
    if (awaitedBootloader.isEmpty())
        return;

    // A bootloader's name begins with its controller's: once it is listed, it is selected and the upgrade resumes.
    for (int index = 0; index < connectedDevices.size(); ++index)
    {
        const auto name = connectedDevices[index]->device->getName();
        if (! name.startsWith (awaitedBootloader))
            continue;

        awaitedBootloader = {};
        resumeOn = name;
        if (currentDevice == nullptr)
        {
            currentIndex = index;
            editDevice (name, "its bootloader appeared for the firmware upgrade");
        }
        return;
    }

    if (++bootloaderWaitTicks * timerIntervalMs < bootloaderAppearWaitMs)
        return;

    const auto neverCame = std::exchange (awaitedBootloader, {});
    resumeUpgrade = false;
    resized(); // the page no longer says it waits
    reportFirmwareEnding (neverCame, awaitedBootloaderDescription, FirmwareUploadEnding::bootloaderNeverAppeared());
}

// 'The Lark on port "Harlun Lark"': the model as the header shows it, and the port it is on.
juce::String SolvaneComponent::describeController (const ConnectedDevice& controller)
{
    const auto name = controller.device != nullptr ? controller.device->getName() : juce::String();
    return ModelName::describeController (name, controller.inputs.isEmpty() ? juce::String() : controller.inputs.getFirst()->deviceInfo.name);
}

void SolvaneComponent::reportFirmwareEnding (const juce::String& deviceName, const juce::String& controller,
                                             const FirmwareUploadEnding& ending)
{
    if (ending.kind == FirmwareUploadEnding::Kind::upToDate)
    {
        juce::Logger::writeToLog ("Firmware Update ended (" + controller + "): finished: \"Device Update Result\": " + controller
                                  + " is up to date.");
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", controller + " is up to date.", "OK");
    }

    if (ending.kind == FirmwareUploadEnding::Kind::failed)
    {
        const auto reason = FirmwareUploadEnding::worded (ending.reason, upgradeFiles.copyPathOf (deviceName),
                                                          upgradeFiles.endingPathOf (deviceName), upgradeFiles.wasResumed (deviceName));

        showFirmwareFailure (controller, reason, "cut short");
    }

    if (ending.endsUpgrade())
        forgetUpgradeFile (deviceName);
}

void SolvaneComponent::forgetUpgradeFile (const juce::String& deviceName)
{
    // A file the hub removes is no longer handed over: the bootloader page's Update then asks for one rather than
    // naming a file the person never picked and that is gone.
    const auto owned = upgradeFiles.ownedPathsOf (deviceName);
    for (const auto* model : DeviceTable::models())
        if (model->bootloaderRow != nullptr && model->bootloaderRow->fileLocation != nullptr
            && owned.contains (*model->bootloaderRow->fileLocation))
            model->bootloaderRow->fileLocation->clear();

    upgradeFiles.forget (deviceName);
}

void SolvaneComponent::showFirmwareFailure (const juce::String& controller, const juce::String& reason, const juce::String& outcome)
{
    // Another controller may be selected by the time the message is read: it says which one it is about.
    const auto message = controller + ":\n" + reason;
    juce::Logger::writeToLog ("Firmware Update ended (" + controller + "): " + outcome + ": \"Cannot Update Firmware\": "
                              + message.replace ("\n\n", " ").replace ("\n", " ").trim());
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware", message, "OK");
}

void SolvaneComponent::onReadyTick (Device& device)
{
    syncAskedFor = {}; // any sync has ended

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

        // The controller restarted into a bootloader of its own for the upgrade: it goes on there with the same file.
        // (Without a picked file it keeps the one its editor handed over, for UPDATE.)
        if (resumeUpgrade && resumeOn == device.getName() && device.getGlobalStatus() != DEVICE_MODE_APPLICATION)
        {
            resumeUpgrade = false;
            resumeOn = {};
            if (upgradeFiles.has (device.getName()))
            {
                tickCounter = 0;
                device.updateDeviceFirmwareFromFile (upgradeFiles.resume (device.getName()));
            }
        }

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
        // Controls showing defaults that were never read send nothing: the page stays disabled until it is read.
        device.enablePages (! UnreadWriteGuard::blocksWritesTo (device));
    }

    currentDevice->connectionState = DEVICE_READY;
}

void SolvaneComponent::onReconnectTick (Device& device)
{
    stopTicking();
    const int state = currentDevice->connectionState;
    // The sync after reconnecting is the hub's own; one the person chose ended here for the silence.
    const bool askedSyncEnded = std::exchange (syncAskedFor, {}) == device.getName();

    // Its port is open and still listed: the controller went silent. That is said once, not at every look for it,
    // until it has answered or been unplugged; but a sync the person chose, whose window goes now, is answered with
    // the same box (one box: it replaces any still up).
    if (state != FIRMWARE_BOOLOADER_REQUESTED && (! silenceReported.contains (device.getName()) || askedSyncEnded))
    {
        silenceReported.addIfNotAlreadyThere (device.getName());
        device.getValuesOrigin().setSilent (true);
        UserPrompts::showWithdrawableMessageBoxAsync (silenceBoxKey (device.getName()), UserPrompts::Icon::warning,
                                                      "Controller not answering",
                                                      describeController (*currentDevice)
                                                          + (askedSyncEnded ? " does not answer, so the sync read nothing from it. "
                                                                            : " stopped answering, so the editor could not read it. ")
                                                          + "Solvane keeps looking for it and reads it once it answers again; if "
                                                            "it stays silent, unplug it and plug it in again.",
                                                      "OK");
    }

    // Silent but still plugged in, it stays as it is: selected, its button, page and page buttons, its ports open.
    // Dropping and finding it again would read it afresh at every round, taking its page buttons and the box's keys
    // each time; instead its status is asked again, unseen, after a while (silenceTick).
    if (state != FIRMWARE_BOOLOADER_REQUESTED)
    {
        device.setGlobalStatus (DEVICE_MODE_UNKNOWN); // its mode is no longer known: an answer is news
        device.setStatus (DEVICE_READY);
        currentDevice->connectionState = DEVICE_READY;
        silentTicks = 0;
        resized(); // the page's note says now that it does not answer
        restartTicking();
        return;
    }

    // Gone to restart into its bootloader for the upgrade: its ports close, and it is found there again.
    device.setStatus (DEVICE_INIT);
    closeMidiPorts (true, 0);
    closeMidiPorts (false, 0);
    droppedForSilence = true;
    disconnectedDevice (portTable.indexOfName (device.getName()));
    droppedForSilence = false;

    // Its page is not held for it.
    if (std::exchange (heldThroughSilence, {}).isNotEmpty() && currentDevice == nullptr)
    {
        panel->setVisible (false);
        showPage (nullptr);
    }
    currentIndex = -1;
    resumeUpgrade = true;

    restartTicking();
}

void SolvaneComponent::silenceTick (Device& device)
{
    if (! silenceReported.contains (device.getName()) || device.getGlobalStatus() != DEVICE_MODE_UNKNOWN)
        return;

    // As long as a controller that gave no version is waited for before it is looked for again: its status is asked
    // anew by a read that runs unseen (no window to take the box's keys) and goes on, with its window, only once
    // the controller answers.
    if (silentTicks++ < firmwareWaitTicksBeforeDrop)
        return;
    silentTicks = 0;
    const QuietJobs::Scope unseen (true);
    device.sync();
}

Device* SolvaneComponent::heldDevice() const
{
    for (auto& device : devices)
        if (heldThroughSilence.isNotEmpty() && device->getName() == heldThroughSilence)
            return device.get();
    return nullptr;
}

juce::String SolvaneComponent::silenceBoxKey (const juce::String& deviceName)
{
    return "Controller not answering: " + deviceName;
}

// The controller answered or was unplugged: what the box said of it no longer holds, so the box goes, also one
// waiting for a job's window to close; a later silence is news again.
void SolvaneComponent::silenceHasPassed (const juce::String& deviceName)
{
    silenceReported.removeString (deviceName);
    if (heldThroughSilence == deviceName)
    {
        heldThroughSilence = {};
        // Unplugged while not found again: its page goes with it.
        if (currentDevice == nullptr)
        {
            panel->setVisible (false);
            showPage (nullptr);
        }
    }
    for (auto& device : devices)
        if (device != nullptr && device->getName() == deviceName)
            device->getValuesOrigin().setSilent (false);
    UserPrompts::withdrawMessageBox (silenceBoxKey (deviceName));
}

void SolvaneComponent::setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion)
{
    juce::Logger::writeToLog ("SolvaneComponent::setDeviceFirmwareVersion");

    if (currentDevice == nullptr || currentDevice->device->getStatus() != WAITING_FIRMWARE_VERSION)
        return;

    auto* device = currentDevice->device;
    device->supportFirmwareVersion (firmwareVersion);
    device->supportBootloaderProductVersion (bootloaderVersion);

    // Found again after its silence: the page the person chose, not the first.
    const int toShow = device->pageAboutToBeShown (device->getName() == heldThroughSilence ? shownPageIndex : 0);
    if (currentDevice == nullptr)
        return;
    auto* page = device->getPage (toShow);
    shownPageIndex = toShow;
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
    SyncEnding::defaultsShown (*device);
    juce::Logger::writeToLog ("[MainComponent] change device done");

    // Found again still said to be silent: the read runs without its window until the controller answers, so the
    // rounds of dropping and finding it neither hide the box that says so nor take its keys.
    {
        const QuietJobs::Scope unseen (silenceReported.contains (name));
        device->sync();
    }

    resized();
}

void SolvaneComponent::syncCurrentDevice()
{
    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return;

    syncAskedFor = currentDevice->device->getName();
    currentDevice->device->sync();
}

//==============================================================================
void SolvaneComponent::upgradeFirmware (const juce::String& deviceName, const juce::String& familyName,
                                        const juce::String& firmwareRevision)
{
    // The file belongs to the controller it was fetched for, whatever is selected when the download ends.
    const int connectedIndex = findConnectedDevice (deviceName);
    const auto description = connectedIndex >= 0 ? describeController (*connectedDevices[connectedIndex])
                                                 : "The " + ModelName::of (deviceName);

    // An upgrade begun here fetches its file, so an earlier one's is given up; not the file of one under way.
    if (connectedIndex < 0 || ! FirmwareUploadEnding::isUnderWay (connectedDevices[connectedIndex]->device->getStatus()))
        forgetUpgradeFile (deviceName);

    const auto [lookUpName, lookUpFamily] = DeviceTable::updateServiceNames (deviceName, familyName);

    std::weak_ptr<bool> hubAlive = alive;
    updateService.downloadFirmwareFor (
        description, [this, hubAlive, deviceName, description] (int result, juce::String file)
        {
            if (auto a = hubAlive.lock(); a != nullptr && *a)
            {
                Device* target = nullptr;
                if (currentDevice != nullptr && currentDevice->device->getName() == deviceName)
                    target = currentDevice->device;
                firmwareDownloaded (target, description, result, file);
            }
            else if (result != 0)
            {
                juce::File (file).deleteFile(); // nobody will upload it
            }
        },
        lookUpName, lookUpFamily, firmwareRevision, true,
        [this, hubAlive, deviceName]
        {
            const auto a = hubAlive.lock();
            return a != nullptr && *a ? noteIfLeftInBootloader (deviceName) : juce::String();
        });
}

juce::String SolvaneComponent::noteIfLeftInBootloader (const juce::String& deviceName)
{
    const int index = findConnectedDevice (deviceName);
    if (index < 0)
        return {};

    auto& device = *connectedDevices[index]->device;
    if (device.getGlobalStatus() != DEVICE_MODE_BOOTLOADER || FirmwareUploadEnding::isUnderWay (device.getStatus()))
        return {};

    return "The controller waits in its bootloader: its firmware upgrade did not finish. Repeat the upgrade (Upgrade, or "
           "Device > Firmware Upgrade with a firmware file) to finish it; until then it has no settings to show or change.";
}

void SolvaneComponent::firmwareDownloaded (Device* target, const juce::String& controller, int result, const juce::String& file)
{
    // Whatever the outcome, the person can ask again.
    panel->getUpgradeButton().setEnabled (true);

    // Nothing fetched: the update service has told the person why.
    if (result == 0)
        return;

    if (target != nullptr && ! refusesSecondUpload (*target, file))
    {
        // Kept for this controller until its upgrade ends: should it have to restart into its bootloader first, the
        // upgrade resumes there with this file.
        upgradeFiles.downloaded (target->getName(), file);
        tickCounter = 0; // the first-response wait starts from nothing, not from a sync's count
        target->updateDeviceFirmwareFromFile (file);
        return;
    }

    juce::File (file).deleteFile(); // not used, and the hub's own
    if (target == nullptr)
        showFirmwareFailure (controller, "The firmware was downloaded for this controller, which is no longer selected. "
                                         "Nothing was sent to it: select it and repeat the upgrade.",
                             "refused, nothing was written");
}

// A second file never cuts into an upload that runs: it is not handed over, and the person is told which controller
// is busy with which file.
bool SolvaneComponent::refusesSecondUpload (Device& device, const juce::String& path)
{
    const auto status = device.getStatus();
    if (status != FIRMWARE_UPDATING && status != FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE && status != FIRMWARE_UPDATING_WAIT_RESPONSE)
        return false;

    const int index = findConnectedDevice (device.getName());
    showFirmwareFailure (index >= 0 ? describeController (*connectedDevices[index]) : "The " + ModelName::of (device.getName()),
                         "A firmware upload to it is running; this file was not used:\n" + path, "refused, nothing was written");
    return true;
}

void SolvaneComponent::upgradeFirmwareFromFile (const juce::File& file)
{
    if (currentDevice == nullptr || currentDevice->device == nullptr)
        return;

    auto* device = currentDevice->device;
    if (refusesSecondUpload (*device, file.getFullPathName()))
        return;

    upgradeFiles.picked (device->getName(), file);
    resumeOn = {};

    // The upload reaches its first-response wait within one job tick: that wait starts from nothing.
    tickCounter = 0;
    device->updateDeviceFirmwareFromFile (file.getFullPathName());
}

void SolvaneComponent::resumeFirmwareUpgrade (Device& device)
{
    // The controller's own file, never a second question or download: fetched only when its upgrade has none.
    if (upgradeFiles.has (device.getName()))
    {
        tickCounter = 0;
        device.updateDeviceFirmwareFromFile (upgradeFiles.resume (device.getName()));
    }
    else
    {
        panel->upgradeFirmware();
    }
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
            // Another controller in its place under the same name is the old one unplugged and a new one plugged in:
            // the old ports are closed and the new found, instead of writing on into a connection nobody reads.
            if (const int connectedIndex = findConnectedDevice (portTable.getName (i));
                connectedIndex >= 0 && isReplaced (*connectedDevices[connectedIndex]))
            {
                juce::Logger::writeToLog ("Another controller took the place of " + describeController (*connectedDevices[connectedIndex]).replaceFirstOccurrenceOf ("The ", "the "));
                silenceHasPassed (portTable.getName (i));
                droppedAsReplaced = true;
                disconnectedDevice (i);
                droppedAsReplaced = false;
            }
            foundConnectedDevice (i, matchedIn, matchedOut);
            matchedIndices.addIfNotAlreadyThere (i);
        }
        else if (matchedIndices.contains (i))
        {
            dropUnplugged (i);
        }
    }
}

void SolvaneComponent::dropUnplugged (int tableIndex)
{
    silenceHasPassed (portTable.getName (tableIndex));
    disconnectedDevice (tableIndex);
    matchedIndices.removeFirstMatchingValue (tableIndex);
}

bool SolvaneComponent::portsListed (const ConnectedDevice& controller) const
{
    const auto listed = [] (const juce::Array<juce::MidiDeviceInfo>& ports, const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries)
    {
        for (auto* entry : entries)
            if (std::none_of (ports.begin(), ports.end(), [entry] (const juce::MidiDeviceInfo& port)
                              { return port.identifier == entry->deviceInfo.identifier; }))
                return false;
        return true;
    };
    return listed (midiBackend->getAvailableInputs(), controller.inputs) && listed (midiBackend->getAvailableOutputs(), controller.outputs);
}

juce::String SolvaneComponent::portOf (const ConnectedDevice& controller)
{
    return controller.inputs.isEmpty() ? juce::String() : controller.inputs.getFirst()->deviceInfo.name;
}

int SolvaneComponent::tableIndexOf (const Device* device) const
{
    for (int i = 0; i < (int) devices.size(); ++i)
        if (devices[(size_t) i].get() == device)
            return i;
    return -1;
}

void SolvaneComponent::choiceBlocked (const juce::String& deviceName)
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (modal == nullptr)
        return;

    // The note names what is in the way: a job's window its job and controller, and promises only what that window
    // offers (one without a Cancel goes at the job's end alone); any other window (a message, a question, a chooser)
    // by its title, to be closed first.
    const auto model = ModelName::of (deviceName);
    const auto job = ShownJob::of (modal);
    juce::String note;
    if (job.title.trim().isNotEmpty())
    {
        const auto busy = job.controller.isNotEmpty() ? job.controller + " is busy: " + job.title : "A job runs: " + job.title;
        const bool sameController = currentDevice != nullptr && currentDevice->device->getName() == deviceName
                                    && job.controller == describeController (*currentDevice);
        note = busy + (sameController ? juce::String()
                                      : "\nChoose the " + model + " once its window has gone ("
                                        + (job.cancellable ? "at its end, or after its Cancel)." : "at the end of the job)."));
    }
    else
    {
        auto* window = modal->getTopLevelComponent();
        const auto name = window != nullptr ? window->getName().trim() : juce::String();
        note = (name.isNotEmpty() ? "\"" + name + "\" is open" : juce::String ("A window is open"))
               + ": close it to choose the " + model + ".";
    }

    busyNote.setText (note, juce::dontSendNotification);
    busyNote.setVisible (true);
    busyNote.toFront (false);
}

bool SolvaneComponent::isReplaced (const ConnectedDevice& controller)
{
    const auto replaced = [] (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries)
    {
        for (auto* entry : entries)
            if ((entry->inDevice != nullptr && entry->inDevice->isReplaced())
                || (entry->outDevice != nullptr && entry->outDevice->isReplaced()))
                return true;
        return false;
    };
    return replaced (controller.inputs) || replaced (controller.outputs);
}

void SolvaneComponent::foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output)
{
    auto* device = getDevice (tableIndex);
    if (device == nullptr || input == nullptr || output == nullptr || findConnectedDevice (portTable.getName (tableIndex)) >= 0)
        return;

    leftAfterUpload.clear();
    ConnectedDevice::Ptr cd = new ConnectedDevice (device);
    SyncEnding::controllerFound (*device, input->name); // the syncs' messages name it as the hub's do
    cd->inputs.add (new MidiDeviceListEntry (*input));
    cd->outputs.add (new MidiDeviceListEntry (*output));
    {
        const juce::ScopedLock sl (router.getControllersLock());
        connectedDevices.add (cd);
    }

    juce::Logger::writeToLog ("Controller connected: " + describeController (*cd) + " (connected now: " + describeConnected() + ")");

    auto& list = header->getDeviceList();
    list.addDevice (device->getName());
    list.resized();
    resized();
}

void SolvaneComponent::disconnectedDevice (int tableIndex)
{
    const auto name = portTable.getName (tableIndex);
    const int connectedIndex = findConnectedDevice (name);

    if (connectedIndex >= 0)
    {
        // The end of this one controller: the selection, and any other controller's page and job, stay as they are.
        const ConnectedDevice::Ptr gone = connectedDevices[connectedIndex];
        const bool wasSelected = gone == currentDevice;
        auto* device = gone->device;
        const auto description = describeController (*gone);
        const auto port = portOf (*gone);
        // Where an upload stood decides what its ending says; read before the device is reset, and once what the
        // controller sent before it went (the acknowledgement of the upload's end, say) has been handled.
        for (auto* input : gone->inputs)
            if (input->inDevice != nullptr)
                input->inDevice->deliverWhatCame();
        router.flushIncomingMidi();
        device->processIncomingNow();
        FirmwareUploadEnding::Upload upload;
        upload.status = device->getStatus();
        upload.mode = device->getGlobalStatus();
        upload.block = device->getFirmwareBlock();
        upload.blocks = device->getFirmwareBlockCount();
        upload.failure = device->takeFirmwareFailure();

        // A write running to the controller ends here, and says where it stopped and what the
        // controller holds, before the hub forgets the controller; it names the controller as the hub does.
        // Dropped for its silence, it is still plugged in: the message says what happened.
        const auto jobsEnded = WorkerThread::cutShortJobsOf (device, droppedForSilence ? SyncEnding::stoppedAnswering (description)
                                                                                       : SyncEnding::unplugged (description));
        const bool upgradeRan = FirmwareUploadEnding::isUnderWay (upload.status);

        device->setStatus (DEVICE_INIT);
        device->setGlobalStatus (DEVICE_MODE_UNKNOWN);
        device->stopBootloaderMode();
        device->stopFirmwareUpdate();
        device->stopSync();

        // Why it went, as the person would put it; its restart into its bootloader for an upgrade looks the same.
        const bool restartsForUpgrade = ! droppedForSilence && ! droppedAsReplaced
                                        && FirmwareUploadEnding::unplugged (upload).kind == FirmwareUploadEnding::Kind::awaitsBootloader;
        const auto cause = droppedForSilence   ? "stopped answering and was dropped, still plugged in"
                           : droppedAsReplaced ? "was replaced by another controller on its port"
                           : restartsForUpgrade ? "restarts into its bootloader for its firmware upgrade"
                                                : "was unplugged";

        if (wasSelected)
        {
            bootLoaderPageFlag = false;
            currentIndex = -1;
            select (nullptr, description + " " + cause);

            // Still plugged in, it is found again at the next round: its page stays, disabled and saying that it
            // does not answer, rather than the person's choice going with each round.
            if (droppedForSilence && shownPage != nullptr)
            {
                heldThroughSilence = name;
                heldDescription = description;
                device->enablePages (false);
                panel->enablePages (false);
            }
            else
            {
                heldThroughSilence = droppedForSilence ? name : juce::String();
                heldDescription = description;
                panel->setVisible (false);
                showPage (nullptr);
            }
        }

        {
            const juce::ScopedLock sl (router.getControllersLock());
            connectedDevices.remove (connectedIndex);
            // Nothing more goes out to it, whoever still holds it (a job of its own on its way out).
            gone->outputs.clear();
        }
        gone->inputs.clear();

        juce::StringArray ended;
        for (const auto& job : jobsEnded)
            ended.add ("\"" + job + "\"");
        if (upgradeRan && ! jobsEnded.contains ("Firmware Update"))
            ended.add ("its firmware upgrade");
        // The restart it was asked for ends no job: the upgrade goes on in its bootloader.
        juce::Logger::writeToLog ("Controller gone: " + description + " " + cause + (wasSelected ? " while selected" : "")
                                  + (restartsForUpgrade ? juce::String()
                                                        : "; " + (ended.isEmpty() ? juce::String ("it ended no job")
                                                                                  : "it ended " + ended.joinIntoString (", ")))
                                  + " (connected now: " + describeConnected() + ")");

        // The list closed up behind it: the selected controller keeps its place by what it is, not where it stood.
        if (currentDevice != nullptr)
            currentIndex = connectedDevices.indexOf (currentDevice);

        // The upload has been stopped above; an ending the timer had not yet reported is reported now rather
        // than lost with the controller.
        const auto ending = FirmwareUploadEnding::unplugged (upload);
        reportFirmwareEnding (name, description, ending);

        // What comes after the selected controller's upload; another's drop leaves the selection to the person.
        if (wasSelected)
        {
            // Gone to restart into its bootloader: the upgrade resumes there, or is given up once it has not come.
            if (ending.kind == FirmwareUploadEnding::Kind::awaitsBootloader)
            {
                awaitedBootloader = name;
                awaitedBootloaderDescription = description;
                bootloaderWaitTicks = 0;
                resumeUpgrade = true;
            }

            // Unplugged or replaced, not silent nor gone to its bootloader: the person's controller comes back there.
            if (! droppedForSilence && ending.kind != FirmwareUploadEnding::Kind::awaitsBootloader)
            {
                returningController = name;
                returningPort = port;
                returningDescription = description;
            }

            if (ending.endsUpgrade())
            {
                leftAfterUpload.clear();
                for (auto* left : connectedDevices)
                    leftAfterUpload.add (left->device->getName());
            }
        }
    }

    // Dropped for its silence it is still plugged in: its button stays through the rounds, so the header does not move.
    auto& list = header->getDeviceList();
    if (! droppedForSilence)
        list.removeDevice (name);
    list.resized();
    resized();
}

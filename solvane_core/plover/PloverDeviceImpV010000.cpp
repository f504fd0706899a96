#include "PloverDeviceImpV010000.h"
#include "PloverBootloaderRequestJob.h"
#include "PloverFactoryResetJob.h"
#include "PloverFirmwareUpdateJob.h"
#include "PloverPages.h"
#include "PloverSyncJob.h"
#include "PloverDescriptor.h"
#include "common/BootloaderWriteGuard.h"
#include "common/ChangeNotSent.h"
#include "common/SaveFileChooser.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"

#include <array>

namespace Solvane
{
using namespace Plover;

PloverDeviceImpV010000::PloverDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
    state.addListener (this);
}

PloverDeviceImpV010000::~PloverDeviceImpV010000()
{
    // The jobs reach the device and the state on every pass; they stop before either goes.
    for (auto* thread : { &syncThread, &bootloaderThread, &transferThread, &resetThread })
        if (*thread != nullptr)
            (*thread)->stop();

    syncThread.reset();
    bootloaderThread.reset();
    transferThread.reset();
    resetThread.reset();

    // The pages listen to the state, so they go before it.
    for (auto& page : pages)
        page.reset();

    state.removeListener (this);
}

//==============================================================================
juce::String PloverDeviceImpV010000::getPageName (int index)
{
    switch (index)
    {
        case trackloomPage: return "Trackloom";
        case controllerPage: return "Controller";
        case deviceSettingsPage: return "Device Settings";
        default: return {};
    }
}

juce::Component* PloverDeviceImpV010000::getPageIfMade (int index) const
{
    return index >= 0 && index < 3 ? pages[index].get() : nullptr;
}

bool PloverDeviceImpV010000::isShowing (int index) const
{
    auto* page = getPageIfMade (index);
    return page != nullptr && page->getParentComponent() != nullptr && page->isVisible();
}

juce::Component* PloverDeviceImpV010000::getPage (int index)
{
    if (index < 0 || index > 2)
        return nullptr;

    auto& page = pages[index];
    if (page == nullptr)
        page = PloverPages::create (index, *this);

    return page.get();
}

int PloverDeviceImpV010000::pageAboutToBeShown (int index)
{
    const bool switching = isShowing (trackloomPage) || isShowing (controllerPage);
    if (index != deviceSettingsPage || ! switching || device == nullptr || device->getStatus() != DEVICE_READY)
        return index;

    const bool ok = WriteQuestion::confirm (device, UserPrompts::Icon::warning, {},
                                            "Please stop trackloom in order to modify the device settings", "OK", "Cancel");
    if (ok)
    {
        send (Trackloom_PlayState(), "Trackloom Play state");
        return index;
    }

    send (SendTrackloomPageMode(), "Trackloom Mode");
    return trackloomPage;
}

void PloverDeviceImpV010000::enablePages (bool enabled)
{
    for (auto& page : pages)
        if (page != nullptr)
            page->setEnabled (enabled);
}

//==============================================================================
bool PloverDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    if (tree == nullptr || ! PloverState::hasPloverKeys (*tree))
        return false;

    // What the project applies is marked loaded as it comes (ploverValueChanged); the rest stays as it was.
    fromFile.clear();
    const auto leftOut = leaveOutChoicesMissingTheirValue (*tree);
    state.readFrom (*tree);

    // What the file holds and the load does not write is said, not only logged.
    if (! leftOut.isEmpty())
    {
        const bool one = leftOut.size() == 1;
        UserPrompts::get().showMessageBoxAsync (
            UserPrompts::Icon::warning, "Load Project",
            "The file holds \"CC\" for " + leftOut.joinIntoString (", ") + " without " + (one ? "its CC number" : "their CC numbers")
                + ", and the Plover has not reported " + (one ? "that number" : "those numbers")
                + " either: \"CC\" goes to the controller only with its number, so " + (one ? "this choice was" : "these choices were")
                + " not loaded or written, and " + (one ? "it keeps" : "they keep") + " what the editor showed before. "
                + "Set \"CC\" on the Plover and choose Device > Sync, or load a project that holds both.",
            "OK");
    }
    return true;
}

juce::StringArray PloverDeviceImpV010000::leaveOutChoicesMissingTheirValue (juce::ValueTree& applied) const
{
    juce::StringArray leftOut;
    // "CC" goes to the controller with the CC number beside it: a file that holds the choice without its number,
    // loaded where that number is not known either, would have the page show "CC" that no write can carry. The
    // choice is left as it is, as for a value the file does not hold: taken out of what the load marks loaded.
    for (int track = 0; track < numTracks; ++track)
        for (const int command : { (int) controlAlpha, (int) controlBeta })
        {
            const auto* choice = findParameter (trackCode (command, track));
            const auto* number = findParameter (trackCode (command, track) + sliderOffset);
            if (choice == nullptr || number == nullptr || ! applied.hasProperty (choice->key) || applied.hasProperty (number->key)
                || choice->valueOf (applied[choice->key].toString()) != 0 || notKnownAmong ({ number->code }).isEmpty())
                continue;

            juce::Logger::writeToLog ("PloverDeviceImpV010000: " + choice->key + " not loaded: the file holds \"CC\" without "
                                      + number->key + ", which is not known either");
            applied.removeProperty (choice->key, nullptr);
            leftOut.add (choice->description);
        }
    return leftOut;
}

void PloverDeviceImpV010000::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    trackKeys(); // a save leaves out what is not known, so every key it writes must be known to the origin

    if (defaults)
        PloverState::writeDefaultsTo (tree);
    else
        state.writeTo (tree);
}

void PloverDeviceImpV010000::setDefaultValues()
{
    state.resetToDefaults();
    trackKeys();
}

void PloverDeviceImpV010000::trackKeys()
{
    if (device == nullptr || device->getValuesOrigin().countTracked() >= (int) parameters().size())
        return;

    // A track's CC number is one the Plover holds only beside "CC": in use while that choice is known to be "CC".
    juce::StringArray keys, numbers;
    for (auto& p : parameters())
    {
        keys.add (p.key);
        if ((p.code & sliderOffset) != 0 && isChoiceWithNumber (p.code - sliderOffset))
            numbers.add (p.key);
    }
    device->getValuesOrigin().track (keys);
    device->getValuesOrigin().trackUsedByChoice (numbers);
}

bool PloverDeviceImpV010000::isChoiceWithNumber (int code)
{
    const auto command = (code >> 8) & 0xFF;
    return code >= 0x100 && (code & sliderOffset) == 0 && (command == controlAlpha || command == controlBeta);
}

void PloverDeviceImpV010000::markOrigin (int code, PloverState::Origin origin)
{
    const auto* p = findParameter (code);
    if (device == nullptr || p == nullptr)
        return;

    trackKeys();
    auto& values = device->getValuesOrigin();

    switch (origin)
    {
        case PloverState::Origin::controller: values.markRead (p->key); break;
        case PloverState::Origin::person: values.markSet (p->key); break;
        case PloverState::Origin::file:
            values.markLoaded (p->key);
            fromFile.insert (code);
            break;
        case PloverState::Origin::defaults: break; // the hub or File > New says what defaults stand for
    }

    if (isChoiceWithNumber (code))
        if (const auto* number = findParameter (code + sliderOffset))
            values.setInUse (number->key, values.isKnown (p->key) && state.getValue (code) == 0);
}

juce::Array<int> PloverDeviceImpV010000::carriedBy (int code) const
{
    return carriedWith (code, state.getValue (code));
}

juce::Array<int> PloverDeviceImpV010000::carriedWith (int code, int value) const
{
    const auto command = (code >> 8) & 0xFF;

    if (code >= 0x100 && (command == controlAlpha || command == controlBeta))
    {
        const int comboCode = trackCode (command, code & 0x0F);
        const bool isSlider = (code & sliderOffset) != 0;

        // "CC" (0) carries the value beside it, and a slider's message is "CC" with its value.
        if (isSlider || value == 0)
            return { comboCode, comboCode + sliderOffset };
        return { comboCode };
    }

    return { code };
}

juce::StringArray PloverDeviceImpV010000::notKnownAmong (const juce::Array<int>& codes, int except) const
{
    juce::StringArray keys;
    if (device == nullptr)
        return keys;

    for (const int carried : codes)
        if (const auto* p = findParameter (carried); p != nullptr && carried != except && ! device->getValuesOrigin().isKnown (p->key))
            keys.add (p->key);

    return keys;
}

bool PloverDeviceImpV010000::carriesOnlyKnown (int code) const
{
    return notKnownAmong (carriedBy (code)).isEmpty();
}

bool PloverDeviceImpV010000::edit (int code, int value)
{
    const auto* p = findParameter (code);
    if (p == nullptr)
        return false;

    // The value the person sets is theirs; a value its message also carries that nobody read or set is not sent in
    // its place, and the edit is not made: the page goes on showing what is known, and its record stays as it was.
    if (const auto notKnown = notKnownAmong (carriedWith (code, value), code); ! notKnown.isEmpty())
    {
        // A CC number beside a choice known to be a list item is one no read brings: the controller reports it under "CC" alone.
        bool reportedOnlyUnderCC = false;
        for (const int carried : carriedWith (code, value))
            if (carried >= 0x100 && (carried & sliderOffset) != 0 && ! notKnownAmong ({ carried }).isEmpty()
                && notKnownAmong ({ carried - sliderOffset }).isEmpty())
                reportedOnlyUnderCC = true;

        // A CC number is no setting of its own but the value beside a track's "CC": the box names it as such.
        int numbers = 0;
        for (const auto& key : notKnown)
            if (key.endsWith ("-S")) // the value beside a track's choice (Parameters: "<command>-<track>-S")
                ++numbers;
        juce::StringArray what;
        if (const int settings = notKnown.size() - numbers; settings > 0)
            what.add (juce::String (settings) + (settings == 1 ? " setting" : " settings"));
        if (numbers > 0)
            what.add (numbers == 1 ? "the track's CC number" : juce::String (numbers) + " tracks' CC numbers");

        ChangeNotSent::tell ("PloverDeviceImpV010000: " + p->key, notKnown,
                             reportedOnlyUnderCC ? juce::String ("The Plover reports a track's CC number only while \"CC\" is set on it: set "
                                                                 "\"CC\" on the Plover and choose Device > Sync, or load a project that holds "
                                                                 "both.")
                                                 : juce::String(),
                             numbers > 0 ? what.joinIntoString (" and ") : juce::String());
        return false;
    }

    return state.setValue (code, value, PloverState::Origin::person);
}

bool PloverDeviceImpV010000::editText (int code, const juce::String& text)
{
    const auto* p = findParameter (code);
    if (p == nullptr)
        return false;

    const int value = p->isNumber() ? juce::roundToInt (text.getDoubleValue()) : p->valueOf (text);
    return p->isValidValue (value) && edit (code, value);
}

juce::var PloverDeviceImpV010000::getGuiElementVal (int page, int code, bool)
{
    if (page < 0 || page > 2)
        return {};

    const auto* p = findParameter (code);
    if (p == nullptr || p->page != page)
        return 0;

    return state.getWireValue (code) & 0xFF;
}

//==============================================================================
void PloverDeviceImpV010000::send (const juce::MidiMessage& message, const juce::String& description)
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (message, description);
}

void PloverDeviceImpV010000::ploverValueChanged (int code, int, PloverState::Origin origin)
{
    markOrigin (code, origin);

    // Only a person's edit goes out; while a sync runs the controller's values are on their way in.
    if (origin != PloverState::Origin::person || (device != nullptr && device->getStatus() == DEVICE_SYNCING))
        return;

    sendSetting (code);
}

void PloverDeviceImpV010000::sendSetting (int code)
{
    const auto* p = findParameter (code);
    if (p == nullptr)
        return;

    // A message that would carry a value never read (the default shown in its place) is not sent.
    if (! carriesOnlyKnown (code))
    {
        juce::Logger::writeToLog ("PloverDeviceImpV010000: " + p->key + " not sent: its message carries a value never read");
        return;
    }

    const auto value = (juce::uint8) (state.getWireValue (code) & 0x7F);

    if (code < 0x100)
    {
        send (CreateMessage ((juce::uint8) code, value, false), p->description);
        return;
    }

    const auto command = (juce::uint8) ((code >> 8) & 0xFF);
    const auto track = (juce::uint8) (code & 0x0F);
    const bool isSlider = (code & sliderOffset) != 0;

    if (command == controlAlpha || command == controlBeta)
    {
        const int comboCode = trackCode (command, track);
        const int combo = state.getValue (comboCode);
        const auto slider = (juce::uint8) (state.getValue (comboCode + sliderOffset) & 0x7F);

        // "CC" (0) carries the value beside it; every other choice is its own value.
        if (! isSlider && combo != 0)
            send (CreateMessage (command, std::array<juce::uint8, 3> { track, 1, (juce::uint8) (combo & 0x7F) }.data(), 3), p->description);
        else
            send (CreateMessage (command, std::array<juce::uint8, 3> { track, 0, slider }.data(), 3), p->description);
        return;
    }

    send (CreateMessage (command, std::array<juce::uint8, 2> { track, value }.data(), 2), p->description);
}

void PloverDeviceImpV010000::editControl (int control, int command, int value)
{
    if (! state.setControlValue (control, command, value, PloverState::Origin::person))
        return;

    const auto c = (juce::uint8) control;
    juce::MidiMessage m;
    switch (command)
    {
        case controllerType: m = Controller_Type (c, (juce::int8) value, false); break;
        case controllerChannel: m = Controller_Channel (c, (juce::int8) value, false); break;
        case controllerMode: m = Controller_Mode (c, (juce::int8) value, false); break;
        case controllerDisplay: m = Controller_Display (c, (juce::int8) value, false); break;
        case controllerParameter: m = Controller_Parameter (c, (juce::int16) value, false); break;
        case controllerValueMin: m = Controller_Value_Min (c, (juce::int16) value, false); break;
        case controllerValueMax: m = Controller_Value_Max (c, (juce::int16) value, false); break;
        case controllerOption: m = Controller_Option (c, (juce::int16) value, false); break;
        default: return;
    }

    send (m, controlCommandDescription (command));
}

void PloverDeviceImpV010000::sendPageMode (int pageIndex)
{
    if (pageIndex == trackloomPage)
        send (SendTrackloomPageMode(), "Trackloom Mode");
    else if (pageIndex == controllerPage)
        send (SendControllerPageMode(), "Controller Mode");
    else if (pageIndex == deviceSettingsPage)
        send (Trackloom_PlayState(), "Trackloom Play state");
}

//==============================================================================
void PloverDeviceImpV010000::sendFirmwareInfoRequest()
{
    send (ProductRequest(), "Product Info Request");
}

bool PloverDeviceImpV010000::checkFirmwareFile (const juce::String& path)
{
    return PloverFirmwareUpdateJob::checkFile (path).isEmpty();
}

void PloverDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    // Refused before the controller is asked to restart: it would come back to an upload that cannot happen.
    const auto problem = PloverFirmwareUpdateJob::checkFile (path);
    if (problem.isNotEmpty())
    {
        juce::Logger::writeToLog ("PloverDeviceImpV010000 startFirmwareUpdate: " + problem);
        if (device != nullptr)
        {
            device->setFirmwareFailure (PloverFirmwareUpdateJob::personalProblem (path));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }
        return;
    }

    Plover::Firmware::FileLocation = juce::File (path).getFullPathName();
    requestBootloaderMode();
}

void PloverDeviceImpV010000::requestBootloaderMode()
{
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<WorkerThread> ("Bootloader Mode...", true,
                                                       std::make_unique<PloverBootloaderRequestJob> (environment, device));
    bootloaderThread->launch();
}

void PloverDeviceImpV010000::stopBootloaderMode()
{
    if (bootloaderThread == nullptr)
        return;

    bootloaderThread->stop();
    bootloaderThread.reset();
}

//==============================================================================
void PloverDeviceImpV010000::startSyncThread (bool readMode, const juce::String& title)
{
    syncThread.reset(); // stops the previous one first
    // A load writes what its project held, each value of the message known: never a value the controller did
    // not report in the place of one the project left out.
    auto writes = [this] (int code)
    {
        if (! carriesOnlyKnown (code))
            return false;
        for (const int carried : carriedBy (code))
            if (fromFile.count (carried) > 0)
                return true;
        return false;
    };
    syncThread = std::make_unique<WorkerThread> (title, true,
                                                 std::make_unique<PloverSyncJob> (environment, device, state, readMode, std::move (writes)));
    syncThread->launch();
}

void PloverDeviceImpV010000::startSync() { startSyncThread (true, "Syncing..."); }
void PloverDeviceImpV010000::startUpdate() { startSyncThread (false, "Loading"); }

void PloverDeviceImpV010000::stopSync()
{
    if (syncThread == nullptr)
        return;

    syncThread->stop();
    syncThread.reset();
}

PloverSyncJob* PloverDeviceImpV010000::getSyncJob() const
{
    return syncThread != nullptr ? dynamic_cast<PloverSyncJob*> (&syncThread->getWorkerJob()) : nullptr;
}

PloverTransferJob* PloverDeviceImpV010000::getTransferJob() const
{
    return transferThread != nullptr ? dynamic_cast<PloverTransferJob*> (&transferThread->getWorkerJob()) : nullptr;
}

PloverFactoryResetJob* PloverDeviceImpV010000::getFactoryResetJob() const
{
    return resetThread != nullptr ? dynamic_cast<PloverFactoryResetJob*> (&resetThread->getWorkerJob()) : nullptr;
}

//==============================================================================
void PloverDeviceImpV010000::startExport (ImportExportStatus job)
{
    // The proposed name says what the file holds.
    const auto name = job == trackloomCurrentPreset || job == controllerCurrentPreset ? "preset"
                      : job == trackloomCurrentPage                                    ? "page"
                      : job == trackloomGlobalData                                     ? "global data"
                                                                                       : "presets";
    const auto file = SaveFileChooser::choose ("Please choose a presets file to export", juce::File::getCurrentWorkingDirectory(),
                                               ".syx", SaveFileChooser::Naming::addWhenNone, name);
    if (file != juce::File())
        exportTo (job, file);
}

void PloverDeviceImpV010000::startImport (int pageIndex)
{
    // Asked before the file is: nothing can be imported into a controller that waits in its bootloader.
    if (device != nullptr
        && BootloaderWriteGuard::refuses (*device, environment,
                                          PloverTransferJob::titleOf (pageIndex == trackloomPage ? trackloomImport : controllerImport)))
        return;

    const auto file = WriteQuestion::chooseFileToOpen (device, "Please choose a presets file to import",
                                                       juce::File::getCurrentWorkingDirectory(), "*.syx");
    if (file != juce::File())
        importFrom (pageIndex, file);
}

bool PloverDeviceImpV010000::exportTo (ImportExportStatus job, const juce::File& file)
{
    if (job > controllerAllPreset || (transferThread != nullptr && transferThread->isThreadRunning()))
        return false;

    sendPageMode (PloverTransferJob::pageByteOf (job) == trackloomPageMode ? trackloomPage : controllerPage);
    transferThread.reset();
    transferThread = std::make_unique<WorkerThread> (PloverTransferJob::titleOf (job), true,
                                                     std::make_unique<PloverTransferJob> (environment, device, job, file));
    transferThread->launch();
    return true;
}

bool PloverDeviceImpV010000::importFrom (int pageIndex, const juce::File& file)
{
    if ((pageIndex != trackloomPage && pageIndex != controllerPage) || (transferThread != nullptr && transferThread->isThreadRunning()))
        return false;

    const auto job = pageIndex == trackloomPage ? trackloomImport : controllerImport;

    // Not even the page mode goes to a controller that waits in its bootloader.
    if (device != nullptr && BootloaderWriteGuard::refuses (*device, environment, PloverTransferJob::titleOf (job)))
        return false;

    // The whole file is checked before the first message goes out, so a bad one sends nothing.
    auto read = PloverTransferJob::readPresetFile (file, PloverTransferJob::pageByteOf (job));
    if (read.failure.isNotEmpty())
    {
        juce::Logger::writeToLog ("PloverDeviceImpV010000 import refused: " + read.failure);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Import Presets", describeRefusedImport (file, read.failure), "OK");
        return false;
    }

    sendPageMode (pageIndex);
    transferThread.reset();
    transferThread = std::make_unique<WorkerThread> (PloverTransferJob::titleOf (job), true,
                                                     std::make_unique<PloverTransferJob> (environment, device, job, file,
                                                                                          std::move (read.messages)));
    transferThread->launch();
    return true;
}

juce::String PloverDeviceImpV010000::describeRefusedImport (const juce::File& file, const juce::String& failure) const
{
    // The file by its path and the controller by its port, so that with several of either the person knows which.
    auto controller = WriteQuestion::nameInSentence (device);
    if (controller.isEmpty())
        controller = "the Plover";
    return "\"" + file.getFullPathName() + "\" was not imported: nothing was sent to " + controller + ", which keeps its presets.\n\n"
           + failure;
}

void PloverDeviceImpV010000::erase (EraseTarget target)
{
    juce::String question, description;
    juce::MidiMessage message;

    switch (target)
    {
        case EraseTarget::trackloomAllPages:
            question = "Are you sure you want to erase all pages?";
            message = EarseAllPages();
            description = "Earse All Pages";
            break;
        case EraseTarget::trackloomGlobal:
            question = "Are you sure you want to erase global data?";
            message = EarseGlobalData();
            description = "Earse Global";
            break;
        case EraseTarget::controllerAllPreset:
            question = "Are you sure you want to erase all preset?";
            message = EarseAllPreset();
            description = "Earse All Preset";
            break;
    }

    if (WriteQuestion::confirm (device, UserPrompts::Icon::warning, {}, question, "Erase", "Cancel"))
        send (message, description);
}

void PloverDeviceImpV010000::factoryReset()
{
    if (! WriteQuestion::confirm (device, UserPrompts::Icon::warning, "Reset",
                                  "Are you sure want to reset device to factory settings ?", "Reset", "Cancel"))
        return;

    resetThread.reset();
    resetThread = ResetJob::start (std::make_unique<PloverFactoryResetJob> (environment, device), true,
                                   [this] { send (SendFactoryReset_Request(), "Factory Reset"); });
}

//==============================================================================
void PloverDeviceImpV010000::settle (int code)
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();
    if (status != DEVICE_SYNC_STOPPING && status != WAITING_DEVICE_ANSWER)
        return;

    // While the sync waits, only the answer to its request moves it on: a late answer to a request
    // already given up would otherwise be taken for the next one's.
    if (auto* job = getSyncJob(); job != nullptr && syncThread->isThreadRunning() && job->isWaitingForAnswer()
                                  && ! job->answerArrived (code))
        return;

    device->setStatus (DEVICE_SYNCING);
}

void PloverDeviceImpV010000::handleTrackReply (const juce::uint8* d, int size)
{
    const int command = d[commandIndex];
    const int track = d[6];

    // A track the controller does not have, or a reply cut short, changes nothing.
    if (size < 8 || track >= numTracks)
        return;

    const int code = trackCode (command, track);

    if (command == controlAlpha || command == controlBeta)
    {
        if (size < 9)
            return;

        if (d[7] == 0)
        {
            state.setValue (code, 0, PloverState::Origin::controller);
            state.setValue (code + sliderOffset, d[8], PloverState::Origin::controller);
        }
        else
        {
            // Only the choice: the CC number beside it is not in this answer, and stays as known as it was.
            state.setValue (code, d[8], PloverState::Origin::controller);
        }
        return;
    }

    state.setValue (code, d[7], PloverState::Origin::controller);
}

void PloverDeviceImpV010000::handleControlReply (const juce::uint8* d, int size)
{
    const int command = d[commandIndex];
    const int control = d[6];

    // A reply for no control, or one too short for its value, is not shown anywhere.
    if (size < 8 || control >= numControls)
        return;

    if (isWideControlCommand (command))
    {
        if (size < 10)
            return;
        state.setControlValue (control, command, decode16 (d[7], d[8], d[9]), PloverState::Origin::controller);
    }
    else
    {
        state.setControlValue (control, command, (juce::int8) d[7], PloverState::Origin::controller);
    }
}

void PloverDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("PloverDeviceImpV010000 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* d = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (size < 7 || ! isPloverMessage (d, size))
        return;

    const int command = d[commandIndex];

    switch (command)
    {
        case productInfo:
            // Without both versions there is nothing to report.
            if (size >= productReplySize && environment != nullptr)
                environment->setDeviceFirmwareVersion ((d[6] << 16) | (d[7] << 8) | d[8], (d[9] << 16) | (d[10] << 8) | d[11]);
            return;

        case presetData:
            if (auto* job = getTransferJob(); job != nullptr && transferThread->isThreadRunning())
                job->answerArrived (d, size);
            return;

        case trackMode:
        case trackPort:
        case trackChannel:
        case controlAlpha:
        case controlBeta:
            handleTrackReply (d, size);
            settle (trackCode (command, d[6]));
            return;

        case bootloaderStatus:
            if (auto* job = getSyncJob(); job != nullptr && job->isWaitingForAnswer() && job->answerArrived (PloverSyncJob::statusCode))
                job->setStatusReply (d[6]);
            settle (PloverSyncJob::statusCode);
            return;

        case Plover::factoryReset:
            if (auto* job = getFactoryResetJob())
                job->answered();
            if (device != nullptr)
                device->sync();
            return;

        default:
            break;
    }

    if (command >= firstControlCommand && command <= lastControlCommand)
        handleControlReply (d, size);
    else if (findParameter (command) != nullptr)
        state.setValue (command, d[6], PloverState::Origin::controller);

    settle (command);

    if (device != nullptr && device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
    if (device != nullptr && device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}
} // namespace Solvane

#include "UnreadWriteGuard.h"
#include "BootloaderWriteGuard.h"
#include "FirmwareUploadEnding.h"
#include "ModelName.h"
#include "UserPrompts.h"
#include "WorkerThread.h"

namespace Solvane
{
namespace
{
    // The hub's hand-shake and a firmware upgrade send before anything is read, and must.
    bool handShakeOrUpgrade (DeviceStatus status)
    {
        return status == DEVICE_SETUP || status == WAITING_FIRMWARE_VERSION || FirmwareUploadEnding::isUnderWay (status);
    }

    // A model without a status check went silent on whatever its read asked.
    juce::String silence (Device& device)
    {
        return device.getBootloaderTraffic().requests.empty() ? "it does not answer" : "it does not answer its status check";
    }

    // The one message of a refusal, logged as well.
    bool refuse (const juce::String& title, const juce::String& message)
    {
        juce::Logger::writeToLog (title + ": " + message);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, message, "OK");
        return true;
    }

    // Why the controller was not read and what to do, after what was not done ("so nothing was saved").
    juce::String describeWith (Device& device, AppEnvironment* environment, const juce::String& nothing)
    {
        const auto controller = BootloaderWriteGuard::nameOf (device, environment);
        const auto model = ModelName::of (device.getName());

        if (device.getValuesOrigin().isSilent())
            return controller + " has not been read: " + silence (device) + ", " + nothing + ". The editor shows "
                   "defaults, not the " + model + "'s settings. Plug it in again and check its cable; Solvane reads it once it "
                   "answers.";

        if (WorkerThread::readRunsFor (&device))
            return controller + " has not been read yet, " + nothing + ". Wait until its read has finished, then try again.";

        return controller + " has not been read, " + nothing + ". The editor shows defaults, not the " + model
               + "'s settings. Choose Device > Sync to read it, then try again.";
    }
} // namespace

bool UnreadWriteGuard::blocksWritesTo (Device& device)
{
    // A controller in its bootloader has its own guard and its own words.
    return device.getValuesOrigin().isUnread() && ! device.runsItsBootloader();
}

bool UnreadWriteGuard::passes (Device& device, const juce::MidiMessage& message)
{
    // What its status check and a firmware upgrade send (requests, firmware, the restart into its bootloader) never
    // carries the page's values, nor does a job that writes none of them.
    // A job writing no settings asks; a value in the model's own words sent meanwhile from elsewhere is a page's
    // change (a person's, made while the controller is read), which must not reach it either.
    const auto& traffic = device.getBootloaderTraffic();
    const bool aValue = traffic.carriesAValue (message);
    return ! blocksWritesTo (device) || handShakeOrUpgrade (device.getStatus())
           || traffic.classify (message) != BootloaderTraffic::Kind::refused
           || (WorkerThread::jobWritingNoSettingsRunsFor (&device) && (! aValue || WorkerThread::onThreadOfJobWritingNoSettings (&device)));
}

bool UnreadWriteGuard::refuses (Device& device, AppEnvironment* environment, const juce::String& title, bool saving)
{
    return blocksWritesTo (device) && refuse (title, describe (device, environment, saving));
}

bool UnreadWriteGuard::refusesNewProject (Device& device, AppEnvironment* environment)
{
    return blocksWritesTo (device) && refuse ("New Project", describeNewProject (device, environment));
}

juce::String UnreadWriteGuard::describe (Device& device, AppEnvironment* environment, bool saving)
{
    return describeWith (device, environment, saving ? "so nothing was saved" : "so nothing was written to it");
}

juce::String UnreadWriteGuard::describeNewProject (Device& device, AppEnvironment* environment)
{
    return describeWith (device, environment, "so File > New changed nothing");
}

juce::String UnreadWriteGuard::describeShown (Device& device)
{
    const auto model = ModelName::of (device.getName());
    if (! blocksWritesTo (device))
    {
        // Read before and silent since (it stays selected): what shows is what was read, and that it does not answer.
        if (device.getValuesOrigin().isSilent() && ! device.runsItsBootloader())
            return "Read from the " + model + " before it stopped answering. " + silence (device).replaceSection (0, 1, "I")
                   + ": plug it in again and check its cable.";
        return describePartlyShown (device);
    }

    const juce::String shown = "Not read from the " + model + ": these are defaults, not its settings, and nothing here is sent to it. ";

    if (device.getValuesOrigin().isSilent())
        return shown + silence (device).replaceSection (0, 1, "I") + ": plug it in again and check its cable.";

    if (WorkerThread::readRunsFor (&device))
        return shown + "Reading it...";

    return shown + "Choose Device > Sync to read it.";
}
} // namespace Solvane

namespace Solvane
{
juce::String UnreadWriteGuard::describePartlyShown (Device& device)
{
    auto& origin = device.getValuesOrigin();
    if (device.runsItsBootloader() || ! origin.readsItsController())
        return {};

    const auto model = ModelName::of (device.getName());

    if (origin.showsNewProject())
        return "A new project: these values are not read from the " + model + ", which keeps its own until you change a "
               "value here or load a project. Choose Device > Sync to read it.";

    if (! origin.isPartlyUnread())
        return {};

    const auto notKnown = origin.countNotKnown();
    const auto settings = origin.countInUse();
    const auto reading = WorkerThread::readRunsFor (&device);
    return juce::String (notKnown) + " of " + juce::String (settings) + (settings == 1 ? " setting" : " settings")
           + (notKnown == 1 ? " was" : " were") + " not read from the " + model + ": " + (notKnown == 1 ? "it shows" : "they show")
           + " \"?\" and nothing is sent for " + (notKnown == 1 ? "it" : "them") + " until you set "
           + (notKnown == 1 ? "it" : "them") + ". "
           + (reading ? juce::String ("Reading it...") : "Choose Device > Sync to read " + juce::String (notKnown == 1 ? "it." : "them."));
}
} // namespace Solvane

#include "HeronDeviceImpV010000.h"
#include "common/ModelConstants.h"
#include "common/PlaceholderPage.h"
#include "common/UserPrompts.h"

namespace Solvane
{
using namespace Heron;

namespace
{
    template <typename Thread>
    void stop (std::unique_ptr<Thread>& thread, int timeoutMs)
    {
        if (thread != nullptr)
        {
            thread->stopThread (timeoutMs);
            thread.reset();
        }
    }
} // namespace

HeronDeviceImpV010000::HeronDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

HeronDeviceImpV010000::~HeronDeviceImpV010000()
{
    stop (syncThread, WorkerThread::destroyTimeoutMs);
    stop (bootloaderThread, WorkerThread::destroyTimeoutMs);

    // The pages unregister from the state, so they go before it.
    for (auto& page : pages)
        page.reset();
}

//==============================================================================
juce::String HeronDeviceImpV010000::getPageName (int index)
{
    switch (index)
    {
        case 0: return "Device Map";
        case 1: return "Device Settings";
        default: return "NoName";
    }
}

juce::Component* HeronDeviceImpV010000::getPage (int index)
{
    if (index < 0 || index > 1)
        return nullptr;

    auto& page = pages[index];

    if (page == nullptr)
    {
        if (index == 1)
            page = std::make_unique<HeronDeviceSettingsV010000> (environment, device, &state, &reserved);
        else
            page = std::make_unique<PlaceholderPage> ("Heron", getPageName (index));
    }

    return page.get();
}

juce::Component* HeronDeviceImpV010000::getPageIfMade (int index) const
{
    return index >= 0 && index < 2 ? pages[index].get() : nullptr;
}

HeronDeviceSettingsV010000* HeronDeviceImpV010000::getSettingsPageIfMade() const
{
    return dynamic_cast<HeronDeviceSettingsV010000*> (pages[1].get());
}

void HeronDeviceImpV010000::enablePages (bool enabled)
{
    for (auto& page : pages)
        if (page != nullptr)
            page->setEnabled (enabled);
}

//==============================================================================
bool HeronDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    if (tree == nullptr || ! tree->isValid())
        return false;

    // Checked whole before anything is applied: a damaged file changes nothing rather than half the setup.
    for (int p = 0; p < numParameters; ++p)
    {
        const auto& spec = ParamTable[p];
        const auto& value = tree->getProperty (spec.name);

        if (! value.isInt() && ! value.isInt64())
            continue;

        const auto v = (juce::int64) value;

        if (v < spec.minValue || v > spec.maxValue)
        {
            juce::Logger::writeToLog ("HeronDeviceImpV010000 setDeviceValues: " + juce::String (spec.name) + " out of range");
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Load Project",
                                                    "The project holds " + juce::String (v) + " for \"" + spec.name
                                                        + "\", which is outside " + juce::String (spec.minValue) + " to "
                                                        + juce::String (spec.maxValue) + ". Nothing was changed.",
                                                    "OK");
            return false;
        }
    }

    for (int p = 0; p < numParameters; ++p)
    {
        const auto& value = tree->getProperty (ParamTable[p].name);

        if (value.isInt() || value.isInt64())
            state.setValue ((Parameter) p, (std::uint16_t) (((juce::int64) value) & 0xffff));
    }

    return true;
}

void HeronDeviceImpV010000::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    for (int p = 0; p < numParameters; ++p)
        tree.setProperty (ParamTable[p].name, (int) (defaults ? ParamTable[p].defaultValue : state.getValue ((Parameter) p)), nullptr);
}

void HeronDeviceImpV010000::setDefaultValues()
{
    // With notification, so every page shows the defaults; the binders send nothing.
    state.resetToDefaults (true);
}

//==============================================================================
void HeronDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (ProductRequest(), "Product Info Request");
}

void HeronDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    Heron::Firmware::FileLocation = path;
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<HeronBootloaderThreadV010000> (environment, device, "Heron Booloader Mode...");
    bootloaderThread->launch();
}

void HeronDeviceImpV010000::stopFirmwareUpdate()
{
    stop (bootloaderThread, WorkerThread::stopTimeoutMs);
}

//==============================================================================
void HeronDeviceImpV010000::startTransfer (bool readDirection)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = std::make_unique<HeronSyncThreadV010000> (environment, device, &state, &reserved, readDirection);
    syncThread->launch();
}

void HeronDeviceImpV010000::startSync()
{
    startTransfer (true);
}

void HeronDeviceImpV010000::startUpdate()
{
    startTransfer (false);
}

void HeronDeviceImpV010000::stopSync()
{
    stop (syncThread, WorkerThread::stopTimeoutMs);
}

void HeronDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (! isHeronBody (body, size))
        return;

    // A 7-byte body has no command; it still counts as the controller's answer.
    if (size > commandByte)
    {
        const auto command = body[commandByte];

        if (command == productReplyCommand && size == productReplySize)
        {
            // The hub may replace this implementation in here; the device keeps it alive until the batch is done.
            const auto version = (body[9] << 16) | (body[10] << 8) | body[11];

            if (environment != nullptr)
                environment->setDeviceFirmwareVersion (version, version);

            return;
        }

        resolveCommand (command, body + commandByte + 1, size - commandByte - 1, state, &reserved);

        // Only the reset's own answer, which carries its result after the preset, ends the page's wait.
        if (command == factoryResetCommand && size > commandByte + 2)
            if (auto* page = getSettingsPageIfMade())
                page->processResetAnswer (body[commandByte + 2]);
    }

    if (syncThread != nullptr && syncThread->isThreadRunning())
        syncThread->getSyncJob().answerArrived();
}
} // namespace Solvane

#pragma once

#include "ParameterEngine.h"
#include "ParameterState.h"
#include "common/BasicDeviceImp.h"
#include "common/UserPrompts.h"
#include "common/WorkerThread.h"

#include <memory>

namespace Solvane::TableDriven
{
/**
    What a table-driven model's firmware implementation does the same way for
    every model: it owns the parameter state and the sync and bootloader-request
    threads, keeps the project-file values (checked whole before any is applied),
    and starts and stops transfers. A model adds its pages, how a transfer thread
    is made, the firmware update and its replies.

    A project value is taken when the wire can carry it: whatever a controller
    reported was saved as it came and must load back, so the table's ranges (which
    only the widgets use) are no reason to refuse; a value no message could carry
    is.

    A model's destructor calls stopWorkers() before it drops its pages, so no
    worker outlives what it may report to.
*/
template <typename Interface, int protocolVersion, typename Model, typename SyncThread, typename BootloaderThread>
class TableDeviceImp : public BasicDeviceImp<Interface, protocolVersion>
{
public:
    using State = ParameterState<Model>;

    TableDeviceImp (AppEnvironment* environmentToUse, const char* logNameToUse)
        : BasicDeviceImp<Interface, protocolVersion> (environmentToUse), logName (logNameToUse)
    {
    }

    bool setDeviceValues (juce::ValueTree* tree) override
    {
        if (tree == nullptr || ! tree->isValid())
            return false;

        // Checked whole before anything is applied: a damaged file changes nothing rather than half the setup.
        for (int p = 0; p < Model::numParameters; ++p)
        {
            const auto& spec = Model::paramTable()[p];
            const auto& value = tree->getProperty (spec.name);

            if (! value.isInt() && ! value.isInt64())
                continue;

            const auto v = (juce::int64) value;

            const auto highest = (juce::int64) Engine::wireMaximum ((Parameter) p);

            if (v < 0 || v > highest)
            {
                juce::Logger::writeToLog (juce::String (logName) + " setDeviceValues: " + juce::String (spec.name) + " out of range");
                UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Load Project",
                                                        "The project holds " + juce::String (v) + " for \"" + spec.name
                                                            + "\", which is outside 0 to " + juce::String (highest)
                                                            + ". Nothing was changed.",
                                                        "OK");
                return false;
            }
        }

        for (int p = 0; p < Model::numParameters; ++p)
        {
            const auto& value = tree->getProperty (Model::paramTable()[p].name);

            if (value.isInt() || value.isInt64())
                state.setValue ((Parameter) p, (std::uint16_t) (((juce::int64) value) & 0xffff));
        }

        return true;
    }

    void getDeviceValues (juce::ValueTree& tree, bool defaults) override
    {
        for (int p = 0; p < Model::numParameters; ++p)
            tree.setProperty (Model::paramTable()[p].name,
                              (int) (defaults ? Model::paramTable()[p].defaultValue : state.getValue ((Parameter) p)), nullptr);
    }

    void setDefaultValues() override
    {
        // With notification, so every page shows the defaults; the binders send nothing.
        state.resetToDefaults (true);
    }

    void stopFirmwareUpdate() override
    {
        stop (bootloaderThread, WorkerThread::stopTimeoutMs);
    }

    void startSync() override
    {
        startTransfer (true);
    }

    void startUpdate() override
    {
        startTransfer (false);
    }

    void stopSync() override
    {
        stop (syncThread, WorkerThread::stopTimeoutMs);
    }

    State& getState() noexcept { return state; }
    SyncThread* getSyncThread() const noexcept { return syncThread.get(); }
    BootloaderThread* getBootloaderThread() const noexcept { return bootloaderThread.get(); }

protected:
    using Parameter = typename Model::Parameter;
    using Engine = ParameterEngine<Model>;

    /** Makes and launches the thread of a new transfer; the running one is stopped first. */
    virtual void startTransfer (bool readDirection) = 0;

    void stopWorkers()
    {
        stop (syncThread, WorkerThread::destroyTimeoutMs);
        stop (bootloaderThread, WorkerThread::destroyTimeoutMs);
    }

    /** A reply with this command and payload; the running transfer goes on only if it answers the
        message the transfer waits for. */
    void answerArrived (std::uint8_t command, const std::uint8_t* payload, int length)
    {
        if (syncThread != nullptr && syncThread->isThreadRunning())
            syncThread->getJob().answerArrived (command, payload, length);
    }

    template <typename Thread>
    static void stop (std::unique_ptr<Thread>& thread, int timeoutMs)
    {
        if (thread != nullptr)
        {
            thread->stopThread (timeoutMs);
            thread.reset();
        }
    }

    State state;
    std::unique_ptr<SyncThread> syncThread;
    std::unique_ptr<BootloaderThread> bootloaderThread;

private:
    const char* const logName;
};
} // namespace Solvane::TableDriven

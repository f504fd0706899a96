#pragma once

#include "KnownValues.h"
#include "ParameterEngine.h"
#include "ParameterState.h"
#include "common/BasicDeviceImp.h"
#include "common/UserPrompts.h"
#include "common/WorkerThread.h"

#include <memory>
#include <vector>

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

    Each value is known by its table name in the device's values origin: a reply marks the values
    it gave read, a project the values it holds loaded, and a load writes only the messages whose
    values the file held, each of them known.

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

        trackKeys();
        fromFile.assign ((size_t) Model::numParameters, false);

        for (int p = 0; p < Model::numParameters; ++p)
        {
            const auto& value = tree->getProperty (Model::paramTable()[p].name);

            if (value.isInt() || value.isInt64())
            {
                state.setValue ((Parameter) p, (std::uint16_t) (((juce::int64) value) & 0xffff));
                fromFile[(size_t) p] = true;

                if (this->device != nullptr)
                    this->device->getValuesOrigin().markLoaded (Model::paramTable()[p].name);
            }
        }

        return true;
    }

    void getDeviceValues (juce::ValueTree& tree, bool defaults) override
    {
        trackKeys(); // a save leaves out what is not known, so every key it writes must be known to the origin
        for (int p = 0; p < Model::numParameters; ++p)
            tree.setProperty (Model::paramTable()[p].name,
                              (int) (defaults ? Model::paramTable()[p].defaultValue : state.getValue ((Parameter) p)), nullptr);
    }

    void setDefaultValues() override
    {
        // With notification, so every page shows the defaults; the binders send nothing.
        state.resetToDefaults (true);
        trackKeys();
    }

    void stopFirmwareUpdate() override
    {
        stop (bootloaderThread);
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
        stop (syncThread);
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
        stop (syncThread);
        stop (bootloaderThread);
    }

    /** A reply with this command and payload; the running transfer goes on only if it answers the
        message the transfer waits for. */
    void answerArrived (std::uint8_t command, const std::uint8_t* payload, int length)
    {
        if (syncThread != nullptr && syncThread->isThreadRunning())
            syncThread->getJob().answerArrived (command, payload, length);
    }

    using Known = KnownValues<Model>;

    /** The parameters a read of the controller gives (what its requests' replies carry), in its order. The
        rest (actions such as a factory reset) stand for nothing the controller holds. */
    virtual std::vector<Parameter> parametersRead() const = 0;

    /** Names every value a read gives to the device's values origin (again is harmless). */
    void trackKeys()
    {
        if (this->device == nullptr)
            return;

        if (readKeys.isEmpty())
            for (auto p : parametersRead())
                readKeys.addIfNotAlreadyThere (Known::keyOf (p));

        if (this->device->getValuesOrigin().countTracked() < readKeys.size())
            this->device->getValuesOrigin().track (readKeys);
    }

    /** The values a reply (its command and the length of what follows it) gave came from the controller,
        if it carried their whole group. */
    void markRead (std::uint8_t command, int length, const std::vector<Parameter>& taken)
    {
        if (this->device == nullptr || taken.empty())
            return;

        trackKeys();
        Known::markRead (this->device->getValuesOrigin(), command, length, taken);
    }

    /** Whether a load's write sends a message carrying these values: one of them is the file's, and
        none is unknown (the rest, where the file left them out, are what the controller reported). */
    std::function<bool (const std::vector<Parameter>&)> writesOfTheLoad() const
    {
        return [held = fromFile, origin = this->device != nullptr ? &this->device->getValuesOrigin() : nullptr] (const std::vector<Parameter>& carried)
        {
            bool fileHoldsOne = false;
            for (auto p : carried)
            {
                if (origin != nullptr && ! origin->isKnown (Known::keyOf (p)))
                    return false;
                fileHoldsOne = fileHoldsOne || ((size_t) p < held.size() && held[(size_t) p]);
            }
            return fileHoldsOne;
        };
    }

    template <typename Thread>
    static void stop (std::unique_ptr<Thread>& thread)
    {
        if (thread != nullptr)
        {
            thread->stop();
            thread.reset();
        }
    }

    State state;
    std::unique_ptr<SyncThread> syncThread;
    std::unique_ptr<BootloaderThread> bootloaderThread;

private:
    const char* const logName;
    std::vector<bool> fromFile; // by parameter: the last project applied held it
    juce::StringArray readKeys; // the keys of parametersRead(), once asked
};
} // namespace Solvane::TableDriven

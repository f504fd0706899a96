#include "HubFixture.h"
#include "LarkDeviceV010000.h"
#include "ScriptedPrompts.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "SimWren.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"

#include "common/WorkerPassGate.h"
#include "common/WorkerThread.h"
#include "hub/DeviceTable.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace Solvane;

namespace
{
using Bytes = std::vector<uint8_t>;

/** One request the controller leaves unanswered, and what the person must then be told went unread. */
struct Place
{
    const char* where;
    Bytes request; // the request's first bytes from its command on; empty: the n-th new request, below
    int nthNew;    // with no bytes: the n-th request unlike those before it (from 1; the product request is the first)
    juce::String says; // the whole message
};

/** One model's sync, on its simulated controller, with its first, a middle and the last request of its sync order. */
struct SyncRow
{
    const char* name;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    size_t headerSize; // bytes between F0 and the command
    enum class Table { shipped, withWren, larkV010000 } table;
    std::vector<Place> places;
};

// What a sync that lost answers says, written out: the controller and its port, how it lost them, what went unread,
// and what to do.
juce::String incomplete (const char* model, const char* port, const char* how, const char* unread)
{
    return juce::String ("The ") + model + " on port \"" + port + "\" " + how + ": " + unread
         + " went unread. The editor may not show everything the controller holds: choose Device > Sync to read it again. "
           "If answers are lost again, check the controller's USB cable.";
}

juce::String lost (const char* model, const char* port, const char* unread)
{
    return incomplete (model, port, "left 1 request unanswered", unread);
}

// Where the editor keeps its values by key, what went unread is the count of the values it does not know, as its
// note and a save give it, not of requests.
juce::String lostOf (const char* model, const char* port, const char* unread)
{
    return incomplete (model, port, "left a request unanswered", unread);
}

juce::String stopped (const char* model, const char* port, const char* unread)
{
    return incomplete (model, port, "stopped answering", unread);
}

// Sync orders, literal: the compact models read their settings in table order (the Finch then its favourite page,
// command 7F); the sequencers read their settings, knobs (59-5C, by slot) and presets (5E), then each sequence's
// information (6F, by sequence) and its steps (71, by sequence and step: the simulators' sequences are 16 steps
// long); the Plover its settings, output port, Trackloom settings and tracks (29-2D, by track); the Siskin its 132
// values (100 different messages) and the Heron its 48 groups, each after the one product request; what went unread is
// counted, for them too, as the settings their pages' note and a save count (140 the Siskin's, 900 the Heron's).
const std::vector<SyncRow>& rows()
{
    using T = SyncRow::Table;
    static const std::vector<SyncRow> table {
        { "Dunlin", [] (const juce::File& f) { return std::make_unique<SimDunlin> (f); }, 5, T::shipped,
          { { "first", { 0x10 }, 0, lostOf ("Dunlin", "Harlun Dunlin", "1 of its 34 settings") },
            { "middle", { 0x30 }, 0, lostOf ("Dunlin", "Harlun Dunlin", "1 of its 34 settings") },
            { "last", { 0x51 }, 0, lostOf ("Dunlin", "Harlun Dunlin", "1 of its 34 settings") } } },
        { "Petrel", [] (const juce::File& f) { return std::make_unique<SimPetrel> (f); }, 5, T::shipped,
          { { "first", { 0x10 }, 0, lostOf ("Petrel", "Harlun Petrel", "1 of its 20 settings") },
            { "middle", { 0x18 }, 0, lostOf ("Petrel", "Harlun Petrel", "1 of its 20 settings") },
            // Its keyboard's notes: no setting.
            { "last", { 0x20 }, 0, lost ("Petrel", "Harlun Petrel", "some values") } } },
        { "Gannet", [] (const juce::File& f) { return std::make_unique<SimGannet> (f); }, 5, T::shipped,
          { { "first", { 0x10 }, 0, lostOf ("Gannet", "Harlun Gannet", "1 of its 27 settings") },
            { "middle", { 0x1D }, 0, lostOf ("Gannet", "Harlun Gannet", "1 of its 27 settings") },
            { "last", { 0x2A }, 0, lostOf ("Gannet", "Harlun Gannet", "1 of its 27 settings") } } },
        { "Finch", [] (const juce::File& f) { return std::make_unique<SimFinch> (f); }, 5, T::shipped,
          { { "first", { 0x19 }, 0, lostOf ("Finch", "Harlun Finch", "1 of its 122 settings") },
            { "middle", { 0x48 }, 0, lostOf ("Finch", "Harlun Finch", "1 of its 122 settings") },
            { "last", { 0x7F, 0x3F }, 0, lostOf ("Finch", "Harlun Finch", "1 of its 122 settings") } } },
        { "Lark 1.1", [] (const juce::File& f) { return std::make_unique<SimLark> (f); }, 5, T::shipped,
          { { "first", { 0x16 }, 0, lost ("Lark", "Harlun Lark", "1 setting") },
            { "middle", { 0x07 }, 0, lost ("Lark", "Harlun Lark", "1 setting") },
            { "middle", { 0x2C }, 0, lost ("Lark", "Harlun Lark", "1 setting") },
            { "middle", { 0x6F, 0x03 }, 0, stopped ("Lark", "Harlun Lark", "the information of sequence 4 and everything after it") },
            { "last", { 0x71, 0x07, 0x0F }, 0, stopped ("Lark", "Harlun Lark", "sequence 8 from step 16 and everything after it") } } },
        { "Lark 1.0",
          [] (const juce::File& f) { return std::make_unique<SimLark> (f, juce::String (SimLark::defaultPortName), SimLark::Protocol::v010000); },
          5, T::larkV010000,
          { { "first", { 0x2A }, 0, lost ("Lark", "Harlun Lark", "1 setting") },
            { "middle", { 0x71, 0x03, 0x07 }, 0, stopped ("Lark", "Harlun Lark", "sequence 4 from step 8 and everything after it") },
            { "last", { 0x71, 0x07, 0x0F }, 0, stopped ("Lark", "Harlun Lark", "sequence 8 from step 16 and everything after it") } } },
        { "Marten", [] (const juce::File& f) { return std::make_unique<SimMarten> (f); }, 7, T::shipped,
          { { "first", { 0x16 }, 0, lost ("Marten", "MARTEN", "1 setting") },
            { "middle", { 0x07 }, 0, lost ("Marten", "MARTEN", "1 setting") },
            { "middle", { 0x5A, 0x03 }, 0, lost ("Marten", "MARTEN", "1 programmable-knob value") },
            { "last", { 0x71, 0x07, 0x0F }, 0, stopped ("Marten", "MARTEN", "sequence 8 from step 16 and everything after it") } } },
        { "Ermine", [] (const juce::File& f) { return std::make_unique<SimErmine> (f); }, 7, T::shipped,
          { { "first", { 0x51 }, 0, lost ("Ermine", "Harlun ERMINE", "1 setting") },
            { "middle", { 0x47 }, 0, lost ("Ermine", "Harlun ERMINE", "1 setting") },
            { "last", { 0x5E, 0x01, 0x08, 0x10 }, 0, lost ("Ermine", "Harlun ERMINE", "1 channel sound preset") } } },
        { "Wren", [] (const juce::File& f) { return std::make_unique<SimWren> (f); }, 5, T::withWren,
          { { "first", { 0x16 }, 0, lost ("Wren", "WREN", "1 setting") },
            { "middle", { 0x5A, 0x03 }, 0, lost ("Wren", "WREN", "1 setting") },
            { "last", { 0x71, 0x07, 0x0F }, 0, stopped ("Wren", "WREN", "sequence 8 from step 16 and everything after it") } } },
        { "Plover", [] (const juce::File& f) { return std::make_unique<SimPlover> (f); }, 5, T::shipped,
          // The value asked for, of the settings it shows: its eight MIDI controls report OFF, a list item, so no CC
          // number beside them is one it holds, nor counts.
          { { "first", { 0x1B }, 0, lostOf ("Plover", "Harlun Plover", "1 of its 37 settings") },
            { "middle", { 0x20 }, 0, lostOf ("Plover", "Harlun Plover", "1 of its 37 settings") },
            { "last", { 0x2D, 0x03 }, 0, lostOf ("Plover", "Harlun Plover", "1 of its 37 settings") } } },
        { "Siskin", [] (const juce::File& f) { return std::make_unique<SimSiskin> (f, f.getChildFile ("usb")); }, 7, T::shipped,
          { { "first", {}, 2, lostOf ("Siskin", "SISKIN", "1 of its 140 settings") },
            { "middle", {}, 2 + 50, lostOf ("Siskin", "SISKIN", "4 of its 140 settings") },
            { "last", { 0x32, 0x0F }, 0, lostOf ("Siskin", "SISKIN", "1 of its 140 settings") } } },
        { "Heron", [] (const juce::File& f) { return std::make_unique<SimHeron> (f, f.getChildFile ("usb")); }, 7, T::shipped,
          { { "first", { 0x36, 0x00 }, 0, lostOf ("Heron", "VESTRA HERON", "20 of its 900 settings") },
            { "middle", {}, 1 + 24, lostOf ("Heron", "VESTRA HERON", "26 of its 900 settings") },
            { "last", { 0x43, 0x00 }, 0, lostOf ("Heron", "VESTRA HERON", "11 of its 900 settings") } } },
    };
    return table;
}

Bytes bodyOf (const juce::MidiMessage& m)
{
    const auto* data = m.getSysExData();
    return m.isSysEx() ? Bytes (data, data + m.getSysExDataSize()) : Bytes {};
}

class HubSyncLostAnswerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        WorkerThread::setTickOverrideMs (2);
        juce::Logger::setCurrentLogger (&log);
    }

    void TearDown() override
    {
        stop();
        WorkerThread::setTickOverrideMs (0);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
    }

    void stop()
    {
        WorkerPassGate::set ({});
        if (hub != nullptr)
            hub->setFileLog ({});
        hub.reset();
        sim.reset();
        hubSent = hubReceived = 0;
    }

    void start (const SyncRow& row, const Place* silent)
    {
        sim = row.plug (folder.get());

        if (silent != nullptr)
        {
            const auto offset = row.headerSize;
            const auto wanted = silent->request;
            const int nthNew = silent->nthNew;
            auto seen = std::make_shared<std::vector<Bytes>>();
            auto picked = std::make_shared<Bytes>();
            auto left = silenced = std::make_shared<std::atomic<bool>> (false);
            auto on = silencing;

            // Runs on the simulator's thread only, one request at a time.
            sim->setUnanswered ([offset, wanted, nthNew, seen, picked, left, on] (const juce::MidiMessage& request)
            {
                if (! on->load())
                    return false;

                const auto body = bodyOf (request);
                bool unanswered = false;
                if (! wanted.empty())
                {
                    unanswered = body.size() >= offset + wanted.size() && std::equal (wanted.begin(), wanted.end(), body.begin() + (long) offset);
                }
                else
                {
                    if (std::find (seen->begin(), seen->end(), body) == seen->end())
                    {
                        seen->push_back (body);
                        if ((int) seen->size() == nthNew)
                            *picked = body;
                    }
                    unanswered = ! picked->empty() && body == *picked;
                }

                if (unanswered)
                    *left = true;
                return unanswered;
            });
        }

        SolvaneComponent::DeviceFactory factory;
        if (row.table == SyncRow::Table::withWren)
            factory = [] (AppEnvironment* environment)
            {
                auto devices = DeviceTable::create (environment);
                devices.push_back (std::make_unique<WrenDevice> (new WrenDeviceImpV010000 (environment)));
                devices.push_back (wrenDescriptor().makeBootloaderDevice (environment));
                return devices;
            };
        else if (row.table == SyncRow::Table::larkV010000)
            factory = [] (AppEnvironment* environment)
            {
                std::vector<std::unique_ptr<Device>> devices;
                devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
                return devices;
            };

        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false, factory);
        hub->setFileLog ([this] (const juce::String& line)
        {
            if (line.startsWith ("In : "))
                ++hubReceived;
            else if (line.startsWith ("SolvaneComponent::sendToMidiOutputs"))
                ++hubSent;
        });
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    /** Everything the hub sent has been taken by the controller, and every answer has reached the device. The
        message thread is not let go meanwhile, so no job takes a pass: the hub's next tick can time out only a
        request that the controller received and left unanswered, however slow the machine. */
    void settle()
    {
        const auto end = juce::Time::getMillisecondCounter() + 60000u;

        while (juce::Time::getMillisecondCounter() < end)
        {
            const bool delivered = sim->getNumHandled() >= hubSent && hubReceived >= sim->getNumSent();
            hub->flushIncomingMidi();
            if (auto* device = current())
                device->flushIncomingMidi();

            if (delivered && sim->getNumHandled() >= hubSent && hubReceived >= sim->getNumSent())
                return;

            std::this_thread::yield();
        }
    }

    /** Lets the jobs run, then ticks the hub once all is delivered; until the condition holds. */
    bool runUntil (const std::function<bool()>& condition, int rounds = 20000)
    {
        for (int i = 0; i < rounds; ++i)
        {
            if (condition())
                return true;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
            settle();
            hub->tick();
        }
        return condition();
    }

    std::vector<ScriptedPrompts::Shown> warnings() const
    {
        std::vector<ScriptedPrompts::Shown> result;
        for (const auto& shown : ScriptedPrompts::current().shown)
            if (shown.title.equalsIgnoreCase ("Sync Incomplete"))
                result.push_back (shown);
        return result;
    }

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    std::atomic<int> hubSent { 0 }, hubReceived { 0 };
    std::shared_ptr<std::atomic<bool>> silenced = std::make_shared<std::atomic<bool>> (false); // the silent request came
    std::shared_ptr<std::atomic<bool>> silencing = std::make_shared<std::atomic<bool>> (true);  // the request goes unanswered from now on
};
} // namespace

// Every model's sync through the hub, its controller leaving one request unanswered (its re-sends too) at the first, a
// middle and the last place of its sync order: the sync ends, not synced, with one message that names what went unread.
// A sync of the same controller answering everything ends synced without a word.
TEST_F (HubSyncLostAnswerTest, ASyncThatLostAnAnswerIsNotSyncedAndSaysWhatWentUnread)
{
    for (const auto& row : rows())
    {
        std::vector<const Place*> places { nullptr };
        for (const auto& place : row.places)
            places.push_back (&place);

        for (const auto* place : places)
        {
            SCOPED_TRACE (juce::String (row.name) + ", " + (place == nullptr ? juce::String ("every request answered")
                                                                             : "unanswered: " + juce::String (place->where)));
            stop();
            ScriptedPrompts::current().reset();
            const int logFrom = log.getLines().size();
            start (row, place);

            bool began = false;
            const auto ended = [&]
            {
                auto* device = current();
                if (device == nullptr)
                    return false;
                const auto status = device->getStatus();
                began = began || status == DEVICE_SYNCING || status == WAITING_DEVICE_ANSWER;
                return began && status == DEVICE_READY;
            };
            ASSERT_TRUE (runUntil (ended)) << "the sync ends";

            // Anything the ending still posts is in before the verdict.
            runUntil ([] { return false; }, 40);

            ASSERT_NE (current(), nullptr);
            const auto told = warnings();
            const auto shown = ScriptedPrompts::current().shown.size();

            // One line logs how the read ended, as the box told it.
            const auto controller = "The " + juce::String (row.name).upToFirstOccurrenceOf (" ", false, false) + " on port \""
                                    + sim->getPortName() + "\"";
            juce::StringArray endings;
            const auto lines = log.getLines();
            for (int i = logFrom; i < lines.size(); ++i)
                if (lines[i].startsWith ("Syncing ended ("))
                    endings.add (lines[i]);
            ASSERT_EQ (endings.size(), 1) << endings.joinIntoString ("\n");

            if (place == nullptr)
            {
                EXPECT_TRUE (current()->isSynced());
                EXPECT_EQ (shown, 0u) << ScriptedPrompts::current().shown.front().title;
                EXPECT_TRUE (endings[0].startsWith ("Syncing ended (" + controller + "): finished")) << endings[0];
                continue;
            }

            EXPECT_FALSE (current()->isSynced());
            EXPECT_EQ (shown, told.size()) << "no other message";
            ASSERT_EQ (told.size(), 1u) << "told once";
            EXPECT_EQ (told.front().message, place->says);

            // A read that moved past the request ran to its end: incomplete. One that gave up stopped before it: cut short.
            const auto outcome = place->says.contains ("\" stopped answering: ") ? "cut short" : "incomplete";
            EXPECT_EQ (endings[0], "Syncing ended (" + controller + "): " + outcome + ": \"Sync Incomplete\": "
                                     + told.front().message.replace ("\n\n", " ").replace ("\n", " ").trim());
        }
    }
}

namespace
{
// The models whose sync begins with the status check that can answer "in its bootloader" (74 01 on the Lark).
const char* const syncsThatCheckTheBootloader[] { "Dunlin", "Petrel", "Gannet", "Finch", "Lark 1.1", "Marten", "Ermine", "Wren", "Plover" };

const SyncRow& rowNamed (const juce::String& name)
{
    return *std::find_if (rows().begin(), rows().end(), [&] (const SyncRow& row) { return name == row.name; });
}

juce::String cannotSyncText (const SyncRow& row, const juce::String& port)
{
    return "The " + juce::String (row.name).upToFirstOccurrenceOf (" ", false, false) + " on port \"" + port
         + "\" waits in its bootloader: its firmware is incomplete or being updated, so it has no settings to read. "
           "Repeat Device > Firmware Upgrade to finish the upgrade.";
}
} // namespace

// Device > Sync on a controller an upgrade left waiting in its bootloader: the sync ends not synced, with one message
// that says so and how to finish; each time it is chosen. Back in its application, the sync reads it without a word.
TEST_F (HubSyncLostAnswerTest, DeviceSyncOnAControllerInItsBootloaderSaysSoOnce)
{
    for (const auto* name : syncsThatCheckTheBootloader)
    {
        const auto& row = rowNamed (name);
        SCOPED_TRACE (name);
        stop();
        ScriptedPrompts::current().reset();
        start (row, nullptr);
        auto& compact = dynamic_cast<SimCompactController&> (*sim);

        const auto idle = [&] { return current() != nullptr && current()->getStatus() == DEVICE_READY; };
        ASSERT_TRUE (runUntil ([&] { return idle() && current()->isSynced(); })) << "read at connection";
        ASSERT_TRUE (ScriptedPrompts::current().shown.empty());

        compact.setMode (SimCompactController::Mode::bootloader);
        for (size_t told = 1; told <= 2; ++told)
        {
            const int handled = sim->getNumHandled();
            hub->syncCurrentDevice();
            ASSERT_TRUE (runUntil ([&] { return idle() && ScriptedPrompts::current().shown.size() >= told; })) << "the sync ends with a word";
            runUntil ([] { return false; }, 40);

            ASSERT_EQ (ScriptedPrompts::current().shown.size(), told) << "told once for each sync";
            const auto& shown = ScriptedPrompts::current().shown.back();
            EXPECT_EQ (shown.title, "Cannot Sync");
            EXPECT_EQ (shown.message, cannotSyncText (row, sim->getPortName()));
            EXPECT_FALSE (current()->isSynced());
            EXPECT_EQ (current()->getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
            EXPECT_GT (sim->getNumHandled(), handled) << "the controller was asked";
        }

        compact.setMode (SimCompactController::Mode::application);
        hub->syncCurrentDevice();
        ASSERT_TRUE (runUntil ([&] { return idle() && current()->isSynced(); }));
        runUntil ([] { return false; }, 40);
        EXPECT_EQ (ScriptedPrompts::current().shown.size(), 2u) << "nothing more";
    }
}

// Found in its bootloader at connection, the controller gets the bootloader page and no message; Device > Sync on it
// then says once why it reads nothing.
TEST_F (HubSyncLostAnswerTest, AControllerFoundInItsBootloaderAtConnectionGetsItsPageThenTheSyncMessage)
{
    for (const auto* name : syncsThatCheckTheBootloader)
    {
        const auto& row = rowNamed (name);
        SCOPED_TRACE (name);
        stop();
        ScriptedPrompts::current().reset();
        start (row, nullptr);
        dynamic_cast<SimCompactController&> (*sim).setMode (SimCompactController::Mode::bootloader);

        const auto idleInBootloader = [&]
        {
            return current() != nullptr && current()->getStatus() == DEVICE_READY
                && current()->getGlobalStatus() == DEVICE_MODE_BOOTLOADER && hub->isBootLoaderPageFlagSet();
        };
        ASSERT_TRUE (runUntil (idleInBootloader)) << "the bootloader page at connection";
        runUntil ([] { return false; }, 40);
        EXPECT_TRUE (hub->getBootLoaderPage().isVisible());
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "the page says it";

        hub->syncCurrentDevice();
        ASSERT_TRUE (runUntil ([&] { return idleInBootloader() && ! ScriptedPrompts::current().shown.empty(); }));
        runUntil ([] { return false; }, 40);
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Cannot Sync");
        EXPECT_EQ (ScriptedPrompts::current().shown.front().message, cannotSyncText (row, sim->getPortName()));
        EXPECT_FALSE (current()->isSynced());
    }
}


namespace
{
/** A sync cancelled at a request its controller leaves unanswered, before anything was read or after a complete read. */
struct CancelRow
{
    const char* name;
    Place first; // the first request of the sync that reads a value
    Place later; // a request well into the sync
    bool byKey;  // Escape on the progress window, else a click on its Cancel button
    juce::String nothingRead, partRead; // the whole messages
};

Place request (Bytes fromCommand) { return { "held", std::move (fromCommand), 0, {} }; }
Place nthNewRequest (int n) { return { "held", {}, n, {} }; }

juce::String nothingRead (const char* model, const char* port)
{
    return juce::String ("The sync was cancelled before anything was read from the ") + model + " on port \"" + port
         + "\": the page shows no values read from the controller. Choose Device > Sync to read it.";
}

juce::String partRead (const char* model)
{
    return juce::String ("The sync stopped before it finished: the editor may not show everything the ") + model
         + " holds. Choose Device > Sync to read it again.";
}

// Every model that syncs (the Beluga's sync reads nothing), each cancelled by one of the two ways; the requests are
// those of the lost-answer table above.
const std::vector<CancelRow>& cancelRows()
{
    static const std::vector<CancelRow> table {
        { "Dunlin", request ({ 0x10 }), request ({ 0x30 }), true, nothingRead ("Dunlin", "Harlun Dunlin"), partRead ("Dunlin") },
        { "Petrel", request ({ 0x10 }), request ({ 0x18 }), false, nothingRead ("Petrel", "Harlun Petrel"), partRead ("Petrel") },
        { "Gannet", request ({ 0x10 }), request ({ 0x1D }), true, nothingRead ("Gannet", "Harlun Gannet"), partRead ("Gannet") },
        { "Finch", request ({ 0x19 }), request ({ 0x7F, 0x3F }), false, nothingRead ("Finch", "Harlun Finch"), partRead ("Finch") },
        { "Lark 1.1", request ({ 0x16 }), request ({ 0x2C }), false, nothingRead ("Lark", "Harlun Lark"), partRead ("Lark") },
        { "Lark 1.0", request ({ 0x2A }), request ({ 0x71, 0x03, 0x07 }), true, nothingRead ("Lark", "Harlun Lark"), partRead ("Lark") },
        { "Marten", request ({ 0x16 }), request ({ 0x5A, 0x03 }), true, nothingRead ("Marten", "MARTEN"), partRead ("Marten") },
        { "Ermine", request ({ 0x51 }), request ({ 0x47 }), false, nothingRead ("Ermine", "Harlun ERMINE"), partRead ("Ermine") },
        { "Wren", request ({ 0x16 }), request ({ 0x71, 0x07, 0x0F }), true, nothingRead ("Wren", "WREN"), partRead ("Wren") },
        { "Plover", request ({ 0x1B }), request ({ 0x20 }), false, nothingRead ("Plover", "Harlun Plover"), partRead ("Plover") },
        { "Siskin", nthNewRequest (2), nthNewRequest (2 + 50), true, nothingRead ("Siskin", "SISKIN"), partRead ("Siskin") },
        { "Heron", request ({ 0x36, 0x00 }), request ({ 0x43, 0x00 }), true, nothingRead ("Heron", "VESTRA HERON"), partRead ("Heron") },
    };
    return table;
}
} // namespace

// The sync at connection cancelled while its first request goes unanswered: nothing was read, the page shows its
// defaults, and the message says so. Device > Sync after a complete read, cancelled well into it: the page shows what
// was read, and the message says it may not show everything. The worker is held at the silent request (every pass
// waits once it came), so the key or click is in before the job could time out or move on, on any machine.
TEST_F (HubSyncLostAnswerTest, ACancelledSyncSaysWhetherThePageShowsAnythingReadFromTheController)
{
    for (const auto& c : cancelRows())
    {
        const auto& row = rowNamed (c.name);

        for (const bool atConnection : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (atConnection ? ", the sync at connection" : ", Device > Sync after a complete read"));
            stop();
            ScriptedPrompts::current().reset();
            const WindowedPrompts prompts;

            const Place& place = atConnection ? c.first : c.later;
            silencing->store (atConnection);
            const int logFrom = log.getLines().size();
            start (row, &place);

            // Nothing on its way and not held at the silent request: the pass goes. Asked with the message thread locked.
            WorkerPassGate::set ([this]
            {
                if (silenced->load())
                    return false;
                hub->flushIncomingMidi();
                if (auto* device = current())
                    device->flushIncomingMidi();
                return sim->getNumHandled() >= hubSent && hubReceived >= sim->getNumSent();
            });

            if (! atConnection)
            {
                ASSERT_TRUE (runUntil ([&] { return current() != nullptr && current()->getStatus() == DEVICE_READY && current()->isSynced(); }))
                    << "read at connection";
                runUntil ([] { return false; }, 40);
                ASSERT_TRUE (prompts.shown.empty());
                silencing->store (true);
                hub->syncCurrentDevice();
            }

            ASSERT_TRUE (runUntil ([&] { return silenced->load(); })) << "the sync came to the silent request";
            juce::AlertWindow* window = nullptr;
            ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr; }, 60000)) << "the sync's progress window shows";
            EXPECT_FALSE (current()->isSynced());

            if (c.byKey)
            {
                EXPECT_TRUE (static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            }
            else
            {
                juce::Button* cancel = nullptr;
                for (auto* child : window->getChildren())
                    if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Cancel")
                        cancel = button;
                ASSERT_NE (cancel, nullptr);
                cancel->triggerClick();
            }

            ASSERT_TRUE (pumpUntil ([&] { return modalAlertWindow() == nullptr && ! prompts.shown.empty(); }, 60000)) << "the sync ended, as cancelled";
            WorkerPassGate::set ({});
            runUntil ([] { return false; }, 40);

            ASSERT_EQ (prompts.shown.size(), 1u) << "told once";
            EXPECT_EQ (prompts.shown.front().message, atConnection ? c.nothingRead : c.partRead);
            EXPECT_FALSE (current()->isSynced());

            // The log says it was cancelled, in the box's words, once.
            const auto& box = prompts.shown.front();
            juce::StringArray ended;
            const auto lines = log.getLines();
            for (int i = logFrom; i < lines.size(); ++i)
                if (lines[i].startsWith ("Syncing ended ("))
                    ended.add (lines[i]);
            ASSERT_EQ (ended.size(), atConnection ? 1 : 2) << ended.joinIntoString ("\n");
            EXPECT_EQ (ended[ended.size() - 1], "Syncing ended (The " + juce::String (c.name).upToFirstOccurrenceOf (" ", false, false)
                                                    + " on port \"" + sim->getPortName() + "\"): cancelled: "
                                                    + (box.title == "Syncing" ? juce::String() : "\"" + box.title + "\": ")
                                                    + box.message.replace ("\n\n", " ").replace ("\n", " ").trim());
        }
    }
}

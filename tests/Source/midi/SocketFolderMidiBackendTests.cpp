#include <gtest/gtest.h>

#include "MidiCollector.h"
#include "SimGenericController.h"
#include "midi/SocketFolderMidiBackend.h"
#include "TestHelpers.h"

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
using Bytes = std::vector<uint8_t>;

juce::MidiMessage messageOf (const Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

/** A socket file with nobody listening behind it (as a crashed server leaves). */
void bindDeadSocket (const juce::File& file)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ (::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd);
}

juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& ports)
{
    juce::StringArray names;
    for (const auto& p : ports)
        names.add (p.name);
    return names;
}

class SocketFolderTest : public ::testing::Test
{
protected:
    juce::String identifierOf (const SimController& sim) const { return sim.getSocketFile().getFullPathName(); }

    TempFolder folder;
    SocketFolderMidiBackend backend { folder.get() };
};
} // namespace

TEST_F (SocketFolderTest, ListsSocketsByteWiseAndOnlyThose)
{
    SimGenericController beta (folder.get(), "beta");
    SimGenericController upperAlpha (folder.get(), "Alpha");
    SimGenericController alpha (folder.get(), "alpha");
    SimGenericController spaced (folder.get(), "Harlun Dunlin");

    // Not ports: a plain file and a folder with the suffix, a socket without it,
    // a socket in a subfolder, and a socket whose name would be empty.
    (folder / "plain.sock").replaceWithText ("x");
    (folder / "folder.sock").createDirectory();
    bindDeadSocket (folder / "other.socket");
    (folder / "sub").createDirectory();
    SimGenericController nested (folder / "sub", "nested");
    bindDeadSocket (folder / ".sock");

    const juce::StringArray expected { "Alpha", "Harlun Dunlin", "alpha", "beta" };
    EXPECT_EQ (namesOf (backend.getAvailableInputs()), expected);
    EXPECT_EQ (namesOf (backend.getAvailableOutputs()), expected);

    for (const auto& port : backend.getAvailableInputs())
        EXPECT_EQ (port.identifier, (folder / (port.name + ".sock")).getFullPathName());
}

TEST_F (SocketFolderTest, PortsComeAndGoWithTheirSocketFiles)
{
    EXPECT_TRUE (backend.getAvailableInputs().isEmpty());

    SimGenericController sim (folder.get(), "Harlun Dunlin");
    EXPECT_EQ (namesOf (backend.getAvailableInputs()), juce::StringArray { "Harlun Dunlin" });

    sim.unplug();
    EXPECT_TRUE (backend.getAvailableInputs().isEmpty());
    EXPECT_TRUE (backend.getAvailableOutputs().isEmpty());

    ASSERT_TRUE (sim.replug());
    EXPECT_EQ (backend.getAvailableOutputs().size(), 1);

    SocketFolderMidiBackend missingFolder (folder / "nowhere");
    EXPECT_TRUE (missingFolder.getAvailableInputs().isEmpty());
}

TEST_F (SocketFolderTest, InputAndOutputShareOneConnection)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    const auto id = identifierOf (sim);
    MidiCollector collector;

    auto input = backend.openInput (id, &collector);
    auto output = backend.openOutput (id);
    ASSERT_NE (input, nullptr);
    ASSERT_NE (output, nullptr);

    ASSERT_TRUE (sim.waitForConnections (1, 60000));
    output->sendMessageNow (messageOf ({ 0x90, 0x3c, 0x7f }));
    ASSERT_TRUE (sim.waitForReceived (1, 60000));
    EXPECT_EQ (sim.getNumAccepted(), 1);

    input.reset(); // the output still holds the connection
    output->sendMessageNow (messageOf ({ 0x80, 0x3c, 0x00 }));
    ASSERT_TRUE (sim.waitForReceived (2, 60000));
    EXPECT_EQ (sim.getNumConnections(), 1);

    output.reset(); // both closed: the connection closes
    EXPECT_TRUE (sim.waitForConnections (0, 60000));

    output = backend.openOutput (id);
    ASSERT_NE (output, nullptr);
    EXPECT_TRUE (sim.waitForConnections (1, 60000));
    EXPECT_EQ (sim.getNumAccepted(), 2);
}

TEST_F (SocketFolderTest, SendsReachThePeerWhole)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    auto output = backend.openOutput (identifierOf (sim));
    ASSERT_NE (output, nullptr);

    Bytes bigSysEx (3000, 0x33);
    bigSysEx.front() = 0xf0;
    bigSysEx.back() = 0xf7;

    const std::vector<Bytes> sent { { 0x90, 0x3c, 0x7f },
                                    { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 0xf7 },
                                    bigSysEx,
                                    { 0xc3, 0x05 } };

    for (const auto& bytes : sent)
        output->sendMessageNow (messageOf (bytes));

    ASSERT_TRUE (sim.waitForReceived ((int) sent.size(), 60000));
    std::vector<Bytes> received;
    for (const auto& m : sim.getReceived())
        received.push_back (bytesOf (m));
    EXPECT_EQ (received, sent);
}

TEST_F (SocketFolderTest, InputDeliversOnlyWhileStartedWithANullSource)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    MidiCollector collector;
    auto input = backend.openInput (identifierOf (sim), &collector);
    ASSERT_NE (input, nullptr);
    ASSERT_TRUE (sim.waitForConnections (1, 60000));

    sim.send (messageOf ({ 0x90, 0x01, 0x01 })); // before start: dropped
    EXPECT_FALSE (collector.waitFor (1, 200));

    input->start();
    const auto before = juce::Time::getMillisecondCounterHiRes() * 0.001;
    sim.send (messageOf ({ 0x90, 0x02, 0x02 }));
    ASSERT_TRUE (collector.waitFor (1, 60000));

    input->stop();
    sim.send (messageOf ({ 0x90, 0x03, 0x03 })); // after stop: dropped
    EXPECT_FALSE (collector.waitFor (2, 200));

    input->start();
    sim.send (messageOf ({ 0x90, 0x04, 0x04 }));
    ASSERT_TRUE (collector.waitFor (2, 60000));

    const auto messages = collector.get();
    EXPECT_EQ (bytesOf (messages[0]), (Bytes { 0x90, 0x02, 0x02 }));
    EXPECT_EQ (bytesOf (messages[1]), (Bytes { 0x90, 0x04, 0x04 }));
    EXPECT_EQ (collector.getNonNullSources(), 0);
    EXPECT_GE (messages[0].getTimeStamp(), before);
    EXPECT_LE (messages[0].getTimeStamp(), juce::Time::getMillisecondCounterHiRes() * 0.001);
}

TEST_F (SocketFolderTest, PeerClosingEndsTheReaderQuietly)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    MidiCollector collector;
    auto input = backend.openInput (identifierOf (sim), &collector);
    auto output = backend.openOutput (identifierOf (sim));
    ASSERT_NE (input, nullptr);
    ASSERT_NE (output, nullptr);
    input->start();
    ASSERT_TRUE (sim.waitForConnections (1, 60000));

    sim.sendRaw (Bytes { 0x90, 0x3c }.data(), 2); // a message cut off by the close
    sim.unplug();

    // Sends into the dead connection fail quietly (no SIGPIPE), however many.
    for (int i = 0; i < 100; ++i)
        output->sendMessageNow (messageOf ({ 0x90, 0x3c, 0x7f }));

    EXPECT_FALSE (collector.waitFor (1, 100));
    EXPECT_EQ (backend.openInput (identifierOf (sim), &collector), nullptr); // gone from the folder

    ASSERT_TRUE (sim.replug()); // a fresh connection although the old ports are still held
    auto freshOutput = backend.openOutput (identifierOf (sim));
    ASSERT_NE (freshOutput, nullptr);
    freshOutput->sendMessageNow (messageOf ({ 0xc0, 0x01 }));
    EXPECT_TRUE (sim.waitForReceived (1, 60000));
}

TEST_F (SocketFolderTest, RefusesWhatIsNotAPortOfTheFolder)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    TempFolder elsewhere;
    SimGenericController outsider (elsewhere.get(), "Harlun Dunlin");
    bindDeadSocket (folder / "Dead.sock");
    (folder / "plain.sock").replaceWithText ("x");
    MidiCollector collector;

    const juce::String refused[] {
        identifierOf (outsider),
        folder.get().getFullPathName() + "/../" + elsewhere.get().getFileName() + "/Harlun Dunlin.sock",
        (folder / "Dead.sock").getFullPathName(),
        (folder / "plain.sock").getFullPathName(),
        (folder / "Missing.sock").getFullPathName(),
        "Harlun Dunlin",
        {},
    };

    for (const auto& id : refused)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (backend.openInput (id, &collector), nullptr);
        EXPECT_EQ (backend.openOutput (id), nullptr);
    }

    EXPECT_EQ (outsider.getNumAccepted(), 0);
}

TEST_F (SocketFolderTest, GarbageNeitherCrashesNorStopsTheInput)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    MidiCollector collector;
    auto input = backend.openInput (identifierOf (sim), &collector);
    ASSERT_NE (input, nullptr);
    input->start();
    ASSERT_TRUE (sim.waitForConnections (1, 60000));

    juce::Random random (99);
    Bytes garbage (256 * 1024);
    for (auto& b : garbage)
        b = (uint8_t) random.nextInt (256);
    garbage[1000] = 0xf0; // and one SysEx that never ends
    std::fill (garbage.begin() + 1001, garbage.begin() + 100000, 0x12);

    ASSERT_TRUE (sim.sendRaw (garbage.data(), garbage.size()));
    const Bytes last { 0x90, 0x3c, 0x7f };
    ASSERT_TRUE (sim.sendRaw (last.data(), last.size()));

    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (! (collector.size() > 0 && bytesOf (collector.get().back()) == last))
    {
        ASSERT_LT (juce::Time::getMillisecondCounter(), deadline);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

TEST_F (SocketFolderTest, ClosingAnInputWhileMessagesFlowNeverCallsItAfterwards)
{
    SimGenericController sim (folder.get(), "Harlun Dunlin");
    std::atomic<bool> flooding { true };

    std::thread flood ([&]
    {
        const Bytes note { 0x90, 0x3c, 0x7f };
        while (flooding)
            if (! sim.sendRaw (note.data(), note.size()))
                std::this_thread::yield();
    });

    // Slow, so that closing often meets a callback in progress; heap-allocated, so a
    // callback that outlives the close shows up as a use after free.
    struct SlowCollector : public MidiCollector
    {
        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            MidiCollector::handleIncomingMidiMessage (source, message);
        }
    };

    // The output keeps the connection and its reader alive across the inputs.
    auto output = backend.openOutput (identifierOf (sim));
    ASSERT_NE (output, nullptr);

    for (int round = 0; round < 50; ++round)
    {
        auto collector = std::make_unique<SlowCollector>();
        auto input = backend.openInput (identifierOf (sim), collector.get());
        ASSERT_NE (input, nullptr);
        input->start();
        collector->waitFor (1, 1000);

        if (round % 2 == 0)
            input->stop();

        input.reset();
        collector.reset();
    }

    flooding = false;
    flood.join();
}

// A controller unplugged and another plugged in under the same name between two listings: the port is listed, the
// ports open on the old connection say they were replaced (before and after the old connection's hang-up is read),
// and a port opened afresh reaches the new controller, not the dead connection.
TEST_F (SocketFolderTest, ASocketReplacedUnderTheSameNameIsANewController)
{
    auto old = std::make_unique<SimGenericController> (folder.get(), "Harlun Dunlin");
    const auto id = identifierOf (*old);
    MidiCollector collector;
    auto input = backend.openInput (id, &collector);
    auto output = backend.openOutput (id);
    ASSERT_NE (input, nullptr);
    ASSERT_NE (output, nullptr);
    ASSERT_TRUE (old->waitForConnections (1, 60000));
    EXPECT_FALSE (input->isReplaced());
    EXPECT_FALSE (output->isReplaced());

    // Kept linked, the old socket file cannot hand its inode on: the new one is another file whatever the file system.
    const auto kept = folder / "old socket kept";
    ASSERT_EQ (::link (id.toRawUTF8(), kept.getFullPathName().toRawUTF8()), 0);
    old->unplug();
    SimGenericController fresh (folder.get(), "Harlun Dunlin");

    EXPECT_EQ (namesOf (backend.getAvailableInputs()), juce::StringArray { "Harlun Dunlin" });
    EXPECT_EQ (namesOf (backend.getAvailableOutputs()), juce::StringArray { "Harlun Dunlin" });
    EXPECT_TRUE (input->isReplaced());
    EXPECT_TRUE (output->isReplaced());

    output->sendMessageNow (messageOf ({ 0x90, 0x3c, 0x7f })); // into the old connection: lost
    auto freshOutput = backend.openOutput (id);
    ASSERT_NE (freshOutput, nullptr);
    EXPECT_FALSE (freshOutput->isReplaced());
    EXPECT_TRUE (output->isReplaced()) << "still the old connection's";
    freshOutput->sendMessageNow (messageOf ({ 0xc0, 0x01 }));
    ASSERT_TRUE (fresh.waitForReceived (1, 60000));
    EXPECT_EQ (bytesOf (fresh.getReceived().front()), (Bytes { 0xc0, 0x01 }));
    EXPECT_EQ (fresh.getNumAccepted(), 1);
}

// The hang-up of an open connection is seen at the next listing, however late its reader thread runs (here it is held
// in a callback): a socket file whose peer hung up and that now refuses connections is no port from that listing on.
TEST_F (SocketFolderTest, AHangUpIsSeenAtTheNextListingWhileTheReaderIsHeld)
{
    struct HeldCallback : public juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
        {
            entered.signal();
            release.wait (60000);
        }
        juce::WaitableEvent entered, release;
    } held;

    SimGenericController sim (folder.get(), "Harlun Dunlin");
    auto input = backend.openInput (identifierOf (sim), &held);
    ASSERT_NE (input, nullptr);
    input->start();
    ASSERT_TRUE (sim.waitForConnections (1, 60000));
    ASSERT_TRUE (sim.send (messageOf ({ 0x90, 0x3c, 0x7f })));
    ASSERT_TRUE (held.entered.wait (60000));

    sim.die();
    const bool listed = ! backend.getAvailableInputs().isEmpty();
    EXPECT_FALSE (input->isReplaced()) << "the same file, left behind";
    held.release.signal();
    EXPECT_FALSE (listed);
}

// A controller's process killed while no port of it is open (a controller beside the selected one) leaves its socket
// file behind: the next listing, not a click on it, finds it unplugged, and a file nobody ever served is no port either.
// A served socket is seen as served without being connected to: a listing makes no connection to a controller.
TEST_F (SocketFolderTest, ASocketFileNobodyServesIsNoPortFromTheNextListingOpenedOrNot)
{
    SimGenericController served (folder.get(), "Harlun Dunlin");
    SimGenericController killed (folder.get(), "Harlun Lark");
    bindDeadSocket (folder / "Harlun Finch.sock");

    EXPECT_EQ (namesOf (backend.getAvailableInputs()), (juce::StringArray { "Harlun Dunlin", "Harlun Lark" }));
    killed.die();
    ASSERT_TRUE (killed.getSocketFile().exists()) << "the stale socket file stays";
    EXPECT_EQ (namesOf (backend.getAvailableInputs()), juce::StringArray { "Harlun Dunlin" });
    EXPECT_EQ (namesOf (backend.getAvailableOutputs()), juce::StringArray { "Harlun Dunlin" });
    EXPECT_EQ (served.getNumAccepted(), 0) << "a listing connected to the controller it lists";

    // Served again by a new process: a port again.
    ASSERT_TRUE (killed.replug());
    EXPECT_EQ (namesOf (backend.getAvailableInputs()), (juce::StringArray { "Harlun Dunlin", "Harlun Lark" }));
}

namespace
{
/** A server that listens at a socket file and never lets go of what connects: a controller process that keeps its
    connection open after its socket file has been removed. */
struct LingeringServer
{
    explicit LingeringServer (const juce::File& file)
    {
        fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = file.getFullPathName().toStdString();
        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
        bound = ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0 && ::listen (fd, 4) == 0;
    }

    ~LingeringServer() { ::close (fd); }

    int fd = -1;
    bool bound = false;
};
} // namespace

// The old controller's process keeps its connection open while a new controller's socket file takes its name: the
// ports opened afresh reach the new one, and what it sends is read, while the ports still open on the old connection
// say they were replaced.
TEST_F (SocketFolderTest, APortOpenedAfterItsSocketWasReplacedReadsTheNewOneWhileTheOldConnectionStaysOpen)
{
    const auto file = folder / "Harlun Dunlin.sock";
    const LingeringServer old (file);
    ASSERT_TRUE (old.bound);
    const auto id = file.getFullPathName();
    MidiCollector oldCollector;
    auto oldInput = backend.openInput (id, &oldCollector);
    ASSERT_NE (oldInput, nullptr);
    oldInput->start();

    // Its socket file removed and another made in its place; the old server still holds its file and connection,
    // so the new file is another one.
    ASSERT_EQ (::unlink (id.toRawUTF8()), 0);
    SimGenericController fresh (folder.get(), "Harlun Dunlin");
    ASSERT_EQ (fresh.getSocketFile(), file);
    EXPECT_TRUE (oldInput->isReplaced());

    MidiCollector collector;
    auto input = backend.openInput (id, &collector);
    ASSERT_NE (input, nullptr);
    input->start();
    EXPECT_FALSE (input->isReplaced());
    ASSERT_TRUE (fresh.waitForConnections (1, 60000)) << "the port opened afresh did not connect to the new controller";

    ASSERT_TRUE (fresh.send (messageOf ({ 0xb0, 0x07, 0x64 })));
    ASSERT_TRUE (collector.waitFor (1, 60000)) << "what the new controller sends is not read";
    EXPECT_EQ (collector.getBytes().front(), (Bytes { 0xb0, 0x07, 0x64 }));
    EXPECT_TRUE (oldCollector.get().empty());
    EXPECT_TRUE (oldInput->isReplaced()) << "still the old connection's";
}

// A socket file's identity tells a new file from the old one in each of its parts. Where the file system hands the
// old file's inode on to the new one, the change time alone tells them apart: its part is compared field by field.
TEST (SocketFileIdentity, EachPartTellsTwoFilesApart)
{
    using Identity = SocketFolderMidiBackend::FileIdentity;
    const Identity one { 8, 1234, 1700000000, 500 };

    struct Row
    {
        const char* change;
        Identity other;
        bool same;
    };
    const Row rows[] = {
        { "nothing", { 8, 1234, 1700000000, 500 }, true },
        { "the device", { 9, 1234, 1700000000, 500 }, false },
        { "the inode", { 8, 1235, 1700000000, 500 }, false },
        { "the change time's seconds, same inode", { 8, 1234, 1700000001, 500 }, false },
        { "the change time's nanoseconds, same inode", { 8, 1234, 1700000000, 501 }, false },
        { "no file at all", {}, false },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ (one == row.other, row.same) << row.change;
        EXPECT_EQ (row.other == one, row.same) << row.change;
    }
}

// The identity is read from the file: the same file (same inode) whose change time moved counts as another one, as a
// socket file made afresh on a recycled inode does.
TEST_F (SocketFolderTest, TheChangeTimeOfTheSameInodeIsPartOfTheIdentity)
{
    const auto file = folder / "Harlun Dunlin.sock";
    bindDeadSocket (file);
    const auto path = file.getFullPathName().toStdString();
    using Identity = SocketFolderMidiBackend::FileIdentity;

    const auto before = Identity::of (path);
    ASSERT_NE (before.inode, 0u);
    EXPECT_TRUE (before == Identity::of (path));
    EXPECT_TRUE (Identity::of ((folder / "none.sock").getFullPathName().toStdString()) == Identity {});

    // The change time moves on the kernel's clock tick; the mode is changed until it has (a minute is generous).
    Identity after = before;
    const auto giveUp = juce::Time::getMillisecondCounter() + 60000;
    for (int mode = 0; after == before && juce::Time::getMillisecondCounter() < giveUp; ++mode)
    {
        ASSERT_EQ (::chmod (path.c_str(), (mode % 2 == 0) ? 0600 : 0644), 0);
        after = Identity::of (path);
    }
    EXPECT_EQ (after.device, before.device);
    EXPECT_EQ (after.inode, before.inode);
    EXPECT_FALSE (after == before) << "the change time moved but the identity did not";
}

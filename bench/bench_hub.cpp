// Discovery tick and MIDI input path of the device hub.
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
/** 32 ports that match nothing in the device table but share prefixes with it. */
class ListedPorts : public MidiPortBackend
{
public:
    ListedPorts()
    {
        for (int i = 0; i < 32; ++i)
            ports.add ({ "Harlun Port " + juce::String (i), "id" + juce::String (i) });
        ports.add ({ "MARTEN", "marten" }); // walks the USB lookup on every tick
    }

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return ports; }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return ports; }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return nullptr; }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return nullptr; }

private:
    juce::Array<juce::MidiDeviceInfo> ports;
};

void BM_DiscoveryTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SolvaneComponent hub (std::make_unique<ListedPorts>(), nullptr, false);
    for (auto _ : state)
        hub.checkConnectedDevices();
}
BENCHMARK (BM_DiscoveryTick)->Unit (benchmark::kMicrosecond);

/** Counts what reaches the device of the selected controller. */
void BM_InputPath (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::createTempFile ("bench-midi");
    folder.createDirectory();
    const auto socketPath = folder.getChildFile ("Harlun Dunlin.sock").getFullPathName();

    const int listener = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::strncpy (addr.sun_path, socketPath.toRawUTF8(), sizeof (addr.sun_path) - 1);
    ::bind (listener, (sockaddr*) &addr, sizeof (addr));
    ::listen (listener, 1);

    SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
    hub.tick(); // found, selected, ports opened
    const int peer = ::accept (listener, nullptr, nullptr);
    auto* device = hub.getCurrentDevice()->device;

    const int messagesPerBurst = (int) state.range (0);
    std::vector<juce::uint8> burst;
    for (int i = 0; i < messagesPerBurst; ++i)
        burst.insert (burst.end(), { 0x90, (juce::uint8) (i & 0x7f), 0x40 });

    int64_t delivered = 0;
    for (auto _ : state)
    {
        ::send (peer, burst.data(), burst.size(), MSG_NOSIGNAL);
        int received = 0;
        struct Counter : juce::Logger
        {
            int& n;
            explicit Counter (int& c) : n (c) {}
            void logMessage (const juce::String& s) override { n += s.contains ("processIncomingMidi") ? 1 : 0; }
        } counter (received);
        juce::Logger::setCurrentLogger (&counter);
        while (received < messagesPerBurst)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            hub.flushIncomingMidi();
            device->flushIncomingMidi();
        }
        juce::Logger::setCurrentLogger (nullptr);
        delivered += received;
    }
    state.SetItemsProcessed (delivered);

    ::close (peer);
    ::close (listener);
    folder.deleteRecursively();
}
BENCHMARK (BM_InputPath)->Arg (1)->Arg (64)->Arg (1024)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

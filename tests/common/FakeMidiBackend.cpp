/*
 * Keeps named MIDI ports in one map and plays the device side of them for a test. Opening a port
 * hands out a small object that holds the backend and the port's name, and its start, stop or send
 * looks that name up again. Starting an input puts its callback in the port's entry, where deliver
 * finds it; sending on an output appends to the entry's list, which sentTo copies out.
 */
#include "FakeMidiBackend.h"

namespace
{
struct FakeInput : MidiInputPort
{
    FakeInput (FakeMidiBackend& b, juce::String n, juce::MidiInputCallback* cb) : backend (b), name (std::move (n)), callback (cb) {}
    // Clears the port's callback, so deliver cannot call it once this input is gone.
    ~FakeInput() override { stop(); }

    void start() override
    {
        // A port removed since the input was opened is not found, and the call does nothing.
        if (auto* p = backend.findPort (name))
            p->callback = callback;
    }

    void stop() override
    {
        if (auto* p = backend.findPort (name))
            p->callback = nullptr;
    }

    FakeMidiBackend& backend;
    juce::String name;
    juce::MidiInputCallback* callback;
};

struct FakeOutput : MidiOutputPort
{
    FakeOutput (FakeMidiBackend& b, juce::String n) : backend (b), name (std::move (n)) {}

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        if (auto* p = backend.findPort (name))
            p->sent.push_back (m);
    }

    FakeMidiBackend& backend;
    juce::String name;
};
} // namespace

void FakeMidiBackend::addPort (const juce::String& name, bool canOpen)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    // Adding a name again reuses its entry: canOpen changes, while the callback, open count and
    // sent messages stay.
    auto& p = ports[name];
    p.name = name;
    p.canOpen = canOpen;
}

void FakeMidiBackend::removePort (const juce::String& name)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    ports.erase (name);
}

FakeMidiBackend::Port* FakeMidiBackend::findPort (const juce::String& name)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    auto it = ports.find (name);
    return it != ports.end() ? &it->second : nullptr;
}

bool FakeMidiBackend::deliver (const juce::String& portName, const juce::MidiMessage& message)
{
    // Held through the callback too; being recursive, it lets findPort and a callback on this
    // thread lock it again.
    std::lock_guard<std::recursive_mutex> sl (lock);
    auto* p = findPort (portName);
    if (p == nullptr || p->callback == nullptr)
        return false;
    p->callback->handleIncomingMidiMessage (nullptr, message);
    return true;
}

std::vector<juce::MidiMessage> FakeMidiBackend::sentTo (const juce::String& portName)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    auto* p = findPort (portName);
    return p != nullptr ? p->sent : std::vector<juce::MidiMessage>();
}

juce::Array<juce::MidiDeviceInfo> FakeMidiBackend::getAvailableInputs()
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    juce::Array<juce::MidiDeviceInfo> result;
    for (auto& [name, p] : ports)
        result.add ({ name, "id:" + name });
    return result;
}

juce::Array<juce::MidiDeviceInfo> FakeMidiBackend::getAvailableOutputs()
{
    // Each port is listed as both an input and an output, under the same identifier.
    return getAvailableInputs();
}

std::unique_ptr<MidiInputPort> FakeMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    // Undoes the prefix set in the listing: "id:Synth" gives "Synth", the key in the map.
    auto* p = findPort (identifier.fromFirstOccurrenceOf ("id:", false, false));
    if (p == nullptr || ! p->canOpen)
        return nullptr;
    // Counts successful input opens; deliver still returns false until the input is started.
    ++p->opens;
    return std::make_unique<FakeInput> (*this, p->name, callback);
}

std::unique_ptr<MidiOutputPort> FakeMidiBackend::openOutput (const juce::String& identifier)
{
    std::lock_guard<std::recursive_mutex> sl (lock);
    auto* p = findPort (identifier.fromFirstOccurrenceOf ("id:", false, false));
    if (p == nullptr || ! p->canOpen)
        return nullptr;
    return std::make_unique<FakeOutput> (*this, p->name);
}

// The shell's costs: one MIDI monitor row in a full table, and the editor panel's layout.
#include "monitor/MidiLogTableComponent.h"
#include "hub/SolvaneComponent.h"

#include <benchmark/benchmark.h>

namespace
{
// Offers no ports, so the hub built on it has nothing to open and the layout timing does not
// depend on MIDI hardware.
class NoPorts : public MidiPortBackend
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return {}; }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return nullptr; }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return nullptr; }
};

/** A model with four pages and a 440 x 220 device picture. */
class PictureModel : public Solvane::Device
{
public:
    PictureModel()
    {
        juce::Image image (juce::Image::ARGB, 440, 220, true);
        image.clear (image.getBounds(), juce::Colours::steelblue);
        // The stream writes into png and trims it to the written length when it is destroyed, so
        // png has its final size once the constructor returns.
        juce::MemoryOutputStream out (png, false);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    juce::String getName() override { return "Bench"; }
    int getNumberOfPages() override { return 4; }
    juce::String getPageName (int index) override { return "Page " + juce::String (index + 1); }
    int getResourceNum() override { return 2; }
    // Hands out the same PNG whichever resource is asked for. The pointer leads into png, so it is
    // valid only while this model lives.
    const unsigned char* getResource (Solvane::DeviceResources, int& size) override
    {
        size = (int) png.getSize();
        return static_cast<const unsigned char*> (png.getData());
    }

private:
    juce::MemoryBlock png;
};

void BM_MonitorRowAt1000Rows (benchmark::State& state)
{
    // Declared first so that it outlives the components below; BENCHMARK_MAIN() does not start
    // JUCE, so each benchmark here does it for itself.
    juce::ScopedJuceInitialiser_GUI juce;
    MidiLogTableComponent table;
    table.setSize (800, 600);
    const juce::String data ("Note on C3 Velocity 100 Channel 1 ");
    const juce::String description ("90 3c 64 ");

    for (auto _ : state)
    {
        state.PauseTiming();
        // Refilled to rowLimit before each timed row, so every measurement starts from the same
        // full table and not from what the previous log() left.
        table.clear();
        for (int i = 0; i < MidiLogTableComponent::rowLimit; ++i)
            table.log ("In", data, description);
        state.ResumeTiming();

        table.log ("In", data, description);
    }
}
// Refilling the table between rows is slow, so the count is fixed.
BENCHMARK (BM_MonitorRowAt1000Rows)->Iterations (2000)->Unit (benchmark::kMicrosecond);

void BM_PanelLayout800x600 (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SolvaneComponent hub (std::make_unique<NoPorts>(), nullptr, false,
                          [] (Solvane::AppEnvironment*) { return std::vector<std::unique_ptr<Solvane::Device>>(); });
    hub.setSize (800, 600);

    PictureModel model;
    ConnectedDevice::Ptr connected = new ConnectedDevice (&model);
    connected->firmwareVersion = Solvane::packVersion (1, 2, 3);
    auto& panel = hub.getPanel();
    panel.editDevice (connected.get());
    // Comes after editDevice() so that the button is visible for the layout, whatever editDevice()
    // did with it.
    panel.getUpgradeButton().setVisible (true);

    // Called directly, because setSize() with an unchanged size would not lay anything out again.
    for (auto _ : state)
        panel.resized();

    state.counters["pageButtons"] = panel.getNumPageButtons();
}
BENCHMARK (BM_PanelLayout800x600)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// The plug-in host's canvas: rebuilding its boxes and wires from a graph of 100 nodes and 200
// connections, and painting it.
#include "canvas/GraphEditorPanel.h"
#include "format/InternalPlugin.h"
#include "format/InternalPluginFormat.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using NodeID = juce::AudioProcessorGraph::NodeID;

/** A stereo effect with MIDI in and out: two audio pins and a MIDI pin on each side. */
class BenchProcessor : public juce::AudioProcessor
{
public:
    BenchProcessor() : juce::AudioProcessor (BusesProperties().withInput ("In", juce::AudioChannelSet::stereo())
                                                                .withOutput ("Out", juce::AudioChannelSet::stereo())) {}
    const juce::String getName() const override { return "Bench Effect"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

struct Host
{
    Host()
    {
        formats.addFormat (new Solvane::Host::InternalPluginFormat (false));
        document = std::make_unique<Solvane::Host::PluginGraph> (formats);
        document->graph.clear();

        auto& graph = document->graph;
        juce::Random random (7);

        for (int i = 0; i < 100; ++i)
        {
            auto node = graph.addNode (std::make_unique<Solvane::Host::InternalPlugin> (std::make_unique<BenchProcessor>()),
                                       {}, juce::AudioProcessorGraph::UpdateKind::async);
            node->properties.set ("x", (i % 10 + 0.5) / 10.0);
            node->properties.set ("y", (i / 10 + 0.5) / 10.0);
        }

        // Each node feeds two later ones (no cycles): 200 wires, audio and MIDI.
        for (int i = 0; i < 100; ++i)
            for (int k = 1; k <= 2; ++k)
            {
                const auto from = NodeID { (juce::uint32) (i + 1) };
                const auto to = NodeID { (juce::uint32) ((i + k * 11) % 100 + 1) };
                const int channel = k == 1 ? 0 : juce::AudioProcessorGraph::midiChannelIndex;

                if (! graph.addConnection ({ { from, channel }, { to, channel } }, juce::AudioProcessorGraph::UpdateKind::async))
                    graph.addConnection ({ { to, channel }, { from, channel } }, juce::AudioProcessorGraph::UpdateKind::async);
            }

        panel = std::make_unique<Solvane::Host::GraphEditorPanel> (*document);
        panel->setSize (1920, 1080);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<Solvane::Host::PluginGraph> document;
    std::unique_ptr<Solvane::Host::GraphEditorPanel> panel;
};

void canvasRebuild (benchmark::State& state)
{
    Host host;

    for (auto _ : state)
    {
        // From nothing: every box, pin and wire made and laid out.
        host.panel = std::make_unique<Solvane::Host::GraphEditorPanel> (*host.document);
        host.panel->setSize (1920, 1080);
        benchmark::DoNotOptimize (host.panel->getNumConnectorComponents());
    }

    state.counters["wires"] = host.panel->getNumConnectorComponents();
    state.counters["boxes"] = host.panel->getNumNodeComponents();
}

void canvasUpdate (benchmark::State& state)
{
    Host host;

    for (auto _ : state)
    {
        host.panel->updateComponents();
        benchmark::ClobberMemory();
    }
}

void canvasPaint (benchmark::State& state)
{
    Host host;
    juce::Image image (juce::Image::ARGB, 1920, 1080, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        host.panel->paintEntireComponent (g, true);
    }
}
} // namespace

BENCHMARK (canvasRebuild)->Unit (benchmark::kMillisecond);
BENCHMARK (canvasUpdate)->Unit (benchmark::kMillisecond);
BENCHMARK (canvasPaint)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();

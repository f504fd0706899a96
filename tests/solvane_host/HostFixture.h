#pragma once

#include "TestProcessors.h"
#include "app/AppMainWindow.h"
#include "app/GraphDocumentComponent.h"
#include "app/HostApplication.h"
#include "app/HostWindow.h"
#include "app/SolvaneApp.h"
#include "format/InternalPluginFormat.h"
#include "TestHelpers.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

/** The application object the host reaches its settings through, with HOME in a test folder. */
class HostTestApp : public SolvaneApp,
                    public Solvane::Host::HostApplication
{
public:
    juce::ApplicationProperties& getApplicationProperties() override { return SolvaneApp::getApplicationProperties(); }

protected:
    void requestQuit() override {}
};

/** A main window that holds the host: its graph holder is the document component, its menu
    offers the internal plug-ins (ids from 1) and then the known plug-ins. */
class HostTestWindow : public Solvane::AppMainWindow,
                       public Solvane::Host::HostWindow
{
public:
    HostTestWindow (juce::KnownPluginList& knownPlugins, std::vector<juce::PluginDescription> internalTypes);
    ~HostTestWindow() override;

    juce::Component* getGraphHolder() override { return holder; }
    void addPluginsToMenu (juce::PopupMenu& menu) override;
    juce::PluginDescription getChosenType (int menuResult) override;
    void closeButtonPressed() override {}

    void hold (Solvane::Host::GraphDocumentComponent* component);

private:
    juce::KnownPluginList& knownPlugins;
    std::vector<juce::PluginDescription> internalTypes;
    juce::Array<juce::PluginDescription> menuTypes;
    Solvane::Host::GraphDocumentComponent* holder = nullptr;
};

/**
    The host without hardware: a format manager holding the internal format (the built-in
    processors and the tests' own), a device manager with no device open (graphs are rendered
    offline), the known plug-ins, the application's settings and, on demand, the document
    component in a main window.
*/
class HostFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** The test processors the format offers after the built-in ones. */
    static std::vector<Solvane::Host::InternalPluginFormat::Creator> testCreators();
    static TestProcessor::Shape shapeNamed (const juce::String& name);

    /** Gives a new document's graph the channels a stereo output device would, before its
        input and output nodes are made (they take the graph's channel counts then). */
    static void configureLikeAStereoDevice (Solvane::Host::PluginGraph& graph);

    /** Builds the document component inside a main window of the given size, once its graph holds the input and
        output nodes and the canvas shows them. */
    Solvane::Host::GraphDocumentComponent& openHost (int width = 1000, int height = 700);
    void closeHost();

    /** Adds a plug-in of the format by name at a position, once the graph holds it; its node (null, and a failure,
        when it never comes). */
    juce::AudioProcessorGraph::Node::Ptr add (Solvane::Host::PluginGraph& graph, const juce::String& name,
                                              juce::Point<double> position);

    /** Renders blocks of the graph offline: MIDI given to the player's collector goes in, the
        graph's MIDI output is recorded (with sample positions counted from the first block). */
    void render (juce::AudioProcessorGraph& graph, int blocks, int blockSize = 512, double sampleRate = 48000.0);

    juce::File settingsFile() const { return home.get().getChildFile (".config/Solvane.settings"); }

    TempFolder home;
    juce::JUCEApplicationBase::CreateInstanceFunction previousFactory = nullptr;
    std::unique_ptr<HostTestApp> app;
    juce::AudioPluginFormatManager formatManager;
    Solvane::Host::InternalPluginFormat* internalFormat = nullptr;
    juce::AudioDeviceManager deviceManager;
    juce::KnownPluginList knownPlugins;
    std::unique_ptr<HostTestWindow> window;
    std::unique_ptr<Solvane::Host::GraphDocumentComponent> host;
    juce::MidiMessageCollector* midiSource = nullptr;
    std::vector<std::pair<int, juce::MidiMessage>> recordedMidi;
    ScriptedPrompts& prompts = ScriptedPrompts::current();
};

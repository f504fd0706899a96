#include "HostFixture.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "format/InternalPlugin.h"
#include "canvas/PluginComponent.h"
#include "windows/IOConfigurationWindow.h"
#include "windows/PluginDebugWindow.h"
#include "windows/ProgramAudioProcessorEditor.h"

using namespace Solvane::Host;
using NodeID = juce::AudioProcessorGraph::NodeID;

class PluginWindowTest : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        openHost();
        ASSERT_TRUE (pumpUntil ([this] { return host->graphPanel->getNumNodeComponents() == 2; }));
    }

    PluginGraph& document() { return *host->graph; }

    template <typename Content>
    Content* contentOf (PluginWindow* window) { return window == nullptr ? nullptr : dynamic_cast<Content*> (window->getContentComponent()); }
};

TEST_F (PluginWindowTest, EachViewOpensItsContentAndRemembersWhereItStood)
{
    auto node = add (document(), "Mono Or Stereo", { 0.5, 0.5 });

    struct Case
    {
        PluginWindow::Type type;
        const char* name;
    };

    const Case cases[] { { PluginWindow::Type::Normal, "Normal" }, { PluginWindow::Type::Generic, "Generic" },
                         { PluginWindow::Type::Programs, "Programs" }, { PluginWindow::Type::IO, "IO" },
                         { PluginWindow::Type::Debug, "Debug" } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (PluginWindow::getOpenProp (c.type), juce::String ("uiopen_") + c.name);
        EXPECT_EQ (PluginWindow::getLastXProp (c.type), juce::String ("uiLastX_") + c.name);

        auto* window = document().getOrCreateWindowFor (node.get(), c.type);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Mono Or Stereo");
        EXPECT_TRUE ((bool) node->properties[PluginWindow::getOpenProp (c.type)]);
        ASSERT_NE (window->getContentComponent(), nullptr);

        window->setTopLeftPosition (100 + (int) c.type * 10, 120);
        window->closeButtonPressed();
        EXPECT_FALSE ((bool) node->properties[PluginWindow::getOpenProp (c.type)]);

        auto* again = document().getOrCreateWindowFor (node.get(), c.type);
        EXPECT_EQ (again->getPosition(), juce::Point<int> (100 + (int) c.type * 10, 120));
        again->closeButtonPressed();
    }

    EXPECT_EQ (document().getNumOpenWindows(), 0);
    EXPECT_EQ (PluginWindow::createProcessorEditor (*node->getProcessor(), PluginWindow::Type::NumTypes), nullptr);
}

TEST_F (PluginWindowTest, ABuiltInsEditorReopensAfterItsWindowClosed)
{
    auto node = add (document(), "Test Effect", { 0.5, 0.5 });

    for (int round = 0; round < 3; ++round)
    {
        auto* window = document().getOrCreateWindowFor (node.get(), PluginWindow::Type::Normal);
        ASSERT_NE (window, nullptr);
        auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (window->getContentComponent());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getAudioProcessor(), &InternalPlugin::getShownProcessor (*node->getProcessor()));
        EXPECT_GT (editor->getNumChildComponents(), 0) << "the processor's parameters";
        window->closeButtonPressed();
    }
}

TEST_F (PluginWindowTest, AStoredPlaceOffTheScreenIsBroughtBackOnIt)
{
    const juce::Rectangle<int> area { 0, 0, 1024, 768 };
    EXPECT_EQ (PluginWindow::keepOnScreen ({ 100, 100 }, area, { 400, 300 }), juce::Point<int> (100, 100));
    EXPECT_EQ (PluginWindow::keepOnScreen ({ -5000, 99999 }, area, { 400, 300 }), juce::Point<int> (0, 728));
    EXPECT_EQ (PluginWindow::keepOnScreen ({ 2000000000, -2000000000 }, area, { 400, 300 }), juce::Point<int> (624, 0));

    auto node = add (document(), "Test Effect", { 0.5, 0.5 });
    node->properties.set ("uiLastX_Generic", -100000);
    node->properties.set ("uiLastY_Generic", 100000);
    node->properties.set ("uiopen_Generic", false);
    auto* window = document().getOrCreateWindowFor (node.get(), PluginWindow::Type::Generic);
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    EXPECT_TRUE (screen.contains (window->getPosition())) << window->getPosition().toString();
}

TEST_F (PluginWindowTest, WindowsALoadedFileMarksOpenReopenWhereTheyStoodOnTheScreen)
{
    using T = PluginWindow::Type;
    auto effect = add (document(), "Test Effect", { 0.3, 0.5 });
    auto quiet = add (document(), "No Editor", { 0.7, 0.5 });
    ASSERT_TRUE (effect && quiet);

    // Placed and left open by the person; one opened and closed; one stored far off the screen;
    // one the node cannot show at all.
    document().getOrCreateWindowFor (effect.get(), T::Generic)->setTopLeftPosition (130, 140);
    document().getOrCreateWindowFor (effect.get(), T::IO)->setTopLeftPosition (130, 500);
    auto* programs = document().getOrCreateWindowFor (effect.get(), T::Programs);
    programs->setTopLeftPosition (300, 310);
    programs->closeButtonPressed();
    effect->properties.set ("uiLastX_Debug", 100000);
    effect->properties.set ("uiLastY_Debug", -100000);
    effect->properties.set ("uiopen_Debug", true);
    quiet->properties.set ("uiLastX_Normal", 10);
    quiet->properties.set ("uiLastY_Normal", 10);
    quiet->properties.set ("uiopen_Normal", true);
    const auto id = effect->nodeID;
    const auto quietId = quiet->nodeID;

    const auto file = home / "windows.filtergraph";
    prompts.fileAnswers.push_back (file);
    document().askToSaveAs();
    ASSERT_TRUE (file.existsAsFile());
    prompts.okAnswers.push_back (true); // should the new windows have marked it changed
    document().askForNew();
    effect = quiet = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return document().graph.getNumNodes() == 2 && document().getNumOpenWindows() == 0; }));
    EXPECT_EQ (screen::countMappedWindowsTitled ("Test Effect"), 0);

    prompts.reset();
    prompts.okAnswers.push_back (true);
    prompts.fileAnswers.push_back (file);
    document().askToOpen();
    // The load marks the document unchanged and listens to the graph again once the queue has run.
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_EQ (document().graph.getNumNodes(), 4);
    EXPECT_FALSE (document().hasChangedSinceSaved());
    EXPECT_FALSE (prompts.wasShown ("No GUI detected")) << "a view the node cannot show is not asked about";
    EXPECT_FALSE ((bool) document().graph.getNodeForId (quietId)->properties["uiopen_Normal"]);

    const auto windowOf = [&] (T type) -> PluginWindow*
    {
        for (int i = 0; i < document().getNumOpenWindows(); ++i)
            if (document().getOpenWindow (i)->getType() == type)
                return document().getOpenWindow (i);
        return nullptr;
    };

    // Programs was closed; Debug is brought onto the screen, its title bar at the top right.
    ASSERT_EQ (document().getNumOpenWindows(), 3);
    ASSERT_NE (windowOf (T::Debug), nullptr);
    const auto screenArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    struct Place
    {
        T type;
        juce::Point<int> at;
    };

    const Place expected[] { { T::Generic, { 130, 140 } },
                             { T::IO, { 130, 500 } },
                             { T::Debug, { screenArea.getRight() - windowOf (T::Debug)->getWidth(), screenArea.getY() } } };

    for (auto& e : expected)
    {
        SCOPED_TRACE (PluginWindow::getTypeName (e.type));
        auto* w = windowOf (e.type);
        ASSERT_NE (w, nullptr);
        EXPECT_EQ (w->getNode()->nodeID, id);
        EXPECT_EQ (w->getPosition().toString(), e.at.toString());
    }

    // They are real windows on the screen, and the bus layout window reaches the loaded graph.
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Test Effect") == 3; }));

    for (int i = 0; i < document().getNumOpenWindows(); ++i)
    {
        auto* w = document().getOpenWindow (i);

        if (auto* io = contentOf<IOConfigurationWindow> (w))
            EXPECT_EQ (io->getNodeID(), id);

        if (w->getType() == T::Generic)
        {
            // The screen shows what the parameter editor paints, not an empty or covered frame.
            auto& content = *w->getContentComponent();
            const auto area = w->getLocalArea (&content, content.getLocalBounds());
            EXPECT_TRUE (pumpUntil ([&] { return screen::showsAsPainted (*w, area); }, 60000));
            pictures::keep (screen::grab (*w), "HOST_SCREENSHOT_DIR", "host-reopened-generic.png");
            EXPECT_GT (pictures::countColours (screen::grab (*w, area)), 4);
        }
    }
}

TEST_F (PluginWindowTest, AProcessorWithoutAnEditorShowsTheGenericOneAndProgramsAreListed)
{
    auto node = add (document(), "Mono Or Stereo", { 0.5, 0.5 });
    auto* programs = contentOf<ProgramAudioProcessorEditor> (document().getOrCreateWindowFor (node.get(), PluginWindow::Type::Programs));
    ASSERT_NE (programs, nullptr);
    EXPECT_EQ (programs->getWidth(), 400);
    EXPECT_EQ (programs->getHeight(), 75);
    EXPECT_EQ (programs->getPanel().getTotalContentHeight(), 75);

    std::unique_ptr<juce::AudioProcessorEditor> editor (PluginWindow::createProcessorEditor (*node->getProcessor(), PluginWindow::Type::Programs));
    auto* list = dynamic_cast<ProgramAudioProcessorEditor*> (editor.get());
    ASSERT_NE (list, nullptr);

    TestProcessor plain (shapeNamed ("Test Effect"));
    ProgramAudioProcessorEditor single (plain);
    EXPECT_EQ (single.getHeight(), 25);
}

TEST_F (PluginWindowTest, TheDebugLogKeepsTheNewest300OnceItHeldMoreThan400)
{
    auto node = add (document(), "Test Effect", { 0.5, 0.5 });
    auto* log = contentOf<PluginDebugWindow> (document().getOrCreateWindowFor (node.get(), PluginWindow::Type::Debug));
    ASSERT_NE (log, nullptr);
    EXPECT_EQ (log->getLogEntries()[0], "Parameter debug log started");

    // A built-in's parameters are its own, not its wrapper's.
    EXPECT_TRUE (node->getProcessor()->getParameters().isEmpty());
    auto& parameter = *InternalPlugin::getShownProcessor (*node->getProcessor()).getParameters()[0];
    parameter.beginChangeGesture();
    log->handleUpdateNowIfNeeded();
    EXPECT_EQ (log->getLogEntries()[1], "gesture \"Gain\" [0]: start");

    for (int i = 0; i < 399; ++i)
        log->appendToLog ("parameter change", parameter, juce::String (i));
    log->handleUpdateNowIfNeeded();
    ASSERT_EQ (log->getLogEntries().size(), 401);

    parameter.setValueNotifyingHost (0.25f);
    log->handleUpdateNowIfNeeded();
    EXPECT_EQ (log->getLogEntries().size(), 301);
    // The newest 300 of the 401: the start line, the gesture and the first 99 changes went.
    EXPECT_EQ (log->getLogEntries()[0], "parameter change \"Gain\" [0]: 99");
    EXPECT_EQ (log->getLogEntries()[300], "parameter change \"Gain\" [0]: \"0.25\" (0.2500)");

    // From another thread the line is queued and shown by the message thread.
    std::thread worker ([&] { parameter.endChangeGesture(); });
    worker.join();
    EXPECT_TRUE (pumpUntil ([&] { return log->getLogEntries().size() == 302; }));
    EXPECT_EQ (log->getLogEntries()[301], "gesture \"Gain\" [0]: end");
}

TEST_F (PluginWindowTest, ABusChangeInTheIoWindowDisconnectsTheNodeAndRebuildsItsPins)
{
    auto node = add (document(), "Mono Or Stereo", { 0.5, 0.5 });
    auto& g = document().graph;
    ASSERT_TRUE (g.addConnection ({ { node->nodeID, 0 }, { NodeID { 2 }, 0 } }));
    // The canvas shows the node and its wire a message or two later.
    GraphEditorPanel::PluginComponent* box = nullptr;
    ASSERT_TRUE (pumpUntil ([&]
    {
        box = host->graphPanel->getComponentForPlugin (node->nodeID);
        return box != nullptr && host->graphPanel->getNumConnectorComponents() == 1;
    })) << "the canvas never showed the node and its wire";
    ASSERT_EQ (box->pins.size(), 6);

    auto* io = contentOf<IOConfigurationWindow> (document().getOrCreateWindowFor (node.get(), PluginWindow::Type::IO));
    ASSERT_NE (io, nullptr);
    EXPECT_EQ (io->getHeight(), 360);
    EXPECT_EQ (io->getNodeID(), node->nodeID);
    EXPECT_TRUE (node->getProcessor()->isSuspended());

    auto* out = io->getConfig (false);
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (out->getLayouts().getNumItems(), 2);
    EXPECT_EQ (out->getLayouts().getSelectedId(), 2);

    out->getLayouts().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_TRUE (g.getConnections().empty());
    EXPECT_EQ (box->pins.size(), 5) << "one output channel fewer";

    out->columnSelected (2);
    EXPECT_EQ (out->getCurrentBus(), 1);
    out->removeColumn();
    EXPECT_EQ (out->getCurrentBus(), 0) << "the shown bus moves to the new last one";
    EXPECT_EQ (node->getProcessor()->getBusCount (false), 1);
    out->removeColumn();
    EXPECT_EQ (node->getProcessor()->getBusCount (false), 1) << "the only bus stays";

    document().closeAnyOpenPluginWindows();
    EXPECT_FALSE (node->getProcessor()->isSuspended());
}

TEST_F (PluginWindowTest, WithoutAGraphClosingTheIoWindowStillResumesTheProcessor)
{
    closeHost();
    TestProcessor processor (shapeNamed ("Test Effect"));
    processor.prepareToPlay (48000.0, 512);
    const auto prepares = processor.prepares;
    {
        IOConfigurationWindow window (processor);
        EXPECT_TRUE (processor.isSuspended());
        EXPECT_EQ (window.getGraph(), nullptr);
        EXPECT_EQ (window.getNodeID(), NodeID());
        window.update();
    }
    EXPECT_FALSE (processor.isSuspended());
    EXPECT_EQ (processor.prepares, prepares + 1);
}

TEST_F (PluginWindowTest, AProcessorWithoutInputsThatCannotAddOneShowsOnlyItsOutputs)
{
    struct OutputsOnly : TestProcessor
    {
        OutputsOnly() : TestProcessor ({ "Outputs Only", {}, { juce::AudioChannelSet::stereo() } }) {}
        bool canAddBus (bool isInput) const override { return ! isInput; }
    } processor;

    IOConfigurationWindow window (processor);
    EXPECT_EQ (window.getConfig (true), nullptr);
    EXPECT_NE (window.getConfig (false), nullptr);
    EXPECT_EQ (window.getHeight(), 200);
}

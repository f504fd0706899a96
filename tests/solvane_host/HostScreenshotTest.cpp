/*
 * Opens the host in a window on the screen, grabs what is shown and judges it by counting pixels
 * and colours instead of comparing it with stored screenshots. The tests first wait until the
 * graph or the canvas holds what they need, then let grabSettled wait for running animations
 * before it takes the picture. Each picture is kept under a name of its own before its pixels are
 * checked, so it is there to look at when a check fails. The limits leave room for text, smoothed
 * edges and other small drawing differences.
 */
#include "HostFixture.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "canvas/ConnectorComponent.h"
#include "canvas/PluginComponent.h"

#include "Velmont_PluginRes.h"

using namespace Solvane::Host;
using NodeID = juce::AudioProcessorGraph::NodeID;

namespace
{
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "HOST_SCREENSHOT_DIR", name); }

// A pixel counts when its red, green and blue are each less than the tolerance away; alpha is
// ignored. At tolerance 6, a channel of 96 accepts 91 to 101.
int countNear (const juce::Image& image, juce::Colour colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - colour.getRed()) < tolerance && std::abs (c.getGreen() - colour.getGreen()) < tolerance
                && std::abs (c.getBlue() - colour.getBlue()) < tolerance)
                ++n;
        }
    return n;
}

// The result of the wait is ignored: if the slide never ends, the picture is taken anyway and the
// caller's checks decide.
juce::Image grabSettled (juce::Component& window)
{
    // Side panels slide in on the desktop's animator: a loaded machine takes longer than its quarter second.
    pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }, 60000);
    return screen::grabOncePainted (window);
}
} // namespace

TEST_F (HostFixture, FourWiredNodesShowTheirBoxesAndWiresOnScreen)
{
    auto& h = openHost (1000, 700);
    auto& document = *h.graph;
    pumpUntil ([&] { return document.graph.getNumNodes() == 2; });
    auto sine = add (document, "Sine Wave Synth", { 0.3, 0.3 });
    auto reverb = add (document, "Reverb", { 0.6, 0.6 });
    ASSERT_TRUE (sine && reverb);
    auto& g = document.graph;
    // 4096 is JUCE's channel index for MIDI in a graph connection; the other two connections use
    // audio channel 0. Node 1 is the MIDI input and node 2 the audio output.
    ASSERT_TRUE (g.addConnection ({ { NodeID { 1 }, 4096 }, { sine->nodeID, 4096 } }));
    ASSERT_TRUE (g.addConnection ({ { sine->nodeID, 0 }, { reverb->nodeID, 0 } }));
    ASSERT_TRUE (g.addConnection ({ { reverb->nodeID, 0 }, { NodeID { 2 }, 0 } }));
    // The canvas makes its wires some messages after the graph gets its connections, so a picture
    // taken at once could lack them.
    ASSERT_TRUE (pumpUntil ([&] { return h.graphPanel->getNumConnectorComponents() == 3; }));

    const auto shown = grabSettled (*window);
    ASSERT_TRUE (shown.isValid());
    keepScreenshot (shown, "host-four-nodes.png");

    // The grab covers the whole window, title bar included, so the canvas's bounds are converted
    // to window coordinates before cutting.
    const auto canvasArea = window->getLocalArea (h.graphPanel.get(), h.graphPanel->getLocalBounds());
    const auto canvas = shown.getClippedImage (canvasArea);
    // The canvas is 1000 by 560 here (700 less the 140 pixels of the strips), so more than 280000
    // pixels have to be grey.
    EXPECT_GT (countNear (canvas, juce::Colour (0xff605e5f), 6), canvas.getWidth() * canvas.getHeight() / 2) << "the canvas's grey";
    EXPECT_GT (countNear (canvas, juce::Colours::red), 30) << "the MIDI wire";
    // The canvas's grey can't pass for green: its red is 96, far more than 40 from the 0 of green.
    // There are two audio wires, hence twice the floor of the single MIDI wire.
    EXPECT_GT (countNear (canvas, juce::Colours::green), 60) << "the audio wires";
    EXPECT_GT (pictures::countColours (canvas), 20) << "boxes with names";
}

TEST_F (HostFixture, AVelmontBoxShowsTheEmbeddedArtworkStretchedOverItsBody)
{
    auto& h = openHost (1000, 700);
    auto node = add (*h.graph, "Velmont", { 0.5, 0.5 });
    ASSERT_NE (node, nullptr);
    GraphEditorPanel::PluginComponent* box = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (box = h.graphPanel->getComponentForPlugin (node->nodeID)) != nullptr; }));

    // The body: the box less 4 pixels at the sides and a pin row at the top and the bottom.
    const auto body = window->getLocalArea (box, box->getLocalBounds().reduced (4, box->pinSize));
    // The pixel limits below depend on this size: 192 by 68 makes 13056 pixels.
    ASSERT_EQ (body.getWidth(), 192);
    ASSERT_EQ (body.getHeight(), 68);

    const auto picture = juce::ImageFileFormat::loadFrom (Velmont_PluginRes::Velmont_plugin_serigraphy_background_72_png,
                                                          (size_t) Velmont_PluginRes::Velmont_plugin_serigraphy_background_72_pngSize);
    // The artwork is drawn over a copy of the grabbed picture itself. Where it is transparent both
    // pictures agree, so only the places it covers can differ.
    const auto expectedOver = [&picture] (const juce::Image& background)
    {
        // juce::Image shares its pixels between copies, so drawing without createCopy would change
        // the screenshot too.
        juce::Image expected = background.createCopy();
        juce::Graphics g (expected);
        g.drawImage (picture, expected.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
        return expected;
    };

    // Where the picture is opaque the screen shows it; its rounded corners let the canvas through.
    const auto shown = grabSettled (*window).getClippedImage (body);
    keepScreenshot (shown, "host-velmont-box.png");
    const auto pixels = body.getWidth() * body.getHeight();
    // At most 260 of the 13056 pixels may differ.
    EXPECT_LT (screen::countDifferentPixels (shown, expectedOver (shown)), pixels / 50);
    // The comparison alone is not enough: artwork that failed to load would draw nothing, and the
    // expected picture would then equal the screenshot.
    EXPECT_GT (pictures::countColours (shown), 6) << "the inks, not a plain box";

    // Bypassing it changes nothing of its look.
    node->setBypassed (true);
    // Asks for a fresh paint, so that the next grab shows the box as it is drawn while bypassed.
    box->repaint();
    const auto bypassed = grabSettled (*window).getClippedImage (body);
    // This compares two grabs of the same box, so the limit is tighter: fewer than 130 pixels.
    EXPECT_LT (screen::countDifferentPixels (bypassed, shown), pixels / 100);
}

TEST_F (HostFixture, TheSidePanelsSlideInOverTheCanvas)
{
    auto& h = openHost (1000, 700);
    h.showSidePanel (true);
    h.showSidePanel (false);
    auto both = grabSettled (*window);
    ASSERT_TRUE (h.getSettingsPanel().isPanelShowing());
    ASSERT_TRUE (h.getPluginListPanel().isPanelShowing());
    const auto listArea = window->getLocalArea (&h, h.getPluginListPanel().getBounds());
    // Captures the picture by reference, so each call counts in the latest grab that the wait
    // below stores.
    const auto rowPixels = [&] { return countNear (both.getClippedImage (listArea), juce::Colour (0xff263238), 6); };
    // The last frame of the slide may reach the X server after the animator has stopped.
    pumpUntil ([&] { both = screen::grab (*window); return rowPixels() > 1000; });
    keepScreenshot (both, "host-side-panels.png");
    EXPECT_GT (rowPixels(), 1000) << "the plug-in rows";

    closeHost();
    // From here window is the new, narrow one. At this width the second panel to open closes the
    // first.
    auto& narrow = openHost (400, 700);
    narrow.showSidePanel (true);
    narrow.showSidePanel (false);
    const auto one = grabSettled (*window);
    keepScreenshot (one, "host-side-panels-400.png");
    EXPECT_FALSE (narrow.getSettingsPanel().isPanelShowing());
    EXPECT_TRUE (narrow.getPluginListPanel().isPanelShowing());
}

TEST_F (HostFixture, EachWindowTypeShowsItsView)
{
    auto& h = openHost (1000, 700);
    auto node = add (*h.graph, "Mono Or Stereo", { 0.5, 0.5 });

    // The windows stay open from round to round, so the number on screen grows by one each time:
    // the third type, t = 2, expects 3.
    for (int t = 0; t < (int) PluginWindow::Type::NumTypes; ++t)
    {
        const auto type = (PluginWindow::Type) t;
        auto* w = h.graph->getOrCreateWindowFor (node.get(), type);
        ASSERT_NE (w, nullptr);
        const auto shown = grabSettled (*w);
        ASSERT_TRUE (shown.isValid()) << PluginWindow::getTypeName (type);
        keepScreenshot (shown, "host-window-" + PluginWindow::getTypeName (type).toLowerCase() + ".png");
        EXPECT_GT (pictures::countColours (shown), 4) << PluginWindow::getTypeName (type);
        EXPECT_EQ (screen::countMappedWindowsTitled ("Mono Or Stereo"), t + 1);
    }

    // The X server takes the windows away once it has the application's requests.
    h.closeAnyOpenPluginWindows();
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Mono Or Stereo") == 0; }));
    // Repeats the condition of the wait so that a failure prints how many windows were left.
    EXPECT_EQ (screen::countMappedWindowsTitled ("Mono Or Stereo"), 0);
}

TEST_F (HostFixture, TheBuiltInEditorsShowInTheirWindows)
{
    auto& h = openHost (1000, 700);

    for (auto name : { "AudioPluginDemo", "MIDI Logger", "Surround PlugIn" })
    {
        SCOPED_TRACE (name);
        auto node = add (*h.graph, name, { 0.5, 0.5 });
        ASSERT_NE (node, nullptr);
        auto* w = h.graph->getOrCreateWindowFor (node.get(), PluginWindow::Type::Normal);
        ASSERT_NE (w, nullptr);
        EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (w->getContentComponent()), nullptr) << "its own editor";
        const auto shown = grabSettled (*w);
        ASSERT_TRUE (shown.isValid());
        // "Surround PlugIn" becomes "host-editor-surroundplugin.png".
        keepScreenshot (shown, "host-editor-" + juce::String (name).removeCharacters (" ").toLowerCase() + ".png");
        EXPECT_GT (pictures::countColours (shown), 8);
        w->closeButtonPressed();
    }
}

/*
 * Checks how a viewport sizes and scrolls the panel inside it, and how a label shares its row with
 * a held component. TestPanel logs the calls the viewport makes on it, so a test can compare their
 * exact order as well as the final bounds. The scrolling tests put a page on the desktop and send
 * wheel and click events through PeerMouse, first with the page disabled and then enabled. Scroll
 * bar clicks reach the viewport asynchronously, so those tests pump messages before they judge the
 * position.
 */
#include <LabeledPanelViewport.h>
#include <PanelViewport.h>
#include "PostedMessages.h"
#include "PeerMouse.h"

#include <gtest/gtest.h>

using namespace ferrocast::widgets;

namespace
{
    /** A panel whose content size is fixed, recording what the viewport asks of it. */
    struct TestPanel : public juce::Component, public PanelWidget
    {
        // Logs the width at the moment of the call, which shows whether the viewport resized the
        // panel before asking it to update.
        void updateSize() override                      { calls.push_back ("updateSize " + juce::String (getWidth())); }
        int getPanelContentHeight() override            { calls.push_back ("height"); return contentHeight; }
        int getPanelContentWidth() override             { calls.push_back ("width"); return contentWidth; }
        // Applies the size as well as logging it, because the viewport's later steps and the final
        // bounds depend on the panel really changing.
        void setPanelSize (int w, int h) override       { calls.push_back ("size " + juce::String (w) + "x" + juce::String (h)); setSize (w, h); }
        void setPanelBounds (juce::Rectangle<int> b) override { calls.push_back ("bounds " + b.toString()); setBounds (b); }

        int contentWidth = 0, contentHeight = 0;
        std::vector<juce::String> calls;
    };
}

TEST (PanelViewport, LargePanelKeepsItsContentSizeAndScrollsFromTheTop)
{
    TestPanel panel;
    panel.contentWidth = 800;
    panel.contentHeight = 900;

    PanelViewport viewport (&panel);
    // The false keeps ownership with the test: the panel lives on the stack and must not be
    // deleted by the viewport.
    viewport.setViewedComponent (&panel, false);
    EXPECT_EQ (viewport.getName(), juce::String());
    // Drops whatever the setup calls logged, so the list below holds just the calls caused by
    // setSize.
    panel.calls.clear();
    viewport.setSize (300, 200);

    // The panel first gets the view's size, so updateSize sees 300, and is then asked for its
    // content size. The bounds call shrinks it to 300x200 again, which is why the content size has
    // to be applied a second time at the end.
    EXPECT_EQ (panel.calls, (std::vector<juce::String> { "size 300x200", "updateSize 300", "width", "height",
                                                          "size 800x900", "bounds 0 0 300 200", "size 800x900" }));
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 800, 900));
    EXPECT_TRUE (viewport.getHorizontalScrollBar().isVisible());
    EXPECT_EQ (viewport.getHorizontalScrollBar().getY(), 0);
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());

    viewport.setViewPosition (120, 300);
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (120, 300));
    // A resize lays the panel out anew at the origin, so the earlier scroll position of 120, 300
    // is lost.
    viewport.setSize (310, 210);
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (0, 0));
}

TEST (PanelViewport, SmallPanelIsStretchedToTheVisibleArea)
{
    // Each dimension is decided on its own: content smaller than the view is stretched, content
    // equal to it is kept.
    struct Case { int contentWidth; int contentHeight; bool stretchWidth; bool stretchHeight; };
    const Case cases[] = {
        { 100, 50, true, true },
        { 300, 50, false, true },   // as wide as the view: kept
        { 100, 200, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.contentWidth);
        TestPanel panel;
        panel.contentWidth = c.contentWidth;
        panel.contentHeight = c.contentHeight;

        PanelViewport viewport (&panel);
        viewport.setViewedComponent (&panel, false);
        viewport.setSize (300, 200);

        // A stretched side leaves room for a scroll bar, so a width of 100 becomes 300 minus the
        // thickness. The comparison uses the full view, since content exactly 300 wide stays at
        // 300.
        const int thickness = viewport.getScrollBarThickness();
        EXPECT_EQ (panel.getWidth(), c.stretchWidth ? 300 - thickness : c.contentWidth);
        EXPECT_EQ (panel.getHeight(), c.stretchHeight ? 200 - thickness : c.contentHeight);
        EXPECT_EQ (panel.getParentComponent(), viewport.getViewedComponent()->getParentComponent());
    }
}

TEST (LabeledPanelViewport, LabelTakesAtMost120Pixels)
{
    // The label gets the smaller of 120 and the full width, and the held component the rest: 400
    // leaves it 280, while 90 leaves it a width of 0 at x 90.
    struct Case { int width; juce::Rectangle<int> label; juce::Rectangle<int> held; };
    const Case cases[] = {
        { 400, { 0, 0, 120, 30 }, { 120, 0, 280, 30 } },
        { 90, { 0, 0, 90, 30 }, { 90, 0, 0, 30 } },
    };

    for (const auto& c : cases)
    {
        auto* held = new juce::Component();
        LabeledPanelViewport labeled (held, "Name");
        labeled.setSize (c.width, 30);
        EXPECT_EQ (labeled.getLabel().getBounds(), c.label);
        EXPECT_EQ (held->getBounds(), c.held);
        EXPECT_EQ (labeled.getLabel().getText(), "Name");
    }
}

// A page that takes no change (disabled, as while its controller is not read) still scrolls: by the wheel over a
// disabled control, over the panel's own background, and by a click on the scroll bar's track.
TEST (PanelViewport, ADisabledPageStillScrollsByWheelAndScrollBar)
{
    TestPanel panel;
    panel.contentWidth = 280;
    panel.contentHeight = 1000;
    juce::TextButton control ("a control"); // takes no wheel of its own
    // Spans x 20 to 220 and y 60 to 100, inside the 200 pixel high view and clear of the point
    // 250, 150 used for the bare panel.
    control.setBounds (20, 60, 200, 40);
    panel.addAndMakeVisible (control);

    juce::Component page;
    PanelViewport viewport (&panel);
    viewport.setViewedComponent (&panel, false);
    page.setSize (300, 200);
    viewport.setBounds (page.getLocalBounds());
    page.addAndMakeVisible (viewport);
    // Being on the desktop gives the page a native peer, which is needed for input to arrive the
    // way real mouse events do.
    page.addToDesktop (0);
    page.setVisible (true);
    page.setEnabled (false);
    // The control was never disabled itself; it reports disabled because a parent is.
    ASSERT_FALSE (control.isEnabled());

    for (const bool overControl : { true, false })
    {
        SCOPED_TRACE (overControl ? "over a disabled control" : "over the panel");
        viewport.setViewPosition (0, 0);
        const auto at = overControl ? control.getLocalBounds().getCentre() : juce::Point<int> (250, 150);
        juce::Component& over = overControl ? static_cast<juce::Component&> (control) : static_cast<juce::Component&> (panel);
        // Makes sure the event will land on the intended component, otherwise the wheel check
        // could pass for the wrong target.
        ASSERT_EQ (PeerMouse::under (over, at), &over);
        PeerMouse::wheel (over, at, -0.5f);
        EXPECT_GT (viewport.getViewPositionY(), 0) << "the wheel scrolled down";
    }

    viewport.setViewPosition (0, 0);
    auto& bar = viewport.getVerticalScrollBar();
    ASSERT_TRUE (bar.isVisible());
    // With the view at the top the thumb is at the top too, so five pixels above the bar's lower
    // end is track below the thumb.
    PeerMouse::click (bar, { bar.getWidth() / 2, bar.getHeight() - 5 });
    // The bar tells the viewport asynchronously.
    EXPECT_TRUE (pumpUntil ([&] { return viewport.getViewPositionY() > 0; }, 60000)) << "the scroll bar's track paged down";

    page.setEnabled (true);
    viewport.setViewPosition (0, 0);
    PeerMouse::wheel (panel, { 250, 150 }, -0.5f);
    // One notch over the bare panel is the yardstick for the same notch over the control below.
    const auto once = viewport.getViewPositionY();
    EXPECT_GT (once, 0);
    viewport.setViewPosition (0, 0);
    PeerMouse::wheel (control, control.getLocalBounds().getCentre(), -0.5f);
    EXPECT_EQ (viewport.getViewPositionY(), once) << "enabled, a notch scrolls once, not twice";

    page.removeFromDesktop();
}

// A page that takes no change scrolls also while a modal window is up in front of it (a first read's "Syncing..."):
// the wheel and a click on its scroll bar's track, which the window keeps from the page. A page that takes changes
// stays blocked behind it, as every other component does.
TEST (PanelViewport, ADisabledPageScrollsBehindAModalWindow)
{
    TestPanel panel;
    panel.contentWidth = 280;
    panel.contentHeight = 1000;

    juce::Component page;
    PanelViewport viewport (&panel);
    viewport.setViewedComponent (&panel, false);
    page.setSize (300, 200);
    viewport.setBounds (page.getLocalBounds());
    page.addAndMakeVisible (viewport);
    page.addToDesktop (0);
    page.setVisible (true);
    page.setEnabled (false);

    juce::Component window;
    // Placed at x 400, beside the 300 pixel wide page, so the page is blocked by modality and not
    // by being covered.
    window.setBounds (400, 0, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    window.enterModalState (false);
    ASSERT_TRUE (viewport.isCurrentlyBlockedByAnotherModalComponent());

    PeerMouse::wheel (panel, { 250, 150 }, -0.5f);
    EXPECT_GT (viewport.getViewPositionY(), 0) << "the wheel scrolled down";

    viewport.setViewPosition (0, 0);
    auto& bar = viewport.getVerticalScrollBar();
    PeerMouse::click (bar, { bar.getWidth() / 2, bar.getHeight() - 5 });
    EXPECT_TRUE (pumpUntil ([&] { return viewport.getViewPositionY() > 0; }, 60000)) << "the scroll bar's track paged down";

    page.setEnabled (true);
    viewport.setViewPosition (0, 0);
    PeerMouse::wheel (panel, { 250, 150 }, -0.5f);
    PeerMouse::click (bar, { bar.getWidth() / 2, bar.getHeight() - 5 });
    // The bar reports asynchronously, so a position of 0 would prove nothing until the pending
    // messages have been delivered.
    ASSERT_TRUE (handlePostedMessages()); // what the bar told the viewport
    EXPECT_EQ (viewport.getViewPositionY(), 0) << "a page that takes changes stays behind the window";

    window.exitModalState (0);
    window.removeFromDesktop();
    page.removeFromDesktop();
}

#include <LabeledPanelViewport.h>
#include <PanelViewport.h>

#include <gtest/gtest.h>

using namespace ferrocast::widgets;

namespace
{
    /** A panel whose content size is fixed, recording what the viewport asks of it. */
    struct TestPanel : public juce::Component, public PanelWidget
    {
        void updateSize() override                      { calls.push_back ("updateSize " + juce::String (getWidth())); }
        int getPanelContentHeight() override            { calls.push_back ("height"); return contentHeight; }
        int getPanelContentWidth() override             { calls.push_back ("width"); return contentWidth; }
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
    viewport.setViewedComponent (&panel, false);
    EXPECT_EQ (viewport.getName(), juce::String());
    panel.calls.clear();
    viewport.setSize (300, 200);

    EXPECT_EQ (panel.calls, (std::vector<juce::String> { "size 300x200", "updateSize 300", "width", "height",
                                                          "size 800x900", "bounds 0 0 300 200", "size 800x900" }));
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 800, 900));
    EXPECT_TRUE (viewport.getHorizontalScrollBar().isVisible());
    EXPECT_EQ (viewport.getHorizontalScrollBar().getY(), 0);
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());

    viewport.setViewPosition (120, 300);
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (120, 300));
    viewport.setSize (310, 210);
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (0, 0));
}

TEST (PanelViewport, SmallPanelIsStretchedToTheVisibleArea)
{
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

        const int thickness = viewport.getScrollBarThickness();
        EXPECT_EQ (panel.getWidth(), c.stretchWidth ? 300 - thickness : c.contentWidth);
        EXPECT_EQ (panel.getHeight(), c.stretchHeight ? 200 - thickness : c.contentHeight);
        EXPECT_EQ (panel.getParentComponent(), viewport.getViewedComponent()->getParentComponent());
    }
}

TEST (LabeledPanelViewport, LabelTakesAtMost120Pixels)
{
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

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <deque>
#include <vector>

namespace ferrocast::widgets
{

/** The layout that the generated settings panels share: one column of bands inside a
    10-pixel inset, each either a section title as wide as the content, or a group row:
    its caption in a 180-pixel column, then its controls wrapping into lines no wider than
    the rest of the content (never narrower than 220 pixels, so a line holds at least one
    control). A row is as high as its wrapped lines; the panel's content size is the sum
    of the bands and the inset. The bands are painted dark and light in turn.

    A panel calls begin(), adds its titles and rows in order, then perform() with its
    local bounds; the row boxes live until the next begin(), as the column points into them.
*/
class BandedPanelLayout
{
public:
    BandedPanelLayout();

    /** A control as one item of its row: its size and margins (the left margin holds its
        attached caption). A control without a component is an empty spacer. */
    struct Control
    {
        juce::Component* component;
        float width, height;
        juce::FlexItem::Margin margin;
    };

    /** Starts a layout for a panel of this width: forgets the previous bands. */
    void begin (int panelWidth);

    /** Content width W = max(w - 20, 0) and control width R = max(W - 180, 220) of the current layout. */
    float getContentWidth() const noexcept { return contentWidth; }
    float getControlsWidth() const noexcept { return controlsWidth; }

    void addTitle (juce::Component& title);

    /** rowLabel null: an empty item of the caption's size. */
    void addRow (juce::Component* rowLabel, const std::vector<Control>& controls,
                 juce::FlexBox::AlignItems align = juce::FlexBox::AlignItems::flexStart);

    /** A group whose controls keep two lines of their own, stacked in a column. */
    void addTwoLineRow (juce::Component* rowLabel, const std::vector<Control>& firstLine, const std::vector<Control>& secondLine,
                        juce::FlexBox::JustifyContent justify = juce::FlexBox::JustifyContent::center);

    /** Lays the bands out in the panel's bounds less the inset. */
    void perform (juce::Rectangle<int> panelBounds);

    /** The content size of the last layout: 20 + the bands' heights, and the last band's width.
        False, and nothing written, before the first layout. */
    bool getContentSize (int& width, int& height) const;

    /** The panel's rounded background, and one rounded band behind every title and row. */
    void paint (juce::Graphics& g, juce::Rectangle<float> panelBounds) const;

    /** The height that these items take when they wrap into lines no wider than width. */
    static float getRowHeight (juce::FlexBox& row, float width);

    const juce::FlexBox& getMainBox() const noexcept { return mainBox; }

    static constexpr int inset = 10;
    static constexpr int rowLabelWidth = 180;
    static constexpr int rowLabelHeight = 28;
    static constexpr int minControlsWidth = 220;

private:
    juce::FlexBox& makeControlsBox (const std::vector<Control>& controls);
    juce::FlexBox& makeRowBox (juce::Component* rowLabel, juce::FlexBox& controlsBox, float height,
                               juce::FlexBox::AlignItems align);

    juce::FlexBox mainBox;
    std::deque<juce::FlexBox> rows; // live until the next layout, as the main box points into them
    float contentWidth = 0.0f, controlsWidth = (float) minControlsWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandedPanelLayout)
};

} // namespace ferrocast::widgets

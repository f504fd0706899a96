/*
 * Stacks titles and caption-plus-controls rows as items of one flex column and paints a band
 * behind each. A row is made of nested flex boxes: a wrapping box of controls, or a column of two
 * such boxes, inside an outer box that holds the caption. Row heights are worked out by hand
 * before the layout runs, because the items are given them as sizes. begin() sets the widths that
 * the add calls read, and perform() fills the items' currentBounds, which getContentSize() and
 * paint() then use.
 */
#include "BandedPanelLayout.h"

namespace ferrocast::widgets
{
namespace
{
    const juce::Colour panelColour (0xFF605E5F);
    const juce::Colour evenBand (0xFF505050);
    const juce::Colour oddBand (0xFF716E6E);
} // namespace

BandedPanelLayout::BandedPanelLayout()
{
    // Set once here: begin() clears only the items, so these properties hold for every later
    // layout.
    mainBox.flexDirection = juce::FlexBox::Direction::column;
    mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    mainBox.alignContent = juce::FlexBox::AlignContent::stretch;
    mainBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

void BandedPanelLayout::begin (int panelWidth)
{
    // The items go first, as they point to the boxes in rows.
    mainBox.items.clear();
    rows.clear();
    contentWidth = (float) juce::jmax (0, panelWidth - 2 * inset);
    // A panel 500 wide gives 480 of content and 300 for controls. One 300 wide gives 280, whose
    // remaining 100 is raised to 220.
    controlsWidth = juce::jmax (contentWidth - (float) rowLabelWidth, (float) minControlsWidth);
}

// Repeats the wrapping by hand: outer widths add up until one passes the limit, and each line is
// as high as its tallest item. With width 300 and three items 120 wide, 24, 30 and 28 high, the
// third starts a new line and the result is 30 + 28 = 58. A row without items gives 0.
float BandedPanelLayout::getRowHeight (juce::FlexBox& row, float width)
{
    float total = 0, lineWidth = 0, lineHeight = 0;

    for (const auto& item : row.items)
    {
        const float outerWidth = item.width + item.margin.left + item.margin.right;
        const float outerHeight = item.height + item.margin.top + item.margin.bottom;

        lineWidth += outerWidth;

        if (lineWidth <= width)
        {
            lineHeight = juce::jmax (lineHeight, outerHeight);
        }
        else
        {
            // When the very first item is already too wide, lineHeight is still 0, so no blank
            // line is counted before it.
            total += lineHeight;
            lineWidth = outerWidth;
            lineHeight = outerHeight;
        }
    }

    return total + lineHeight;
}

void BandedPanelLayout::addTitle (juce::Component& title)
{
    mainBox.items.add (juce::FlexItem (title).withFlex (0.0f, 0.0f).withWidth (contentWidth).withHeight ((float) rowLabelHeight));
}

juce::FlexBox& BandedPanelLayout::makeControlsBox (const std::vector<Control>& controls)
{
    // A deque keeps references to its elements valid when it grows at the end, so boxes handed out
    // or pointed to earlier stay put.
    auto& box = rows.emplace_back();
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    box.alignItems = juce::FlexBox::AlignItems::center;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (const auto& c : controls)
    {
        auto item = c.component != nullptr ? juce::FlexItem (*c.component) : juce::FlexItem();
        box.items.add (item.withWidth (c.width).withHeight (c.height).withMargin (c.margin));
    }

    return box;
}

juce::FlexBox& BandedPanelLayout::makeRowBox (juce::Component* rowLabel, juce::FlexBox& controlsBox, float height,
                                              juce::FlexBox::AlignItems align)
{
    auto& row = rows.emplace_back();
    row.flexDirection = juce::FlexBox::Direction::row;
    row.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.alignContent = juce::FlexBox::AlignContent::stretch;
    row.alignItems = align;
    row.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    // Both branches fill the caption column, so the controls of every row start at the same x.
    if (rowLabel != nullptr)
        row.items.add (juce::FlexItem (*rowLabel).withWidth ((float) rowLabelWidth).withHeight ((float) rowLabelHeight));
    else
        row.items.add (juce::FlexItem ((float) rowLabelWidth, (float) rowLabelHeight));

    row.items.add (juce::FlexItem (controlsBox).withWidth (controlsWidth).withHeight (height));

    // No growing or shrinking: spare or lacking panel height leaves the band at its own height.
    mainBox.items.add (juce::FlexItem (row).withFlex (0.0f, 0.0f).withMinHeight (height).withWidth (contentWidth));
    return row;
}

void BandedPanelLayout::addRow (juce::Component* rowLabel, const std::vector<Control>& controls, juce::FlexBox::AlignItems align)
{
    auto& controlsBox = makeControlsBox (controls);
    // Measured at the width makeRowBox gives the box, so the lines counted here match those of the
    // layout.
    makeRowBox (rowLabel, controlsBox, getRowHeight (controlsBox, controlsWidth), align);
}

void BandedPanelLayout::addTwoLineRow (juce::Component* rowLabel, const std::vector<Control>& firstLine,
                                       const std::vector<Control>& secondLine, juce::FlexBox::JustifyContent justify)
{
    // Each line wraps within its own box, so a long first line pushes the second down instead of
    // mixing with it: heights of 58 and 24 make a row of 82.
    auto& first = makeControlsBox (firstLine);
    auto& second = makeControlsBox (secondLine);
    const auto firstHeight = getRowHeight (first, controlsWidth);
    const auto secondHeight = getRowHeight (second, controlsWidth);

    auto& column = rows.emplace_back();
    column.flexDirection = juce::FlexBox::Direction::column;
    column.flexWrap = juce::FlexBox::Wrap::noWrap;
    column.alignContent = juce::FlexBox::AlignContent::stretch;
    column.alignItems = juce::FlexBox::AlignItems::flexStart;
    column.justifyContent = justify;
    column.items.add (juce::FlexItem (first).withWidth (controlsWidth).withHeight (firstHeight));
    column.items.add (juce::FlexItem (second).withWidth (controlsWidth).withHeight (secondHeight));

    makeRowBox (rowLabel, column, firstHeight + secondHeight, juce::FlexBox::AlignItems::flexStart);
}

void BandedPanelLayout::perform (juce::Rectangle<int> panelBounds)
{
    // Only the column takes its size from these bounds; the items keep the widths from begin(), so
    // a new panel width needs the bands built again.
    mainBox.performLayout (juce::Rectangle<int> (panelBounds.getX() + inset, panelBounds.getY() + inset,
                                                 juce::jmax (0, panelBounds.getWidth() - 2 * inset),
                                                 juce::jmax (0, panelBounds.getHeight() - 2 * inset)));
}

bool BandedPanelLayout::getContentSize (int& width, int& height) const
{
    if (mainBox.items.isEmpty())
        return false;

    float total = 2.0f * inset;

    for (const auto& item : mainBox.items)
        total += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    // Titles and rows are all given contentWidth, so the last band can stand for the others.
    const auto& last = mainBox.items.getReference (mainBox.items.size() - 1);
    width = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
    height = (int) total;
    return true;
}

void BandedPanelLayout::paint (juce::Graphics& g, juce::Rectangle<float> panelBounds) const
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (panelBounds.withWidth (juce::jmax (0.0f, panelBounds.getWidth()))
                                       .withHeight (juce::jmax (0.0f, panelBounds.getHeight())), 10.0f);

    for (int i = 0; i < mainBox.items.size(); ++i)
    {
        const auto& item = mainBox.items.getReference (i);
        // Trimming by a negative margin widens the band to cover the item's margins too.
        const auto band = item.currentBounds.withTrimmedLeft (-item.margin.left)
                              .withTrimmedRight (-item.margin.right)
                              .withTrimmedTop (-item.margin.top)
                              .withTrimmedBottom (-item.margin.bottom);
        g.setColour (i % 2 == 0 ? evenBand : oddBand);
        g.fillRoundedRectangle (band, 8.0f);
    }
}

} // namespace ferrocast::widgets

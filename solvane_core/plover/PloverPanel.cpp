/*
 * Builds, lays out and paints a column of widget bands. The add operations create widgets and
 * append them to a list of bands; a group has to be opened before controls are added, since they
 * go to the last line of the last band. On each resize the bands become items of one root FlexBox,
 * with nested boxes for wrapping controls. Painting and the content size both read the bounds left
 * in those root items, so they reflect the last layout and have nothing to work with before the
 * first one.
 */
#include "PloverPanel.h"
#include "ClickToWheelSlider.h"
#include "PloverWidgetValues.h"

namespace Solvane
{
namespace
{
    // The left margin of 118 leaves room for the caption attached to the left of each control.
    // Together with the control's width of 102 it makes 220, exactly minimumControlsWidth, so one
    // control fits on a line even in the narrowest layout.
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);
    const juce::FlexItem::Margin gridMargin (4.0f, 20.0f, 4.0f, 20.0f);
} // namespace

const juce::Colour PloverPanel::panelColour (0xFF605E5F);
const juce::Colour PloverPanel::evenBandColour (0xFF505050);
const juce::Colour PloverPanel::oddBandColour (0xFF716E6E);
const juce::Colour PloverPanel::buttonTextColour (0xFFFFB608);

PloverPanel::PloverPanel (PloverPanelListener& listenerToUse) : listener (listenerToUse)
{
}

PloverPanel::~PloverPanel()
{
    // The layout items refer to the components that are deleted next, so they go first.
    rootBox.items.clear();

    // Captions are attached to their controls: the controls go first, in reverse order.
    for (int i = parts.size(); --i >= 0;)
        parts.remove (i);
}

//==============================================================================
juce::Label& PloverPanel::makeLabel (const juce::String& name, const juce::String& text)
{
    auto* label = new juce::Label (name, text);
    parts.add (label);
    // A second label of the same name is still owned and shown, but emplace keeps the first entry,
    // so lookups go on finding the first one. The maps of combo boxes, sliders and buttons behave
    // the same way.
    labels.emplace (name, label);
    return *label;
}

juce::Label& PloverPanel::addTitle (const juce::String& name, const juce::String& text, bool largeFont)
{
    auto& title = makeLabel (name, text);
    if (largeFont)
        title.setFont (juce::Font (18.0f, juce::Font::plain));
    addAndMakeVisible (title);
    bands.push_back ({ BandKind::title, &title, {}, 0.0f, 0.0f });
    return title;
}

void PloverPanel::addGroup (const juce::String& captionName, const juce::String& captionText)
{
    juce::Label* caption = nullptr;
    if (captionName.isNotEmpty())
    {
        caption = &makeLabel (captionName, captionText);
        addAndMakeVisible (caption);
    }

    // The band starts with one empty line, because addToGroup appends to the last line and needs
    // one to be there.
    bands.push_back ({ BandKind::group, caption, { {} }, 0.0f, 0.0f });
}

void PloverPanel::addLineBreak()
{
    jassert (! bands.empty() && bands.back().kind == BandKind::group);
    // A group with more than one line is laid out as a column of separately wrapping boxes, so
    // controls after the break start a new line however wide the panel is.
    bands.back().lines.emplace_back();
}

void PloverPanel::addToGroup (juce::Component& control)
{
    jassert (! bands.empty() && bands.back().kind == BandKind::group);
    // Stores the pointer only. It neither makes the control a child of the panel nor takes
    // ownership, so a caller that brings its own widget has to do both and keep it alive while the
    // panel lays out.
    bands.back().lines.back().add (&control);
}

juce::ComboBox& PloverPanel::addCombo (const juce::String& name, const juce::String& caption, const juce::String& captionName,
                                       const juce::String& choices, const juce::String& initial)
{
    // The label is created, and so stored in parts, before its control; the destructor's reverse
    // order relies on this.
    auto& label = makeLabel (captionName, caption);
    auto* combo = new juce::ComboBox (name);
    parts.add (combo);
    addAndMakeVisible (label);
    label.attachToComponent (combo, true);
    combo->addListener (&listener);
    PloverWidgetValues::setComboChoices (combo, choices, initial);
    addAndMakeVisible (combo);
    combos.emplace (name, combo);
    addToGroup (*combo);
    return *combo;
}

juce::Slider& PloverPanel::addSlider (const juce::String& name, const juce::String& caption, const juce::String& captionName,
                                      int minimum, int maximum, int initial, bool visible)
{
    auto& label = makeLabel (captionName, caption);
    auto* slider = new ferrocast::widgets::ClickToWheelSlider (name);
    parts.add (slider);
    addAndMakeVisible (label);
    label.attachToComponent (slider, true);
    // An interval of 1 keeps the slider on whole numbers, which is why the page can convert its
    // value to int without loss.
    slider->setRange (minimum, maximum, 1.0);
    slider->setValue (initial, juce::dontSendNotification);
    slider->setSliderStyle (juce::Slider::Rotary);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    slider->addListener (&listener);
    // Added hidden first, then shown only if asked. A hidden slider is still put in the group
    // below, so it keeps its place in the layout and showing it later moves nothing. The attached
    // caption follows the slider's visibility.
    addChildComponent (slider);
    slider->setVisible (visible);
    sliders.emplace (name, slider);
    addToGroup (*slider);
    return *slider;
}

juce::TextButton& PloverPanel::addButton (const juce::String& text, const juce::String& tooltip)
{
    auto* button = new juce::TextButton (text, tooltip);
    parts.add (button);
    button->setColour (juce::TextButton::textColourOffId, buttonTextColour);
    button->setColour (juce::TextButton::textColourOnId, buttonTextColour);
    button->addListener (&listener);
    addAndMakeVisible (button);
    // Buttons are found by their text, as they have no separate name.
    buttons.emplace (text, button);
    addToGroup (*button);
    return *button;
}

void PloverPanel::addGrid (const juce::Array<juce::Component*>& items, float itemWidth, float itemHeight)
{
    for (auto* item : items)
        addAndMakeVisible (item);

    // All items go into one line, and the wrapping is left to the layout. They are not added to
    // parts, so the panel never deletes them.
    bands.push_back ({ BandKind::grid, nullptr, { items }, itemWidth, itemHeight });
}

//==============================================================================
juce::ComboBox* PloverPanel::getCombo (const juce::String& name) const
{
    const auto found = combos.find (name);
    return found != combos.end() ? found->second : nullptr;
}

juce::Slider* PloverPanel::getSlider (const juce::String& name) const
{
    const auto found = sliders.find (name);
    return found != sliders.end() ? found->second : nullptr;
}

juce::Button* PloverPanel::getButton (const juce::String& name) const
{
    const auto found = buttons.find (name);
    return found != buttons.end() ? found->second : nullptr;
}

juce::Label* PloverPanel::getLabel (const juce::String& name) const
{
    const auto found = labels.find (name);
    return found != labels.end() ? found->second : nullptr;
}

juce::Array<juce::Component*> PloverPanel::getBandControls (int band) const
{
    juce::Array<juce::Component*> result;
    // A band number out of range gives an empty array. The lines of a group are joined, so line
    // breaks cannot be seen in the result.
    if (band >= 0 && band < (int) bands.size())
        for (const auto& line : bands[(size_t) band].lines)
            result.addArray (line);
    return result;
}

//==============================================================================
float PloverPanel::getRowHeight (juce::FlexBox& box, float width)
{
    // Repeats the wrapping by hand to learn the height before the layout runs. Three combo boxes
    // in a width of 450 are each 102 + 118 = 220 wide and 20 + 8 = 28 high: two make 440 and fit,
    // the third would reach 660 and starts a new line, so the result is 28 + 28 = 56.
    float lineWidth = 0.0f, lineHeight = 0.0f, total = 0.0f;
    bool first = true;

    for (const auto& item : box.items)
    {
        const float outerWidth = item.width + item.margin.left + item.margin.right;
        const float outerHeight = (float) (int) (item.height + item.margin.top + item.margin.bottom);

        // An item wider than the whole width still gets a line of its own; the flag keeps the
        // first item from closing a line that has nothing in it.
        if (! first && lineWidth + outerWidth > width)
        {
            total += lineHeight;
            lineWidth = 0.0f;
            lineHeight = 0.0f;
        }

        first = false;
        lineWidth += outerWidth;
        lineHeight = juce::jmax (lineHeight, outerHeight);
    }

    // The loop adds a line only when the next one begins, so the last line is added here.
    return total + lineHeight;
}

float PloverPanel::heightOf (const juce::Component* c)
{
    if (dynamic_cast<const juce::Slider*> (c) != nullptr)
        return sliderHeight;
    if (dynamic_cast<const juce::Button*> (c) != nullptr)
        return buttonHeight;
    return comboHeight; // combo boxes and labels
}

juce::FlexBox PloverPanel::makeControlBox (const juce::Array<juce::Component*>& controls) const
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    // Centring matters where heights differ: a combo box of 20 beside a slider of 62 sits halfway
    // down the line.
    box.alignItems = juce::FlexBox::AlignItems::center;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (auto* control : controls)
        box.items.add (juce::FlexItem (*control).withWidth (controlWidth).withHeight (heightOf (control)).withMargin (controlMargin));

    return box;
}

void PloverPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The 20 is outerMargin on both sides; the limit keeps a very small panel from giving a
    // negative width.
    const float width = (float) juce::jmax (w - 20, 0);
    // What the caption column leaves, but at least room for one control. A panel 700 wide gives
    // 680 - 180 = 500, enough for two controls of 220 a line; one 300 wide would leave 100 and
    // gets 220 instead.
    const float controlsWidth = juce::jmax (width - captionWidth, minimumControlsWidth);

    rootBox.items.clear();
    rootBox.flexDirection = juce::FlexBox::Direction::column;
    rootBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    rootBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    rootBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    // The nested boxes only live for this layout; they need stable addresses while it runs.
    std::vector<std::unique_ptr<juce::FlexBox>> boxes;
    // Flex items refer to nested boxes by pointer. Each box is allocated on its own, so growing
    // the vector moves the owning pointers but not the boxes.
    auto keep = [&boxes] (juce::FlexBox box) -> juce::FlexBox&
    {
        boxes.push_back (std::make_unique<juce::FlexBox> (std::move (box)));
        return *boxes.back();
    };

    for (const auto& band : bands)
    {
        if (band.kind == BandKind::title)
        {
            // With no growing and no shrinking, a band keeps its own height whatever the panel's
            // height is. The content height can therefore be taken from the laid-out bands. Grids
            // and groups are added the same way.
            rootBox.items.add (juce::FlexItem (*band.label).withFlex (0.0f, 0.0f).withWidth (width).withHeight (titleHeight));
            continue;
        }

        if (band.kind == BandKind::grid)
        {
            juce::FlexBox grid;
            grid.flexDirection = juce::FlexBox::Direction::row;
            grid.flexWrap = juce::FlexBox::Wrap::wrap;
            grid.alignContent = juce::FlexBox::AlignContent::stretch;
            grid.alignItems = juce::FlexBox::AlignItems::flexStart;
            grid.justifyContent = juce::FlexBox::JustifyContent::flexStart;
            for (auto* item : band.lines.front())
                grid.items.add (juce::FlexItem (*item).withWidth (band.gridItemWidth).withHeight (band.gridItemHeight).withMargin (gridMargin));

            auto& kept = keep (std::move (grid));
            // Measured for the controls' width although the box gets the whole width.
            const float rowHeight = getRowHeight (kept, controlsWidth);
            rootBox.items.add (juce::FlexItem (kept).withFlex (0.0f, 0.0f).withMinHeight (rowHeight).withWidth (width));
            continue;
        }

        float rowHeight = 0.0f;
        juce::FlexBox* controls = nullptr;

        // A single line needs no column around it: the control box itself is placed beside the
        // caption.
        if (band.lines.size() == 1)
        {
            controls = &keep (makeControlBox (band.lines.front()));
            rowHeight = getRowHeight (*controls, controlsWidth);
        }
        else
        {
            juce::FlexBox column;
            column.flexDirection = juce::FlexBox::Direction::column;
            column.flexWrap = juce::FlexBox::Wrap::noWrap;
            column.alignContent = juce::FlexBox::AlignContent::stretch;
            column.alignItems = juce::FlexBox::AlignItems::flexStart;
            column.justifyContent = juce::FlexBox::JustifyContent::flexStart;

            for (const auto& line : band.lines)
            {
                auto& lineBox = keep (makeControlBox (line));
                const float lineHeight = getRowHeight (lineBox, controlsWidth);
                column.items.add (juce::FlexItem (lineBox).withWidth (controlsWidth).withHeight (lineHeight));
                // Each line wraps on its own, so the band's height is the sum of the lines'
                // wrapped heights.
                rowHeight += lineHeight;
            }

            controls = &keep (std::move (column));
        }

        juce::FlexBox row;
        row.flexDirection = juce::FlexBox::Direction::row;
        row.flexWrap = juce::FlexBox::Wrap::noWrap;
        row.alignContent = juce::FlexBox::AlignContent::stretch;
        row.alignItems = juce::FlexBox::AlignItems::flexStart;
        row.justifyContent = juce::FlexBox::JustifyContent::flexStart;
        // A group without a caption gets a blank item of the same size, so its controls line up
        // with those of the captioned groups.
        if (band.label != nullptr)
            row.items.add (juce::FlexItem (*band.label).withWidth (captionWidth).withHeight (titleHeight));
        else
            row.items.add (juce::FlexItem (captionWidth, titleHeight));
        row.items.add (juce::FlexItem (*controls).withWidth (controlsWidth).withHeight (rowHeight));

        rootBox.items.add (juce::FlexItem (keep (std::move (row))).withFlex (0.0f, 0.0f).withMinHeight (rowHeight).withWidth (width));
    }

    // Lays out the nested boxes too, so this single call positions every widget. It has to run
    // while boxes is still alive.
    rootBox.performLayout (juce::Rectangle<float> (outerMargin, outerMargin, width, (float) juce::jmax (h - 20, 0)));

    // Only the root items' bounds are read afterwards: drop their links to the boxes that go now.
    for (auto& item : rootBox.items)
        item.associatedFlexBox = nullptr;
}

void PloverPanel::updateSize()
{
    // Before the first layout there are no bounds to measure, and the content size stays as it
    // was.
    if (rootBox.items.isEmpty())
        return;

    // Starts with the outer margin above and below. Two title bands of 28 give 20 + 28 + 28 = 76.
    float height = 20.0f;
    for (const auto& item : rootBox.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    // Every root item is given the same width, so the last one stands for all of them.
    const auto& last = rootBox.items.getReference (rootBox.items.size() - 1);
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
    contentHeight = (int) height;
}

void PloverPanel::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    for (int i = 0; i < rootBox.items.size(); ++i)
    {
        const auto& item = rootBox.items.getReference (i);
        // The shade depends on the band's position, titles included, so inserting a band swaps the
        // shades of those below it.
        g.setColour (i % 2 == 0 ? evenBandColour : oddBandColour);
        g.fillRoundedRectangle (juce::Rectangle<float> (item.currentBounds.getX() - item.margin.left, item.currentBounds.getY(),
                                                        item.currentBounds.getWidth() + item.margin.left + item.margin.right,
                                                        item.currentBounds.getHeight() + item.margin.top + item.margin.bottom),
                                8.0f);
    }
}
} // namespace Solvane

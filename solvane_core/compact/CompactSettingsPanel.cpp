/*
 * Builds one widget for each command of the bands that the parameter table knows, then arranges
 * headings and widgets in nested flex boxes. The constructor creates the widgets and fills lookup
 * maps by element and by command; the getters and the layout read those maps. A resize discards
 * the whole box tree and builds it again from the bands. Updating the content size and painting
 * both read the bounds left by the last layout, so they reflect the panel only after it has been
 * resized.
 */
#include "CompactSettingsPanel.h"
#include "ClickToWheelSlider.h"
#include "ComboItems.h"
#include "QuietMidiKeyboard.h"
#include "CompactSettingsPage.h"

namespace Solvane
{
namespace
{
    using Shape = CompactPanelBand::Shape;

    const juce::Colour panelColour (0xFF605E5F);
    const juce::Colour evenBandColour (0xFF505050);
    const juce::Colour oddBandColour (0xFF716E6E);

    // Margins are given as top, right, bottom, left, so a band keeps space above and below it but
    // none at its sides.
    const juce::FlexItem::Margin bandMargins ((float) CompactSettingsPanel::bandMargin, 0.0f,
                                             (float) CompactSettingsPanel::bandMargin, 0.0f);

    // Below this layout width the rows are filled as if 220 pixels were available.
    constexpr int narrowLayoutWidth = 401;
    constexpr double narrowAvailableWidth = 220.0;
    // Width a wide slider or keyboard leaves unused: with 220 available it becomes 210 wide, so a
    // second one wraps to a new line.
    constexpr double wideItemRoom = 10.0;
} // namespace

CompactSettingsPanel::CompactSettingsPanel (const CompactParameterTable& parameters, const std::vector<CompactPanelBand>& bandsToShow)
    : table (parameters), bands (bandsToShow)
{
    for (const auto& band : bands)
    {
        // Pushed for every band, sections included and before any command can be skipped, so that
        // headingLabels and bands share one index; the layout relies on this.
        headingLabels.push_back (&addLabel (band.name, band.text));

        for (int command : band.commands)
        {
            // A command missing from the table stops a debug build. Otherwise it gets no widget
            // and no entry in widgetOfCommand, and the layout passes over it.
            const auto* p = table.forCommand (command);
            jassert (p != nullptr);
            if (p == nullptr)
                continue;

            auto& label = addLabel (juce::String (p->componentName) + "Label", p->labelText);
            const auto& style = *p->style;
            juce::Component* widget = nullptr;

            switch (style.kind)
            {
                case CompactWidgetStyle::Kind::slider:
                {
                    auto* s = sliders.add (new ferrocast::widgets::ClickToWheelSlider (p->componentName));
                    s->setSliderStyle (style.sliderStyle);
                    s->setTextBoxStyle (style.textBox, style.textBoxReadOnly, style.textBoxWidth, style.textBoxHeight);
                    // The range has to be set before the value, because a slider constrains a new
                    // value to the range it has at that moment.
                    s->setRange (style.minimum, style.maximum, style.interval);
                    s->setTextValueSuffix (style.suffix);
                    s->setValue (style.initialValue, juce::dontSendNotification);
                    s->setEnabled (style.enabled);
                    sliderOf[p->element] = s;
                    widget = s;
                    break;
                }

                case CompactWidgetStyle::Kind::comboBox:
                {
                    auto* c = combos.add (new juce::ComboBox (p->componentName));
                    // The list must be filled before a default can be looked up in it below. If
                    // the default matches no item, that lookup selects nothing.
                    CompactSettingsPage::setComboChoices (c, p->choices, p->defaultText != nullptr ? "" : "1");

                    // A default of the parameter's own is found with blanks ignored: its items may begin with one.
                    if (p->defaultText != nullptr)
                        if (const auto index = ferrocast::widgets::ComboItems::indexOf (*c, p->defaultText, true); index >= 0)
                            c->setSelectedItemIndex (index, juce::dontSendNotification);

                    c->setEnabled (style.enabled);
                    comboOf[p->element] = c;
                    widget = c;
                    break;
                }

                case CompactWidgetStyle::Kind::valueLabel:
                {
                    // Value labels share the labels array with headings and element labels. They
                    // carry the bare component name, while element labels add "Label" to it, so
                    // findLabel can tell the two apart.
                    auto* l = labels.add (new juce::Label (p->componentName, noValueText));
                    valueLabelOf[p->element] = l;
                    widget = l;
                    break;
                }

                case CompactWidgetStyle::Kind::keyboard:
                    keyboard = std::make_unique<ferrocast::widgets::QuietMidiKeyboard> (
                        keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
                    widget = keyboard.get();
                    break;
            }

            addAndMakeVisible (widget);
            widgetOfCommand[command] = widget;

            // Unattached element labels stay without bounds: the group heading names the widget.
            if (p->labelAttached)
                label.attachToComponent (widget, true);
        }
    }
}

CompactSettingsPanel::~CompactSettingsPanel()
{
    // Reverse order of construction: the keyboard goes before the state it shows.
    layout.items.clear();
    // Layout items point to nested boxes and widgets, so they are dropped first, then the boxes,
    // and only then the widgets.
    nestedBoxes.clear();

    while (! combos.isEmpty())
        combos.removeLast();

    while (! sliders.isEmpty())
        sliders.removeLast();

    keyboard.reset();

    while (! labels.isEmpty())
        labels.removeLast();
}

// Creates a visible label that the labels array owns. The returned reference stays good until the
// destructor empties that array, since the array holds pointers and growing it does not move the
// label.
juce::Label& CompactSettingsPanel::addLabel (const juce::String& name, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (name));
    label->setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
    return *label;
}

// Covers sliders and combo boxes only; value labels and the keyboard report to neither listener.
// The widgets keep plain pointers to the listeners, which must therefore stay alive as long as a
// widget can still report a change.
void CompactSettingsPanel::addWidgetListener (juce::Slider::Listener& sliderListener, juce::ComboBox::Listener& comboListener)
{
    for (auto* s : sliders)
        s->addListener (&sliderListener);

    for (auto* c : combos)
        c->addListener (&comboListener);
}

// Null when the element is unknown or is shown by another kind of widget. The value label and
// combo box lookups below follow the same rule.
juce::Slider* CompactSettingsPanel::getSlider (int element) const
{
    const auto found = sliderOf.find (element);
    return found != sliderOf.end() ? found->second : nullptr;
}

juce::Label* CompactSettingsPanel::getValueLabel (int element) const
{
    const auto found = valueLabelOf.find (element);
    return found != valueLabelOf.end() ? found->second : nullptr;
}

juce::ComboBox* CompactSettingsPanel::getCombo (int element) const
{
    const auto found = comboOf.find (element);
    return found != comboOf.end() ? found->second : nullptr;
}

// Reverse lookup by pointer. The result is 0 for null or for a slider that is not in this panel,
// so callers have to treat 0 as "no element".
int CompactSettingsPanel::elementOf (const juce::Slider* slider) const
{
    for (auto& [element, s] : sliderOf)
        if (slider != nullptr && s == slider)
            return element;

    return 0;
}

int CompactSettingsPanel::elementOf (const juce::ComboBox* combo) const
{
    for (auto& [element, c] : comboOf)
        if (combo != nullptr && c == combo)
            return element;

    return 0;
}

// Builds the name from the first band that lists the command. With heading "Filter" and label
// "Cutoff", a band of several commands gives "Filter Cutoff", while a band of one gives just
// "Filter". An empty heading, or one equal to the label, gives the label alone, as does a command
// in no band. An unknown command gives an empty string.
juce::String CompactSettingsPanel::nameOf (int command) const
{
    const auto* p = table.forCommand (command);
    if (p == nullptr)
        return {};

    const juce::String label (p->labelText);

    for (const auto& band : bands)
    {
        if (std::find (band.commands.begin(), band.commands.end(), command) == band.commands.end())
            continue;

        const juce::String heading (band.text);
        if (heading.isEmpty() || heading == label)
            return label;

        return band.commands.size() > 1 && label.isNotEmpty() ? heading + " " + label : heading;
    }

    return label;
}

// Searches headings, element labels and value labels alike and returns the first with that name,
// or null.
juce::Label* CompactSettingsPanel::findLabel (const juce::String& componentName) const
{
    for (auto* label : labels)
        if (label->getName() == componentName)
            return label;

    return nullptr;
}

//==============================================================================
float CompactSettingsPanel::computeRowHeight (const juce::Array<juce::FlexItem>& items, double availableWidth)
{
    double lineWidth = 0.0;
    int closedHeight = 0;
    int lineHeight = 0;

    for (const auto& item : items)
    {
        const double itemWidth = ((double) item.width + item.margin.right) + item.margin.left;
        const int itemHeight = (int) ((item.height + item.margin.top) + item.margin.bottom);

        if (lineWidth + itemWidth <= availableWidth)
        {
            lineWidth += itemWidth;
            lineHeight = juce::jmax (lineHeight, itemHeight);
        }
        else
        {
            closedHeight += lineHeight + 2 * bandMargin;
            lineWidth = itemWidth;
            lineHeight = itemHeight;
        }
    }

    // The last line is still open when the loop ends, so its height is added here, without the
    // spacing that follows a closed line. No items give 0.
    return (float) (lineHeight + closedHeight);
}

// Gives a widget its size and margins according to the band's shape. The command must have a
// widget, since at() throws otherwise; buildGroupRow checks this first. A label attached to the
// left of its widget is drawn in the left margin, so that margin has to be wide enough for it.
juce::FlexItem CompactSettingsPanel::itemFor (const CompactPanelBand& band, int command, double availableWidth)
{
    auto& widget = *widgetOfCommand.at (command);
    const auto wide = (float) (availableWidth - wideItemRoom);

    juce::FlexItem item (widget);
    // Neither growing nor shrinking keeps widgets at the exact sizes computeRowHeight counts with.
    item = item.withFlex (0.0f, 0.0f);

    switch (band.shape)
    {
        case Shape::numbered:
            return item.withWidth (band.width).withHeight (band.height).withMargin ({ 1.0f, 0.0f, 1.0f, (float) numberRoom });
        case Shape::comboBox:
            return item.withWidth ((float) comboWidth).withHeight ((float) barHeight).withMargin ({ 1.0f, 0.0f, 1.0f, (float) comboRoom });
        case Shape::wideSlider:
            return item.withWidth (wide).withHeight ((float) barHeight).withMargin ({ 1.0f, 0.0f, 1.0f, 0.0f });
        case Shape::keyboard:
            return item.withWidth (wide).withHeight ((float) keyboardHeight).withMargin ({ 1.0f, 0.0f, 1.0f, 0.0f });
        case Shape::sized:
        {
            // Cells run parallel to the band's commands: the third command takes cells[2]. A
            // command beyond the last cell falls back to 80 by 24 with a left margin of 80.
            const auto position = std::find (band.commands.begin(), band.commands.end(), command) - band.commands.begin();
            jassert ((size_t) position < band.cells.size());
            const auto cell = (size_t) position < band.cells.size() ? band.cells[(size_t) position] : CompactPanelBand::Cell { 80.0f, 24.0f, 80.0f };
            return item.withWidth (cell.width).withHeight (cell.height).withMargin ({ 1.0f, 0.0f, 1.0f, cell.leftMargin });
        }
    }

    return item;
}

// Builds the heading at the left and the wrapping widgets beside it, and returns the box holding
// both. The height is handed back separately because the caller must give it to the enclosing
// item.
juce::FlexBox& CompactSettingsPanel::buildGroupRow (size_t bandIndex, double available, float& height)
{
    const auto& band = bands[bandIndex];
    auto& heading = *headingLabels[bandIndex];

    // Flex items keep a pointer to the box they wrap, so nestedBoxes must not move its elements
    // when it grows; rowBox is still used after the next emplace_back.
    auto& rowBox = nestedBoxes.emplace_back();
    rowBox.flexDirection = juce::FlexBox::Direction::row;
    rowBox.flexWrap = juce::FlexBox::Wrap::wrap;
    rowBox.alignContent = sectionsHoldTheirRows ? juce::FlexBox::AlignContent::center : juce::FlexBox::AlignContent::flexStart;
    rowBox.alignItems = juce::FlexBox::AlignItems::center;
    rowBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    int order = 0;
    for (int command : band.commands)
        if (widgetOfCommand.count (command) != 0)
            rowBox.items.add (itemFor (band, command, available).withOrder (++order));

    const float rowHeight = computeRowHeight (rowBox.items, available);

    auto& groupBox = nestedBoxes.emplace_back();
    groupBox.flexDirection = juce::FlexBox::Direction::row;
    groupBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    groupBox.alignContent = juce::FlexBox::AlignContent::flexStart;
    groupBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    groupBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    if (sectionsHoldTheirRows)
    {
        // A row inside its section holds its whole widget area, never less than the minimum.
        height = juce::jmax (rowHeight, (float) minimumRowHeight);
        groupBox.items.add (juce::FlexItem (heading).withOrder (0).withMinWidth ((float) groupHeadingWidth)
                                                    .withWidth ((float) groupHeadingWidth).withHeight (height));
        groupBox.items.add (juce::FlexItem (rowBox).withOrder (1).withFlex (1.0f, 1.0f, 0.0f).withHeight (height)
                                                   .withMinHeight ((float) minimumRowHeight));
        return groupBox;
    }

    height = rowHeight;
    groupBox.items.add (juce::FlexItem (heading).withOrder (0).withMinWidth ((float) groupHeadingWidth)
                                                .withWidth ((float) groupHeadingWidth).withHeight (rowHeight)
                                                .withMargin (bandMargins));
    groupBox.items.add (juce::FlexItem (rowBox).withOrder (1).withFlex (1.0f, 1.0f, rowHeight)
                                               .withMinHeight ((float) minimumRowHeight).withMargin (bandMargins));
    return groupBox;
}

void CompactSettingsPanel::resized()
{
    // Old items point into nestedBoxes, so both are cleared together before anything new is added.
    layout.items.clear();
    nestedBoxes.clear();

    const auto local = getLocalBounds();
    const int layoutWidth = juce::jmax (0, local.getWidth() - 2 * outerMargin);
    const int layoutHeight = juce::jmax (0, local.getHeight() - 2 * outerMargin);
    // At a layout width of 400 the rows are filled as for 220; from 401 on they get what the group
    // heading leaves over.
    const double available = layoutWidth < narrowLayoutWidth ? narrowAvailableWidth : (double) (layoutWidth - groupHeadingWidth);

    layout.flexDirection = juce::FlexBox::Direction::column;
    layout.flexWrap = juce::FlexBox::Wrap::noWrap;
    layout.alignItems = juce::FlexBox::AlignItems::center;
    layout.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    layout.alignContent = juce::FlexBox::AlignContent::stretch;

    juce::FlexBox* section = nullptr; // the open section, when sections hold their rows
    float sectionHeight = 0.0f;

    // Adds the open section to the layout, which has to wait until its rows have been counted into
    // sectionHeight. Does nothing when no section is open.
    const auto closeSection = [&]
    {
        if (section != nullptr)
            layout.items.add (juce::FlexItem (*section).withFlex (0.0f, 0.0f, sectionHeight).withWidth ((float) layoutWidth)
                                                       .withMinHeight ((float) headingHeight).withMargin (bandMargins));
        section = nullptr;
    };

    for (size_t b = 0; b < bands.size(); ++b)
    {
        const auto& band = bands[b];
        auto& heading = *headingLabels[b];

        if (band.kind == CompactPanelBand::Kind::section)
        {
            if (sectionsHoldTheirRows)
            {
                // A new section ends the one before it. Rows that follow go into the new one,
                // while rows before the first section go directly into the layout.
                closeSection();
                section = &nestedBoxes.emplace_back();
                section->flexDirection = juce::FlexBox::Direction::column;
                section->flexWrap = juce::FlexBox::Wrap::noWrap;
                section->alignItems = juce::FlexBox::AlignItems::flexStart;
                section->justifyContent = juce::FlexBox::JustifyContent::flexStart;
                section->alignContent = juce::FlexBox::AlignContent::flexStart;
                section->items.add (juce::FlexItem (heading).withFlex (0.0f, 0.0f, (float) headingHeight)
                                                            .withWidth ((float) layoutWidth).withMinHeight ((float) headingHeight));
                sectionHeight = (float) headingHeight;
                continue;
            }

            // Here the section heading is an item of its own. Its flex basis is 0, so the minimum
            // height is what gives it its height.
            layout.items.add (juce::FlexItem (heading).withFlex (0.0f, 0.0f, 0.0f)
                                                      .withMinWidth ((float) layoutWidth).withMaxWidth ((float) layoutWidth)
                                                      .withMinHeight ((float) headingHeight).withMargin (bandMargins));
            continue;
        }

        float rowHeight = 0.0f;
        auto& groupBox = buildGroupRow (b, available, rowHeight);

        if (section != nullptr)
        {
            section->items.add (juce::FlexItem (groupBox).withFlex (0.0f, 0.0f, rowHeight).withWidth ((float) layoutWidth)
                                                         .withMargin (bandMargins));
            // Counts the row's top and bottom margins too. Rows of 30 and 50 bring a section to
            // headingHeight + 80 + 4 * bandMargin.
            sectionHeight += rowHeight + 2.0f * (float) bandMargin;
            continue;
        }

        layout.items.add (juce::FlexItem (groupBox).withFlex (0.0f, 0.0f, rowHeight).withWidth ((float) layoutWidth)
                                                   .withMinHeight ((float) headingHeight).withMargin (bandMargins));
    }

    // No further section follows to close the last one, so without this call its heading and rows
    // would not be laid out.
    closeSection();
    // Sets the widgets' bounds, including those in nested boxes, and the currentBounds that
    // updateSize and paint read. The outer items do not shrink, so they may reach below the given
    // height.
    layout.performLayout (juce::Rectangle<int> (local.getX() + outerMargin, local.getY() + outerMargin, layoutWidth, layoutHeight));
}

// Measures the content from the last layout: item heights with their margins, plus the outer
// margin at top and bottom. Without layout items the earlier sizes are kept.
void CompactSettingsPanel::updateSize()
{
    if (layout.items.isEmpty())
        return;

    float height = (float) (2 * outerMargin);
    for (const auto& item : layout.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    // The outer items share the same layout width, so the last one can stand for the content's
    // width. The outer margins are not part of it.
    const auto& last = layout.items.getReference (layout.items.size() - 1);
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
    contentHeight = (int) height;
}

void CompactSettingsPanel::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    // Draws one frame per outer layout item, in alternating colours. When sections hold their
    // rows, a section and its rows therefore share a single frame.
    for (int i = 0; i < layout.items.size(); ++i)
    {
        const auto& item = layout.items.getReference (i);
        // The height includes both margins in either case, so neighbouring frames meet without a
        // gap. Starting at the item's top only moves the frame down by the top margin.
        const auto frame = juce::Rectangle<float> (item.currentBounds.getX() - item.margin.left,
                                                   item.currentBounds.getY() - (bandFramesStartAtItemTop ? 0.0f : item.margin.top),
                                                   item.currentBounds.getWidth() + item.margin.left + item.margin.right,
                                                   item.currentBounds.getHeight() + item.margin.top + item.margin.bottom);
        g.setColour (i % 2 == 0 ? evenBandColour : oddBandColour);
        g.fillRoundedRectangle (frame, 8.0f);
    }
}
} // namespace Solvane

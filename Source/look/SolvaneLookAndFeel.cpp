/*
 * Gives the application's controls their colours, fonts and shapes, on top of JUCE's V4 look. The
 * colours sit in one table, which takes effect only when setDefaultColors is called. Fonts are
 * requested by typeface name and style, and getTypefaceForFont turns that pair into one of the
 * embedded faces. Controls marked as having no known value are recognised by isNotKnown, and the
 * drawing methods for sliders, combo boxes, labels, tick boxes and menu items then show hatching,
 * a "?" or no tick in place of a value. What is not handled here goes on to the base class.
 */
#include "SolvaneLookAndFeel.h"
#include "MainWindowArea.h"
#include "common/MessageBoxWindow.h"
#include "MidiGrid.h"
#include "NotKnownMark.h"
#include "SolvaneBinaryData.h"

using ferrocast::widgets::MidiGrid;

namespace
{
juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

// Each face is made once, on first use, and shared for the rest of the run.
juce::Typeface::Ptr lightTypeface()
{
    static const juce::Typeface::Ptr face = makeTypeface (SolvaneBinaryData::OpenSansLight_ttf,
                                                          SolvaneBinaryData::OpenSansLight_ttfSize);
    return face;
}

juce::Typeface::Ptr regularTypeface()
{
    static const juce::Typeface::Ptr face = makeTypeface (SolvaneBinaryData::OpenSansRegular_ttf,
                                                          SolvaneBinaryData::OpenSansRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr semiboldTypeface()
{
    static const juce::Typeface::Ptr face = makeTypeface (SolvaneBinaryData::OpenSansSemibold_ttf,
                                                          SolvaneBinaryData::OpenSansSemibold_ttfSize);
    return face;
}

// Fonts that ask for no face of ours; a separate object from the regular face, made from the same data.
juce::Typeface::Ptr fallbackTypeface()
{
    static const juce::Typeface::Ptr face = makeTypeface (SolvaneBinaryData::OpenSansRegular_ttf,
                                                          SolvaneBinaryData::OpenSansRegular_ttfSize);
    return face;
}

const juce::Image& knobImage()
{
    // Holding the image in a static keeps a reference to it, so the cache does not drop it and
    // decode it again. Data that cannot be decoded leaves an invalid image, which drawRotarySlider
    // checks for.
    static const juce::Image image = juce::ImageCache::getFromMemory (SolvaneBinaryData::defaultknob_png,
                                                                      SolvaneBinaryData::defaultknob_pngSize);
    return image;
}

// Diagonal lines across a control whose value is not known: plainly no value, whatever is drawn beneath.
void hatch (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // The clip set next would otherwise also confine whatever the caller draws afterwards.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (colour);

    constexpr float spacing = 6.0f;
    // Each line leans right by the height of the area, so the first starts that far to the left of
    // it; otherwise the upper left corner would stay empty. An area at x 0, 100 wide and 20 high,
    // gets lines from -20 to 94, twenty in all, and the clip cuts off what hangs over.
    for (float x = area.getX() - area.getHeight(); x < area.getRight(); x += spacing)
        g.drawLine (x, area.getBottom(), x + area.getHeight(), area.getY(), 1.0f);
}

juce::Colour notKnownHatch() { return juce::Colour (SolvaneLookAndFeel::amber).withAlpha (0.35f); }
juce::Colour notKnownTextColour() { return juce::Colour (0xffd0d0d0); }

juce::Font solvaneFont (const char* style, float height)
{
    // The style is carried as plain text and compared exactly in getTypefaceForFont, so a style
    // other than "Light", "Regular" or "Semibold" ends up with the fallback face.
    return juce::Font (SolvaneLookAndFeel::typefaceName, style, height);
}
} // namespace

//==============================================================================
const std::vector<SolvaneLookAndFeel::ColourEntry>& SolvaneLookAndFeel::getDefaultColourTable()
{
    // These are defaults: a component that sets a colour of its own for an ID keeps it, because
    // findColour asks the component before the look-and-feel. The int in LassoComponent<int> only
    // names an instantiation; the IDs are the same for every item type.
    static const std::vector<ColourEntry> table {
        { juce::TextButton::buttonColourId, darkGrey },
        { juce::TextButton::buttonOnColourId, darkGrey },
        { juce::TextButton::textColourOffId, white },
        { juce::TextButton::textColourOnId, white },
        { juce::TextEditor::backgroundColourId, darkGrey },
        { juce::TextEditor::textColourId, white },
        { juce::TextEditor::highlightColourId, amber },
        { juce::ScrollBar::thumbColourId, grey },
        { juce::ScrollBar::trackColourId, grey },
        { juce::LassoComponent<int>::lassoFillColourId, 0x88cccceeu },
        { juce::LassoComponent<int>::lassoOutlineColourId, 0x99111111u },
        { juce::TreeView::backgroundColourId, darkGrey },
        { juce::TreeView::linesColourId, amber },
        { juce::TreeView::dragAndDropIndicatorColourId, amber },
        { juce::TreeView::selectedItemBackgroundColourId, amber },
        { juce::TreeView::oddItemsColourId, darkGrey },
        { juce::TreeView::evenItemsColourId, darkGrey },
        { juce::PopupMenu::textColourId, amber },
        { juce::PopupMenu::backgroundColourId, darkGrey },
        { juce::ComboBox::textColourId, amber },
        { juce::ComboBox::backgroundColourId, darkGrey },
        { juce::ComboBox::outlineColourId, darkGrey },
        { juce::ComboBox::arrowColourId, amber },
        { juce::ComboBox::focusedOutlineColourId, amber },
        { juce::Slider::thumbColourId, amber },
        { juce::Slider::rotarySliderFillColourId, amber },
        { juce::Slider::rotarySliderOutlineColourId, darkGrey },
        { juce::Slider::textBoxOutlineColourId, darkGrey },
        { juce::AlertWindow::backgroundColourId, darkGrey },
        { juce::AlertWindow::textColourId, white },
        { juce::AlertWindow::outlineColourId, darkGrey },
        { juce::ProgressBar::backgroundColourId, darkGrey },
        { juce::ProgressBar::foregroundColourId, amber },
        { juce::ListBox::backgroundColourId, darkGrey },
        { juce::ListBox::outlineColourId, darkGrey },
        { juce::ListBox::textColourId, white },
        { juce::Toolbar::backgroundColourId, darkGrey },
        { juce::DrawableButton::textColourId, white },
        { juce::DrawableButton::backgroundColourId, darkGrey },
        { juce::DrawableButton::backgroundOnColourId, darkGrey },
        { juce::DrawableButton::textColourOnId, white },
        { juce::GroupComponent::outlineColourId, white },
        { juce::GroupComponent::textColourId, white },
        { juce::ResizableWindow::backgroundColourId, darkGrey },
        { juce::TabbedComponent::backgroundColourId, darkGrey },
        { juce::TabbedComponent::outlineColourId, darkGrey },
        { juce::TabbedButtonBar::tabOutlineColourId, darkGrey },

        // The piano roll's colours.
        { MidiGrid::blackKeyRowColourId, 0xff202020 },
        { MidiGrid::blackKeyRowLineColourId, 0xffd2d2d8 },
        { MidiGrid::whiteKeyRowColourId, 0xff2a2828 },
        { MidiGrid::whiteKeyRowLineColourId, 0xffe6e6f6 },
        { MidiGrid::barLineColourId, 0xff909090 },
        { MidiGrid::headerBackgroundColourId, 0xffd2d2e2 },
        { MidiGrid::indicatorColourId, 0xffff0000 },
        { MidiGrid::noteColourId, amber },
        { MidiGrid::legatoNoteColourId, 0xff00b608 },
        { MidiGrid::tiedNoteColourId, 0xff1987b2 },
        { MidiGrid::noteOutlineColourId, amber },
        { MidiGrid::barNumberColourId, grey },
    };
    return table;
}

// The dark scheme supplies the colours that the table does not list. The table itself is not
// applied here, so setDefaultColors has to be called as well.
SolvaneLookAndFeel::SolvaneLookAndFeel() : juce::LookAndFeel_V4 (juce::LookAndFeel_V4::getDarkColourScheme()) {}

SolvaneLookAndFeel::~SolvaneLookAndFeel() = default;

void SolvaneLookAndFeel::setDefaultColors()
{
    // Overwrites what was set before for the listed IDs and leaves other IDs alone, so it can be
    // called again to restore the table.
    for (const auto& entry : getDefaultColourTable())
        setColour (entry.colourId, juce::Colour (entry.argb));
}

//==============================================================================
juce::Typeface::Ptr SolvaneLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();

    // Both spellings lead to the same faces. A juce::Font made from a height alone, such as the
    // title bar's, carries JUCE's default name and falls through to the fallback.
    if (name == "Miryad Pro" || name == "Myriad Pro")
    {
        const auto style = font.getTypefaceStyle();

        if (style == "Light")
            return lightTypeface();
        if (style == "Regular")
            return regularTypeface();
        if (style == "Semibold")
            return semiboldTypeface();
    }

    return fallbackTypeface();
}

juce::Font SolvaneLookAndFeel::getTextButtonFont (juce::TextButton&, int) { return solvaneFont ("Light", 15.0f); }
namespace
{
// A narrow combo box: the arrow's room, and the label's margins left and right.
constexpr int narrowArrowWidth = 16;
constexpr int narrowTextMarginLeft = 3;
constexpr int narrowTextMarginRight = 1;

bool isNarrow (const juce::ComboBox& box)
{
    // A box that has no width yet counts as ordinary, since there is no room to measure against.
    return box.getWidth() > 0 && box.getWidth() < SolvaneLookAndFeel::narrowComboWidth;
}
} // namespace

juce::Font SolvaneLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    auto font = solvaneFont ("Regular", 14.0f);
    if (! isNarrow (box))
        return font;

    // Short choices such as "80%" must read whole in a narrow box, so the font gives way
    // rather than the text.
    const float room = (float) (box.getWidth() - 2 - narrowArrowWidth - narrowTextMarginLeft - narrowTextMarginRight);
    // The longest choice sets the size, not the selected one, so the text keeps its height when
    // the selection changes.
    float widest = 0.0f;
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = juce::jmax (widest, font.getStringWidthFloat (box.getItemText (i)));

    // Rounded down to half a point so that the text still fits, and never below 9. With room 38
    // and a widest text of 50 at height 14: 14 * 38 / 50 = 10.64, which becomes 10.5. Below 9 the
    // text would be hard to read, so a very long choice may still not fit.
    if (widest > room && room > 0.0f)
        font.setHeight (juce::jmax (9.0f, std::floor (font.getHeight() * room / widest * 2.0f) / 2.0f));
    return font;
}

void SolvaneLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (! isNarrow (box))
    {
        juce::LookAndFeel_V4::positionComboBoxText (box, label);
        return;
    }

    // The label ends where the arrow's room begins. In a box 60 wide it is 43 wide, which leaves
    // 39 between its margins, one more than the 38 getComboBoxFont reckons with. The margins and
    // arrow width here must stay in step with that sum.
    label.setBounds (1, 1, juce::jmax (0, box.getWidth() - 1 - narrowArrowWidth), box.getHeight() - 2);
    label.setBorderSize ({ 1, narrowTextMarginLeft, 1, narrowTextMarginRight });
    // The font depends on the width and on the items present, so it is set along with the bounds.
    // Items added later count from the next time the text is positioned.
    label.setFont (getComboBoxFont (box));
}
// JUCE measures the width of a menu title with this font by default, and drawMenuBarItem draws
// with it, so the room and the text agree.
juce::Font SolvaneLookAndFeel::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&) { return solvaneFont ("Semibold", 14.0f); }
juce::Font SolvaneLookAndFeel::getTabButtonFont (juce::TabBarButton&, float) { return solvaneFont ("Semibold", 16.0f); }
int SolvaneLookAndFeel::getDefaultMenuBarHeight() { return 24; }

juce::Font SolvaneLookAndFeel::getPrefLabelFont() const { return solvaneFont ("Light", 16.0f); }
juce::Font SolvaneLookAndFeel::getBeatFont() const { return solvaneFont ("Light", 10.0f); }
juce::Font SolvaneLookAndFeel::getBarFont() const { return solvaneFont ("Light", 14.0f); }
juce::Colour SolvaneLookAndFeel::getTreeSelectedItemColor() const { return juce::Colour (white); }
juce::Colour SolvaneLookAndFeel::getTreeItemColor() const { return juce::Colour (amber); }
juce::Colour SolvaneLookAndFeel::getGridDarkLine() const { return juce::Colour (0xff202020); }
// Derived from the dark line's colour: brighter (1.0f) halves each channel's distance to 255, so
// 32 becomes 143. If the dark line changes, this base has to be changed with it.
juce::Colour SolvaneLookAndFeel::getGridBrightLine() const { return juce::Colour (0xff202020).brighter (1.0f); }
juce::Colour SolvaneLookAndFeel::getGridHeaderBackgroundColor() const { return juce::Colour (0xff343434); }
juce::Colour SolvaneLookAndFeel::getGridHeaderFontColor() const { return juce::Colour (grey); }
// The returned image shares its pixels with the static one, so painting into it would change every
// knob.
juce::Image SolvaneLookAndFeel::getKnobImage() const { return knobImage(); }

//==============================================================================
void SolvaneLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>&, juce::Colour, bool, bool)
{
    // Tree items show no open/close boxes.
}

void SolvaneLookAndFeel::drawMenuBarBackground (juce::Graphics&, int, int, bool, juce::MenuBarComponent&)
{
    // The bar shows whatever lies behind it.
}

void SolvaneLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex,
                                          const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen,
                                          bool, juce::MenuBarComponent& menuBar)
{
    // Tested before the mouse state, so that a disabled bar shows no highlight under the pointer.
    if (! menuBar.isEnabled())
    {
        g.setColour (menuBar.findColour (juce::TextButton::textColourOffId)
                         .withMultipliedAlpha (0.5f));
    }
    else if (isMouseOverItem || isMenuOpen)
    {
        g.fillAll (juce::Colour (amber));
        g.setColour (menuBar.findColour (juce::TextButton::textColourOnId));
    }
    else
    {
        g.setColour (menuBar.findColour (juce::TextButton::textColourOffId));
    }

    g.setFont (getMenuBarFont (menuBar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height, juce::Justification::centred, 1);
}

void SolvaneLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                       int buttonW, int buttonH, juce::ComboBox& box)
{
    const auto background = box.findColour (juce::ComboBox::backgroundColourId);
    g.fillAll (background);
    g.setColour (background);
    g.fillRect (buttonX, buttonY, buttonW, buttonH);

    // The hatching stops at the arrow's button and is drawn before the outline, so it covers
    // neither.
    if (isNotKnown (box))
        hatch (g, juce::Rectangle<int> (0, 0, buttonX, height).toFloat(), notKnownHatch());

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // A disabled box keeps its background and outline but shows no arrow.
    if (! box.isEnabled())
        return;

    const auto bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;
    juce::Path arrow;
    // The triangle points down: in a button of 20 by 20 at the origin the tip is at (10, 15) and
    // the upper edge runs from (4, 4) to (16, 4).
    arrow.addTriangle (bx + 0.5f * bw, by + 0.75f * bh,
                       bx + 0.8f * bw, by + 0.2f * bh,
                       bx + 0.2f * bw, by + 0.2f * bh);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrow);
}

void SolvaneLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                           juce::Slider& slider)
{
    // No fill nor thumb stands for a value that is not known: the track alone, hatched.
    if (isNotKnown (slider))
    {
        // The track is inset by 4.5 on both long sides and is at least 1 thick: 20 high gives 11,
        // and 8 high gives 1 rather than a negative size.
        const auto track = slider.isBar() || slider.isHorizontal()
                               ? juce::Rectangle<float> ((float) x, (float) y + 4.5f, (float) width, juce::jmax ((float) height - 9.0f, 1.0f))
                               : juce::Rectangle<float> ((float) x + 4.5f, (float) y, juce::jmax ((float) width - 9.0f, 1.0f), (float) height);
        g.setColour (slider.findColour (juce::Slider::backgroundColourId).withMultipliedAlpha (0.5f));
        g.fillRect (track);
        hatch (g, track, notKnownHatch());
        return;
    }

    // Only the bar styles are drawn here; sliders with a thumb keep JUCE's drawing.
    if (! slider.isBar())
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto colour = slider.findColour (juce::Slider::rotarySliderFillColourId);
    g.setColour (colour);

    // sliderPos is a position in pixels, not a value. A horizontal bar is filled from its left end
    // up to it; a vertical one from it down to the bottom, because a higher value lies further up.
    if (slider.isHorizontal())
        g.fillRect (juce::Rectangle<float> ((float) x, (float) y + 4.5f, sliderPos - (float) x, (float) height - 9.0f));
    else
        g.fillRect (juce::Rectangle<float> ((float) x + 4.5f, sliderPos, (float) width - 9.0f, (float) (y + height) - sliderPos));

    // One tick per step of the range, so that a few discrete values read at a glance.
    const auto steps = slider.getMaximum() - slider.getMinimum();
    // A range of one unit or less has no inner boundary to mark, and one above maxTickSteps gets
    // no ticks. A range from 0 to 4 gets three.
    if (steps <= 1.0 || steps > maxTickSteps)
        return;

    g.setColour (colour.withAlpha (0.5f));
    for (int i = 1; i < steps; ++i)
        g.drawVerticalLine ((int) (i * width / steps), (float) x, (float) height);
}

void SolvaneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // A margin of 10 is left on each side; a control smaller than 20 gives an empty area instead
    // of a negative one.
    const juce::Rectangle<int> area (x + 10, y + 10, juce::jmax (width - 20, 0), juce::jmax (height - 20, 0));

    const auto& knob = knobImage();
    const bool notKnown = isNotKnown (slider);

    // Dimmed, without the arc and dot that would show a value: a "?" in their place.
    if (knob.isValid())
    {
        // Limits the opacity to the knob image, so the "?" or the arc after it is not dimmed too.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (notKnown ? 0.35f : 1.0f);
        g.drawImage (knob, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                     0, 0, knob.getWidth(), knob.getHeight());
    }

    if (notKnown)
    {
        g.setColour (notKnownTextColour());
        // Half the shorter side, kept between 10 and 18: a side of 30 gives 15, and one of 48
        // would give 24 but stops at 18.
        g.setFont (solvaneFont ("Semibold", juce::jlimit (10.0f, 18.0f, 0.5f * (float) juce::jmin (area.getWidth(), area.getHeight()))));
        g.drawText (notKnownText, area, juce::Justification::centred, false);
        return;
    }

    const auto radius = 0.5f * (float) juce::jmin (area.getWidth(), area.getHeight());
    // sliderPos is a proportion here, 0 at the start angle and 1 at the end angle, unlike the
    // pixel position a linear slider gets.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto centre = area.toFloat().getCentre();
    // Sets the thickness of the arc and the size of the dot, and stops growing at 8. With a radius
    // of 30 the arc lies at 18 and is 1.6 thick; the dot lies at 12 and measures 2.4.
    const auto size = juce::jmin (0.5f * radius, 8.0f);

    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, 0.6f * radius, 0.6f * radius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.strokePath (arc, juce::PathStrokeType (0.2f * size, juce::PathStrokeType::mitered, juce::PathStrokeType::square));

    const auto dotDiameter = 0.3f * size;
    // JUCE measures this angle as it does the arc's, clockwise from the top, so the dot points at
    // the end of the arc.
    const auto dot = centre.getPointOnCircumference (0.4f * radius, angle);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre (dot));
}

std::unique_ptr<juce::FocusOutline> SolvaneLookAndFeel::createFocusOutlineForComponent (juce::Component&)
{
    struct Outline : juce::FocusOutline::OutlineWindowProperties
    {
        juce::Rectangle<int> getOutlineBounds (juce::Component& c) override
        {
            // The part in view, with room for the outline around it. The outline lies in the control's parent, and
            // shows only where that parent is in view: a panel in a scrolled view reaches past the view's edge, so the
            // outline is kept inside what shows of the parent, or its side on a cut is drawn where nobody sees it.
            auto bounds = shownPart (c).expanded (focusOutlineWidth);
            if (auto* parent = c.getParentComponent())
                bounds = bounds.getIntersection (shownPart (*parent));
            return bounds;
        }

        static juce::Rectangle<int> shownPart (juce::Component& c)
        {
            // Cuts the bounds by every ancestor in turn, in screen coordinates. A control from x
            // 100 to 200 in a view that ends at 150 shows 100 to 150; the outline's room would
            // reach past 150, and the cut with the parent's shown part in getOutlineBounds brings
            // it back. A control scrolled fully out of view gives an empty rectangle.
            auto shown = c.getScreenBounds();
            for (auto* holder = c.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
                shown = shown.getIntersection (holder->getScreenBounds());
            return shown;
        }

        void drawOutline (juce::Graphics& g, int width, int height) override
        {
            g.setColour (juce::Colour (amber));
            // A stroke is centred on its path, so the path is moved in by half the stroke's width;
            // otherwise the outer half would be cut off by the window's edge.
            g.drawRoundedRectangle (juce::Rectangle<float> ((float) width, (float) height).reduced ((float) focusOutlineWidth / 2.0f),
                                    3.0f, (float) focusOutlineWidth);
        }
    };
    return std::make_unique<juce::FocusOutline> (std::make_unique<Outline>());
}

juce::Label* SolvaneLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The V2 method is named outright, so the V4 version is passed over and only the changes made
    // here are added to the label.
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
    label->setColour (juce::Label::textColourId, juce::Colour (amber));

    // The text box of a bar lies over the bar itself, so its background is half transparent and
    // the fill shows through.
    if (slider.isBar())
        label->setColour (juce::Label::backgroundColourId, juce::Colour (darkGrey).withAlpha (0.5f));

    return label;
}

bool SolvaneLookAndFeel::isNotKnown (const juce::Component& c)
{
    using ferrocast::widgets::NotKnownMark;

    // The mark on the component itself decides first. The parent's mark counts only for a label
    // placed directly in a slider or combo box; other children of a marked component are judged by
    // their own mark.
    if (NotKnownMark::isSet (c))
        return true;

    // A slider's text box and a combo box's text are labels of their own.
    auto* parent = c.getParentComponent();
    return dynamic_cast<const juce::Label*> (&c) != nullptr && parent != nullptr
           && (dynamic_cast<juce::Slider*> (parent) != nullptr || dynamic_cast<juce::ComboBox*> (parent) != nullptr)
           && NotKnownMark::isSet (*parent);
}

void SolvaneLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While it is edited, the editor shows what the person types.
    if (! isNotKnown (label) || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // Border, font and justification are the label's own, so the "?" stands where the value would.
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.setColour (notKnownTextColour());
    g.setFont (getLabelFont (label));
    g.drawFittedText (notKnownText, area, label.getJustificationType(), 1, label.getMinimumHorizontalScale());
}

void SolvaneLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h, bool ticked,
                                      bool isEnabled, bool isMouseOverButton, bool isButtonDown)
{
    if (! isNotKnown (c))
    {
        juce::LookAndFeel_V4::drawTickBox (g, c, x, y, w, h, ticked, isEnabled, isMouseOverButton, isButtonDown);
        return;
    }

    // Neither ticked nor clear: a hatched box with a "?".
    const juce::Rectangle<float> box (x, y, w, h);
    hatch (g, box, notKnownHatch());
    g.setColour (c.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setColour (notKnownTextColour());
    // The "?" is 2 lower than the box, but at least 8 high: a box of 18 gives 16.
    g.setFont (solvaneFont ("Semibold", juce::jmax (8.0f, h - 2.0f)));
    g.drawText (notKnownText, box, juce::Justification::centred, false);
}

void SolvaneLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                                       const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options)
{
    // The menu still marks the item the box last held as ticked. For a box without a known value
    // it is drawn from a copy with the tick removed; the item itself keeps it, and items without a
    // tick need no copy.
    if (item.isTicked)
        if (auto* box = dynamic_cast<juce::ComboBox*> (options.getTargetComponent()); box != nullptr && isNotKnown (*box))
        {
            auto unticked = item;
            unticked.isTicked = false;
            juce::LookAndFeel_V4::drawPopupMenuItemWithOptions (g, area, isHighlighted, unticked, options);
            return;
        }

    juce::LookAndFeel_V4::drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
}

juce::PopupMenu::Options SolvaneLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    const auto options = juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label);
    // An item ID of 0 means no item in a JUCE menu, so the list opens without scrolling to or
    // highlighting a choice that may not be the true one.
    return isNotKnown (box) ? options.withItemThatMustBeVisible (0).withInitiallySelectedItem (0) : options;
}

void SolvaneLookAndFeel::drawConcertinaPanelHeader (juce::Graphics& g, const juce::Rectangle<int>& area, bool isMouseOver,
                                                    bool, juce::ConcertinaPanel& concertina, juce::Component& panel)
{
    const auto bounds = area.toFloat().reduced (0.5f);
    const bool isFirst = concertina.getNumPanels() > 0 && concertina.getPanel (0) == &panel;

    juce::Path shape;
    // Only the first header gets rounded upper corners; the others are square and join the panel
    // above without a gap in the shape.
    shape.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 4.0f, 4.0f,
                               isFirst, isFirst, false, false);

    g.setColour (juce::Colour (white));
    g.setFont (solvaneFont ("Semibold", 12.0f));
    g.drawText (panel.getName(), bounds, juce::Justification::topLeft, true);

    // Drawn over the name, which stays readable because the gradient is translucent: its upper
    // edge is 0.2 opaque, or 0.4 under the mouse.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (isMouseOver ? 0.4f : 0.2f),
                                                       (float) area.getY(),
                                                       juce::Colours::darkgrey.withAlpha (0.1f),
                                                       (float) area.getBottom()));
    g.fillPath (shape);
}

void SolvaneLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                       juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f;
    // The room JUCE leaves left of the title and text when a box has an icon.
    constexpr int iconRoom = 80;

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    // The outline is drawn first, centred on the window's edge, so one pixel of it lies inside.
    // The background is then confined to the bounds less that pixel and leaves it as the rim.
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    const auto type = alert.getAlertType();
    const auto iconArea = Solvane::MessageBoxWindow::iconBounds (alert).toFloat();
    // An empty area means there is no place for an icon, so nothing is drawn even if the box has
    // an icon type.
    if (type != juce::MessageBoxIconType::NoIcon && ! iconArea.isEmpty())
    {
        juce::Path icon;
        const bool warning = type == juce::MessageBoxIconType::WarningIcon;
        if (warning)
        {
            icon.addTriangle (iconArea.getCentreX(), iconArea.getY(), iconArea.getRight(), iconArea.getBottom(),
                              iconArea.getX(), iconArea.getBottom());
            icon = icon.createPathWithRoundedCorners (4.0f);
        }
        else
        {
            icon.addEllipse (iconArea);
        }

        // The sign is cut out of the shape, so the box's background shows through it.
        const auto sign = warning ? "!" : type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        juce::GlyphArrangement glyphs;
        // The triangle is narrow at the top, so its "!" is set lower: in an icon 40 high the text
        // area starts 6 down and is 34 high. A circle uses its full height.
        glyphs.addFittedText (juce::Font (iconArea.getHeight() * 0.7f, juce::Font::bold), sign, iconArea.getX(),
                              iconArea.getY() + (warning ? iconArea.getHeight() * 0.15f : 0.0f), iconArea.getWidth(),
                              iconArea.getHeight() * (warning ? 0.85f : 1.0f), juce::Justification::centred, 1);
        glyphs.createPath (icon);
        // The glyph's outline is now part of the same path. With even-odd filling, the area
        // covered by both shape and glyph stays empty; with non-zero winding the sign could be
        // filled in with the rest.
        icon.setUsingNonZeroWinding (false);

        g.setColour (warning ? juce::Colour (0xffd9552b) : juce::Colour (0xff2a9da4));
        g.fillPath (icon);
    }

    // The room on the left depends on the type alone, so the text keeps its place even where the
    // icon area is empty.
    const int left = bounds.getX() + (type != juce::MessageBoxIconType::NoIcon ? iconRoom : 0);
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, juce::Rectangle<int> (left, 30, bounds.getRight() - left, bounds.getHeight() - getAlertWindowButtonHeight() - 20)
                            .toFloat());
}

void SolvaneLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                     bool drawTitleTextOnLeft)
{
    // Without a width or height there is nothing to draw.
    if (w * h == 0)
        return;

    g.fillAll (juce::Colour (amber));

    const juce::Font font ((float) h * 0.65f, juce::Font::plain);
    g.setFont (font);

    auto textW = font.getStringWidth (window.getName());
    int iconW = 0, iconH = 0;

    if (icon != nullptr)
    {
        iconH = (int) font.getHeight();
        // Scaled to the font's height in the icon's own proportions, plus a gap of 4: a square
        // icon beside a font of height 13 takes 17.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    // From here until the icon is drawn, textW covers icon and title together, so that both are
    // centred as one block.
    textW = juce::jmin (titleSpaceW, textW + iconW);
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    // The centre is taken over the whole bar, so a long title can run into the buttons and is
    // pulled back. With w 400, a title space from 0 to 300 and a block of 250, textX starts at 75,
    // would end at 325, and becomes 50.
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr)
    {
        g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    // An ID that is set nowhere would make findColour return black, so it is asked only when the
    // window or this look-and-feel has the colour; otherwise the scheme's text colour serves.
    if (window.isColourSpecified (juce::DocumentWindow::textColourId) || isColourSpecified (juce::DocumentWindow::textColourId))
        g.setColour (window.findColour (juce::DocumentWindow::textColourId));
    else
        g.setColour (getCurrentColourScheme().getUIColour (ColourScheme::defaultText));

    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

void SolvaneLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int, int, bool, bool isMouseOver,
                                                          bool isMouseDragging)
{
    // At rest the bar draws nothing and so shows what lies behind it.
    if (isMouseOver || isMouseDragging)
        g.fillAll (juce::Colour (amber).withAlpha (0.5f));
}

void SolvaneLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                                    const juce::Justification& position, juce::GroupComponent& group)
{
    const float textH = 15.0f;
    const float indent = 3.0f;
    const float textEdgeGap = 4.0f;
    const auto font = getPrefLabelFont();

    const auto x = indent;
    // The upper line runs through the height of the text, not above it, so the title sits in the
    // line.
    const auto y = font.getAscent() - 3.0f;
    const auto w = juce::jmax (0.0f, (float) width - x * 2.0f);
    const auto h = juce::jmax (0.0f, (float) height - y - indent);
    // A corner is at most half of either side, so in a very small group the arcs meet and do not
    // overlap.
    const auto cs = juce::jmin (5.0f, w * 0.5f, h * 0.5f);
    const auto cs2 = 2.0f * cs;

    // The gap is the text plus 4 on each side, limited to the straight part of the upper line.
    // Without a text it is 0 and the outline closes.
    const auto textW = text.isEmpty() ? 0.0f
                                      : juce::jlimit (0.0f, juce::jmax (0.0f, w - cs2 - textEdgeGap * 2.0f),
                                                      (float) font.getStringWidth (text) + textEdgeGap * 2.0f);
    auto textX = cs + textEdgeGap;

    // With w 200, corners of 5 and a gap of 60, textX is 9 at the left, 5 + 130 / 2 = 70 in the
    // centre, and 200 - 5 - 60 - 4 = 131 at the right.
    if (position.testFlags (juce::Justification::horizontallyCentred))
        textX = cs + (w - cs2 - textW) * 0.5f;
    else if (position.testFlags (juce::Justification::right))
        textX = w - cs - textW - textEdgeGap;

    constexpr auto pi = juce::MathConstants<float>::pi;
    juce::Path p;
    // The path starts at the right end of the gap and runs clockwise to its left end. It is not
    // closed, because closing it would draw a line through the title.
    p.startNewSubPath (x + textX + textW, y);
    p.lineTo (x + w - cs, y);
    p.addArc (x + w - cs2, y, cs2, cs2, 0.0f, pi * 0.5f);
    p.lineTo (x + w, y + h - cs);
    p.addArc (x + w - cs2, y + h - cs2, cs2, cs2, pi * 0.5f, pi);
    p.lineTo (x + cs, y + h);
    p.addArc (x, y + h - cs2, cs2, cs2, pi, pi * 1.5f);
    p.lineTo (x, y + cs);
    p.addArc (x, y, cs2, cs2, pi * 1.5f, pi * 2.0f);
    p.lineTo (x + textX, y);

    const auto alpha = group.isEnabled() ? 1.0f : 0.5f;

    g.setColour (group.findColour (juce::GroupComponent::outlineColourId).withMultipliedAlpha (alpha));
    g.strokePath (p, juce::PathStrokeType (2.0f));

    g.setColour (group.findColour (juce::GroupComponent::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    g.drawText (text, juce::roundToInt (x + textX), 0, juce::roundToInt (textW), juce::roundToInt (textH),
                juce::Justification::centred, true);
}

void SolvaneLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                                          const juce::String& textToShow)
{
    // A square bar is the spinning circle, and a bar of unknown progress the moving stripes.
    if (width == height || progress < 0.0 || progress > 1.0)
    {
        juce::LookAndFeel_V4::drawProgressBar (g, bar, width, height, progress, textToShow);
        return;
    }

    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);
    const auto track = bar.getLocalBounds().toFloat().reduced (0.5f);
    // Half the height as the corner size makes both ends full half circles.
    const float corner = track.getHeight() * 0.5f;

    // The track is darker than the window it stands in (the window shares the bar's background).
    g.setColour (background.darker (0.7f));
    g.fillRoundedRectangle (track, corner);

    {
        // The fill is a plain rectangle cut to the track's shape. At a progress of 0.02 in a track
        // of 200 by 20 it is only 4 wide, too narrow for rounded ends of its own. The scope ends
        // the clip before the outline is drawn, which would otherwise lose its outer half.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path shape;
        shape.addRoundedRectangle (track, corner);
        g.reduceClipRegion (shape);
        g.setColour (foreground);
        g.fillRect (track.withWidth (track.getWidth() * (float) progress));
    }

    g.setColour (foreground.withMultipliedAlpha (0.6f));
    g.drawRoundedRectangle (track, corner, 1.0f);

    if (textToShow.isNotEmpty())
    {
        // The text can lie across the filled and the empty part, so its colour is chosen to stand
        // out against both.
        g.setColour (juce::Colour::contrasting (background, foreground));
        g.setFont ((float) height * 0.6f);
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}

juce::Component* SolvaneLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    using ferrocast::widgets::MainWindowArea;
    // A component returned here becomes the menu's parent, so the menu is drawn inside it; null
    // puts the menu in a desktop window of its own. A parent set in the options comes before all
    // the rules below.
    if (auto* parent = options.getParentComponent())
        return parent;

    // Below the main window's menu bar a list opens below it too, and the menu bar's own menus open in front of
    // every window: one of the application's windows may lie below the menu titles.
    auto* main = MainWindowArea::getMainWindow();
    const auto point = options.getTargetScreenArea().getCentre();
    if (main != nullptr && main->isShowing() && main->getScreenBounds().contains (point))
    {
        auto* target = options.getTargetComponent();
        // The point may lie over the main window although the target belongs to another window in
        // front of it. Such a menu skips this part and opens in its target's window.
        if (target == nullptr || target->getTopLevelComponent() == main)
        {
            if (auto* below = MainWindowArea::getHolderBelowKeptFree (point))
                return below;
            // Reached when no holder was found at the point. If the two areas are the same, the
            // ordinary choice below applies; if they differ, the menu gets a window of its own.
            if (MainWindowArea::getBelowKeptFree() != MainWindowArea::get())
                return nullptr;
        }
    }

    if (auto* target = options.getTargetComponent())
        return target->getTopLevelComponent();

    // Opened at a point of the screen: inside the window under that point, the main window first.
    if (main != nullptr && main->isShowing() && main->getScreenBounds().contains (point))
        return main;
    auto& desktop = juce::Desktop::getInstance();
    // The desktop lists its windows from back to front, so counting down finds the frontmost one
    // under the point.
    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* window = desktop.getComponent (i);
        if (window == nullptr || ! window->isShowing() || ! window->getScreenBounds().contains (point))
            continue;
        // An open menu is a desktop window as well. A menu placed inside it would vanish when that
        // one closes, so the search goes on to the window behind.
        if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
            continue;
        return window;
    }
    // No window lies under the point: the main window takes the menu if it is showing, and
    // otherwise the menu stands on the desktop.
    return main != nullptr && main->isShowing() ? main : nullptr;
}

#include "ShellFixture.h"
#include "SolvaneBinaryData.h"
#include "NotKnownMark.h"
#include "ClickToWheelSlider.h"
#include "KeyFocusRule.h"
#include "PeerMouse.h"
#include "PostedMessages.h"

namespace
{
/** A look and feel with the palette set, as the main component installs it. */
struct LookFixture : ::testing::Test
{
    LookFixture() { lookAndFeel.setDefaultColors(); }

    /** Draws into a transparent image of the given size. */
    template <typename Draw>
    juce::Image draw (int w, int h, Draw&& drawing)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        drawing (g);
        return image;
    }

    SolvaneLookAndFeel lookAndFeel;
};

using SolvaneLookAndFeelTest = LookFixture;

constexpr juce::uint32 amber = 0xffffb608;
constexpr juce::uint32 darkGrey = 0xff333333;
} // namespace

TEST_F (SolvaneLookAndFeelTest, PaletteAndGridColours)
{
    struct Row
    {
        int id;
        juce::uint32 argb;
    };
    const Row rows[] = {
        { 0x1000100, darkGrey }, { 0x1000101, darkGrey }, { 0x1000102, 0xffffffff }, { 0x1000103, 0xffffffff },
        { 0x1000200, darkGrey }, { 0x1000201, 0xffffffff }, { 0x1000202, amber },
        { 0x1000400, 0xff716e6e }, { 0x1000401, 0xff716e6e },
        { 0x1000440, 0x88cccceeu }, { 0x1000441, 0x99111111u },
        { 0x1000500, darkGrey }, { 0x1000501, amber }, { 0x1000502, amber }, { 0x1000503, amber },
        { 0x1000504, darkGrey }, { 0x1000505, darkGrey },
        { 0x1000600, amber }, { 0x1000700, darkGrey },
        { 0x1000A00, amber }, { 0x1000B00, darkGrey }, { 0x1000C00, darkGrey }, { 0x1000E00, amber }, { 0x1000F00, amber },
        { 0x1001300, amber }, { 0x1001311, amber }, { 0x1001312, darkGrey }, { 0x1001700, darkGrey },
        { 0x1001800, darkGrey }, { 0x1001810, 0xffffffff }, { 0x1001820, darkGrey },
        { 0x1001900, darkGrey }, { 0x1001A00, amber },
        { 0x1002800, darkGrey }, { 0x1002810, darkGrey }, { 0x1002820, 0xffffffff },
        { 0x1003200, darkGrey },
        { 0x1004010, 0xffffffff }, { 0x1004011, darkGrey }, { 0x1004012, darkGrey }, { 0x1004013, 0xffffffff },
        { 0x1005400, 0xffffffff }, { 0x1005410, 0xffffffff },
        { 0x1005700, darkGrey }, { 0x1005800, darkGrey }, { 0x1005801, darkGrey }, { 0x1005812, darkGrey },
        // The piano roll's identifiers.
        { (int) 0x99002001u, 0xff202020 }, { (int) 0x99002002u, 0xffd2d2d8 }, { (int) 0x99002003u, 0xff2a2828 },
        { (int) 0x99002004u, 0xffe6e6f6 }, { (int) 0x99002005u, 0xff909090 }, { (int) 0x99002006u, 0xffd2d2e2 },
        { (int) 0x99002007u, 0xffff0000 }, { (int) 0x99002008u, amber }, { (int) 0x99002009u, 0xff00b608 },
        { (int) 0x9900200Au, 0xff1987b2 }, { (int) 0x9900200Bu, amber }, { (int) 0x9900200Cu, 0xff716e6e },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String::toHexString (row.id).toStdString());
        EXPECT_TRUE (lookAndFeel.isColourSpecified (row.id));
        EXPECT_EQ (lookAndFeel.findColour (row.id), juce::Colour (row.argb));
    }

    // Identifiers not in the palette keep the dark scheme's values.
    juce::LookAndFeel_V4 dark (juce::LookAndFeel_V4::getDarkColourScheme());
    for (int id : { (int) juce::PopupMenu::highlightedBackgroundColourId, (int) juce::Label::textColourId,
                    (int) juce::Slider::trackColourId, (int) juce::ToggleButton::tickColourId })
        EXPECT_EQ (lookAndFeel.findColour (id), dark.findColour (id)) << juce::String::toHexString (id);

    // And the plain accessors.
    EXPECT_EQ (lookAndFeel.getTreeSelectedItemColor(), juce::Colour (0xffffffff));
    EXPECT_EQ (lookAndFeel.getTreeItemColor(), juce::Colour (amber));
    EXPECT_EQ (lookAndFeel.getGridDarkLine(), juce::Colour (0xff202020));
    EXPECT_EQ (lookAndFeel.getGridBrightLine(), juce::Colour (0xff202020).brighter (1.0f));
    EXPECT_EQ (lookAndFeel.getGridHeaderBackgroundColor(), juce::Colour (0xff343434));
    EXPECT_EQ (lookAndFeel.getGridHeaderFontColor(), juce::Colour (0xff716e6e));
}

TEST_F (SolvaneLookAndFeelTest, FontsResolveToTheThreeEmbeddedFaces)
{
    const auto light = lookAndFeel.getTypefaceForFont (juce::Font ("Myriad Pro", "Light", 12.0f));
    const auto regular = lookAndFeel.getTypefaceForFont (juce::Font ("Myriad Pro", "Regular", 12.0f));
    const auto semibold = lookAndFeel.getTypefaceForFont (juce::Font ("Myriad Pro", "Semibold", 12.0f));
    const auto fallback = lookAndFeel.getTypefaceForFont (juce::Font ("Arial", "Regular", 12.0f));

    ASSERT_NE (light, nullptr);
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (semibold, nullptr);
    ASSERT_NE (fallback, nullptr);
    EXPECT_EQ (light->getStyle(), "Light");
    EXPECT_EQ (regular->getStyle(), "Regular");
    EXPECT_EQ (semibold->getStyle(), "Semibold");
    EXPECT_EQ (fallback->getStyle(), "Regular");
    EXPECT_EQ (fallback->getName(), regular->getName());

    struct Row
    {
        const char* name;
        const char* style;
        juce::Typeface* expected;
    };
    const Row rows[] = {
        { "Myriad Pro", "Light", light.get() },
        { "Miryad Pro", "Light", light.get() },
        { "Miryad Pro", "Regular", regular.get() },
        { "Miryad Pro", "Semibold", semibold.get() },
        { "Myriad Pro", "Bold", fallback.get() },
        { "Miryad Pro", "Italic", fallback.get() },
        { "myriad pro", "Light", fallback.get() }, // the names are matched exactly
        { "Arial", "Light", fallback.get() },
        { "Arial", "Semibold", fallback.get() },
        { "<Sans-Serif>", "Regular", fallback.get() },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.name) + " " + row.style);
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (row.name, row.style, 14.0f)).get(), row.expected);
    }

    // Every look and feel object shares the same faces.
    SolvaneLookAndFeel another;
    EXPECT_EQ (another.getTypefaceForFont (juce::Font ("Miryad Pro", "Light", 9.0f)).get(), light.get());
}

TEST_F (SolvaneLookAndFeelTest, FontsHandedOut)
{
    juce::TextButton button;
    juce::ComboBox combo;
    juce::MenuBarComponent menuBar;
    juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
    tabs.addTab ("Tab", juce::Colours::grey, -1);

    struct Row
    {
        const char* label;
        juce::Font font;
        const char* style;
        float height;
    };
    const Row rows[] = {
        { "text button", lookAndFeel.getTextButtonFont (button, 40), "Light", 15.0f },
        { "combo box", lookAndFeel.getComboBoxFont (combo), "Regular", 14.0f },
        { "menu bar", lookAndFeel.getMenuBarFont (menuBar, 0, "File"), "Semibold", 14.0f },
        { "tab", lookAndFeel.getTabButtonFont (*tabs.getTabButton (0), 30.0f), "Semibold", 16.0f },
        { "preference label", lookAndFeel.getPrefLabelFont(), "Light", 16.0f },
        { "beat", lookAndFeel.getBeatFont(), "Light", 10.0f },
        { "bar", lookAndFeel.getBarFont(), "Light", 14.0f },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        EXPECT_EQ (row.font.getTypefaceName(), "Miryad Pro");
        EXPECT_EQ (row.font.getTypefaceStyle(), row.style);
        EXPECT_FLOAT_EQ (row.font.getHeight(), row.height);
    }

    EXPECT_EQ (lookAndFeel.getDefaultMenuBarHeight(), 24);
}

TEST_F (SolvaneLookAndFeelTest, BarSliderShowsOneTickPerStep)
{
    struct Row
    {
        const char* label;
        double maximum;
        std::vector<int> ticks;
    };
    const Row rows[] = {
        { "range 0 to 4", 4.0, { 25, 50, 75 } },
        { "range 0 to 1", 1.0, {} },
        { "range 0 to 2", 2.0, { 50 } },
        { "range 0 to 1000: too many to show", 1000.0, {} },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRange (0.0, row.maximum, 1.0);
        slider.setValue (0.0);
        slider.setBounds (0, 0, 102, 30); // the bar's area is inset by one pixel: 100 wide

        const auto image = render (slider);
        for (int x = 2; x < 100; ++x)
        {
            const bool expected = std::find (row.ticks.begin(), row.ticks.end(), x) != row.ticks.end();
            const auto pixel = image.getPixelAt (x, 15);
            EXPECT_EQ (near (pixel, juce::Colour (amber).withAlpha (0.5f), 3), expected) << "x " << x << " " << pixel;
        }
        slider.setLookAndFeel (nullptr);
    }

    // The value fills the bar from the left, 4.5 pixels short of the top and bottom.
    juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (0.0, 2.0, 1.0);
    slider.setValue (1.0);
    slider.setBounds (0, 0, 102, 30);
    const auto image = render (slider);
    EXPECT_EQ (image.getPixelAt (20, 15), juce::Colour (amber));
    EXPECT_EQ (image.getPixelAt (20, 3).getAlpha(), 0);
    EXPECT_NE (image.getPixelAt (80, 15), juce::Colour (amber));
    slider.setLookAndFeel (nullptr);
}

TEST_F (SolvaneLookAndFeelTest, RotarySliderDrawsTheKnobAnArcAndADot)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);

    // A quarter turn clockwise from straight up: the dot points right.
    const auto pi = juce::MathConstants<float>::pi;
    const auto image = draw (60, 60, [&] (juce::Graphics& g)
                             { lookAndFeel.drawRotarySlider (g, 0, 0, 60, 60, 0.5f, 0.0f, pi, slider); });

    // The knob picture fills (10, 10, 40, 40) and nothing outside it.
    EXPECT_EQ (image.getPixelAt (9, 30).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 9).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 30).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (12, 12).getAlpha(), 0); // the picture is round

    // The arc: radius 12 around (30, 30) from straight up to the right; none on the left.
    const auto onArc = [&] (float degrees)
    {
        const auto p = juce::Point<float> (30.0f, 30.0f).getPointOnCircumference (12.0f, juce::degreesToRadians (degrees));
        return image.getPixelAt ((int) p.x, (int) p.y);
    };
    EXPECT_TRUE (near (onArc (45.0f), juce::Colour (amber), 60)) << onArc (45.0f);
    EXPECT_FALSE (near (onArc (-90.0f), juce::Colour (amber), 60)) << onArc (-90.0f);

    // The dot: diameter 2.4, 8 pixels right of the centre.
    EXPECT_TRUE (near (image.getPixelAt (38, 30), juce::Colour (amber), 60)) << image.getPixelAt (38, 30);
    EXPECT_FALSE (near (image.getPixelAt (22, 30), juce::Colour (amber), 60));

    slider.setLookAndFeel (nullptr);
}

TEST_F (SolvaneLookAndFeelTest, ComboBoxArrowOnlyWhileEnabled)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);

    for (bool enabled : { true, false })
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        box.setEnabled (enabled);
        const auto image = draw (120, 24, [&] (juce::Graphics& g)
                                 { lookAndFeel.drawComboBox (g, 120, 24, false, 96, 0, 24, 24, box); });

        EXPECT_EQ (image.getPixelAt (108, 9), enabled ? juce::Colour (amber) : juce::Colour (darkGrey));
        EXPECT_EQ (image.getPixelAt (50, 12), juce::Colour (darkGrey));
        EXPECT_EQ (image.getPixelAt (0, 12), juce::Colour (darkGrey)); // the outline
    }
    box.setLookAndFeel (nullptr);
}

TEST_F (SolvaneLookAndFeelTest, MenuBarPaintsOnlyTheItemUnderTheMouse)
{
    juce::MenuBarComponent menuBar;
    menuBar.setLookAndFeel (&lookAndFeel);

    const auto background = draw (200, 24, [&] (juce::Graphics& g) { lookAndFeel.drawMenuBarBackground (g, 200, 24, true, menuBar); });
    EXPECT_EQ (background.getPixelAt (100, 12).getAlpha(), 0);

    struct Row
    {
        const char* label;
        bool over, open;
        bool filled;
    };
    const Row rows[] = {
        { "mouse over", true, false, true },
        { "menu open", false, true, true },
        { "neither", false, false, false },
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        const auto image = draw (60, 24, [&] (juce::Graphics& g)
                                 { lookAndFeel.drawMenuBarItem (g, 60, 24, 0, "File", row.over, row.open, true, menuBar); });
        if (row.filled)
            EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (amber));
        else
            EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);

        // White text somewhere in the middle.
        bool white = false;
        for (int x = 10; x < 50; ++x)
            for (int y = 6; y < 18; ++y)
                white = white || near (image.getPixelAt (x, y), juce::Colours::white, 20);
        EXPECT_TRUE (white);
    }
    menuBar.setLookAndFeel (nullptr);
}

TEST_F (SolvaneLookAndFeelTest, ResizerBarTitleBarAndTreeBoxes)
{
    for (auto [over, dragging, filled] : { std::tuple { true, false, true }, { false, true, true }, { false, false, false } })
    {
        const auto image = draw (5, 40, [&, isOver = over, isDragging = dragging] (juce::Graphics& g)
                                 { lookAndFeel.drawStretchableLayoutResizerBar (g, 5, 40, false, isOver, isDragging); });
        if (filled)
            EXPECT_TRUE (near (image.getPixelAt (2, 20), juce::Colour (amber).withAlpha (0.5f), 3)) << image.getPixelAt (2, 20);
        else
            EXPECT_EQ (image.getPixelAt (2, 20).getAlpha(), 0);
    }

    juce::DocumentWindow window ("Title", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    const auto bar = draw (300, 26, [&] (juce::Graphics& g)
                           { lookAndFeel.drawDocumentWindowTitleBar (window, g, 300, 26, 0, 300, nullptr, false); });
    EXPECT_EQ (bar.getPixelAt (2, 2), juce::Colour (amber));
    EXPECT_EQ (bar.getPixelAt (297, 23), juce::Colour (amber));

    const auto box = draw (20, 20, [&] (juce::Graphics& g)
                           { lookAndFeel.drawTreeviewPlusMinusBox (g, { 0, 0, 20, 20 }, juce::Colours::white, false, true); });
    EXPECT_EQ (box.getPixelAt (10, 10).getAlpha(), 0);
}

TEST_F (SolvaneLookAndFeelTest, SliderTextBoxIsAmberWithAHalfDarkBackgroundOnBars)
{
    for (auto [style, barBackground] : { std::pair { juce::Slider::LinearBar, true },
                                         { juce::Slider::LinearBarVertical, true },
                                         { juce::Slider::LinearHorizontal, false } })
    {
        juce::Slider slider (style, juce::Slider::TextBoxAbove);
        std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (slider));
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (amber));
        if (barBackground)
            EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colour (darkGrey).withAlpha (0.5f));
        else
            EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), slider.findColour (juce::Slider::textBoxBackgroundColourId));
    }
}

TEST_F (SolvaneLookAndFeelTest, GroupOutlineUsesThePreferenceFont)
{
    juce::GroupComponent group ("group", "Settings");
    group.setLookAndFeel (&lookAndFeel);
    group.setBounds (0, 0, 200, 100);
    const auto image = render (group);

    // The outline runs along the bottom, left and right, in white.
    EXPECT_TRUE (near (image.getPixelAt (100, 97), juce::Colours::white, 80)) << image.getPixelAt (100, 97);
    EXPECT_TRUE (near (image.getPixelAt (3, 50), juce::Colours::white, 80)) << image.getPixelAt (3, 50);
    EXPECT_EQ (image.getPixelAt (100, 50).getAlpha(), 0);

    group.setLookAndFeel (nullptr);
}

// A job's progress window: the bar's track shows across its whole width, apart from the window it stands
// in and from the filled part, so a person sees how much is left.
TEST_F (SolvaneLookAndFeelTest, AProgressBarInItsWindowShowsItsWholeTrack)
{
    double progress = 0.25;
    juce::AlertWindow window ("Loading", {}, juce::MessageBoxIconType::NoIcon);
    window.setLookAndFeel (&lookAndFeel);
    window.addProgressBarComponent (progress);
    window.setSize (400, 120);

    juce::ProgressBar* bar = nullptr;
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::ProgressBar*> (child))
            bar = b;
    ASSERT_NE (bar, nullptr);
    bar->setBounds (20, 40, 360, 20);

    const auto image = window.createComponentSnapshot (window.getLocalBounds());
    const auto windowColour = image.getPixelAt (10, 10);
    // Just inside the top of the track, clear of the percentage.
    const auto at = [&] (float share) { return image.getPixelAt (bar->getX() + juce::roundToInt (share * (float) bar->getWidth()), bar->getY() + 3); };

    EXPECT_TRUE (near (at (0.1f), juce::Colour (amber), 40)) << "filled: " << at (0.1f).toDisplayString (true);
    for (float share : { 0.5f, 0.75f, 0.97f })
    {
        EXPECT_FALSE (near (at (share), windowColour, 12)) << "the track at " << share << ": " << at (share).toDisplayString (true);
        EXPECT_FALSE (near (at (share), juce::Colour (amber), 40)) << share;
    }

    // Its outline closes the track at the far end.
    const auto end = image.getPixelAt (bar->getRight() - 1, bar->getBounds().getCentreY());
    EXPECT_FALSE (near (end, windowColour, 12)) << end.toDisplayString (true);

    window.setLookAndFeel (nullptr);
}

TEST (SolvaneResources, PicturesDecodeAtTheirSizes)
{
    struct Row
    {
        const char* name;
        int width, height;
    };
    const Row rows[] = {
        { "defaultknob_png", 128, 128 },
        { "harlun_logo_png", 240, 60 },
        { "solvane_logo_32_png", 32, 32 },
        { "solvane_logo_64_png", 64, 64 },
        { "solvane_logo_128_png", 128, 128 },
        { "solvane_logo_256_png", 256, 256 },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        int size = 0;
        const auto* data = SolvaneBinaryData::getNamedResource (row.name, size);
        ASSERT_NE (data, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // drawn on transparency, no square backdrop
    }

    SolvaneLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getKnobImage().getBounds(), juce::Rectangle<int> (0, 0, 128, 128));
}

namespace
{
/** A window of the look on the desktop, as the main window is: it takes the focus nothing else holds. */
struct LookWindow : juce::Component
{
    explicit LookWindow (SolvaneLookAndFeel& look)
    {
        setLookAndFeel (&look);
        setWantsKeyboardFocus (true);
    }

    ~LookWindow() override
    {
        removeFromDesktop();
        setLookAndFeel (nullptr);
    }

    void show (int width, int height)
    {
        setSize (width, height);
        addToDesktop (0);
        setVisible (true);
        toFront (true);
    }

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override
    {
        return ferrocast::widgets::KeyFocusRule::createTraverser();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (darkGrey)); }

    /** Waits for the X server's news that the window has the focus, which comes when it comes: JUCE then hands the
        focus to the window itself, away from any control that took it before the news. The window is the first to
        hold the focus, so holding it tells that the news has been handled. */
    bool hasTheWindowsFocus() { return pumpUntil ([this] { return hasKeyboardFocus (false); }, 60000); }

    /** The amber pixels of the window's picture, in this area of it. */
    int amberIn (juce::Rectangle<int> area)
    {
        const auto image = createComponentSnapshot (getLocalBounds());
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += near (image.getPixelAt (x, y), juce::Colour (amber), 60) ? 1 : 0;
        return count;
    }

    ferrocast::widgets::KeyFocusRule rule;
};

/** A page of the look on the desktop: two number fields and a button, held as the hub holds a page. */
struct FocusPage : LookWindow
{
    explicit FocusPage (SolvaneLookAndFeel& look) : LookWindow (look)
    {
        for (auto* field : { &first, &second })
        {
            field->setSliderStyle (juce::Slider::LinearHorizontal);
            field->setTextBoxStyle (juce::Slider::TextBoxRight, false, 50, 22);
            field->setRange (0.0, 100.0, 1.0);
            addAndMakeVisible (*field);
        }
        addAndMakeVisible (button);
        first.setBounds (20, 20, 200, 24);
        second.setBounds (20, 70, 200, 24);
        button.setBounds (20, 120, 100, 24);
        show (300, 170);
    }

    /** Whether the outline's amber lies on all four sides just around c, or, while its number is being typed, on
        the edges of the number (the part holding the focus, whose outline stays within the control). */
    bool outlined (juce::Component& c)
    {
        const auto image = createComponentSnapshot (getLocalBounds());
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const bool part = focused != nullptr && c.isParentOf (focused);
        const auto b = part ? getLocalArea (focused, focused->getLocalBounds()).reduced (1) : c.getBounds().expanded (1);
        const juce::Point<int> sides[] = { { b.getX(), b.getCentreY() }, { b.getRight() - 1, b.getCentreY() },
                                           { b.getCentreX(), b.getY() }, { b.getCentreX(), b.getBottom() - 1 } };
        for (auto at : sides)
            if (! near (image.getPixelAt (at.x, at.y), juce::Colour (amber), 60))
                return false;
        return true;
    }

    ferrocast::widgets::ClickToWheelSlider first { "first" }, second { "second" };
    juce::TextButton button { "button" };
};
} // namespace

// The control holding the focus, given by Tab or by a click, is outlined in amber around it; the others are not, and
// nothing is once the focus has left them all.
TEST_F (SolvaneLookAndFeelTest, TheControlHoldingTheFocusIsOutlined)
{
    FocusPage page (lookAndFeel);
    ASSERT_TRUE (page.hasTheWindowsFocus());
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_FALSE (page.outlined (page.first));

    // Each focus change tells its listeners, and the outline is drawn, from messages it posts: handled, the outline
    // shows, however long the machine took.
    page.first.grabKeyboardFocus();
    page.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (page.second.hasKeyboardFocus (true));
    EXPECT_TRUE (page.outlined (page.second)) << "the field Tab went to is not outlined";
    EXPECT_FALSE (page.outlined (page.first));

    page.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (page.button.hasKeyboardFocus (false));
    EXPECT_TRUE (page.outlined (page.button)) << "the button Tab went to is not outlined";
    EXPECT_FALSE (page.outlined (page.second));

    PeerMouse::click (page.first, { 60, 12 });
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (page.first.hasKeyboardFocus (true));
    EXPECT_TRUE (page.outlined (page.first)) << "the slider clicked is not outlined";
    EXPECT_FALSE (page.outlined (page.button));

    page.grabKeyboardFocus();
    ASSERT_TRUE (handlePostedMessages());
    for (juce::Component* c : { (juce::Component*) &page.first, (juce::Component*) &page.second, (juce::Component*) &page.button })
        EXPECT_FALSE (page.outlined (*c)) << c->getName() << " keeps the outline after the focus left it for the page";
}

namespace
{
/** A window of the look on the desktop holding one component, as the main window holds the hub. */
struct FocusWindow : LookWindow
{
    FocusWindow (SolvaneLookAndFeel& look, juce::Component& held, juce::Rectangle<int> where) : LookWindow (look)
    {
        held.setBounds (where);
        addAndMakeVisible (held);
        show (300, 200);
    }
};

/** A page as the hub shows one: it takes the keys a click on an empty spot of it hands it, and holds a control. */
struct PageWithAControl : juce::Component
{
    PageWithAControl()
    {
        setWantsKeyboardFocus (true);
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 50, 22);
        slider.setRange (0.0, 100.0, 1.0);
        slider.setBounds (10, 10, 200, 24);
        addAndMakeVisible (slider);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }

    ferrocast::widgets::ClickToWheelSlider slider { "slider" };
};
} // namespace

// A click on an empty spot of a page leaves the keys with the page, which is no control: no outline is drawn round
// it (round the whole editor area), while a control clicked is outlined.
TEST_F (SolvaneLookAndFeelTest, AClickOnAnEmptySpotOutlinesNothing)
{
    PageWithAControl page;
    FocusWindow window (lookAndFeel, page, { 20, 20, 260, 160 });
    ASSERT_TRUE (window.hasTheWindowsFocus());

    // The ring just round the page, where an outline round it would be drawn.
    juce::RectangleList<int> ring (page.getBounds().expanded (3));
    ring.subtract (page.getBounds().reduced (3));
    const auto amberRound = [&]
    {
        int count = 0;
        for (const auto& part : ring)
            count += window.amberIn (part);
        return count;
    };

    PeerMouse::click (page, { 200, 120 });
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_TRUE (page.hasKeyboardFocus (false)) << "the empty spot's page does not hold the keys";
    EXPECT_EQ (amberRound(), 0) << "an outline round the page";

    PeerMouse::click (page.slider, { 60, 12 });
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (page.slider.hasKeyboardFocus (true));
    EXPECT_GT (window.amberIn (page.slider.getBounds().translated (20, 20).expanded (3)), 0) << "the slider clicked is not outlined";
    EXPECT_EQ (amberRound(), 0);
}

namespace
{
/** A grey component that takes the keys: a control, or a page's content. */
struct Grey : juce::Component
{
    explicit Grey (bool takesKeys) { setWantsKeyboardFocus (takesKeys); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }
};

enum class Edge { top, bottom, left, right };

/** A control scrolled half out of a view: its side cut, and how deep it lies in panels inside the view's content
    (-1: the content itself is the control). */
struct CutCase
{
    const char* what;
    Edge cut;
    int panels;
};
} // namespace

// A control scrolled half out of view is outlined round the part in view: the outline shows on all four sides of it,
// on the cut side along the view's edge, not past it where nobody sees it. Settings pages hold their controls in
// panels inside the scrolled content, which reach past the view: the outline must keep inside what shows of them too.
TEST_F (SolvaneLookAndFeelTest, AControlHalfOutOfViewIsOutlinedRoundThePartInView)
{
    const CutCase cases[] = {
        { "the view's content itself, cut right", Edge::right, -1 }, { "the view's content itself, cut left", Edge::left, -1 },
        { "in a panel, cut at the top", Edge::top, 1 },             { "in a panel, cut at the bottom", Edge::bottom, 1 },
        { "in a panel, cut on the left", Edge::left, 1 },           { "in a panel, cut on the right", Edge::right, 1 },
        { "in nested panels, cut at the top", Edge::top, 3 },       { "in nested panels, cut on the right", Edge::right, 3 },
        { "straight in the content, cut at the bottom", Edge::bottom, 0 },
    };
    constexpr int viewWidth = 200, viewHeight = 120, controlWidth = 120, controlHeight = 60;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The content, and the panels inside it each 20 pixels in from its holder; the control inside the last.
        Grey content (c.panels < 0);
        content.setSize (c.panels < 0 ? 400 : 700, c.panels < 0 ? viewHeight : 500);
        std::vector<std::unique_ptr<Grey>> panels;
        juce::Component* holder = &content;
        for (int i = 0; i < c.panels; ++i)
        {
            panels.push_back (std::make_unique<Grey> (false));
            panels.back()->setBounds (holder->getLocalBounds().reduced (i == 0 ? 100 : 20));
            holder->addAndMakeVisible (*panels.back());
            holder = panels.back().get();
        }
        Grey control (true);
        juce::Component& outlined = c.panels < 0 ? content : control;
        if (c.panels >= 0)
        {
            control.setBounds (40, 40, controlWidth, controlHeight);
            holder->addAndMakeVisible (control);
        }

        juce::Viewport viewport;
        viewport.setScrollBarsShown (false, false);
        viewport.setViewedComponent (&content, false);
        FocusWindow window (lookAndFeel, viewport, { 20, 20, viewWidth, viewHeight });
        ASSERT_TRUE (window.hasTheWindowsFocus());

        // Scrolled so that the view cuts the control halfway along the side named.
        const auto at = content.getLocalArea (&outlined, outlined.getLocalBounds());
        juce::Point<int> position;
        switch (c.cut)
        {
            case Edge::top:    position = { at.getX() - 40, at.getCentreY() }; break;
            case Edge::bottom: position = { at.getX() - 40, at.getCentreY() - viewHeight }; break;
            case Edge::left:   position = { at.getCentreX(), at.getY() - 30 }; break;
            case Edge::right:  position = { at.getCentreX() - viewWidth, at.getY() - 30 }; break;
        }
        viewport.setViewPosition (position);
        outlined.grabKeyboardFocus();
        ASSERT_TRUE (handlePostedMessages());
        ASSERT_TRUE (outlined.hasKeyboardFocus (false));

        // Amber along each side of the part in view, within a few pixels of its edge (inside the view's edge on the
        // cut side), away from the corners.
        const auto view = viewport.getBounds();
        const auto shown = window.getLocalArea (&outlined, outlined.getLocalBounds()).getIntersection (view);
        ASSERT_FALSE (shown.isEmpty());
        const auto ring = shown.expanded (3).getIntersection (view);
        const struct
        {
            const char* name;
            juce::Rectangle<int> strip;
        } sides[] = { { "left", ring.withWidth (5).reduced (0, 12) },
                      { "right", ring.withLeft (ring.getRight() - 5).reduced (0, 12) },
                      { "top", ring.withHeight (5).reduced (12, 0) },
                      { "bottom", ring.withTop (ring.getBottom() - 5).reduced (12, 0) } };
        for (const auto& side : sides)
            EXPECT_GT (window.amberIn (side.strip), 0) << "no outline along its " << side.name << " side, " << side.strip.toString();
        window.grabKeyboardFocus();
        ASSERT_TRUE (handlePostedMessages());
    }
}

namespace
{
/** The whole component, children and all, as the look draws it. */
juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** A control of each kind a page shows, set to one of two values. */
struct MarkedCase
{
    const char* what;
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<void (juce::Component&, int which)> show;
};

const std::vector<MarkedCase>& markedCases()
{
    static const std::vector<MarkedCase> cases {
        { "rotary knob", [] { auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
                              s->setRange (0.0, 127.0, 1.0); s->setSize (60, 60); return s; },
          [] (juce::Component& c, int which) { static_cast<juce::Slider&> (c).setValue (which == 0 ? 10.0 : 100.0, juce::dontSendNotification); } },
        { "bar with its number", [] { auto s = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::TextBoxAbove);
                                      s->setRange (1.0, 127.0, 1.0); s->setSize (160, 48); return s; },
          [] (juce::Component& c, int which) { static_cast<juce::Slider&> (c).setValue (which == 0 ? 20.0 : 90.0, juce::dontSendNotification); } },
        { "list", [] { auto b = std::make_unique<juce::ComboBox>(); b->addItemList ({ "Low", "High" }, 1); b->setSize (120, 24); return b; },
          [] (juce::Component& c, int which) { static_cast<juce::ComboBox&> (c).setSelectedItemIndex (which, juce::dontSendNotification); } },
        { "toggle", [] { auto t = std::make_unique<juce::ToggleButton> ("Sync"); t->setSize (100, 24); return t; },
          [] (juce::Component& c, int which) { static_cast<juce::ToggleButton&> (c).setToggleState (which == 1, juce::dontSendNotification); } },
        { "number field", [] { auto l = std::make_unique<juce::Label> ("number", "12"); l->setSize (60, 24); return l; },
          [] (juce::Component& c, int which) { static_cast<juce::Label&> (c).setText (which == 0 ? "12" : "97", juce::dontSendNotification); } },
    };
    return cases;
}
} // namespace

// A control marked not known draws no value: two values look the same (a "?", hatched and dimmed), where unmarked they
// differ; the mark itself shows (marked and unmarked look different).
TEST_F (SolvaneLookAndFeelTest, AControlWhoseValueIsNotKnownDrawsNoValue)
{
    using ferrocast::widgets::NotKnownMark;

    for (const auto& c : markedCases())
    {
        SCOPED_TRACE (c.what);
        auto control = c.make();
        control->setLookAndFeel (&lookAndFeel);

        c.show (*control, 0);
        const auto plainFirst = snapshot (*control);
        c.show (*control, 1);
        const auto plainSecond = snapshot (*control);
        EXPECT_FALSE (samePixels (plainFirst, plainSecond)) << "unmarked, the value shows";

        NotKnownMark::set (*control, true);
        const auto markedSecond = snapshot (*control);
        c.show (*control, 0);
        const auto markedFirst = snapshot (*control);
        EXPECT_TRUE (samePixels (markedFirst, markedSecond)) << "marked, no value shows";
        EXPECT_FALSE (samePixels (markedFirst, plainFirst)) << "the mark shows";

        NotKnownMark::set (*control, false);
        EXPECT_TRUE (samePixels (snapshot (*control), plainFirst)) << "unmarked again, drawn as before";
        control->setLookAndFeel (nullptr);
    }
}

// The open list of a combo box whose value is not known ticks no item: the item it holds unseen is drawn as every
// other; known, its item is ticked.
TEST_F (SolvaneLookAndFeelTest, AComboBoxNotKnownTicksNoItemInItsList)
{
    juce::ComboBox box;
    box.addItemList ({ "1", "2", "3" }, 1);
    box.setSelectedId (1, juce::dontSendNotification);
    const auto options = juce::PopupMenu::Options().withTargetComponent (&box);

    juce::PopupMenu::Item item ("1");
    item.itemID = 1;
    const auto drawn = [&] (bool ticked)
    {
        auto shown = item;
        shown.isTicked = ticked;
        return draw (120, 24, [&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuItemWithOptions (g, { 0, 0, 120, 24 }, false, shown, options); });
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    EXPECT_FALSE (same (drawn (true), drawn (false))) << "known, its item is ticked";
    ferrocast::widgets::NotKnownMark::set (box, true);
    EXPECT_TRUE (same (drawn (true), drawn (false))) << "not known, no item is ticked";
}

// Opened, the list of a combo box whose value is not known singles out no item and starts at its top, so nothing
// points at the item it holds unseen; known, the list opens at its item, singled out.
TEST_F (SolvaneLookAndFeelTest, AComboBoxNotKnownOpensItsListWithNoItemSingledOut)
{
    struct Recording : public SolvaneLookAndFeel
    {
        void drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                           const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options) override
        {
            drawn.addIfNotAlreadyThere (item.text);
            if (isHighlighted)
                highlighted.addIfNotAlreadyThere (item.text);
            SolvaneLookAndFeel::drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
        }
        juce::StringArray drawn, highlighted;
    };

    Recording look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    for (int i = 1; i <= 40; ++i)
        box.addItem (juce::String (i), i);
    box.setSelectedId (30, juce::dontSendNotification);
    // The list opens inside the window the box lies in; the pointer rests elsewhere on the screen, over no item.
    juce::Component window;
    window.setBounds (0, 0, 200, 500);
    box.setBounds (10, 10, 80, 24);
    window.addAndMakeVisible (box);
    window.addToDesktop (0);
    window.setVisible (true);

    for (const bool notKnown : { false, true })
    {
        SCOPED_TRACE (notKnown ? "not known" : "known");
        ferrocast::widgets::NotKnownMark::set (box, notKnown);
        box.showPopup();

        // The open list, drawn here and now: the window system's paint may come at any moment.
        juce::Component::SafePointer<juce::Component> list;
        for (auto* child : window.getChildren())
            if (child != &box && child->isVisible())
                list = child;
        for (int i = 0; list == nullptr && i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &window && c->isVisible())
                list = c;
        ASSERT_NE (list.getComponent(), nullptr) << "the list opened";
        look.drawn.clear();
        look.highlighted.clear();
        list->createComponentSnapshot (list->getLocalBounds());
        ASSERT_FALSE (look.drawn.isEmpty()) << "the list was drawn";

        if (notKnown)
        {
            EXPECT_TRUE (look.highlighted.isEmpty()) << look.highlighted.joinIntoString (", ");
            EXPECT_TRUE (look.drawn.contains ("1")) << "it opens at its top";
        }
        else
        {
            EXPECT_EQ (look.highlighted, juce::StringArray ("30"));
        }
        box.hidePopup();
        ASSERT_TRUE (pumpUntil ([&] { return list == nullptr; }, 60000)) << "the list closed";
    }
    window.removeFromDesktop();
    box.setLookAndFeel (nullptr);
}

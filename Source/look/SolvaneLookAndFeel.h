#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The application's one look and feel: a dark palette with amber accents, every
    text in one of three embedded typefaces, and its own drawing of sliders, combo
    boxes, the menu bar, group outlines and resizer bars.

    A control marked NotKnownMark (its value was never read, loaded or set) is drawn hatched and dimmed, with
    "?" where its value would be, so that a default is never taken for the controller's value.

    Fonts named "Miryad Pro" or "Myriad Pro" resolve by style to the light, regular
    or semibold face; every other font resolves to the regular face. The faces are
    Open Sans, embedded in the application.
*/
class SolvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SolvaneLookAndFeel();
    ~SolvaneLookAndFeel() override;

    /** Sets the palette and the piano roll's colours; the main component calls it once. */
    void setDefaultColors();

    /** The colour identifiers and values that setDefaultColors sets. */
    struct ColourEntry
    {
        int colourId;
        juce::uint32 argb;
    };
    static const std::vector<ColourEntry>& getDefaultColourTable();

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour backgroundColour,
                                   bool isOpen, bool isMouseOver) override;

    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar, juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    int getDefaultMenuBarHeight() override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar, juce::MenuBarComponent&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    /** Boxes narrower than this give their arrow less room and shrink their font to fit their longest choice. */
    static constexpr int narrowComboWidth = 90;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    /** A label shows "?" for its text while it, or the slider or combo box it belongs to, is marked not known. */
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool isEnabled,
                      bool isMouseOverButton, bool isButtonDown) override;

    /** A combo box's open list ticks no item while the box's value is not known: what it holds unseen is no choice. */
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item&, const juce::PopupMenu::Options&) override;

    /** ... and opens at its top with no item singled out, so that nothing points at what it holds unseen. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** What a control whose value is not known shows in place of it. */
    static constexpr const char* notKnownText = "?";

    /** Whether the control, or the control a label belongs to, carries the not-known mark. */
    static bool isNotKnown (const juce::Component&);

    /** A menu opens inside the window it belongs to (the main window's for one opened at a screen point), so
        that no entry lies past that window's edge; one too long for it scrolls. In the main window a list
        opens below the menu bar, and the menu bar's own menus open in front of the other windows. */
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;

    void drawConcertinaPanelHeader (juce::Graphics&, const juce::Rectangle<int>& area, bool isMouseOver, bool isMouseDown,
                                    juce::ConcertinaPanel&, juce::Component& panel) override;
    /** JUCE's box with its icon drawn whole inside the box, left of the title and text, not over them. */
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int w, int h, bool isVerticalBar, bool isMouseOver,
                                          bool isMouseDragging) override;
    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;
    juce::Font getTabButtonFont (juce::TabBarButton&, float height) override;

    /** A bar draws its whole track, sunk into the window and outlined, so what is left shows. */
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;

    /** The control holding the keyboard focus is outlined in amber, just around the part of it in view (a grid far
        larger than its viewport shows the outline at the viewport's edges). */
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;

    /** Width of the focus outline, drawn around the control where there is room. */
    static constexpr int focusOutlineWidth = 2;

    //==============================================================================
    juce::Font getPrefLabelFont() const;
    juce::Font getBeatFont() const;
    juce::Font getBarFont() const;
    juce::Colour getTreeSelectedItemColor() const;
    juce::Colour getTreeItemColor() const;
    juce::Colour getGridDarkLine() const;
    juce::Colour getGridBrightLine() const;
    juce::Colour getGridHeaderBackgroundColor() const;
    juce::Colour getGridHeaderFontColor() const;
    juce::Image getKnobImage() const;

    /** The typeface name under which the embedded faces are asked for. */
    static constexpr const char* typefaceName = "Miryad Pro";

    /** Bar sliders with more steps than this show no tick lines: they would merge into a fill. */
    static constexpr int maxTickSteps = 255;

    static constexpr juce::uint32 darkGrey = 0xff333333;
    static constexpr juce::uint32 amber = 0xffffb608;
    static constexpr juce::uint32 white = 0xffffffff;
    static constexpr juce::uint32 grey = 0xff716e6e;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneLookAndFeel)
};

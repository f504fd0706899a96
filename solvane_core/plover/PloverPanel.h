#pragma once

#include "PanelWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <vector>

namespace Solvane
{
/** What a Plover panel's combo boxes, sliders and action buttons report to: the page's callbacks. */
class PloverPanelListener : public juce::ComboBox::Listener,
                            public juce::Slider::Listener,
                            public juce::Button::Listener
{
public:
    void comboBoxChanged (juce::ComboBox*) override {}
    void sliderValueChanged (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
};

/**
    The scrolling content shared by the Plover's three pages: bands of widgets in
    one column, each section title on a band of its own and each group of controls
    on a band with its caption on the left and its controls wrapping onto as many
    lines as the width needs. Painted as rounded bands, dark and light in turn.

    A page's panel builds its widgets from its table with the add... operations
    (which also register the page's listener); the layout, painting and content
    size are the same for all three.
*/
class PloverPanel : public juce::Component,
                    public ferrocast::widgets::PanelWidget
{
public:
    /** The listener every combo box, slider and action button reports to (not owned). */
    explicit PloverPanel (PloverPanelListener& listener);
    ~PloverPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void setPanelSize (int w, int h) override { setSize (w, h); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }
    int getPanelContentWidth() override { return contentWidth; }
    int getPanelContentHeight() override { return contentHeight; }
    void updateSize() override;

    /** The height the box's items need when they wrap into lines no wider than width: the tallest
        item of each line (margins included, truncated to whole pixels), summed; 0 without items. */
    static float getRowHeight (juce::FlexBox& box, float width);

    /** Null when the panel has no widget of that component name. */
    juce::ComboBox* getCombo (const juce::String& name) const;
    juce::Slider* getSlider (const juce::String& name) const;
    juce::Button* getButton (const juce::String& name) const;
    juce::Label* getLabel (const juce::String& name) const;

    /** The root items of the last layout, with their laid-out bounds. */
    const juce::FlexBox& getLayout() const noexcept { return rootBox; }
    int getNumBands() const noexcept { return (int) bands.size(); }

    /** The widgets of band i (none for a title), in layout order. */
    juce::Array<juce::Component*> getBandControls (int band) const;

    static constexpr float outerMargin = 10.0f;
    static constexpr float titleHeight = 28.0f;
    static constexpr float captionWidth = 180.0f;
    static constexpr float minimumControlsWidth = 220.0f;
    static constexpr float controlWidth = 102.0f;
    static constexpr float comboHeight = 20.0f;
    static constexpr float sliderHeight = 62.0f;
    static constexpr float buttonHeight = 28.0f;

protected:
    /** A section title: an 18-pixel plain label on a band of its own. */
    juce::Label& addTitle (const juce::String& name, const juce::String& text, bool largeFont = true);

    /** Opens a group band; an empty name gives the group no caption (an empty space in its place). */
    void addGroup (const juce::String& captionName, const juce::String& captionText);

    /** Starts the open group's second line of controls. */
    void addLineBreak();

    juce::ComboBox& addCombo (const juce::String& name, const juce::String& caption, const juce::String& captionName,
                              const juce::String& choices, const juce::String& initial);
    juce::Slider& addSlider (const juce::String& name, const juce::String& caption, const juce::String& captionName,
                             int minimum, int maximum, int initial, bool visible);
    juce::TextButton& addButton (const juce::String& text, const juce::String& tooltip);

    /** A band of equal buttons without caption, laid out the full width: the controller's buttons
        and encoders. The components are owned by the caller. */
    void addGrid (const juce::Array<juce::Component*>& items, float itemWidth, float itemHeight);

    /** Adds a widget that is owned by the caller to the open group. */
    void addToGroup (juce::Component& control);

    static const juce::Colour panelColour, evenBandColour, oddBandColour, buttonTextColour;

private:
    enum class BandKind { title, group, grid };

    struct Band
    {
        BandKind kind;
        juce::Label* label = nullptr; // the title or the group's caption; null for an uncaptioned group
        std::vector<juce::Array<juce::Component*>> lines;
        float gridItemWidth = 0.0f, gridItemHeight = 0.0f;
    };

    juce::Label& makeLabel (const juce::String& name, const juce::String& text);
    static float heightOf (const juce::Component* c);
    juce::FlexBox makeControlBox (const juce::Array<juce::Component*>& controls) const;

    PloverPanelListener& listener;

    juce::OwnedArray<juce::Component> parts; // labels and widgets, in construction order
    std::vector<Band> bands;
    std::map<juce::String, juce::ComboBox*> combos;
    std::map<juce::String, juce::Slider*> sliders;
    std::map<juce::String, juce::Button*> buttons;
    std::map<juce::String, juce::Label*> labels;

    juce::FlexBox rootBox;
    int contentWidth = 0, contentHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverPanel)
};
} // namespace Solvane

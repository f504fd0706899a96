#pragma once

#include "PanelWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

namespace Solvane
{
class MartenDeviceSettingsV010400;

/**
    The scrolling content of the Marten's settings page: every control with its
    caption, choices or range and initial value, laid out in framed bands (section
    headings, and groups whose controls wrap onto as many lines as the width
    needs). It holds no values: the page reads and writes the controls and hears
    every change through its callbacks object, which the panel registers.
*/
class MartenDevSetV010400Panel : public juce::Component,
                                 public ferrocast::widgets::PanelWidget
{
public:
    explicit MartenDevSetV010400Panel (MartenDeviceSettingsV010400& owner);
    ~MartenDevSetV010400Panel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void setPanelSize (int w, int h) override { setSize (w, h); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }
    int getPanelContentWidth() override { return contentWidth; }
    int getPanelContentHeight() override { return contentHeight; }
    void updateSize() override;

    /** The height a wrapping row of the box's items takes: the tallest item of each line, summed. */
    static float getRowHeight (juce::FlexBox& box, float availableWidth);

    /** Null when the panel has no control of that name. */
    juce::ComboBox* getCombo (const juce::String& name) const;
    juce::Slider* getSlider (const juce::String& name) const;
    juce::Label* getDisplay (const juce::String& name) const;
    juce::TextButton* getButton (const juce::String& name) const;

    /** The bands of the last layout, with their laid-out bounds. */
    const juce::FlexBox& getLayout() const noexcept { return mainBox; }

    /** The controls of band i (empty for a section), in layout order. */
    juce::Array<juce::Component*> getBandControls (int band) const;

    static constexpr int numBands = 30;

private:
    struct Band
    {
        juce::Label* heading;
        bool section;
        juce::Array<juce::Component*> controls;
    };

    juce::Label& makeLabel (const juce::String& name, const juce::String& text);
    void addCaption (juce::Component& control, const juce::String& captionName, const juce::String& captionText);
    juce::ComboBox& addCombo (Band& band, const juce::String& name, const juce::String& caption, const juce::String& captionName,
                              const juce::String& choices, const juce::String& initial);
    juce::Slider& addSlider (Band& band, const juce::String& name, const juce::String& caption, const juce::String& captionName,
                             int minimum, int maximum, int initial);
    void addSection (const juce::String& name, const juce::String& text);
    Band& addGroup (const juce::String& name, const juce::String& text);

    MartenDeviceSettingsV010400& owner;
    juce::OwnedArray<juce::Component> parts; // labels and controls, in construction order
    std::vector<Band> bands;
    std::map<juce::String, juce::ComboBox*> combos;
    std::map<juce::String, juce::Slider*> sliders;
    std::map<juce::String, juce::Label*> displays;
    std::map<juce::String, juce::TextButton*> buttons;

    juce::FlexBox mainBox;
    int contentWidth = 0, contentHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDevSetV010400Panel)
};
} // namespace Solvane

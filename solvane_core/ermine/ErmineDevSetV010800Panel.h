#pragma once

#include <BandedPanelLayout.h>
#include <PanelWidget.h>
#include <map>

namespace Solvane
{
/**
    The widgets of the Ermine's settings page, in twelve titled sections of
    groups: every label, combo box, slider and button, named and filled with their
    choices, ranges and first values, and heard by the page's listener. It lays the
    sections out as bands (a title, then one row per group whose controls wrap to
    the width), paints them dark and light in turn and reports its content size to
    the page's viewport. It sends nothing itself.

    The widgets are described by one table; the page reaches them by name. A few
    settings the Ermine keeps but the page does not show are built without items,
    listener or parent.
*/
class ErmineDevSetV010800Panel : public juce::Component,
                                 public ferrocast::widgets::PanelWidget
{
public:
    ErmineDevSetV010800Panel (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                              juce::Button::Listener& buttonListener);
    ~ErmineDevSetV010800Panel() override;

    /** The widget of that component name; null when the panel has none. */
    juce::ComboBox* getCombo (const juce::String& name) const;
    juce::Slider* getSlider (const juce::String& name) const;
    juce::Label* getLabel (const juce::String& name) const;
    juce::TextButton* getButton (const juce::String& text) const;
    juce::Component* getControl (const juce::String& name) const;

    juce::Label& getTempoLabel() const { return *getLabel ("Status_BPM"); }
    juce::Label& getPresetNameLabel() const { return *getLabel ("Channel_valueLabel"); }

    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }
    const juce::OwnedArray<juce::ComboBox>& getCombos() const noexcept { return combos; }
    const juce::OwnedArray<juce::Slider>& getSliders() const noexcept { return sliders; }

    /** The titles and group rows of the last layout, with their laid-out bounds. */
    const juce::FlexBox& getLayout() const noexcept { return layout.getMainBox(); }

    void paint (juce::Graphics&) override;
    void resized() override;

    // PanelWidget
    void updateSize() override;
    int getPanelContentHeight() override { return contentHeight; }
    int getPanelContentWidth() override { return contentWidth; }
    void setPanelSize (int width, int height) override { setSize (width, height); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }

    static constexpr float titleFontHeight = 18.0f;
    static const juce::Colour buttonTextColour;

    /** How a group's controls sit in its row. */
    struct Placed
    {
        juce::Component* component; // null: an empty spacer
        float height;
    };

    struct Band
    {
        juce::Component* title = nullptr;      // a section title; otherwise a group row
        juce::Component* caption = nullptr;    // the group's caption; null: an empty item
        std::vector<Placed> firstLine, secondLine; // secondLine empty: one wrapping line
    };

private:
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ComboBox> combos;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::TextButton> buttons;
    std::map<juce::String, juce::ComboBox*> comboOf;
    std::map<juce::String, juce::Slider*> sliderOf;
    std::map<juce::String, juce::Label*> labelOf; // the first label of a name

    std::vector<Band> bands;
    ferrocast::widgets::BandedPanelLayout layout;
    int contentWidth = 0, contentHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDevSetV010800Panel)
};
} // namespace Solvane

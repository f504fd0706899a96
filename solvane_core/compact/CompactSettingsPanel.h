#pragma once

#include "CompactPanelBand.h"
#include "CompactParameterTable.h"
#include "PanelWidget.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <list>
#include <map>

namespace Solvane
{
/**
    The widgets of a compact model's settings page, built from the model's
    parameter table and laid out as one column of bands: section headings, and
    groups whose widgets wrap onto as many lines as the width needs (or, where
    sections hold their rows, one band per section with its groups inside). It paints a
    rounded background and one rounded frame per band, and reports its content
    size to the page's viewport, which scrolls it.
*/
class CompactSettingsPanel : public juce::Component,
                             public ferrocast::widgets::PanelWidget
{
public:
    CompactSettingsPanel (const CompactParameterTable& parameters, const std::vector<CompactPanelBand>& bands);
    ~CompactSettingsPanel() override;

    /** Makes the listener hear every slider and combo box. */
    void addWidgetListener (juce::Slider::Listener& sliderListener, juce::ComboBox::Listener& comboListener);

    /** The widget of an element; null when the element has no such widget. */
    juce::Slider* getSlider (int element) const;
    juce::ComboBox* getCombo (int element) const;
    juce::Label* getValueLabel (int element) const;

    /** The text a value label shows until the controller reports one. */
    static constexpr const char* noValueText = "--";

    /** The element a widget shows, 0 for a widget of another panel. */
    int elementOf (const juce::Slider* slider) const;
    int elementOf (const juce::ComboBox* combo) const;

    /** A parameter's name as the page shows it: its group's heading, with its own label where the group
        holds more than one widget. */
    juce::String nameOf (int command) const;

    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }
    juce::Label* findLabel (const juce::String& componentName) const;

    /** The keyboard that shows keyboardState; null on a panel without one. */
    juce::MidiKeyboardComponent* getKeyboard() noexcept { return keyboard.get(); }

    /** The bands of the last layout, with their laid-out bounds. */
    const juce::FlexBox& getLayout() const noexcept { return layout; }

    void resized() override;
    void paint (juce::Graphics&) override;

    // PanelWidget
    void updateSize() override;
    int getPanelContentHeight() override { return contentHeight; }
    int getPanelContentWidth() override { return contentWidth; }
    void setPanelSize (int width, int height) override { setSize (width, height); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }

    /** The height a wrapping row of these items takes in the available width: its lines' heights
        plus the band margins between them. */
    static float computeRowHeight (const juce::Array<juce::FlexItem>& items, double availableWidth);

    /** The notes the controller plays, shown by the keyboard. */
    juce::MidiKeyboardState keyboardState;

    // Layout sizes.
    static constexpr int outerMargin = 10;
    static constexpr int headingHeight = 24;
    static constexpr int groupHeadingWidth = 180;
    static constexpr int minimumRowHeight = 62;
    static constexpr int bandMargin = 4;
    static constexpr int numberRoom = 30;
    static constexpr int comboWidth = 100;
    static constexpr int comboRoom = 120;
    static constexpr int barHeight = 24;
    static constexpr int keyboardHeight = 120;

protected:
    /** Band frames start at their item's top rather than above its top margin. */
    bool bandFramesStartAtItemTop = false;

    /** Each section heading opens one band that holds the groups up to the next heading, each
        group a row at least minimumRowHeight high; otherwise headings and groups are bands of
        their own. */
    bool sectionsHoldTheirRows = false;

private:
    juce::Label& addLabel (const juce::String& name, const juce::String& text);
    juce::FlexItem itemFor (const CompactPanelBand& band, int command, double availableWidth);

    /** A group's heading and its wrapping row of widgets; height gets the row's height. */
    juce::FlexBox& buildGroupRow (size_t bandIndex, double availableWidth, float& height);

    juce::FlexBox layout;
    std::list<juce::FlexBox> nestedBoxes; // the groups' and rows' boxes of the last layout
    int contentWidth = 200, contentHeight = 200;
    const CompactParameterTable& table;
    const std::vector<CompactPanelBand>& bands;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::ComboBox> combos;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboard;

    std::vector<juce::Label*> headingLabels;        // by band
    std::map<int, juce::Component*> widgetOfCommand;
    std::map<int, juce::Slider*> sliderOf;          // by element
    std::map<int, juce::ComboBox*> comboOf;
    std::map<int, juce::Label*> valueLabelOf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactSettingsPanel)
};
} // namespace Solvane

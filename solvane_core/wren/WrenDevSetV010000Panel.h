#pragma once

#include "WrenParameterTableV010000.h"
#include "PanelWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <list>
#include <map>

namespace Solvane
{
namespace WrenDevSetV010000Types
{
/**
    The widgets of the Wren's "Device Settings" page, built from its parameter table and laid
    out as one column of rows: twelve section titles across the width, and groups of a title on
    the left and a wrapping area of widgets on the right, as many per line as the width holds.
    It paints the background and one frame per row in alternating shades and reports its
    content size to the page's viewport.
*/
class WrenDevSetV010000Panel : public juce::Component,
                               public ferrocast::widgets::PanelWidget
{
public:
    /** The panel's widgets that carry no element. */
    enum Extra
    {
        channelValueLabel = -1,
        restoreButton = -2,
        eraseButton = -3
    };

    /** One row of the layout: a section title, or a group title and its widgets (elements or extras). */
    struct Row
    {
        bool section;
        const char* name;
        const char* text;
        std::vector<int> items {};
        std::vector<int> secondHalf {}; // a group of two halves, stacked
    };

    static const std::vector<Row>& rows();

    WrenDevSetV010000Panel();
    ~WrenDevSetV010000Panel() override;

    /** Makes the listener hear every combo box, slider and button. */
    void addWidgetListener (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                            juce::Button::Listener& buttonListener);

    juce::ComboBox* getCombo (int element) const;
    juce::Slider* getSlider (int element) const;
    juce::Label* getValueLabel (int element) const; // Status_BPM
    juce::Component* getWidget (int elementOrExtra) const;
    juce::Label& getChannelValueLabel() noexcept { return *presetName; }
    juce::TextButton& getRestoreButton() noexcept { return *restore; }
    juce::TextButton& getEraseButton() noexcept { return *erase; }

    /** The element a widget shows; 0 for none. */
    int elementOf (const juce::Component* widget) const;

    /** Every label, in the order made; a title's or caption's by its component name. */
    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }
    juce::Label* findLabel (const juce::String& componentName) const;

    const juce::FlexBox& getLayout() const noexcept { return panelBox; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // PanelWidget
    void updateSize() override;
    int getPanelContentHeight() override { return contentHeight; }
    int getPanelContentWidth() override { return contentWidth; }
    void setPanelSize (int width, int height) override { setSize (width, height); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }

    /** The height the box's items take wrapping into lines no wider than availableWidth: each
        line its tallest item, margins included; 0 for an empty box. */
    static float getRowHeight (const juce::FlexBox& box, float availableWidth);

    static constexpr int inset = 10;
    static constexpr int sectionHeight = 28;
    static constexpr int titleWidth = 180;
    static constexpr int titleHeight = 28;
    static constexpr int minimumAreaWidth = 220;
    static constexpr int itemWidth = 102;
    static constexpr int itemLeftMargin = 118;
    static constexpr int itemVerticalMargin = 4;

private:
    juce::Label& addLabel (const juce::String& name, const juce::String& text);
    juce::Component* addWidget (int elementOrExtra);
    juce::Component* addParameterWidget (const WrenParameterV010000& parameter);

    /** The row's widgets as a box of the area's width (two stacked halves where it has them), kept in nested. */
    juce::FlexBox& addWidgetArea (const Row& row, float areaWidth, std::list<juce::FlexBox>& nested, float& rowHeight) const;
    juce::FlexBox makeArea (const std::vector<int>& items) const;
    int itemHeight (int item) const;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ComboBox> combos;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::TextButton> buttons;
    std::map<int, juce::Component*> widgets; // by element or extra
    std::map<const juce::Component*, int> elements;
    std::vector<juce::Label*> rowTitles;
    juce::Label* presetName = nullptr;
    juce::TextButton* restore = nullptr;
    juce::TextButton* erase = nullptr;

    juce::FlexBox panelBox;
    int contentWidth = 0, contentHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenDevSetV010000Panel)
};
} // namespace WrenDevSetV010000Types
} // namespace Solvane

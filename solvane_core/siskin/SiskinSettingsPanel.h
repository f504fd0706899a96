#pragma once

#include "SiskinMessages.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "tabledriven/NotKnownMarks.h"

#include <BandedPanelLayout.h>
#include <PanelWidget.h>
#include <deque>
#include <map>

namespace Solvane
{
/**
    The base of the Siskin's editor pages. It owns the page's binder and
    coordinator, registered with the implementation's parameter state for the
    panel's whole life. Every combo box, slider and button carries its parameter's
    number as component ID, and its edit takes the table-driven models' one edit
    path: stored in the state, the parameter's message sent.

    Controls start from the state's values and rules from the state's current
    values, so a page built after a sync shows what the controller holds. A list or
    slider whose value is not known (never read, loaded or set) carries the
    not-known mark.

    It also lays pages out: a vertical main box of section titles and wrapping
    rows, painted as alternating bands, whose content size the viewport asks for.
*/
class SiskinSettingsPanel : public juce::Component,
                            public ferrocast::widgets::PanelWidget,
                            public juce::ComboBox::Listener,
                            public juce::Slider::Listener,
                            public juce::Button::Listener
{
public:
    SiskinSettingsPanel (AppEnvironment* environment, Device* device, Siskin::ParameterState* state);
    ~SiskinSettingsPanel() override;

    void paint (juce::Graphics&) override;

    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void setPanelSize (int width, int height) override;
    void setPanelBounds (juce::Rectangle<int> bounds) override;
    int getPanelContentWidth() override;
    int getPanelContentHeight() override;
    void updateSize() override;

    /** Stores the value and sends the parameter's message (FavouriteIndex is only stored). */
    void onParameterChange (Siskin::Parameter parameter, std::uint16_t value);

    /** Fills the box from comma-separated choices and selects the first item whose text is selected,
        without notification; no item when none matches. */
    static void setComboChoices (juce::ComboBox* box, const juce::String& choices, const juce::String& selected);

    /** The height a wrapping row of this width needs for its items at their declared sizes. */
    static float getRowHeight (juce::FlexBox& row, float width);

    /** The widget whose component ID is the parameter's number; null when the page has none. */
    juce::Component* findControl (Siskin::Parameter parameter) const;

    Siskin::ParameterUiBinder& getBinder() noexcept { return binder; }
    Siskin::ParameterUiCoordinator& getCoordinator() noexcept { return coordinator; }
    const juce::FlexBox& getMainBox() const noexcept { return layout.getMainBox(); }
    NotKnownMarks& getNotKnownMarks() noexcept { return marks; }

    static constexpr int inset = ferrocast::widgets::BandedPanelLayout::inset;
    static constexpr int rowLabelWidth = ferrocast::widgets::BandedPanelLayout::rowLabelWidth;
    static constexpr int rowLabelHeight = ferrocast::widgets::BandedPanelLayout::rowLabelHeight;
    static constexpr int minControlsWidth = ferrocast::widgets::BandedPanelLayout::minControlsWidth;

protected:
    struct Control
    {
        juce::Component* component;
        int width, height;
        juce::FlexItem::Margin margin;
    };

    /** Starts a layout: clears the main box and the rows of the last one; returns the content width. */
    float beginLayout();
    void addTitle (juce::Component& title);
    /** rowLabel null: an empty item of the row label's size. */
    void addRow (juce::Component* rowLabel, const std::vector<Control>& controls, juce::FlexBox::AlignItems align);
    void finishLayout();

    /** Keeps the viewport's vertical position across a burst of relayouts within 500 ms. */
    void keepScrollPosition();

    juce::Label& makeLabel (const juce::String& text, const juce::String& name = {}, bool sectionTitle = false);
    juce::ComboBox& makeComboBox (Siskin::Parameter p, const juce::String& name, const juce::String& choices,
                                  juce::Label* label, bool bind = true);
    juce::Slider& makeSlider (Siskin::Parameter p, const juce::String& name, int minimum, int maximum, juce::Label* label);
    juce::TextButton& makeButton (Siskin::Parameter p, const juce::String& text, const juce::String& tooltip);

    template <typename Widget>
    Widget* own (Widget* widget)
    {
        widgets.add (widget);
        return widget;
    }

    std::uint16_t valueOf (Siskin::Parameter p) const { return state != nullptr ? state->getValue (p) : 0; }

    ferrocast::widgets::BandedPanelLayout layout;
    int contentWidth = 0;
    int contentHeight = 0;
    AppEnvironment* environment; // not owned
    Device* device;              // not owned; kept for the pages
    Siskin::ParameterState* state; // not owned; outlives the panel
    Siskin::ParameterUiBinder binder;
    Siskin::ParameterUiCoordinator coordinator;
    Siskin::ParameterEdit edit;
    NotKnownMarks marks;
    juce::OwnedArray<juce::Component> widgets; // made by the make functions

private:
    /** Notes the control of a parameter (the first one made, as a search of the children by id finds). */
    void addControl (Siskin::Parameter p, juce::Component& control);

    // Each layout asks for every control by its parameter: a search of the children by their id
    // texts for every one of them cost more than the layout itself.
    std::map<int, juce::Component*> controls;
    juce::uint32 scrollRememberedAt = 0;
    int rememberedScrollY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinSettingsPanel)
};
} // namespace Solvane

#pragma once

#include <BandedPanelLayout.h>
#include <PanelWidget.h>
#include <functional>
#include <map>
#include <memory>

namespace Solvane
{
class AppEnvironment;
class Device;
class WorkerThread;

/**
    The scrolling content of a step-sequencer controller's settings page, built from
    the model's table of titled sections of groups: every label, combo box, slider and
    button, named and filled with their choices, ranges and first values, and heard by
    the page's listeners. It lays the sections out as bands (a title, then one row per
    group whose controls wrap to the width), paints them dark and light in turn and
    reports its content size to the page's viewport. It holds no values and sends
    nothing itself: the page reaches the widgets by name.

    Settings the controller keeps but the page does not show are built without items,
    listener or parent.
*/
class SequencerSettingsPanel : public juce::Component,
                               public ferrocast::widgets::PanelWidget
{
public:
    enum class Kind
    {
        combo,  // a combo box; no choices: the settings table's
        slider,
        label,  // a label in a control's place
        spacer, // an empty item of a control's size
        button
    };

    /** One control of a group, with the caption attached to its left (none when captionName is null). */
    struct ControlRow
    {
        Kind kind;
        const char* name;
        const char* captionName = nullptr;
        const char* caption = nullptr;
        const char* choices = nullptr; // a combo box's items; a label's text; a button's tooltip
        const char* initial = nullptr; // a combo box's first selection
        int low = 0, high = 127, value = 0; // a slider's range and first value
        bool shown = true;
    };

    struct GroupRow
    {
        const char* name; // the group caption's component name; null: none
        const char* text;
        std::vector<ControlRow> firstLine;
        std::vector<ControlRow> secondLine {}; // filled: the group keeps two lines
        bool shown = true;
    };

    struct SectionRow
    {
        const char* name;
        const char* text;
        std::vector<GroupRow> groups;
    };

    /** What one model's panel is made of. */
    struct Table
    {
        const std::vector<SectionRow>& sections;

        /** The order in which the sections join the panel (their children's order); empty: the table's. */
        std::vector<int> additionOrder;

        /** How the sliders turn under the mouse. */
        juce::Slider::SliderStyle sliderStyle;

        /** The choices of a combo box whose row gives none, from the model's settings table. */
        juce::String (*settingChoices) (const juce::String& control);
    };

    static ControlRow combo (const char* name, const char* captionName, const char* caption, const char* initial,
                             const char* choices = nullptr);
    static ControlRow slider (const char* name, const char* captionName, const char* caption, int low, int high, int value);
    static ControlRow hiddenCombo (const char* name, const char* captionName, const char* caption);

    /** A programmable knob's group ("Program_Knob" and its number): mode, CC, channel, range low and high. */
    static GroupRow knobGroup (int knob, const juce::String& channelChoices);

    /** The control of knob column c (0-3) for parameter p (0 CC, 1 channel, 2 range low, 3 range high), and its mode's. */
    static juce::String knobControl (int column, int parameter);
    static juce::String knobModeControl (int column);

    /** A knob's parameters before any report or file: CC 0, channel "User", the full range. */
    static constexpr unsigned char knobDefaults[4] = { 0, 65, 0, 127 };

    /** Asks the person to confirm the reset button's reset ("Restore Settings", otherwise "Erase All Data"):
        true when the controller is to be told. */
    static bool confirmReset (Device* device, bool restoreSettings);

    /** Asks as confirmReset() does; once confirmed, sends the reset with send() and waits for the controller's answer
        in the returned thread (null when it was refused or not confirmed), which ends with a box saying how it went. */
    static std::unique_ptr<WorkerThread> startReset (AppEnvironment* environment, Device* device, bool restoreSettings,
                                                     const std::function<void()>& send);

    SequencerSettingsPanel (const Table& table, juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                            juce::Button::Listener& buttonListener);
    ~SequencerSettingsPanel() override;

    /** The widget of that component name (a button: of that text); null when the panel has none. */
    juce::ComboBox* getCombo (const juce::String& name) const;
    juce::Slider* getSlider (const juce::String& name) const;
    juce::Label* getLabel (const juce::String& name) const;
    juce::TextButton* getButton (const juce::String& text) const;
    juce::Component* getControl (const juce::String& name) const;

    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }
    const juce::OwnedArray<juce::ComboBox>& getCombos() const noexcept { return combos; }
    const juce::OwnedArray<juce::Slider>& getSliders() const noexcept { return sliders; }

    /** The titles and group rows of the last layout, with their laid-out bounds. */
    const juce::FlexBox& getLayout() const noexcept { return layout.getMainBox(); }

    /** The controls of band i (none for a title), in layout order. */
    juce::Array<juce::Component*> getBandControls (int band) const;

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
        juce::Component* title = nullptr;          // a section title; otherwise a group row
        juce::Component* caption = nullptr;        // the group's caption; null: an empty item
        std::vector<Placed> firstLine, secondLine; // secondLine empty: one wrapping line
    };

private:
    using Additions = std::vector<std::function<void()>>;

    struct Listeners
    {
        juce::ComboBox::Listener& combo;
        juce::Slider::Listener& slider;
        juce::Button::Listener& button;
    };

    juce::Label* makeLabel (const juce::String& name, const juce::String& text);
    juce::Component* makeControl (const ControlRow& row, bool shown, juce::Label* captionLabel, const Table& table,
                                  const Listeners& listeners, Additions& add);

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerSettingsPanel)
};
} // namespace Solvane

#pragma once

#include "HeronMessages.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "tabledriven/NotKnownMarks.h"

#include <memory>
#include <vector>

namespace Solvane::Heron
{
/** One row of a settings panel: its title on the left and a wrapping box of its widgets,
    which are children of the panel, not of the row. */
struct LineRow
{
    juce::Label label;
    juce::FlexBox box { juce::FlexBox::Direction::row, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::stretch,
                        juce::FlexBox::AlignItems::center, juce::FlexBox::JustifyContent::flexStart };
};

/**
    The settings panel of one Heron control or control group: a title above rows of
    labelled combo boxes, sliders and, for named controls, a name button. Every edit
    stores the value and sends the control's whole group; values that arrive from
    elsewhere reach the widgets through the binder, and the coordinator shows only
    the rows of the current mode. The name button shows the stored name after every
    change of it (a sync, File > New, a project), not only after a rename. A widget
    whose value is not known (never read, loaded or set) carries the not-known mark.
    The subclasses only build their rows.
*/
class HeronSettingsPanel : public juce::Component,
                           public juce::ComboBox::Listener,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           private ParameterListener
{
public:
    HeronSettingsPanel (AppEnvironment* environment, Device* device, ParameterState* parameterState, juce::String title,
                        const HeronReservedBytes* reserved = nullptr);
    ~HeronSettingsPanel() override;

    /** The height the whole panel needs at a width: title and gap, then every visible row. */
    virtual int getContentHeight (int width);

    void comboBoxChanged (juce::ComboBox* box) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button*) override {}

    void paint (juce::Graphics& g) override;
    void resized() override;

    LineRow* addLine (juce::String text);
    juce::ComboBox* addComboBox (LineRow* row, Parameter p, juce::String label, const juce::String& choices);
    juce::Slider* addSlider (LineRow* row, Parameter p, juce::String label, int interval);

    /** Stores a widget's value (through the parameter's map) and sends the parameter's group,
        also when the value did not change. */
    void setParameterState (Parameter p, std::uint16_t value);

    NotKnownMarks& getNotKnownMarks() noexcept { return marks; }

    /** The name text: the codes from first onwards, up to the first outside 32 to 126. */
    juce::String asciiToString (Parameter first, size_t count) const;

    /** The height of a wrapping row of widgets at a width: greedy lines, each as tall as its tallest item. */
    static int getRowHeight (juce::FlexBox& rowBox, int width);

    /** The 128 note names "C-2" to "G8", comma separated. */
    static const juce::String& noteChoices();
    static const juce::String channelChoices;

    //==============================================================================
    const juce::String& getTitle() const noexcept { return title; }
    juce::Component* findControl (Parameter p) const;
    juce::TextButton* getNameButton() const noexcept { return nameButton; }
    const std::vector<std::unique_ptr<LineRow>>& getRows() const noexcept { return rows; }
    const juce::FlexBox& getLayout() const noexcept { return layout; }
    bool isRelayoutPending() const noexcept { return coordinator.isRelayoutPending(); }

    /** Stores an accepted name (upper case, space padded) and sends the group once; a name the
        controller already holds sends nothing. The button shows the name. */
    void applyName (Parameter first, const juce::String& name);

protected:
    /** The name button of a knob, fader, part or pad: shows the name, carries the first character parameter. */
    juce::TextButton* addNameButton (LineRow* row, Parameter first, const juce::String& label);

    /** The row and the given widgets are shown only while the mode parameter holds the value. */
    void showWhile (Parameter mode, std::uint16_t value, LineRow* row, std::initializer_list<juce::Component*> widgets);

    /** Opens the name dialog for the name button; the panel may be gone before the dialog ends. */
    void openNameDialog (const juce::String& dialogTitle);

    std::uint16_t valueOf (Parameter p) const { return parameterState->getValue (p); }

    AppEnvironment* environment;      // not owned
    Device* device;                   // not owned
    ParameterState* parameterState;   // not owned
    const HeronReservedBytes* reserved; // not owned; may be null
    ParameterUiBinder binder;
    ParameterUiCoordinator coordinator;
    ParameterEdit edit;
    NotKnownMarks marks;
    juce::String title;
    juce::Label titleLabel;
    juce::FlexBox layout { juce::FlexBox::Direction::column, juce::FlexBox::Wrap::noWrap, juce::FlexBox::AlignContent::stretch,
                           juce::FlexBox::AlignItems::flexStart, juce::FlexBox::JustifyContent::flexStart };
    juce::OwnedArray<juce::Component> components;
    std::vector<std::unique_ptr<LineRow>> rows;
    juce::TextButton* nameButton = nullptr;

private:
    void onParameterChanged (Parameter p, std::uint16_t value) override;

    std::vector<std::unique_ptr<juce::FlexBox>> laidOutRows; // the last layout's row boxes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronSettingsPanel)
};
} // namespace Solvane::Heron

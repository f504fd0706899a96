#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class ControllerButtonDialogV010000;

namespace PloverProtocolV010000
{
    /** The per-control settings, by the command that carries them. */
    enum ControllerMidiCmd
    {
        Type = 0x31,
        Channel = 0x32,
        Parameter = 0x33,
        Value_Min = 0x34,
        Value_Max = 0x35,
        Mode = 0x36,
        Option = 0x37,
        Display = 0x38
    };
} // namespace PloverProtocolV010000

/**
    The eight settings of one control of the Plover's controller mode (a button, an encoder
    button or a foot switch): type, channel, parameter, two values, mode, option and display.
    Every edit goes to the controller at once; the controller's replies fill the widgets
    without being sent back. A "CC" type, reported or chosen, enables the other settings and has
    the dialog read them; "OFF" disables them. The Option knob shows only in the mode "INC".
*/
class ControllerButtonOptionsV010000 : public juce::Component,
                                       private juce::ComboBox::Listener,
                                       private juce::Slider::Listener
{
public:
    ControllerButtonOptionsV010000 (ControllerButtonDialogV010000* dialog, int control);
    ~ControllerButtonOptionsV010000() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** One setting: caption, widget name, choices (none for a knob), initial choice or value, the
        command that carries it and the description of its message. */
    struct Row
    {
        const char* caption;
        const char* name;
        const char* choices;
        const char* initialChoice;
        int initialValue;
        int command;
        const char* description;
    };

    /** The eight settings in layout order. */
    static const std::vector<Row>& getRows();

    /** Shows a value the controller reported for this control, without sending it back. A type of
        "CC" enables the other settings and has the dialog read them, any other type disables them;
        the mode "INC" shows the Option knob. A value none of a list's items has changes nothing. */
    void showControllerValue (int command, int value);

    /** The value of a setting as it would be sent; 0 for a command without a setting. */
    juce::int16 getGuiElemMidiValue (PloverProtocolV010000::ControllerMidiCmd command) const;

    /** Maps a choice text to the number at the same place of the value list; 0 when it is none of them. */
    static juce::uint8 convertOutValue (const juce::var& value, const juce::String& choices, const juce::String& values);

    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial);

    juce::ComboBox* getCombo (int command) const;
    juce::Slider* getSlider (int command) const;
    juce::Component* getWidget (int command) const;
    int getControl() const noexcept { return control; }

    /** The "Value 2" knob's texts: -1 reads "OFF". */
    static juce::String valueTwoText (double value);
    static double valueTwoFromText (const juce::String& text);

    static constexpr int defaultWidth = 600, defaultHeight = 300;

    /** The room each setting's caption takes left of its widget; a widget is 102 wide. */
    static constexpr int captionWidth = 72, widgetWidth = 102;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void send (int command, int value);

    /** "CC" enables the other settings and has the dialog read them; any other type disables them. */
    void showType (bool cc);

    ControllerButtonDialogV010000* dialog; // owns this component
    const int control;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::Component> widgets; // one per row, in row order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerButtonOptionsV010000)
};
} // namespace Solvane

/*
 * Draws and runs a plug-in window with two knobs, a MIDI keyboard and a text line for the
 * transport. The size travels both ways: resized() writes it into two Values that refer to the
 * processor's state tree, and a change to those Values comes back through valueChanged() as a
 * setSize(). A 30 Hz timer polls the processor's last position, which the static text functions
 * turn into time, bars and beats.
 */
#include "JuceDemoPluginAudioProcessorEditor.h"

#include <cmath>

namespace Solvane::Host
{
namespace
{
// A host's position can be any number: it is kept where the bar arithmetic cannot overflow.
int truncateToInt (double value)
{
    // Casting NaN or infinity to int is undefined, and jlimit() alone would let NaN through.
    if (! std::isfinite (value))
        return 0;

    // One thousand million fits in an int with room to spare, so the + 1 added by the callers
    // cannot overflow.
    return (int) juce::jlimit (-1.0e9, 1.0e9, value);
}
} // namespace

using Editor = JuceDemoPluginAudioProcessor::JuceDemoPluginAudioProcessorEditor;

Editor::JuceDemoPluginAudioProcessorEditor (JuceDemoPluginAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processor (owner),
      keyboardComponent (owner.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard)
{
    auto& state = owner.getParameterState();
    // An attachment gives the knob its parameter's range and value and keeps the two in step, so
    // no slider callback is needed here.
    gainAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "gain", throughputKnob);
    delayAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "delay", delayKnob);

    for (auto* knob : { &throughputKnob, &delayKnob })
    {
        addAndMakeVisible (*knob);
        knob->setSliderStyle (juce::Slider::Rotary);
    }

    // The false puts the label above its knob instead of to the left; resized() leaves 20 pixels
    // free for it.
    throughputLabel.attachToComponent (&throughputKnob, false);
    throughputLabel.setFont (juce::Font (11.0f));
    delayLabel.attachToComponent (&delayKnob, false);
    delayLabel.setFont (juce::Font (11.0f));

    addAndMakeVisible (keyboardComponent);
    addAndMakeVisible (transportLabel);
    transportLabel.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 15.0f, juce::Font::plain));

    setResizeLimits (JuceDemoPluginAudioProcessor::minimumWidth, JuceDemoPluginAudioProcessor::minimumHeight,
                     JuceDemoPluginAudioProcessor::maximumWidth, JuceDemoPluginAudioProcessor::maximumHeight);
    // The host may resize the window in every format; only the corner grip is left out for AUv3.
    setResizable (true, owner.wrapperType != juce::AudioProcessor::wrapperType_AudioUnitv3);

    auto uiState = state.state.getChildWithName ("uiState");
    storedWidth.referTo (uiState.getPropertyAsValue ("width", nullptr));
    storedHeight.referTo (uiState.getPropertyAsValue ("height", nullptr));
    // The Values must refer to the tree by now: setSize() calls resized(), which writes the new
    // size back through them.
    setSize ((int) storedWidth.getValue(), (int) storedHeight.getValue());

    storedWidth.addListener (this);
    storedHeight.addListener (this);

    updateTrackProperties();
    startTimerHz (30);
}

Editor::~JuceDemoPluginAudioProcessorEditor()
{
    storedWidth.removeListener (this);
    storedHeight.removeListener (this);
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundFill);
}

void Editor::resized()
{
    auto r = getLocalBounds().reduced (8);

    transportLabel.setBounds (r.removeFromTop (26));
    keyboardComponent.setBounds (r.removeFromBottom (70));

    r.removeFromTop (20);
    auto knobRow = r.removeFromTop (60);
    // Each knob is at most 180 wide and the two share a narrow row evenly: a window 200 wide
    // leaves a row of 184, so both get 92.
    throughputKnob.setBounds (knobRow.removeFromLeft (juce::jmin (180, knobRow.getWidth() / 2)));
    delayKnob.setBounds (knobRow.removeFromLeft (juce::jmin (180, knobRow.getWidth())));

    storedWidth = getWidth();
    storedHeight = getHeight();
}

// Lets the host find the parameter behind a control. The numbers must agree with the order in
// which the processor registers its parameters; -1 means that the control has none.
int Editor::getControlParameterIndex (juce::Component& control)
{
    if (&control == &throughputKnob)
        return 0;

    if (&control == &delayKnob)
        return 1;

    return -1;
}

void Editor::hostMIDIControllerIsAvailable (bool controllerIsAvailable)
{
    keyboardComponent.setVisible (! controllerIsAvailable);
}

void Editor::updateTrackProperties()
{
    const auto colour = processor.getTrackProperties().colour;

    // A default-made colour stands for a track without one. Any other colour is made opaque and
    // set to one fixed brightness, so tracks differ by hue and saturation only.
    if (colour == juce::Colour())
        backgroundFill = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    else
        backgroundFill = colour.withAlpha (1.0f).withBrightness (0.266f);

    repaint();
}

void Editor::refreshTransport()
{
    transportLabel.setText (transportText (processor.getLastPosition()), juce::dontSendNotification);
}

void Editor::valueChanged (juce::Value&)
{
    // The resized() that follows writes the same numbers back; a property set to the value it
    // already has reports no change, so the round trip ends.
    setSize ((int) storedWidth.getValue(), (int) storedHeight.getValue());
}

juce::String Editor::transportText (const juce::AudioPlayHead::CurrentPositionInfo& position)
{
    juce::String text;
    text << "[" << juce::SystemStats::getJUCEVersion() << "]   "
         << juce::String (position.bpm, 2) << " bpm, " << position.timeSigNumerator << "/" << position.timeSigDenominator
         << "  -  " << timeToTimecodeString (position.timeInSeconds)
         << "  -  " << quarterNotePositionToBarsBeatsString (position.ppqPosition, position.timeSigNumerator,
                                                            position.timeSigDenominator);

    // Recording is tested first, so it wins when the host reports both flags.
    if (position.isRecording)
        text << "  (recording)";
    else if (position.isPlaying)
        text << "  (playing)";

    return text;
}

juce::String Editor::timeToTimecodeString (double seconds)
{
    // A huge finite time can become infinite when multiplied by 1000; the limit brings it back
    // into the range of int64 before rounding.
    const auto millis = std::isfinite (seconds) ? (juce::int64) std::llround (juce::jlimit (-1.0e15, 1.0e15, seconds * 1000.0)) : 0;
    const auto absolute = std::abs (millis);

    // For 3661.5 seconds millis is 3661500, which gives 1 hour, 1 minute, 1 second and 500 ms:
    // "01:01:01.500".
    return juce::String::formatted ("%02d:%02d:%02d.%03d", (int) (millis / 3600000), (int) ((absolute / 60000) % 60),
                                    (int) ((absolute / 1000) % 60), (int) (absolute % 1000));
}

juce::String Editor::quarterNotePositionToBarsBeatsString (double quarterNotes, int numerator, int denominator)
{
    if (numerator == 0 || denominator == 0)
        return "1|1|000";

    const auto quarterNotesPerBar = (4 * numerator) / denominator;

    // Less than a whole quarter note per bar (1/8, 3/16) leaves nothing to divide by.
    if (quarterNotesPerBar == 0)
        return "1|1|000";

    // In 6/8 a bar has 24 / 8 = 3 quarter notes. Position 4.5 is 1.5 into its bar, so beats is 1.5
    // / 3 * 6 = 3; bar is 4 / 3 + 1 = 2 and beat is 3 + 1 = 4, shown as "2|4|000".
    const auto beats = (std::fmod (quarterNotes, quarterNotesPerBar) / quarterNotesPerBar) * numerator;
    const auto bar = truncateToInt (quarterNotes) / quarterNotesPerBar + 1;
    const auto beat = truncateToInt (beats) + 1;
    // A beat has 960 ticks, and the added 0.5 rounds to the nearest: half a beat shows as 480.
    const auto ticks = truncateToInt (std::fmod (beats, 1.0) * 960.0 + 0.5);

    return juce::String::formatted ("%d|%d|%03d", bar, beat, ticks);
}
} // namespace Solvane::Host

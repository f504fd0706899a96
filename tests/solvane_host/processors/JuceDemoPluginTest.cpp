// The demo synthesiser: voices, delay and gain rendered offline; its editor's transport line,
// track colour and size; its editor on screen.
#include "OfflineRender.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"
#include "processors/JuceDemoPluginAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace Solvane::Host;
using DemoEditor = JuceDemoPluginAudioProcessor::JuceDemoPluginAudioProcessorEditor;

namespace
{
// The value is the normalised one, from 0 to 1, and the id must name an existing parameter because
// the result is used unchecked.
void setParameter (JuceDemoPluginAudioProcessor& demo, const char* id, float value)
{
    demo.getParameterState().getParameter (id)->setValueNotifyingHost (value);
}

/** A host transport at a fixed position. */
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    // An empty position tells the processor that the host has no transport information; the test
    // assigns one before each render.
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};

// Read from the linked JUCE at run time, so the expected transport texts follow the library's
// version.
const juce::String version = "[" + juce::SystemStats::getJUCEVersion() + "]   ";
} // namespace

TEST (JuceDemoPluginTest, BarsBeatsAndTimecodeTexts)
{
    struct BarsRow
    {
        double position;
        int numerator, denominator;
        const char* text;
    };

    // 5.5 quarter notes in 4/4 is one full bar of 4 plus 1.5, so bar 2, beat 2 and half a beat,
    // which is 480 of 960 ticks. 7.0 in 3/4 is two bars of 3 plus 1, so bar 3, beat 2. A zero
    // numerator or denominator falls back to the start of the song.
    for (const auto& row : { BarsRow { 0.0, 4, 4, "1|1|000" }, BarsRow { 5.5, 4, 4, "2|2|480" }, BarsRow { 7.0, 3, 4, "3|2|000" },
                             BarsRow { 5.5, 0, 4, "1|1|000" }, BarsRow { 5.5, 4, 0, "1|1|000" },
                             // Less than a quarter note per bar leaves nothing to divide by.
                             BarsRow { 5.5, 1, 8, "1|1|000" }, BarsRow { 5.5, 3, 16, "1|1|000" } })
    {
        EXPECT_EQ (DemoEditor::quarterNotePositionToBarsBeatsString (row.position, row.numerator, row.denominator), row.text)
            << row.position << " in " << row.numerator << "/" << row.denominator;
    }

    struct TimeRow
    {
        double seconds;
        const char* text;
    };

    // A negative time shows its size without a sign. 59.9996 s rounds to 60000 ms, and the
    // rounding has to carry into the minutes instead of showing 59 seconds with four digits of
    // milliseconds.
    for (const auto& row : { TimeRow { 0.0, "00:00:00.000" }, TimeRow { -1.5, "00:00:01.500" }, TimeRow { 3725.25, "01:02:05.250" },
                             TimeRow { 59.9996, "00:01:00.000" } })
        EXPECT_EQ (DemoEditor::timeToTimecodeString (row.seconds), row.text) << row.seconds;
}

TEST (JuceDemoPluginTest, TheTransportLineShowsWhatTheHostsPlayHeadGaveTheLastBlock)
{
    JuceDemoPluginAudioProcessor demo;
    offline::prepare (demo, 48000.0, 256);
    const offline::EditorOf<DemoEditor> editor (demo);
    ASSERT_NE (editor, nullptr);

    // The time and beat values match rows of the text test above, so the texts they should give
    // are already known.
    FixedPlayHead head;
    juce::AudioPlayHead::PositionInfo position;
    position.setBpm (96.0);
    position.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    position.setTimeInSeconds (-1.5);
    position.setPpqPosition (5.5);
    position.setIsPlaying (true);

    struct Row
    {
        const char* what;
        bool hasPlayHead, recording;
        juce::String text;
    };

    // The rows share one processor and editor, so the one without a play head runs before any
    // position has been handed over. Playing stays set in the last row as well, which shows that
    // recording takes precedence in the text.
    const std::vector<Row> rows {
        { "no play head: the initial record", false, false, version + "120.00 bpm, 4/4  -  00:00:00.000  -  1|1|000" },
        { "playing", true, false, version + "96.00 bpm, 4/4  -  00:00:01.500  -  2|2|480  (playing)" },
        { "recording while playing", true, true, version + "96.00 bpm, 4/4  -  00:00:01.500  -  2|2|480  (recording)" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        position.setIsRecording (row.recording);
        // The play head holds its own copy of the position, so it has to be assigned again after
        // the recording flag changes.
        head.position = position;
        demo.setPlayHead (row.hasPlayHead ? &head : nullptr);
        // One block of 256 samples is enough for the processor to ask the play head; refreshing by
        // hand then updates the text without running the message loop.
        offline::render (demo, 2, 256, 256);
        editor->refreshTransport();
        EXPECT_EQ (editor->getTransportText(), row.text);
    }
}

TEST (JuceDemoPluginTest, VoicesDelayAndGain)
{
    // A note at full velocity sounds at 0.15 with the delay and gain out of the way.
    {
        JuceDemoPluginAudioProcessor demo;
        offline::prepare (demo, 48000.0, 512);
        setParameter (demo, "gain", 1.0f);
        setParameter (demo, "delay", 0.0f);
        // Note 69 is 440 Hz, about 109 samples a period at 48 kHz, so 4096 samples hold some 37
        // periods. The samples fall close enough to a crest for the tight tolerance.
        const auto rendered = offline::render (demo, 2, 4096, 512, { { 0, juce::MidiMessage::noteOn (1, 69, 1.0f) } });
        EXPECT_NEAR (rendered.audio.getMagnitude (0, 0, 4096), 0.15f, 1.0e-4f);
    }

    // The last three fields are the expected samples at 0, 12000 and 24000. With feedback 0.5 they
    // are 1, 0.5 and 0.25, each echo being half the one before; with gain 0 even the direct
    // impulse is silent.
    struct Row
    {
        float feedback, gain;
        float atZero, echo, secondEcho;
    };

    // An impulse comes back 12000 samples later as often as the feedback keeps it.
    for (const auto& row : { Row { 0.0f, 1.0f, 1.0f, 0.0f, 0.0f }, Row { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, Row { 0.5f, 1.0f, 1.0f, 0.5f, 0.25f },
                             Row { 0.5f, 0.0f, 0.0f, 0.0f, 0.0f } })
    {
        SCOPED_TRACE (juce::String (row.feedback) + " " + juce::String (row.gain));
        JuceDemoPluginAudioProcessor demo;
        // At 500 samples a block, 12000 is the start of the 25th block, so the delay has to carry
        // sound across many blocks. The 25000 samples rendered reach just past the second echo.
        offline::prepare (demo, 48000.0, 500);
        setParameter (demo, "gain", row.gain);
        setParameter (demo, "delay", row.feedback);
        const auto rendered = offline::render (demo, 2, 25000, 500, {},
                                               [] (juce::AudioBuffer<float>& block, int start)
                                               {
                                                   // One sample on both channels of the first block is
                                                   // the whole input, so whatever sounds later comes
                                                   // from the delay.
                                                   if (start == 0)
                                                       block.setSample (0, 0, 1.0f), block.setSample (1, 0, 1.0f);
                                               });

        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_FLOAT_EQ (rendered.audio.getSample (channel, 0), row.atZero);
            EXPECT_FLOAT_EQ (rendered.audio.getSample (channel, 12000), row.echo);
            EXPECT_FLOAT_EQ (rendered.audio.getSample (channel, 24000), row.secondEcho);
            // Starting at 1 and running for 11999 samples, this stops right before the echo at
            // 12000 and demands exact silence in between.
            EXPECT_EQ (rendered.audio.getMagnitude (channel, 1, 11999), 0.0f);
        }
    }
}

TEST (JuceDemoPluginTest, LayoutRules)
{
    using Set = juce::AudioChannelSet;
    struct Row
    {
        Set input, output;
        bool supported;
    };

    JuceDemoPluginAudioProcessor demo;
    // The output has to be mono or stereo, and an input that is present has to match it. Stereo to
    // mono fails on the match, and LCR fails even though both sides agree.
    for (const auto& row : { Row { Set::stereo(), Set::stereo(), true }, Row { Set::mono(), Set::mono(), true },
                             Row { Set::disabled(), Set::mono(), true }, Row { Set::disabled(), Set::stereo(), true },
                             Row { Set::stereo(), Set::mono(), false }, Row { Set::createLCR(), Set::createLCR(), false },
                             Row { Set::disabled(), Set::createLCR(), false } })
    {
        EXPECT_EQ (demo.checkBusesLayoutSupported (offline::layoutOf ({ row.input }, { row.output })), row.supported)
            << row.input.getDescription() << " -> " << row.output.getDescription();
    }
}

TEST (JuceDemoPluginTest, TheTrackColourBecomesTheEditorsBackground)
{
    JuceDemoPluginAudioProcessor demo;
    const offline::EditorOf<DemoEditor> editor (demo);
    // Without a track colour the editor falls back to its look and feel's window colour, so the
    // expectation is read from there and not written as a number.
    const auto windowColour = editor->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    EXPECT_EQ (editor->getBackgroundFill(), windowColour);

    struct Row
    {
        juce::Colour track, shown;
    };

    // The order matters: red goes first so that the default colour, which is transparent, has
    // something to undo. The brightness is replaced while the hue is kept, so a vivid track colour
    // becomes a dark background.
    for (const auto& row : { Row { juce::Colours::red, juce::Colours::red.withBrightness (0.266f) }, Row { juce::Colour(), windowColour } })
    {
        juce::AudioProcessor::TrackProperties properties;
        properties.colour = row.track;
        demo.updateTrackProperties (properties);
        // The refresh is posted to the message thread, so the new colour is seen only once
        // messages have been pumped.
        EXPECT_TRUE (pumpUntil ([&] { return editor->getBackgroundFill() == row.shown; }, 60000)) << row.track.toString();
        EXPECT_TRUE (editor->getBackgroundFill().isOpaque());
    }
}

TEST (JuceDemoPluginTest, ATrackRefreshPostedForADeletedProcessorDoesNothing)
{
    // Held by pointer so that the processor can be destroyed while its posted refresh is still
    // waiting.
    auto demo = std::make_unique<JuceDemoPluginAudioProcessor>();
    juce::AudioProcessor::TrackProperties properties;
    properties.colour = juce::Colours::blue;
    demo->updateTrackProperties (properties);
    demo.reset();

    // The posted refresh runs now; it must find no processor to reach.
    EXPECT_TRUE (handlePostedMessages());
}

TEST (JuceDemoPluginTest, TheEditorKeepsItsSizeInTheStateAndOpensAtIt)
{
    JuceDemoPluginAudioProcessor demo;
    {
        // This scope ends the first editor before the state is saved, so the size must have been
        // kept by the processor and not read from an open editor.
        const offline::EditorOf<DemoEditor> editor (demo);
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 400, 200));
        editor->setSize (640, 320);
        EXPECT_EQ (editor->getControlParameterIndex (editor->getDelayKnob()), 1);
        EXPECT_EQ (editor->getControlParameterIndex (editor->getThroughputKnob()), 0);
        // A component that controls no parameter, here the editor itself, answers -1.
        EXPECT_EQ (editor->getControlParameterIndex (*editor), -1);
    }

    juce::MemoryBlock saved;
    demo.getStateInformation (saved);
    // A second processor gets nothing but the saved bytes, so a width of 640 can only have come
    // from the state and not from the default 400.
    JuceDemoPluginAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    const offline::EditorOf<DemoEditor> editor (restored);
    EXPECT_EQ (editor->getWidth(), 640);
    EXPECT_EQ (editor->getHeight(), 320);
}

TEST (JuceDemoPluginTest, TheEditorOnScreen)
{
    JuceDemoPluginAudioProcessor demo;
    juce::AudioProcessor::TrackProperties properties;
    properties.colour = juce::Colours::teal;
    demo.updateTrackProperties (properties);

    const offline::EditorOf<DemoEditor> editor (demo);
    juce::DocumentWindow window ("AudioPluginDemo", juce::Colours::black, 0, true);
    // With the native title bar the content begins at the window's own origin, so the pixel at (2,
    // 2) belongs to the editor's corner.
    window.setUsingNativeTitleBar (true);
    // The window shows the editor without owning it and takes its size from it; clearing the
    // content at the end lets go of it without deleting it.
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);

    const auto shown = screen::grabOncePainted (window);
    ASSERT_TRUE (shown.isValid()) << "the screen never showed the editor as it paints";
    pictures::keep (shown, "HOST_SCREENSHOT_DIR", "host-demo-synth-editor.png");

    // The track's dark teal fills the editor around the knobs and the keyboard's white keys.
    EXPECT_EQ (shown.getPixelAt (2, 2).getARGB(), editor->getBackgroundFill().getARGB());
    // The picture is of the window, so the keyboard's bounds are converted to window coordinates
    // first. The pixel 15 above the bottom edge is below the ends of the shorter black keys.
    const auto keyboard = window.getLocalArea (&editor->getKeyboard(), editor->getKeyboard().getLocalBounds());
    EXPECT_EQ (shown.getPixelAt (keyboard.getX() + 12, keyboard.getBottom() - 15), juce::Colours::white);
    // A flat or unpainted window has very few colours, while smoothed text and knobs give many.
    EXPECT_GT (pictures::countColours (shown), 20);
    window.clearContentComponent();
}

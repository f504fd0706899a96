// The surround tester: channel activity and the test tone rendered offline; its editor's buttons.
#include "OfflineRender.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"
#include "processors/SurroundEditor.h"
#include "processors/SurroundProcessor.h"

#include <gtest/gtest.h>

using namespace Solvane::Host;

namespace
{
using Set = juce::AudioChannelSet;

// One set serves as both input and output because the processor turns down layouts whose two sides
// differ. The result is handed back so a test can assert the change before it prepares.
bool setLayout (SurroundProcessor& surround, const Set& set)
{
    return surround.setBusesLayout (offline::layoutOf ({ set }, { set }));
}

/** Renders blocks of a constant value on channel 0 and silence elsewhere. */
void renderConstant (SurroundProcessor& surround, float value, int numSamples, int blockSize = 480)
{
    // The callback runs for each block, so the value lasts the whole length whatever the block
    // size. Later calls on the same processor carry on from the state the earlier ones left.
    offline::render (surround, surround.getTotalNumInputChannels(), numSamples, blockSize, {},
                     [value] (juce::AudioBuffer<float>& block, int)
                     { juce::FloatVectorOperations::fill (block.getWritePointer (0), value, block.getNumSamples()); });
}
} // namespace

TEST (SurroundTest, AChannelIsActiveFromItsFirstLoudSampleForHalfASecondAfterTheLast)
{
    struct Row
    {
        const char* what;
        float value;
        // Traced for the last two rows: the loud block restarts the countdown at 24000 and takes
        // its own 480 off, leaving 23520. After 23040 silent samples, 48 blocks, 480 remain and
        // the channel is still active. The 49th silent block brings it to 0, so after 24000
        // samples it is quiet.
        int signalSamples, silenceAfter;
        bool active;
    };

    // At 48 kHz the countdown is 24000 samples, less each block's length at the block's end.
    const std::vector<Row> rows {
        { "silence", 0.0f, 4800, 0, false },
        { "0.5 from its first block", 0.5f, 480, 0, true },
        { "-0.5 counts as signal", -0.5f, 480, 0, true },
        { "0.05 is too quiet", 0.05f, 48000, 0, false },
        { "still active 23040 samples after", 0.5f, 480, 23040, true },
        { "quiet again 24000 samples after", 0.5f, 480, 24000, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A fresh processor for each row, or a countdown left by the row before would keep the
        // channel active.
        SurroundProcessor surround;
        offline::prepare (surround, 48000.0, 480);
        renderConstant (surround, row.value, row.signalSamples);
        renderConstant (surround, 0.0f, row.silenceAfter);
        EXPECT_EQ (surround.isChannelActive (0), row.active);
        // Channel 1 only ever gets silence, so signal on its neighbour must not light it.
        EXPECT_FALSE (surround.isChannelActive (1));
    }

    SurroundProcessor surround;
    offline::prepare (surround, 48000.0, 480);
    renderConstant (surround, 0.5f, 480);
    // The layout is stereo, so 2 is the first index past the end. An index outside the layout has
    // to answer false, on either side.
    for (const int index : { -1, 2, 64, 1000 })
        EXPECT_FALSE (surround.isChannelActive (index)) << index;

    // Reset ends the activity at once; the smoothed level stays.
    const auto level = surround.getSmoothedLevel (0);
    // 480 samples are 10 ms, by which time the smoothed level must have all but reached the
    // input's 0.5.
    EXPECT_GT (level, 0.49f);
    surround.reset();
    EXPECT_FALSE (surround.isChannelActive (0));
    // Exact equality is meant: reset may not touch the level at all, not even let it decay a
    // little.
    EXPECT_EQ (surround.getSmoothedLevel (0), level);
}

TEST (SurroundTest, AClickPlaysOneSecondOf440HzOnThatChannelFromItsStart)
{
    SurroundProcessor surround;
    offline::prepare (surround, 48000.0, 512);
    // Without a click the processor must add nothing to silent input, on either channel.
    EXPECT_EQ (offline::render (surround, 2, 4096, 512).audio.getMagnitude (0, 4096), 0.0f) << "no tone after prepareToPlay";

    surround.channelButtonClicked (1);
    // 48000 is no multiple of 512: 93 blocks make 47616 samples, so the tone has to stop 384
    // samples into the 94th block. The 2000 samples after it show that the rest of that block is
    // silent too.
    const auto rendered = offline::render (surround, 2, 50000, 512);
    EXPECT_EQ (rendered.audio.getMagnitude (0, 0, 50000), 0.0f);
    EXPECT_EQ (rendered.audio.getMagnitude (1, 48000, 2000), 0.0f) << "the tone ends after 48000 samples";
    // The phase step in radians for each sample, about 0.0576. Sample i of the tone is then the
    // sine of i times this step.
    const auto f = (float) (440.0 / 48000.0) * juce::MathConstants<float>::twoPi;
    // 511 and 512 lie on either side of the first block boundary, so the phase must run on from
    // block to block. 47999 is the tone's last sample. Sample 0 is left out: the sine of 0 would
    // match silence as well.
    for (const int i : { 1, 100, 511, 512, 30000, 47999 })
        EXPECT_FLOAT_EQ (rendered.audio.getSample (1, i), std::sin ((float) i * f)) << i;

    // The tone takes nothing from the input's activity.
    EXPECT_FALSE (surround.isChannelActive (1));

    // A click while it plays starts it again, on the new channel, from its beginning.
    surround.channelButtonClicked (0);
    // Leaves the first tone 1000 samples in, far from its end, when the next click arrives.
    offline::render (surround, 2, 1000, 500);
    surround.channelButtonClicked (1);
    const auto again = offline::render (surround, 2, 512, 512);
    EXPECT_EQ (again.audio.getMagnitude (0, 0, 512), 0.0f);
    // Had the phase carried on from the interrupted tone, this would be the sine of 1100 steps
    // instead of 100.
    EXPECT_FLOAT_EQ (again.audio.getSample (1, 100), std::sin (100.0f * f));
}

TEST (SurroundTest, ABufferWiderThanThePreparedLayoutIsPassedThroughUnwatched)
{
    SurroundProcessor surround;
    offline::prepare (surround, 48000.0, 256);
    // Prepared for two channels, then handed six. State kept for each channel covers two only, so
    // the processor must not index it by the buffer's width.
    const auto rendered = offline::render (surround, 6, 256, 256, {},
                                           [] (juce::AudioBuffer<float>& block, int)
                                           {
                                               for (int channel = 0; channel < 6; ++channel)
                                                   juce::FloatVectorOperations::fill (block.getWritePointer (channel), 0.5f, 256);
                                           });

    EXPECT_TRUE (surround.isChannelActive (0));
    EXPECT_FALSE (surround.isChannelActive (5));
    // The extra channels still leave with what came in, neither cleared nor altered.
    EXPECT_EQ (rendered.audio.getSample (5, 100), 0.5f);
}

TEST (SurroundTest, LayoutsMustMatchHaveChannelsAndNotBeDiscrete)
{
    struct Row
    {
        Set input, output;
        bool supported;
    };

    SurroundProcessor surround;
    for (const auto& row : { Row { Set::stereo(), Set::stereo(), true }, Row { Set::create5point1(), Set::create5point1(), true },
                             Row { Set::mono(), Set::mono(), true }, Row { Set::stereo(), Set::mono(), false },
                             Row { Set::disabled(), Set::disabled(), false }, Row { Set::discreteChannels (4), Set::discreteChannels (4), false } })
    {
        // The check only asks and changes no layout, so one processor can serve every row. The
        // discrete row has matching sides and four channels, so it is refused for its kind alone.
        EXPECT_EQ (surround.checkBusesLayoutSupported (offline::layoutOf ({ row.input }, { row.output })), row.supported)
            << row.input.getDescription() << " -> " << row.output.getDescription();
    }
}

TEST (SurroundTest, TheEditorHasAButtonPerChannelLitWhileItCarriesSignal)
{
    SurroundProcessor surround;
    offline::prepare (surround, 48000.0, 480);
    const offline::EditorOf<SurroundEditor> editor (surround);
    // Both colours come from the editor's look and feel, so the test holds whatever theme is set:
    // the slider's thumb colour means active, its track colour inactive.
    const auto active = editor->getLookAndFeel().findColour (juce::Slider::thumbColourId);
    const auto inactive = editor->getLookAndFeel().findColour (juce::Slider::trackColourId);

    ASSERT_EQ (editor->getNumButtons(), 2);
    EXPECT_EQ (editor->getButton (0)->getButtonText(), "L");
    EXPECT_EQ (editor->getButton (1)->getButtonText(), "R");
    EXPECT_EQ (editor->getButton (1)->getTooltip(), "R");
    EXPECT_EQ (editor->getTitleLabel().getText(), "Stereo");
    EXPECT_FALSE (editor->getNoChannelsLabel().isVisible());
    EXPECT_EQ (editor->getButton (1)->findColour (juce::TextButton::buttonColourId), inactive);

    renderConstant (surround, 0.5f, 480);
    // Called directly, so the colours are up to date before they are read and no timer has to fire
    // first.
    editor->checkActivity();
    EXPECT_EQ (editor->getButton (0)->findColour (juce::TextButton::buttonColourId), active);
    EXPECT_EQ (editor->getButton (1)->findColour (juce::TextButton::buttonColourId), inactive);

    // A click on a button reaches the processor: the tone plays on that channel. The click comes as a posted
    // message: the tone is rendered once the button has had it.
    editor->getButton (1)->triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    const auto tone = offline::render (surround, 2, 480, 480);
    // One period of 440 Hz is about 109 samples at 48 kHz, so 480 samples hold more than four and
    // must come close to the full height of 1.
    EXPECT_GT (tone.audio.getMagnitude (1, 0, 480), 0.9f);

    // A new layout reaches the open editor through the processor's update.
    surround.releaseResources();
    ASSERT_TRUE (setLayout (surround, Set::create5point1()));
    offline::prepare (surround, 48000.0, 480);
    // The editor hears of the change through the message loop, so messages are pumped until the
    // sixth button exists. The last argument bounds the wait.
    ASSERT_TRUE (pumpUntil ([&] { return editor->getNumButtons() == 6; }, 60000));
    EXPECT_EQ (editor->getTitleLabel().getText(), Set::create5point1().getDescription());
    // Buttons are 100 wide and stand side by side from x 0, so the sixth starts at 5 times 100.
    EXPECT_EQ (editor->getButton (5)->getBounds(), juce::Rectangle<int> (500, 0, 100, 84));
}

TEST (SurroundTest, TheEditorOnScreen)
{
    SurroundProcessor surround;
    ASSERT_TRUE (setLayout (surround, Set::create5point1()));
    offline::prepare (surround, 48000.0, 480);
    renderConstant (surround, 0.5f, 480);

    const offline::EditorOf<SurroundEditor> editor (surround);
    juce::DocumentWindow window ("Surround PlugIn", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    // The window only refers to the editor, which the EditorOf object owns. The last argument
    // makes the window take the editor's size.
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);

    const auto shown = screen::grabOncePainted (window);
    ASSERT_TRUE (shown.isValid()) << "the screen never showed the editor as it paints";
    pictures::keep (shown, "HOST_SCREENSHOT_DIR", "host-surround-editor.png");

    // The first button shows the active colour, the others the inactive one.
    const auto active = editor->getLookAndFeel().findColour (juce::Slider::thumbColourId);
    // Button bounds are relative to the button itself, so they are mapped into the window's
    // coordinates before they cut the picture.
    const auto first = window.getLocalArea (editor->getButton (0), editor->getButton (0)->getLocalBounds());
    const auto second = window.getLocalArea (editor->getButton (1), editor->getButton (1)->getLocalBounds());
    // The two labels differ as well, so a few differing pixels would prove nothing. More than one
    // button width of them is asked for.
    EXPECT_GT (screen::countDifferentPixels (shown.getClippedImage (first), shown.getClippedImage (second)), first.getWidth());
    EXPECT_NE (editor->getButton (1)->findColour (juce::TextButton::buttonColourId), active);
    // Takes the editor out of the window before both go out of scope.
    window.clearContentComponent();
}

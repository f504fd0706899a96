/*
 * Drives a Beluga program page against a fake environment that records outgoing MIDI, and checks
 * the bytes, their descriptions and the page's own picture. Input goes in through mouseDown at a
 * button's centre or through triggerClick, and the result is read back from environment.sent with
 * the fixed framing stripped by afterHeader. triggerClick only posts a message, so those tests
 * pump the queue before they look. The save test adds a worker thread and the prompts shown to the
 * user, and plays the device by feeding answers to processIncomingMidi.
 */
#include "../../FakeAppEnvironment.h"
#include "PageTestSupport.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "beluga/BelugaProgramSaveJob.h"
#include "common/Device.h"
#include "common/WorkerThread.h"

#include <gtest/gtest.h>

using namespace Solvane;
using belugatest::mouseAt;

namespace
{
/** The bytes after the model header, as the protocol lists them. */
std::vector<int> afterHeader (const juce::MidiMessage& m)
{
    auto bytes = bytesOf (m);
    // F0, 00 6A 3C 00 01 6D 7F, ..., F7
    EXPECT_GE (bytes.size(), 10u);
    const std::vector<int> header { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };
    EXPECT_TRUE (std::equal (header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ (bytes.back(), 0xF7);
    // Drops the eight leading bytes and the closing F7: F0 00 6A 3C 00 01 6D 7F 6C 05 F7 comes
    // back as 6C 05.
    return std::vector<int> (bytes.begin() + 8, bytes.end() - 1);
}

struct ProgramPageFixture : public ::testing::Test
{
    ProgramPageFixture()
    {
        // clickLed and the geometry checks aim at button bounds, so the page is given a size
        // before a test body runs.
        page.setSize (1000, 600);
        // The prompts object is reached through a static call and outlives the fixture, so boxes
        // recorded by an earlier test are cleared here.
        ScriptedPrompts::current().reset();
    }

    /** A click in the middle of LED n. */
    void clickLed (int n) { page.mouseDown (mouseAt (page, page.buttons[n].bounds.getCentre())); }

    // Gives an empty list when nothing was sent, because back() on an empty vector is undefined.
    std::vector<int> lastSent() { return environment.sent.empty() ? std::vector<int>() : afterHeader (environment.sent.back().message); }

    // The page holds the addresses of the environment and the device. Members are destroyed in
    // reverse order, so both must stay declared before it.
    FakeAppEnvironment environment;
    Device device;
    BelugaProgramPageV010000 page { &environment, &device };
};

// Builds an expected 0x70 message: one command byte, then type, LED and tail repeated for each
// LED. entries (2, { 8, 9 }, { 5 }) gives 70 02 08 05 02 09 05.
std::vector<int> entries (int type, std::initializer_list<int> leds, std::initializer_list<int> tail)
{
    std::vector<int> out { 0x70 };
    for (int led : leds)
    {
        out.push_back (type);
        out.push_back (led);
        out.insert (out.end(), tail);
    }
    return out;
}
} // namespace

TEST_F (ProgramPageFixture, LedNumbersFollowRowsTopButtonsAndSideButtons)
{
    struct Case { int led, row, column; };
    // Row 0 has eight LEDs, 0 to 7. Each later row has nine, the last being its side button in
    // column 8, so the number is 8 + (row - 1) * 9 + column: row 3, column 0 is 8 + 18 + 0 = 26,
    // and row 8, column 8 is 8 + 63 + 8 = 79.
    for (auto c : { Case { 0, 0, 0 }, Case { 7, 0, 7 }, Case { 8, 1, 0 }, Case { 15, 1, 7 }, Case { 16, 1, 8 },
                    Case { 26, 3, 0 }, Case { 71, 8, 0 }, Case { 78, 8, 7 }, Case { 79, 8, 8 } })
    {
        EXPECT_EQ (page.buttons[c.led].row, c.row) << c.led;
        EXPECT_EQ (page.buttons[c.led].column, c.column) << c.led;
        EXPECT_EQ (page.getDeviceButtonIdAt (page.buttons[c.led].bounds.getCentre()), c.led);
    }
    // The 4 pixels are slack: the side button's bounds may overlap the pad beside it by less than
    // that.
    EXPECT_GT (page.buttons[16].bounds.getX(), page.buttons[15].bounds.getRight() - 4) << "the side button is right of the row";
}

TEST_F (ProgramPageFixture, EachToolSendsItsMessage)
{
    struct Case
    {
        const char* name;
        BelugaFillTool tool;
        BelugaFillEffect effect;
        juce::Colour colour;
        int led;
        std::vector<int> expected;
        const char* description;
    };
    // A static entry is type 3 with the colour itself in 7-bit parts, so (255, 128, 0) becomes 7F
    // 40 00. Pulse (2) and flash (1) carry a palette index instead, 5 for red and 3 for white, and
    // flash adds a 0. A row fill from LED 10 takes in side button 16; the top row has none, so it
    // stops at eight entries, and the side column for the same reason starts at 16.
    const std::vector<Case> cases {
        { "paint static orange on row 3 col 0", BelugaFillTool::Paint, BelugaFillEffect::Static, juce::Colour (255, 128, 0), 26,
          { 0x70, 0x03, 0x1A, 0x7F, 0x40, 0x00 }, "Program Colour" },
        { "fill row pulse red", BelugaFillTool::FillRow, BelugaFillEffect::Pulse, juce::Colour (255, 0, 0), 10,
          entries (2, { 8, 9, 10, 11, 12, 13, 14, 15, 16 }, { 5 }), "Program Colour" },
        { "fill top row flash red", BelugaFillTool::FillRow, BelugaFillEffect::Flash, juce::Colour (255, 0, 0), 3,
          entries (1, { 0, 1, 2, 3, 4, 5, 6, 7 }, { 5, 0 }), "Program Colour" },
        { "fill side column pulse white", BelugaFillTool::FillColumn, BelugaFillEffect::Pulse, juce::Colours::white, 43,
          entries (2, { 16, 25, 34, 43, 52, 61, 70, 79 }, { 3 }), "Program Colour" },
        { "fill pad column 0 pulse red", BelugaFillTool::FillColumn, BelugaFillEffect::Pulse, juce::Colour (255, 0, 0), 44,
          entries (2, { 0, 8, 17, 26, 35, 44, 53, 62, 71 }, { 5 }), "Program Colour" },
        { "fill all red", BelugaFillTool::FillAll, BelugaFillEffect::Static, juce::Colour (255, 0, 0), 40, { 0x6C, 0x05 }, "Program Fill All" },
        { "erase an unlit button", BelugaFillTool::Erase, BelugaFillEffect::Static, juce::Colour (255, 0, 0), 40, { 0x68, 40, 0x00 }, "Program Erase" },
    };

    for (auto& c : cases)
    {
        // Only the sent list is emptied between cases. The page is the same one throughout, so
        // what earlier cases did to its buttons carries over.
        environment.sent.clear();
        page.currentTool = c.tool;
        page.currentEffect = c.effect;
        page.currentColour = c.colour;
        clickLed (c.led);
        // A fill must go out as one message however many LEDs it covers. The assert also guards
        // the back() call below.
        ASSERT_EQ (environment.sent.size(), 1u) << c.name;
        EXPECT_EQ (lastSent(), c.expected) << c.name;
        EXPECT_EQ (environment.sent.back().description, c.description) << c.name;
    }
}

TEST_F (ProgramPageFixture, PaintLightsOnlyTheClickedPadAndPickTakesAColourSilently)
{
    // Tool and effect are left at their defaults. The checks below rely on these being Paint and
    // Static.
    page.currentColour = juce::Colour (255, 128, 0);
    clickLed (26);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ (page.buttons[i].lit, i == 26) << i;
    EXPECT_FALSE (page.isAnimating());

    page.currentEffect = BelugaFillEffect::Flash;
    page.currentColour = juce::Colour (0, 255, 0);
    clickLed (30);
    EXPECT_TRUE (page.isAnimating()) << "a flashing button animates";

    environment.sent.clear();
    page.currentTool = BelugaFillTool::Pick;
    // LED 26 was painted Static, so with Pulse selected beforehand a Pick that copied the effect
    // would be noticed.
    page.currentEffect = BelugaFillEffect::Pulse;
    clickLed (26);
    EXPECT_EQ (page.currentColour, juce::Colour (255, 128, 0));
    EXPECT_EQ (page.currentEffect, BelugaFillEffect::Pulse) << "the effect is not taken over";
    EXPECT_EQ (page.operationPanel.content.selectedColour, juce::Colour (255, 128, 0));
    clickLed (50); // unlit: nothing
    EXPECT_EQ (page.currentColour, juce::Colour (255, 128, 0));
    EXPECT_TRUE (environment.sent.empty()) << "Pick sends nothing";

    // LED 26 is still lit but Static, so the timer has to depend on animated buttons, not on lit
    // ones.
    page.currentTool = BelugaFillTool::Erase;
    clickLed (30);
    EXPECT_FALSE (page.isAnimating()) << "erasing the last animated button stops the timer";
}

TEST_F (ProgramPageFixture, AnimationShowsFlashAndPulseAndWrapsItsClock)
{
    BelugaProgramPageV010000::ButtonState b;
    b.lit = true;
    b.colour = juce::Colour (200, 0, 0);
    b.effect = BelugaFillEffect::Flash;
    // The clock is set by hand, so no real timer is needed. At 100 ms the flash shows its colour;
    // at 400 ms it is in its dark part, below a fifth of the brightness, which for a red of 200
    // means under 40.
    page.animationTimeMs = 100;
    EXPECT_EQ (page.computeDisplayColour (b), b.colour);
    page.animationTimeMs = 400;
    EXPECT_LT (page.computeDisplayColour (b).getBrightness(), b.colour.getBrightness() * 0.2f);

    b.colour = juce::Colours::black;
    EXPECT_EQ (page.computeDisplayColour (b), juce::Colour (0xFF333333)) << "a lit black button looks unlit";

    // A clock that has run very far must go back to exactly 0 in one step, not to some remainder.
    page.animationTimeMs = 1e9;
    page.stepAnimation();
    EXPECT_EQ (page.animationTimeMs, 0.0);
}

TEST_F (ProgramPageFixture, PanelActionsSendTextBrightnessSaveAndReset)
{
    auto& content = page.operationPanel.content;
    content.scrollingText.setText ("AB");
    content.playLoopButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // a click arrives as a message: the text is read as it is handled
    // The text is emptied only after the first click was handled. Playing once with no text then
    // yields 6F 05 00, the same bytes as Stop, so only the descriptions tell the two apart.
    content.scrollingText.setText ({});
    content.playOnceButton.triggerClick();
    content.stopButton.triggerClick();
    page.resetButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    // Sent synchronously after the queue was pumped, which is why brightness comes last in the
    // expected list.
    content.brightness.setValue (37, juce::sendNotificationSync);

    std::vector<std::vector<int>> got;
    juce::StringArray descriptions;
    for (auto& s : environment.sent)
    {
        got.push_back (afterHeader (s.message));
        descriptions.add (s.description);
    }
    const std::vector<std::vector<int>> expected {
        { 0x6F, 5, 1, 0x41, 0x42 }, { 0x6F, 5, 0 }, { 0x6F, 5, 0 }, { 0x6C, 0 }, { 0x72, 37 },
    };
    EXPECT_EQ (got, expected);
    EXPECT_EQ (descriptions, juce::StringArray ({ "Scrolling Text", "Scrolling Text", "Scrolling Text Stop",
                                                  "Program Reset", "Global Brightness" }));

    // Text is cut to 30 bytes.
    environment.sent.clear();
    // Calls the page directly, past the text field and its own limit, so the cut has to happen in
    // the page. The 3 bytes before the text are 6F, 05 and the loop flag.
    page.sendScrollingText (juce::String::repeatedString ("x", 40), false);
    EXPECT_EQ (lastSent().size(), 3u + 30u);
}

TEST_F (ProgramPageFixture, ShowingThePageEntersProgramModeOnlyWhenReadyAndClearsThePicture)
{
    // The parent is never put on the desktop: being added and made visible is enough for the page
    // to react.
    juce::Component parent;
    // Gives LED 5 a colour first, so that the clearing on show has something to remove even while
    // the device is not ready.
    page.setButton (5, juce::Colours::red, BelugaFillEffect::Static, true);
    device.setStatus (WAITING_FIRMWARE_VERSION);
    parent.addAndMakeVisible (page);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_FALSE (page.buttons[5].lit);
    // Taken out so that the second addAndMakeVisible counts as showing the page again, now with
    // the device ready.
    parent.removeChildComponent (&page);

    device.setStatus (DEVICE_READY);
    parent.addAndMakeVisible (page);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (lastSent(), (std::vector<int> { 0x66, 0x01 }));
    EXPECT_EQ (environment.sent.back().description, "Enter Program Mode");
    parent.removeChildComponent (&page);
}

TEST_F (ProgramPageFixture, SaveToUserWaitsForItsAnswerAndSaysHowItEndedOnceItHas)
{
    WorkerThread::setTickOverrideMs (1); // the 500 ticks of silence pass in about half a second
    auto& content = page.operationPanel.content;

    struct Case
    {
        const char* name;
        juce::TextButton* button;
        std::vector<int> sent;
        int answer; // byte 8 of the 73 answer; -1: none (silent), -2: an 8-byte answer and then silence
        const char* title;
        const char* text;
    };

    // USER1 and USER2 travel as 0 and 1. Only an answer of 1 means stored; 0 and 7 both count as a
    // refusal. The texts are matched with contains, so the last two cases give just a part of the
    // message.
    const Case cases[] {
        { "USER1 saved", &content.saveUser1Button, { 0x73, 0 }, 1, "Save to Device", "The preset was saved to USER1." },
        { "USER2 saved", &content.saveUser2Button, { 0x73, 1 }, 1, "Save to Device", "The preset was saved to USER2." },
        { "refused", &content.saveUser2Button, { 0x73, 1 }, 0, "Save Failed", "Failed to save the preset to USER2.\nThe Beluga refused to store it, so USER2 keeps what it held before." },
        { "refused with 7", &content.saveUser1Button, { 0x73, 0 }, 7, "Save Failed", "Failed to save the preset to USER1.\nThe Beluga refused to store it, so USER1 keeps what it held before." },
        { "silent", &content.saveUser1Button, { 0x73, 0 }, -1, "Save Failed", "Failed to save the preset to USER1.\nThe Beluga did not answer within 5 seconds" },
        { "a short answer is none", &content.saveUser2Button, { 0x73, 1 }, -2, "Save Failed", "did not answer" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        environment.sent.clear();
        c.button->triggerClick();
        // The click is handled on this thread and the save runs on a worker, so messages are
        // pumped until a job exists and is waiting. An answer fed in earlier could find no one
        // listening.
        ASSERT_TRUE (pumpUntil ([this] { return page.getSaveJob() != nullptr && page.getSaveJob()->isWaiting(); }, 60000));
        EXPECT_EQ (lastSent(), c.sent);
        EXPECT_EQ (environment.sent.back().description, "Save Program");
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "nothing is said while the save waits";

        c.button->triggerClick(); // a second click while it waits starts nothing
        ASSERT_TRUE (handlePostedMessages());
        ASSERT_TRUE (page.getSaveJob()->isWaiting());

        // Incoming data is given without F0 and F7: seven header bytes, then 73 at index 7 and the
        // result at index 8. The short answer ends after the 73.
        std::vector<juce::uint8> reply { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x73 };
        if (c.answer >= 0)
            reply.push_back ((juce::uint8) c.answer);
        if (c.answer != -1)
            page.processIncomingMidi (reply.data(), (int) reply.size());

        ASSERT_TRUE (pumpUntil ([this] { return ! page.getSaveThread()->isThreadRunning(); }, 60000));
        ASSERT_TRUE (handlePostedMessages()); // the box the save's worker posted before it ended
        // Still one message, so the second click sent nothing either.
        EXPECT_EQ (environment.sent.size(), 1u);

        // A reference, so the check after the late answer sees a box added in the meantime.
        auto& shown = ScriptedPrompts::current().shown;
        ASSERT_EQ (shown.size(), 1u) << "one message, when the save has ended";
        EXPECT_EQ (shown[0].title, c.title);
        EXPECT_TRUE (shown[0].message.contains (c.text)) << shown[0].message;

        page.processIncomingMidi (reply.data(), (int) reply.size());
        pumpMessages (20);
        EXPECT_EQ (shown.size(), 1u) << "an answer after the end is nobody's";
    }
    // The override is static and would otherwise carry over into later tests.
    WorkerThread::setTickOverrideMs (0);
}

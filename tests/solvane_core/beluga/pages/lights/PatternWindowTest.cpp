/*
 * Tests the Pattern window end to end: pad layout, controls, frame list, preview playback, and the
 * window's opening, placement and closing. The fixture joins one Pattern to a PatternWindowContent
 * and to a project whose output is recorded, so a test can drive a control and then check the
 * Pattern's fields or the MIDI bytes sent. Mouse events go straight to a component's mouseDown and
 * take effect at once, while triggerClick only posts a message, so those tests run the message
 * loop before they check anything. Previews are stepped by calling timerCallback directly. The
 * tests at the end use real desktop windows and shared main-window state, which they set back
 * before they finish.
 */
#include "../../lights/EngineFixture.h"
#include "EditorTestSupport.h"
#include "beluga/lights/Pattern.h"
#include "beluga/pages/lights/DeviceLedLayout.h"
#include "beluga/pages/lights/FrameListContent.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindow.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "MainWindowArea.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;
using namespace belugatest;

namespace
{
// Widens each raw byte to int, so that messages can be compared as vectors and a failed check
// prints numbers instead of characters.
std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    std::vector<int> bytes;
    for (int i = 0; i < m.getRawDataSize(); ++i)
        bytes.push_back (m.getRawData()[i]);
    return bytes;
}

/** A Pattern on a project whose output records what it sends, in its window. */
struct PatternWindowFixture : Testing::EngineFixture
{
    PatternWindowFixture()
    {
        // The base fixture is built before this body runs, so the project already exists here. Its
        // runtime is what links the pattern to the recorded output in env.sent.
        pattern.runtime = &project->runtime;
        content = std::make_unique<PatternWindowContent> (&pattern);
    }

    /** LED entries of each LED colour message sent, and whether a clear followed. */
    std::vector<int> entriesSent() const
    {
        std::vector<int> entries;
        // Byte 8 selects the message kind, and the size check keeps that read in range. Nine bytes
        // before the entries and one closing byte make the 10 taken off: a message of 200 bytes
        // gives (200 - 10) / 5 = 38 entries.
        for (const auto& s : env.sent)
            if (const auto b = bytesOf (s.message); b.size() > 9 && b[8] == 0x70)
                entries.push_back ((int) (b.size() - 10) / 5); // five bytes an entry
        return entries;
    }

    // Looks for the exact clear message anywhere in the recording, whatever was sent before or
    // after it. A test that has already seen one clear must empty env.sent before it can check for
    // another.
    bool clearedAll() const
    {
        for (const auto& s : env.sent)
            if (bytesOf (s.message) == std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x6C, 0x00, 0xF7 })
                return true;
        return false;
    }

    // Presses on the row of a frame, counted from 0. Rows are 48 px high, so frame 2 is pressed at
    // y = 48 * 2 + 20 = 116. An x of 30 stays clear of the delete and duplicate marks at the right
    // edge. With shift the row is added to the selection or taken out of it.
    void clickFrame (int index, bool shift = false)
    {
        auto& list = content->frameList;
        const juce::Point<int> at (30, 48 * index + 20);
        const auto now = juce::Time::getCurrentTime();
        list.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                                          shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier)
                                                : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &list, &list, now, at.toFloat(), now, 1, false));
    }

    // Declared before the content, which holds a pointer to it: members are destroyed in reverse
    // order, so the content goes first.
    Pattern pattern;
    std::unique_ptr<PatternWindowContent> content;
};
} // namespace

// Checks sample LEDs from the top row of eight and the rows of nine below it, both as rectangles
// and as positions. From LED 8 on, row r and column c give LED 9r + c - 2 and position 10r + c:
// row 7 further down, LED 71, is r = 8, c = 1, position 81.
TEST (DeviceLedLayoutTest, LedsAndPositions)
{
    std::array<juce::Rectangle<int>, 80> leds {};
    // The array must have room for all 80 LEDs, since only a bare pointer is passed.
    layoutDeviceLeds ({ 0, 0, 195, 100 }, leds.data());
    const std::pair<int, juce::Rectangle<int>> cases[] = {
        { 0, { 8, 5, 16, 11 } }, { 8, { 6, 16, 21, 11 } }, { 16, { 172, 16, 16, 11 } }, { 79, { 172, 84, 16, 11 } },
    };
    for (const auto& [led, rect] : cases)
        EXPECT_EQ (leds[(size_t) led], rect) << led;

    // An area under 1 px writes nothing: the previous rectangles stay.
    layoutDeviceLeds ({ 0, 0, 0, 50 }, leds.data());
    EXPECT_EQ (leds[0], juce::Rectangle<int> (8, 5, 16, 11));

    // The pairs sit on both sides of each row change: LED 7 ends the top row at position 8 and LED
    // 8 jumps to 11, then LED 16 ends a row of nine at 19 and LED 17 jumps to 21.
    const std::pair<int, int> positions[] = { { 0, 1 }, { 7, 8 }, { 8, 11 }, { 15, 18 }, { 16, 19 }, { 17, 21 }, { 71, 81 }, { 79, 89 } };
    for (const auto& [led, position] : positions)
        EXPECT_EQ (DeviceLedLayout::positionForLed (led), position) << led;
}

// Pins the whole layout in pixels. The expected values keep a 10 px margin: the grid ends at 190 +
// 580 = 770 of 780, and the picker, both colour strips, the root key grid and the two lower
// buttons end at 530 of 540. A change to one size usually means new numbers for its neighbours
// too.
TEST_F (PatternWindowFixture, LayoutAtItsInitialSize)
{
    using R = juce::Rectangle<int>;
    EXPECT_EQ (content->getBounds(), R (0, 0, 780, 540));
    const std::pair<juce::Component*, R> places[] = {
        { &content->grid, { 190, 44, 580, 288 } },
        { &content->picker, { 570, 340, 200, 190 } },
        { &content->frameColours, { 532, 340, 30, 190 } },
        { &content->recentColours, { 494, 340, 30, 190 } },
        { &content->rateLabel, { 190, 340, 52, 24 } },
        { &content->rateSlider, { 242, 340, 240, 24 } },
        { &content->rootKeyGrid, { 190, 394, 292, 136 } },
        { &content->playButton, { 10, 500, 82, 30 } },
        { &content->fireButton, { 98, 500, 82, 30 } },
        { &content->modeBox, { 62, 336, 118, 24 } },
        { &content->wrapToggle, { 10, 464, 96, 24 } },
        { &content->invertButton, { 706, 10, 64, 26 } },
        { &content->clearButton, { 636, 10, 64, 26 } },
        { &content->infoLabel, { 190, 10, 438, 26 } },
        { &content->frameViewport, { 10, 10, 170, 318 } },
    };
    for (const auto& [component, bounds] : places)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();
}

TEST_F (PatternWindowFixture, NewPatternShowsItsDefaults)
{
    EXPECT_EQ (content->infoLabel.getText(), "Frame 1");
    EXPECT_EQ (content->modeBox.getText(), "Mono");
    EXPECT_EQ (shownText (content->repeatsSlider), "1");
    EXPECT_EQ (shownText (content->gateSlider), "100%");
    EXPECT_EQ (shownText (content->pinchSlider), "0.00");
    EXPECT_EQ (shownText (content->rateSlider), "1/4");
    EXPECT_TRUE (content->frameColours.colours.empty());
    EXPECT_FALSE (content->bilateralToggle.getToggleState());
}

TEST_F (PatternWindowFixture, ControlsWriteThePattern)
{
    choose (content->modeBox, 3);
    EXPECT_EQ (pattern.mode, PlaybackType::Loop);
    typeInto (content->gateSlider, "250%");
    EXPECT_DOUBLE_EQ (pattern.gate, 2.5);
    // A number without a percent sign is still read as a percentage, and 900 is held at the upper
    // limit of 400%, stored as 4.0.
    typeInto (content->gateSlider, "900");
    EXPECT_DOUBLE_EQ (pattern.gate, 4.0);
    typeInto (content->pinchSlider, "1.23");
    EXPECT_DOUBLE_EQ (pattern.pinch, 1.25);
    // The synchronous notification makes the slider's listeners run inside this call. An
    // asynchronous one would reach the pattern only once the message loop runs, after the check
    // below.
    content->repeatsSlider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (pattern.repeats, 12);
    click (content->wrapToggle);
    click (content->infiniteToggle);
    EXPECT_TRUE (pattern.wrap);
    EXPECT_TRUE (pattern.infinite);

    // Rate writes every selected frame and makes it tempo-synced; other frames keep their times.
    pattern.frames.resize (5);
    // A Time holds a step, a tempo-synced flag and a free duration in milliseconds. These frames
    // start out free at 300 ms, so a change of the flag shows which frames the slider wrote.
    for (auto& f : pattern.frames)
        f.time = Time { 5, false, 300 };
    // The frames were changed directly, so the list is given the pattern again. Resizing a vector
    // can also move its elements, which makes earlier pointers to a frame's screen invalid.
    content->frameList.setPattern (&pattern);
    clickFrame (1);
    clickFrame (3, true);
    // Shift adds just the clicked row, not the range between, so frame 2 stays out. The label
    // counts from 1 and names the frame clicked last, index 3, as "Frame 4"; the other selected
    // frame is the "+1".
    EXPECT_EQ (content->infoLabel.getText(), "Frame 4  (+1 selected)");
    typeInto (content->rateSlider, "1/8");
    for (int i = 0; i < 5; ++i)
    {
        const bool selected = i == 1 || i == 3;
        EXPECT_EQ (pattern.frames[(size_t) i].time.step, selected ? 4 : 5) << i;
        EXPECT_EQ (pattern.frames[(size_t) i].time.mode, selected) << i;
    }
    // This text leaves the step at 4, as "1/8" had set it.
    typeInto (content->rateSlider, "1/3");
    EXPECT_EQ (pattern.frames[1].time.step, 4);
}

TEST_F (PatternWindowFixture, PaintingWritesEverySelectedFrameAndInvertTwiceRestores)
{
    pattern.frames.resize (3);
    content->frameList.setPattern (&pattern);
    clickFrame (0);
    clickFrame (1, true);
    clickFrame (2, true);

    // A click on the pad of position 45 (LED 9 x 4 + 4 - 1 = 39).
    auto& grid = content->grid;
    const auto at = grid.leds[39].getCentre();
    grid.mouseDown (mouseAt (grid, at));
    for (const auto& f : pattern.frames)
        EXPECT_EQ (f.screen[45], Color (63, 0, 0));
    EXPECT_EQ (content->recentColours.colours.front(), Color (63, 0, 0));
    EXPECT_EQ (content->frameColours.colours, (std::vector<Color> { { 63, 0, 0 } }));

    // A second click on a pad of the paint colour turns it off, in every selected frame.
    grid.mouseDown (mouseAt (grid, at));
    for (const auto& f : pattern.frames)
        EXPECT_TRUE (f.screen[45].isOff());

    // A click between two pads changes nothing.
    const auto gap = juce::Point<int> (grid.leds[39].getRight(), at.y);
    ASSERT_FALSE (grid.leds[40].contains (gap));
    grid.mouseDown (mouseAt (grid, gap));
    EXPECT_TRUE (pattern.frames[0].screen[45].isOff());

    auto& frame = pattern.frames[2].screen;
    // Gives the entries that swap places different colours: entry 0 becomes (0, 0, 1) and entry 99
    // becomes (99 % 64, 693 % 64, 1) = (35, 53, 1). An inversion that did nothing would therefore
    // fail the first check.
    for (size_t p = 0; p < frame.size(); ++p)
        frame[p] = Color ((int) p % 64, (int) (p * 7) % 64, 1);
    // This is a copy, while frame is a reference into the pattern and changes with each inversion.
    const auto before = frame;
    content->invertButton.triggerClick();
    // triggerClick only posts the click, so the button's handler has not run until the loop is
    // given a turn.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (frame[0], before[99]);
    EXPECT_EQ (frame[100], before[100]);
    content->invertButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (frame, before);
}

// Covers a one-frame preview from the sent messages to the clear at its end. All 80 LEDs are sent,
// split as 38 + 38 + 4, and the grid cannot be edited while the preview runs. The interval of 500
// ms is a quarter note at 120 bpm: 60000 / 120.
TEST_F (PatternWindowFixture, FireSendsTheFrameAndClearsAfterItsDuration)
{
    for (auto& c : pattern.frames[0].screen)
        c = Color (10, 20, 30);
    content->fireButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (entriesSent(), (std::vector<int> { 38, 38, 4 }));
    EXPECT_TRUE (content->previewing);
    EXPECT_FALSE (content->grid.editable);
    EXPECT_EQ (content->previewInterval(), 500);
    EXPECT_FALSE (clearedAll());

    // Stands in for the timer's tick. The loop ran for about 20 ms of the 500, so the real timer
    // has not ended the preview yet.
    content->timerCallback();
    EXPECT_TRUE (clearedAll());
    EXPECT_FALSE (content->previewing);
    EXPECT_TRUE (content->grid.editable);

    // Step 0 at 120 bpm would last 15 ms: it lasts 20. So does a free frame of 0 ms.
    pattern.frames[0].time.step = 0;
    // No message loop runs from here to the end of the test, so no real tick can end the 20 ms
    // previews between the checks.
    content->startPreview ({ 0 });
    EXPECT_EQ (content->previewInterval(), 20);
    pattern.frames[0].time = Time { 5, false, 0 };
    content->startPreview ({ 0 });
    EXPECT_EQ (content->previewInterval(), 20);
    content->startPreview ({ -1, 7 }); // nothing left: the running preview goes on
    EXPECT_TRUE (content->previewing);
}

// Plays three frames of different lengths, then checks that selecting a frame stops a running
// preview and clears the device. Steps double in length, so step 5 lasts 500 ms and step 6 lasts
// 1000, while the free frame uses its own 70 ms.
TEST_F (PatternWindowFixture, PlayFollowsFrameOrderAndAClickEndsIt)
{
    pattern.frames.resize (3);
    pattern.frames[0].time = Time { 5, true, 0 };
    pattern.frames[1].time = Time { 6, true, 0 };
    pattern.frames[2].time = Time { 5, false, 70 };
    content->frameList.setPattern (&pattern);
    content->playButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    std::vector<int> intervals;
    std::vector<std::array<Color, 101>*> shown;
    // Each tick moves on to the next frame, and the tick after the last frame ends the preview and
    // the loop. Frame 0 must last clearly longer than the 20 ms spent in the message loop above,
    // or the first interval would be missed.
    while (content->previewing)
    {
        intervals.push_back (content->previewInterval());
        shown.push_back (content->grid.frame);
        content->timerCallback();
    }
    EXPECT_EQ (intervals, (std::vector<int> { 500, 1000, 70 }));
    // Compares addresses, not colours: the grid must point at the pattern's own frames. That holds
    // only while the frames vector is not resized.
    EXPECT_EQ (shown, (std::vector<std::array<Color, 101>*> { &pattern.frames[0].screen, &pattern.frames[1].screen, &pattern.frames[2].screen }));
    EXPECT_TRUE (clearedAll());

    // The playback above already sent a clear, which would satisfy the last check without the
    // click doing anything.
    env.sent.clear();
    content->startPreview ({ 0, 1, 2 });
    clickFrame (2);
    EXPECT_FALSE (content->previewing);
    EXPECT_TRUE (clearedAll());
}

TEST_F (PatternWindowFixture, FrameListAddDuplicateDeleteAndShiftSelection)
{
    auto& list = content->frameList;
    // One row of 48 px plus 34 px below the rows.
    EXPECT_EQ (list.getHeight(), 48 + 34);
    const int w = list.getWidth();

    // One frame: no delete mark, a click there does nothing.
    list.mouseDown (mouseAt (list, { w - 16, 16 }));
    EXPECT_EQ (pattern.frames.size(), 1u);
    list.mouseDown (mouseAt (list, { w - 16, 35 })); // duplicate
    EXPECT_EQ (pattern.frames.size(), 2u);
    EXPECT_EQ (list.current, 1);

    // The three clicks wait in the message queue and are handled one by one when the loop runs,
    // which takes the two frames to five.
    for (int i = 0; i < 3; ++i)
        list.addButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (pattern.frames.size(), 5u);

    clickFrame (2);
    list.addButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // The new frame goes in right after the current one, index 2, and becomes current itself.
    EXPECT_EQ (list.current, 3);

    // Deleting makes the frame before the deleted one current, but never goes below 0: deleting 3
    // gives 2, and deleting 0 gives 0. Of the six frames four are left, so index 3 used below
    // still exists.
    list.mouseDown (mouseAt (list, { w - 16, 48 * 3 + 16 })); // delete frame 3
    EXPECT_EQ (list.current, 2);
    list.mouseDown (mouseAt (list, { w - 16, 16 })); // delete frame 0
    EXPECT_EQ (list.current, 0);

    clickFrame (1);
    clickFrame (3, true);
    EXPECT_EQ (list.selection, (std::set<int> { 1, 3 }));
    // Shift on a selected row takes it out. That row was the current one, so current falls back to
    // the frame that is still selected.
    clickFrame (3, true);
    EXPECT_EQ (list.current, 1);
    EXPECT_EQ (list.selection, (std::set<int> { 1 }));
    clickFrame (1, true); // the only selected frame stays
    EXPECT_EQ (list.selection, (std::set<int> { 1 }));
}

// The first press stores the pad's position as root key; the same press again resets it to -1,
// which stands for no root key.
TEST_F (PatternWindowFixture, RootKeyGridSetsAndClears)
{
    auto& keys = content->rootKeyGrid;
    const auto led = keys.leds[20].getCentre(); // LED 20 shows position 24
    keys.mouseDown (mouseAt (keys, led));
    EXPECT_EQ (pattern.rootKey, 24);
    keys.mouseDown (mouseAt (keys, led));
    EXPECT_EQ (pattern.rootKey, -1);
}

TEST (PatternWindowLifetimeTest, TheWindowClosesWhenItsPatternGoes)
{
    auto pattern = std::make_unique<Pattern>();
    juce::Component host;
    host.setSize (300, 300);
    PatternEditor editor (pattern.get());
    editor.setSize (96, 72);
    // The button is a 44 px square centred in the editor: (96 - 44) / 2 = 26 and (72 - 44) / 2 =
    // 14.
    EXPECT_EQ (editor.editButton.getBounds(), juce::Rectangle<int> (26, 14, 44, 44));

    editor.editButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_NE (editor.window.getComponent(), nullptr);
    auto* first = editor.window.getComponent();

    // A second "edit" fronts the open window.
    editor.editButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (editor.window.getComponent(), first);

    auto* content = first->getPatternContent();
    ASSERT_NE (content, nullptr);
    // A running preview makes the case harder, because its timer is still active when the pattern
    // is destroyed.
    content->startPreview ({ 0 });

    pattern.reset();
    // Whatever reaches the window first lets go of the dead Pattern: a click, a paint or the watch.
    EXPECT_FALSE (content->hitTest (400, 200));
    // Closing happens through the message loop, so the window gets up to 50 turns of about 10 ms.
    // editor.window turns null by itself once the window is deleted.
    for (int i = 0; i < 50 && editor.window != nullptr; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (editor.window.getComponent(), nullptr);
}

// In a main window with a menu bar, the window opens in the middle below the menu bar, whose menus would otherwise
// open behind it, and whole inside the main window.
TEST (PatternWindowPlacementTest, OpensBelowTheMainWindowsMenuBar)
{
    using ferrocast::widgets::MainWindowArea;
    juce::Component mainWindow, bar;
    // The bar takes the top 30 of 600 px, which leaves 570 for a window whose content alone starts
    // at 540 high. A taller title bar or content could make the checks below impossible to meet
    // together.
    mainWindow.setBounds (40, 30, 800, 600);
    bar.setBounds (0, 0, 800, 30);
    mainWindow.addAndMakeVisible (bar);
    mainWindow.addToDesktop (0);
    mainWindow.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return mainWindow.isShowing(); }, 60000));
    MainWindowArea::setMainWindow (&mainWindow);
    MainWindowArea::setKeptFree (&bar);

    auto pattern = std::make_unique<Pattern>();
    PatternEditor editor (pattern.get());
    editor.setBounds (100, 400, 96, 72);
    mainWindow.addAndMakeVisible (editor);
    editor.editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor.window != nullptr && editor.window->isShowing(); }, 60000));

    const auto bounds = editor.window->getScreenBounds();
    EXPECT_FALSE (bounds.intersects (bar.getScreenBounds())) << bounds.toString() << " over the menu bar";
    EXPECT_TRUE (mainWindow.getScreenBounds().contains (bounds)) << bounds.toString();
    EXPECT_EQ (bounds.getCentreX(), mainWindow.getScreenBounds().getCentreX());

    // Deletes the window while its pattern, the editor and the main window are all still alive.
    delete editor.window.getComponent();
    // MainWindowArea keeps these pointers beyond this test, and both components are locals that
    // are about to be destroyed.
    MainWindowArea::setKeptFree (nullptr);
    MainWindowArea::setMainWindow (nullptr);
}

namespace
{
/** A window below the Pattern window that counts its paints and its window-system frames. */
struct PaintedBelow : juce::Component, juce::ComponentPeer::VBlankListener
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkgreen);
        ++paints;
    }
    // Counts only after the object has been registered with a window's peer.
    void onVBlank() override { ++frames; }
    int paints = 0, frames = 0;
};
} // namespace

// Closed, the Pattern window leaves nothing of itself on the screen: the window below paints what it covered at its
// next frame, without waiting for a pointer move to bring the window system's news of it.
TEST (PatternWindowPlacementTest, ClosingLeavesNoPictureBehind)
{
    using ferrocast::widgets::MainWindowArea;
    PaintedBelow below;
    below.setBounds (40, 30, 800, 600);
    below.addToDesktop (0);
    below.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return below.isShowing() && below.paints > 0; }, 60000));
    // Needs the peer that addToDesktop created. The peer holds a plain pointer to the listener, so
    // it is removed again at the end, while both still exist.
    below.getPeer()->addVBlankListener (&below);
    MainWindowArea::setMainWindow (&below);

    auto pattern = std::make_unique<Pattern>();
    PatternEditor editor (pattern.get());
    editor.setBounds (100, 400, 96, 72);
    below.addAndMakeVisible (editor);

    for (const bool escape : { true, false })
    {
        SCOPED_TRACE (escape ? "closed with Escape" : "closed with its close button");
        editor.editButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return editor.window != nullptr && editor.window->isShowing(); }, 60000));
        auto* window = editor.window.getComponent();
        // On the screen as painted.
        ASSERT_TRUE (pumpUntil ([&]
        {
            // Compares the real screen with what the component would draw. Fewer than 1% of the
            // pixels may differ: for 800 x 500 = 400000 pixels, fewer than 4000.
            const auto shown = screen::grab (*window);
            const auto painted = window->createComponentSnapshot (window->getLocalBounds());
            return shown.isValid() && screen::countDifferentPixels (shown, painted) < shown.getWidth() * shown.getHeight() / 100;
        }, 60000)) << "the Pattern window never showed";
        // Worked out while the window is still open, since its bounds cannot be asked for after it
        // closes. The result is in the coordinates of the component below, as the grab and the
        // snapshot need.
        const auto covered = below.getLocalArea (nullptr, window->getScreenBounds());

        // Read just before closing, so that paints caused by opening the window do not count as
        // the repaint being tested.
        const int paintsBefore = below.paints;
        if (escape)
            window->escapeKeyPressed();
        else
            window->closeButtonPressed();
        // Frames counted, not time: the loop is woken by nothing but what the program did itself.
        const int lastFrame = below.frames + 30;
        while (below.paints == paintsBefore && below.frames < lastFrame)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        EXPECT_GT (below.paints, paintsBefore) << "what the window covered was not painted again";
        // The X server shows it once it has taken the paint.
        EXPECT_TRUE (pumpUntil ([&]
        {
            const auto shown = screen::grab (below, covered);
            return shown.isValid()
                   && screen::countDifferentPixels (shown, below.createComponentSnapshot (covered)) < covered.getWidth() * covered.getHeight() / 100;
        }, 60000)) << "the Pattern window's picture stays";
        // The next round must start without a window, because a click on "edit" while one is open
        // only brings that one to the front.
        ASSERT_TRUE (pumpUntil ([&] { return editor.window == nullptr; }, 60000));
    }

    below.removeChildComponent (&editor);
    below.getPeer()->removeVBlankListener (&below);
    MainWindowArea::setMainWindow (nullptr);
}

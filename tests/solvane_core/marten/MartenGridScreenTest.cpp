// The Marten's piano roll in a window on the X display, driven through the window's peer as the X
// server's pointer events drive it: the hand cursor over a note, a drag to another step, a refused
// stretch. The hand cursor is decoded by JUCE's own GIF loader, so this also runs that code under
// the sanitizers.
#include "MartenFixture.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "SimHubFixture.h"
#include "SimMarten.h"
#include "hub/SolvaneComponent.h"
#include "hub/SolvanePanel.h"

using namespace Solvane;

namespace
{
constexpr int martenIndex = 5;
constexpr int noteNumber = 60;
} // namespace

class MartenGridScreenTest : public SimHubFixture<SimMarten>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        CompactWorkerThread::setTickIntervalMs (2);
        startSimAndHub (folder.get());

        SimMarten::Sequence sequence;
        sequence.steps[2].notes = { { (uint8_t) noteNumber, 100, 3 } };
        sim->setSequence (0, sequence); // before the first tick: the sync reads it

        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (hub, false);
        window.setBounds (40, 40, 1200, 900);
        window.setVisible (true);
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        window.clearContentComponent();
        SimHubFixture::TearDown();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    }

    MartenDevice& device() { return dynamic_cast<MartenDevice&> (*hub->getDevice (martenIndex)); }
    MartenDeviceImpV010400& imp() { return dynamic_cast<MartenDeviceImpV010400&> (*device().getImplementation()); }
    ferrocast::widgets::PianoGrid& grid() { return imp().getSequencerPage().getGrid (0); }

    /** Connects, syncs and shows the Sequencer page with the note scrolled into view. */
    ferrocast::widgets::PianoGridNote* showTheNote()
    {
        hub->tick();
        if (! tickHubUntil ([this] { return device().isSynced() && device().getStatus() == DEVICE_READY; }, 60000))
            return nullptr;

        hub->getPanel().getPageButton (1)->triggerClick();
        if (! pumpUntil ([this] { return grid().isShowing() && grid().getNumNotes() == 1; }, 60000))
            return nullptr;

        auto* note = grid().getNoteAt (0);
        if (auto* viewport = note->findParentComponentOfClass<juce::Viewport>())
        {
            const auto inView = viewport->getViewedComponent()->getLocalPoint (note, juce::Point<int>());
            viewport->setViewPosition (0, juce::jmax (0, inView.y - viewport->getViewHeight() / 2));
        }
        // The scroll has been handled before the pointer moves over the note.
        if (! handleWhatCameAndPosted())
            return nullptr;
        return note;
    }

    /** A pointer event at a point of the component, handed to the window's peer. Events are a
        second apart, so no two presses make a double click. */
    void pointer (juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 1000;
        // As the X event handler does: the keys held come from the global state, the buttons from the event.
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (target.localPointToGlobal (at).toFloat()), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        ASSERT_TRUE (handleWhatCameAndPosted());
    }

    /** Whether a picture of an area of the grid, taken from the X server, is what the grid paints there now
        (text and edges may be drawn a little differently on the screen). */
    bool isShownAsPainted (const juce::Image& shown, juce::Rectangle<int> inGrid)
    {
        return shown.isValid()
               && screen::countDifferentPixels (shown, grid().createComponentSnapshot (inGrid)) < inGrid.getWidth() * inGrid.getHeight() / 10;
    }

    /** What the X server shows of an area of the grid. */
    juce::Image shownOnScreen (juce::Rectangle<int> inGrid)
    {
        return screen::grab (window, window.getLocalArea (&grid(), inGrid));
    }

    juce::DocumentWindow window { "Solvane", juce::Colours::black, 0, true };
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

TEST_F (MartenGridScreenTest, HandCursorDragAndStretchOfANoteOnScreen)
{
    auto* note = showTheNote();
    ASSERT_NE (note, nullptr);
    ASSERT_EQ ((int) note->start, 2);
    const float stepWidth = (float) note->getWidth() / note->length;
    ASSERT_GT (stepWidth, 4.0f);
    const juce::Point<int> middle { note->getWidth() / 2, note->getHeight() / 2 };
    const juce::ModifierKeys none, left (juce::ModifierKeys::leftButtonModifier),
        shiftLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

    // Hovering shows the hand (JUCE decodes its picture now).
    pointer (*note, middle.translated (-3, 0), none);
    pointer (*note, middle, none);
    EXPECT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), note);
    EXPECT_EQ (note->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    // A click selects; the next press starts the gesture.
    pointer (*note, middle, left);
    pointer (*note, middle, none);
    ASSERT_TRUE (note->isSelected);
    const auto oldBounds = note->getBounds();
    // The picture to compare with is the selected note as the X server shows it, so wait until the
    // click's repaint has reached the server: a grab taken before would hold the unselected note.
    juce::Image selectedBefore;
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                selectedBefore = shownOnScreen (oldBounds);
                                return isShownAsPainted (selectedBefore, oldBounds);
                            }, 60000))
        << "the X server shows the selected note";

    // Shift-drag two steps to the right: the controller is told, and the screen shows it there.
    sim->clearReceived();
    // Positions in the grid, which stays put while the note follows the pointer.
    const auto pressed = oldBounds.getPosition() + middle;
    const auto target = pressed.translated (juce::roundToInt (2 * stepWidth), 0);
    pointer (grid(), pressed, shiftLeft);
    pointer (grid(), pressed.translated (juce::roundToInt (stepWidth), 0), shiftLeft);
    pointer (grid(), target, shiftLeft);
    pointer (grid(), target, shiftLeft.withoutMouseButtons()); // the button goes up at the same place
    ASSERT_TRUE (pumpSettledUntil ([this] { return sim->getSequence (0).steps.count (4) == 1; }, 60000, false));
    // What the controller answered has been read and shown before the grid is looked at.
    ASSERT_TRUE (handleWhatCameAndPosted());
    EXPECT_EQ (sim->getSequence (0).steps.count (2), 0u);
    EXPECT_EQ (sim->getSequence (0).steps.at (4).notes, (std::vector<SimMarten::Note> { { (uint8_t) noteNumber, 100, 3 } }));
    // The grid may have rebuilt its notes from the controller's answers.
    ASSERT_EQ (grid().getNumNotes(), 1);
    note = grid().getNoteAt (0);
    EXPECT_EQ ((int) note->start, 4);
    const auto movedBounds = note->getBounds();
    EXPECT_NEAR ((float) (movedBounds.getX() - oldBounds.getX()), 2 * stepWidth, 1.0f);
    EXPECT_EQ (movedBounds.withX (oldBounds.getX()), oldBounds);
    const auto tolerance = oldBounds.getWidth() * oldBounds.getHeight() / 10;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                return screen::countDifferentPixels (shownOnScreen (movedBounds), selectedBefore) < tolerance
                                       && screen::countDifferentPixels (shownOnScreen (oldBounds), selectedBefore) > tolerance;
                            }))
        << "the X server shows the note at its new step, and no longer at the old one";

    // Shift-drag from the right edge stretches; the Marten's notes keep their length, so the note
    // snaps back and nothing is sent.
    sim->clearReceived();
    const auto lengthBefore = note->length;
    const juce::Point<int> edge { note->getWidth() - 1, note->getHeight() / 2 };
    const auto edgeInGrid = movedBounds.getPosition() + edge;
    const auto stretched = edgeInGrid.translated (juce::roundToInt (2 * stepWidth), 0);
    pointer (grid(), edgeInGrid, none);
    pointer (grid(), edgeInGrid, shiftLeft);
    pointer (grid(), stretched, shiftLeft);
    pointer (grid(), stretched, shiftLeft.withoutMouseButtons());
    settleTraffic(); // anything the stretch sent has arrived
    ASSERT_TRUE (handleWhatCameAndPosted());
    ASSERT_EQ (grid().getNumNotes(), 1);
    note = grid().getNoteAt (0);
    EXPECT_EQ (note->length, lengthBefore);
    EXPECT_EQ (note->getBounds(), movedBounds);
    EXPECT_EQ (sim->getNumReceived(), 0);
    EXPECT_EQ (grid().getNumNotes(), 1);

    // Back off the note: the pointer leaves it with nothing pressed.
    pointer (grid(), movedBounds.getBottomRight().translated (3 * (int) stepWidth, 3 * movedBounds.getHeight()), none);
    EXPECT_NE (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), note);
}

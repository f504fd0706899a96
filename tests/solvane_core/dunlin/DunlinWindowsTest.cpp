/*
 * Feeds a Dunlin device made-up replies or a simulated controller, then checks its worker jobs,
 * its modal progress windows and its painted settings page. The thread tests set a status, start a
 * job through the device, look at the job or the window it opened, and call the stop methods
 * before they end. The render test syncs first, because the CC text it looks for comes from a
 * value the sync has read. Queued messages are handled before a snapshot is taken, so the picture
 * shows the settled page.
 */
#include "DunlinFixture.h"
#include "DunlinSimFixture.h"
#include "ScriptedPrompts.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "WindowedPrompts.h"

using namespace Solvane;

namespace
{
using pictures::countColours;

// Compares the area both images share by exact colour. Where the sizes differ, the surplus rows
// and columns are left out: 960 by 720 against 960 by 700 is compared over 700 rows, so a change
// of size alone counts as no difference.
int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

//==============================================================================
class DunlinThreadsTest : public DunlinFixture
{
protected:
    void SetUp() override { page(); }
};

// One 0x74 reply has to reach two jobs, so both threads are started before it is delivered. Each
// job's bootloaderReply must then hold the reply's data byte, 1.
TEST_F (DunlinThreadsTest, BootloaderStatusRepliesReachTheWaitingJobs)
{
    const ScopedWorkerTick idle (60000); // the threads stay idle: this test only looks at their fields
    device.setStatus (DEVICE_READY);
    device.sync();
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    device.requestBootloaderMode();

    deliver (dunlin ({ 0x74, 1 }));
    ASSERT_NE (imp().getSyncThread(), nullptr);
    ASSERT_NE (imp().getBootloaderThread(), nullptr);
    EXPECT_EQ (imp().getSyncThread()->getJob().bootloaderReply, 1);
    EXPECT_EQ (imp().getBootloaderThread()->getJob().bootloaderReply, 1);

    device.stopSync();
    device.stopBootloaderMode();
    EXPECT_EQ (imp().getSyncThread(), nullptr);
    EXPECT_EQ (imp().getBootloaderThread(), nullptr);
}

TEST_F (DunlinThreadsTest, ProgressWindowsShowTheirJobAndCancellingEndsIt)
{
    const WindowedPrompts prompts;
    const ScopedWorkerTick idle (60000);

    // The buttons field is the number the window must show, and cancellable says whether a final
    // status is awaited after the window has closed. The firmware case has neither, so it has to
    // open, draw and close.
    struct Case
    {
        const char* title;
        std::function<void()> start;
        int buttons;
        bool cancellable;
    };

    const auto firmware = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("none.bin").getFullPathName();

    const Case cases[] = {
        { "Syncing...", [&] { device.setStatus (DEVICE_READY); device.sync(); }, 1, true },
        { "Loading", [&] { device.setStatus (DEVICE_READY); device.getValuesOrigin().valueRead(); /* as once read */ device.updateDevice(); }, 1, true },
        { "Dunlin Booloader Mode...", [&] { device.setStatus (FIRMWARE_BOOLOADER_REQUESTED); device.requestBootloaderMode(); }, 1, true },
        { "Firmware Update", [&] { device.updateDeviceFirmwareFromFile (firmware); }, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        c.start();

        juce::AlertWindow* window = nullptr;
        // The lambda stores the window as a side effect, so the pointer can be used once the wait
        // succeeds. Being modal is not enough: the snapshot below needs a window that is showing.
        ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->isShowing(); }));
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (countButtons (*window), c.buttons);

        const auto snapshot = window->createComponentSnapshot (window->getLocalBounds());
        EXPECT_GT (countColours (snapshot), 4) << "a drawn window, not a blank one";

        // What the cancel button does: the window leaves, the thread is asked to stop and the job is cancelled.
        window->exitModalState (0);
        ASSERT_TRUE (pumpUntil ([&] { return modalAlertWindow() == nullptr; }));
        // The word searched for below keeps the spelling of the case's title. If one of the two
        // were changed alone, the bootloader case would await DEVICE_JOB_CANCELLED and time out.
        if (c.cancellable)
        {
            // A cancelled upgrade ends as failed, so the hub says it was cancelled.
            const auto ended = juce::String (c.title).contains ("Booloader") ? FIRMWARE_UPDATE_FAILED : DEVICE_JOB_CANCELLED;
            EXPECT_TRUE (pumpUntil ([&] { return device.getStatus() == ended; }, 60000));
        }

        // The three stops run after each case, whichever job it started, so the next case does not
        // find a thread left over from this one.
        device.stopSync();
        device.stopBootloaderMode();
        device.stopFirmwareUpdate();
    }
}

//==============================================================================
class DunlinPageRenderTest : public DunlinSimFixture
{
};

TEST_F (DunlinPageRenderTest, TheSyncedPagePaintsItsValues)
{
    sim->setDistinctParameters (12);
    ASSERT_TRUE (connectAndSync());

    auto& p = page();
    p.setSize (960, 720);
    ASSERT_TRUE (handlePostedMessages()); // what the sync and the new size queued has been handled
    const auto synced = p.createComponentSnapshot (p.getLocalBounds());

    // Nothing is written unless the variable is set. JUCE opens an existing file for appending, so
    // without going back to 0 and truncating, a second run would put its PNG behind the first.
    if (auto* dir = std::getenv ("DUNLIN_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("dunlin-settings-page.png"));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (synced, out);
    }

    EXPECT_GT (countColours (synced), 20) << "not blank";
    auto& panel = p.getPanel();
    const auto panelImage = panel.createComponentSnapshot (panel.getLocalBounds());
    // Samples three pixels outside the control at half its height, where the section's band shows
    // instead of the control. The picture is of the panel, not the page, so the control's own
    // coordinates can be used on it.
    const auto besideLeftOf = [&] (juce::Component* c) { return panelImage.getPixelAt (c->getX() - 3, c->getBounds().getCentreY()); };
    const auto besideRightOf = [&] (juce::Component* c) { return panelImage.getPixelAt (c->getRight() + 3, c->getBounds().getCentreY()); };

    // One band per section, alternating from the dark first.
    const juce::Colour dark (0xFF505050), light (0xFF716E6E);
    EXPECT_EQ (besideLeftOf (panel.getSlider (E::elemRowAStep1)), dark) << "Sequencer steps, the first";
    EXPECT_EQ (besideLeftOf (panel.getSlider (E::elemRowCStep1)), dark) << "Sequencer steps, the first";
    EXPECT_EQ (besideLeftOf (panel.getSlider (E::elemVoltageOutA)), light) << "Output monitor, the second";
    EXPECT_EQ (besideLeftOf (panel.getSlider (E::elemCcNumber)), dark) << "Row C configuration, the third";
    EXPECT_EQ (besideRightOf (panel.getCombo (E::elemMidiChannelSource)), light) << "MIDI Settings, the fourth";
    EXPECT_EQ (besideRightOf (panel.getCombo (E::elemScale)), dark) << "Other Settings, the fifth";

    // The CC number shows its value as text.
    auto* cc = p.getPanel().getSlider (E::elemCcNumber);
    // A JUCE slider draws its number in a child Label, so the text is looked for among the
    // children and compared with the value the simulator holds.
    bool ccTextShown = false;
    for (auto* child : cc->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            ccTextShown = ccTextShown || label->getText() == juce::String (sim->getParameter (0x46));
    EXPECT_TRUE (ccTextShown);

    // Other values paint another picture.
    dunlin().setDefaultValues();
    ASSERT_TRUE (handlePostedMessages());
    const auto defaults = p.createComponentSnapshot (p.getLocalBounds());
    EXPECT_GT (countDifferentPixels (synced, defaults), 500);
}

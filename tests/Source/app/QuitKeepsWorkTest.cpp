#include "SimBeluga.h"
#include "SimAppFixture.h"
#include "SimHubFixture.h"
#include "app/AsyncQuitRetrier.h"
#include "app/SolvaneApp.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "common/WorkerThread.h"

using namespace Solvane;

namespace
{
constexpr int notePad = 5;
} // namespace

/**
    File > Quit and the window's close button with a simulated Beluga whose pages hold work that is in no
    file: the whole application object, its hub over the port folder, the pages as the hub shows them.
*/
class QuitKeepsWorkTest : public SimAppFixture<SimBeluga>
{
protected:
    void TearDown() override
    {
        SimAppFixture::TearDown();
        ScriptedPrompts::current().reset();
    }

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }
    BelugaDeviceImpV010000& imp() { return dynamic_cast<BelugaDeviceImpV010000&> (*device().getImplementation()); }
    BelugaCustomModeV010000& customPage() { return dynamic_cast<BelugaCustomModeV010000&> (*imp().getPage (0)); }
    BelugaProgramPageV010000& programPage() { return dynamic_cast<BelugaProgramPageV010000&> (*imp().getPage (1)); }
    BelugaLightEffectsV010000& lightsPage() { return dynamic_cast<BelugaLightEffectsV010000&> (*imp().getPage (2)); }

    bool connected()
    {
        hub->tick();
        return tickHubUntil ([this] { return hub->getCurrentDevice() != nullptr && device().getStatus() == DEVICE_READY; }, 30000);
    }

    /** The Note function dragged onto a pad of Custom Mode, then another preset chosen and its question
        ("Unsaved Changes") turned down with Cancel. */
    void placeNoteAndTurnDownASwitch()
    {
        hub->changeDevicePage (0);
        auto& page = customPage();
        page.setSize (1000, 600);
        page.dropAt ("midi_note", page.buttons[16 + notePad].bounds.getCentre());
        ASSERT_EQ (page.buttons[16 + notePad].type, Beluga::MidiNote);

        auto& prompts = ScriptedPrompts::current();
        prompts.threeButtonAnswers = { 0 };
        page.toolbar.presetSelector.setSelectedItemIndex (3, juce::sendNotificationSync);
        ASSERT_TRUE (prompts.wasShown ("Unsaved Changes"));
        ASSERT_EQ (page.currentPresetIndex, 0) << "Cancel keeps the layout";
        prompts.shown.clear();
    }

    /** File > Quit as the menu invokes it, or the window's close button; the Quit question answered. */
    void quit (bool byMenu, bool answer)
    {
        ScriptedPrompts::current().okAnswers = { answer };
        if (byMenu)
            app->getMainWindow()->getMainComponent().getCommandManager().invokeDirectly (MainComponent::quitCmd, false);
        else
            app->getMainWindow()->closeButtonPressed();
        ScriptedPrompts::current().okAnswers.clear();
    }

    /** The Quit questions asked since the last clear. */
    static std::vector<ScriptedPrompts::Shown> quitQuestions()
    {
        std::vector<ScriptedPrompts::Shown> asked;
        for (auto& shown : ScriptedPrompts::current().shown)
            if (shown.kind == "okcancel" && shown.title == "Quit")
                asked.push_back (shown);
        return asked;
    }

};

TEST_F (QuitKeepsWorkTest, ACustomLayoutKeptFromAPresetSwitchIsAskedAboutAtQuitPluggedInOrNot)
{
    ASSERT_TRUE (connected());
    placeNoteAndTurnDownASwitch();
    auto& prompts = ScriptedPrompts::current();

    const juce::String pluggedIn ("The Beluga's Custom Mode page holds work that is in no file and that the controller cannot "
                                  "give back: quitting now loses it.\n\n"
                                  "To keep it, choose Cancel, then choose Export on the Beluga's Custom Mode page.");

    // Each way of quitting asks, naming the page; Cancel keeps the application and the layout.
    for (const bool byMenu : { true, false })
    {
        prompts.shown.clear();
        quit (byMenu, false);
        const auto asked = quitQuestions();
        ASSERT_EQ (asked.size(), 1u) << (byMenu ? "File > Quit" : "close button") << story();
        EXPECT_EQ (asked[0].message, pluggedIn);
        EXPECT_EQ (app->quitRequests, 0) << "Cancel keeps the application running";
        EXPECT_EQ (customPage().buttons[16 + notePad].type, Beluga::MidiNote);
    }

    // Unplugged: its pages no longer show, so the question says what can be done now.
    sim->unplug();
    ASSERT_TRUE (tickHubUntil ([this] { return hub->getCurrentDevice() == nullptr; }, 30000)) << story();
    EXPECT_EQ (hub->getShownPage(), nullptr);
    prompts.shown.clear();
    quit (true, false);
    auto asked = quitQuestions();
    ASSERT_EQ (asked.size(), 1u) << "the layout outlives the unplug, and is asked about" << story();
    EXPECT_EQ (asked[0].message,
               "The Beluga's Custom Mode page holds work that is in no file and that the controller cannot give back: "
               "quitting now loses it.\n\nTo keep it, choose Cancel, then plug the Beluga in again (its pages show only "
               "while it is plugged in) and choose Export on the Beluga's Custom Mode page.");
    EXPECT_FALSE (asked[0].message.contains ("then choose Export")) << "Export cannot be reached while it is unplugged";
    EXPECT_EQ (app->quitRequests, 0);

    // Plugged in again, the page shows the layout it held, and Export on it keeps it: Quit then asks nothing.
    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (connected()) << story();
    EXPECT_EQ (hub->getShownPage(), &customPage());
    EXPECT_EQ (customPage().buttons[16 + notePad].type, Beluga::MidiNote);
    prompts.shown.clear();
    quit (false, false);
    asked = quitQuestions();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].message, pluggedIn);

    const auto file = (folder / "home").getChildFile ("kept.beluga");
    prompts.fileAnswers = { file };
    customPage().toolbar.exportButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }, 60000)) << story();
    prompts.shown.clear();
    quit (true, false);
    EXPECT_TRUE (quitQuestions().empty()) << "exported: nothing of the page is lost";
    EXPECT_EQ (app->quitRequests, 1);
}

TEST_F (QuitKeepsWorkTest, QuitNamesEveryPageThatHoldsWorkAndOnlyThose)
{
    ASSERT_TRUE (connected());

    // What each page does with a person's work: only those whose work is in no file are asked about.
    struct Row
    {
        const char* page;
        int index;
        std::function<void()> work;
        bool asked;
    };
    const Row rows[] {
        // Each click is sent to the controller at once, whose LEDs show it: nothing is the page's alone.
        { "Program Mode", 1, [this]
          {
              auto& page = programPage();
              page.setSize (1000, 600);
              page.applyTool (20);
              page.sendButtonCommand (20);
          }, false },
        { "Custom Mode", 0, [this] { placeNoteAndTurnDownASwitch(); }, true },
        { "Light Effects", 2, [this] { lightsPage().addTrack(); }, true },
    };

    juce::StringArray heldBy;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.page);
        hub->changeDevicePage (row.index);
        ASSERT_EQ (hub->getShownPage(), imp().getPage (row.index));
        row.work();
        if (row.asked)
            heldBy.add (juce::String ("the Beluga's ") + row.page + " page");

        ScriptedPrompts::current().shown.clear();
        quit (true, false);
        const auto asked = quitQuestions();
        ASSERT_EQ (asked.size(), heldBy.isEmpty() ? 0u : 1u) << story();
        if (heldBy.isEmpty())
        {
            EXPECT_EQ (app->quitRequests, 1) << "nothing held: Quit asks nothing";
            app->quitRequests = 0;
            continue;
        }
        for (const auto& page : heldBy)
            EXPECT_TRUE (asked[0].message.containsIgnoreCase (page)) << asked[0].message;
        EXPECT_EQ (heldBy.size() > 1, asked[0].message.contains (" hold work")) << asked[0].message;
        EXPECT_FALSE (asked[0].message.contains ("Program Mode"));
        EXPECT_EQ (app->quitRequests, 0);
    }

    // Both pages named, each with how it is kept; Quit chosen, the application ends.
    ScriptedPrompts::current().shown.clear();
    quit (false, true);
    const auto asked = quitQuestions();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].message,
               "The Beluga's Custom Mode page and the Beluga's Light Effects page hold work that is in no file and that the "
               "controller cannot give back: quitting now loses it.\n\nTo keep it, choose Cancel, then:\n"
               "- choose Export on the Beluga's Custom Mode page.\n"
               "- choose Export on the Beluga's Light Effects page.");
    // The quit is asked for again from a fresh pass of the loop, not from the question's own.
    EXPECT_EQ (app->quitRequests, 0);
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 1);
    EXPECT_TRUE (pumpUntil ([&] { return app->quitRequests == 1; }, 60000));
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 0);
}

/*
 * Runs the page's track, operator, chain and file commands and checks the project, the cards and
 * the files they leave. File choosers and questions are answered from queues in ScriptedPrompts,
 * which also records what was shown; with nothing queued, a prompt counts as cancelled. The
 * prompts and both clipboards are shared by the whole process, so the fixture clears them before
 * and after each test. Most tests call a handler with an index and the entry's text, while one
 * goes through real menus to check that commands are posted. Files live in a temporary folder that
 * goes with the fixture.
 */
#include "OtherFileSystemFolder.h"
#include "ScriptedPrompts.h"
#include "TempHome.h"
#include "TestHelpers.h"
#include "UnprivilegedFiles.h"
#include "beluga/lights/Choke.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Track.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/ChainCommands.h"
#include "beluga/pages/lights/DeviceCommands.h"
#include "MenuDriver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
/** Runs the message loop until what was posted before now, and what that posts in turn, has run. */
void runPosted()
{
    // Shared with the posted lambdas, which may still be queued when this function gives up and
    // returns.
    auto done = std::make_shared<bool> (false);
    // The first callback runs after everything already queued, and by then those messages have
    // posted their own. The second queues up behind these.
    juce::MessageManager::callAsync ([done] { juce::MessageManager::callAsync ([done] { *done = true; }); });
    for (int waited = 0; ! *done && waited < 20000; waited += 2)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    // ASSERT leaves only this helper; the calling test goes on with a recorded failure.
    ASSERT_TRUE (*done) << "the message loop never came round";
}

/** An operator that counts the stops it is given. */
struct StopCounter : Beluga::Device
{
    // The counter belongs to the test and must outlive the operator and its clones.
    explicit StopCounter (int* counter) : Beluga::Device ("paint", "Paint"), stops (counter) {}
    void midiProcess (SignalList list) override { invokeExit (std::move (list)); }
    void stopped() override { ++*stops; }
    // Clones share the counter, so a stop given to a copy is counted as well.
    std::unique_ptr<Beluga::Device> clone (PurposeType) const override { return std::make_unique<StopCounter> (stops); }
    int* stops;
};

class LightPageCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        deviceClipboard().reset();
        chainClipboard() = juce::var();
        // The page is built without an environment or a device; these commands need only the
        // project and the clock.
        page = std::make_unique<BelugaLightEffectsV010000> (nullptr, nullptr, std::make_unique<ManualLightClock>());
        page->setSize (1000, 600);
        // TemporaryFile merely picks an unused path, so the folder has to be made here.
        dir.getFile().createDirectory();
    }

    void TearDown() override
    {
        // The page goes first, while the folder and the clipboards it may use are still there.
        page.reset();
        dir.getFile().deleteRecursively();
        deviceClipboard().reset();
        chainClipboard() = juce::var(); // a chain left there would outlive JUCE's leak check at exit
        ScriptedPrompts::current().reset();
    }

    // Fetched on each call, since switching, replacing or importing a track changes which chain is
    // current.
    Chain& chain() { return *page->currentChain(); }

    juce::StringArray names()
    {
        juce::StringArray result;
        for (auto& op : chain().devices)
            result.add (op->displayName);
        return result;
    }

    juce::StringArray trackNames()
    {
        juce::StringArray result;
        for (auto& t : page->project.tracks)
            result.add (t->name);
        return result;
    }

    void addOps (const juce::StringArray& list)
    {
        // The current size as index appends, so the chain ends up in the order of the list.
        for (auto& name : list)
            page->addDeviceToCurrentTrack ((int) chain().devices.size(), name);
    }

    juce::File temp (const juce::String& name)
    {
        return dir.getFile().getChildFile (name);
    }

    std::unique_ptr<BelugaLightEffectsV010000> page;
    juce::TemporaryFile dir { "lightpage" };
};
} // namespace

TEST_F (LightPageCommands, TrackNamesAreCutTrimmedAndNeverEmpty)
{
    // The text is cut to 20 characters first and trimmed afterwards. In the last row the x lies
    // beyond the cut, so only spaces remain and the default name is used; trimming first would
    // have given "x".
    const std::vector<std::pair<juce::String, juce::String>> table {
        { "   ", "New Track" }, { "", "New Track" }, { "  Drums  ", "Drums" },
        { "abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrst" }, { "                    x", "New Track" },
    };
    for (auto& [typed, stored] : table)
    {
        page->trackList.items[0]->commitRename (typed);
        EXPECT_EQ (page->project.tracks[0]->name, stored) << typed;
        EXPECT_EQ (page->trackList.items[0]->nameLabel.getText(), stored);
    }
}

TEST_F (LightPageCommands, TrackCommandsKeepOneTrackAndTheCurrentIndexClamped)
{
    // With a single track both commands must do nothing, as a project keeps at least one.
    page->handleTrackMenu (0, "Cut");
    page->handleTrackMenu (0, "Delete");
    EXPECT_EQ (page->project.tracks.size(), 1u) << "the only track stays";
    EXPECT_FALSE (page->trackList.items[0]->canDelete);

    page->project.tracks[0]->name = "A";
    page->addTrack();
    page->project.tracks[1]->name = "B";
    // The copy goes in right after its source, at index 1, which moves B to index 2.
    page->handleTrackMenu (0, "Duplicate");
    EXPECT_EQ (trackNames(), juce::StringArray ({ "A", "A", "B" }));
    EXPECT_EQ (page->currentTrackIndex, 1) << "the copy is current";

    page->project.tracks[1]->name = "A2";
    page->currentTrackIndex = 1;
    // The index is kept, not the track: A, A2, B with index 1 becomes A2, B, and index 1 now means
    // B.
    page->removeTrack (0);
    EXPECT_EQ (page->currentTrackIndex, 1);
    EXPECT_EQ (page->currentTrack()->name, "B");
    // Index 1 no longer exists when one track is left, so it is clamped to 0.
    page->removeTrack (1);
    EXPECT_EQ (page->currentTrackIndex, 0);
    EXPECT_EQ (page->currentTrack()->name, "A2");

    page->handleTrackMenu (0, "Copy");
    page->handleTrackMenu (0, "Paste");
    page->handleTrackMenu (0, "Paste");
    EXPECT_EQ (trackNames(), juce::StringArray ({ "A2", "A2", "A2" }));
    // Only three tracks exist. A menu can outlive the track it was opened on, so the index is
    // checked when the command runs.
    page->handleTrackMenu (7, "Delete");
    EXPECT_EQ (page->project.tracks.size(), 3u) << "a stale index does nothing";
}

TEST_F (LightPageCommands, ReplacingATrackStopsItFirst)
{
    int stops = 0;
    chain().insert (0, std::make_unique<StopCounter> (&stops));
    page->refreshTrackEditor();
    page->addTrack();
    // The added track at index 1 is empty, which makes the outcome of Replace easy to recognise.
    page->handleTrackMenu (1, "Copy");
    // Clears stops that the set-up may have caused, so that only those of Replace are counted.
    stops = 0;
    page->handleTrackMenu (0, "Replace");
    EXPECT_EQ (stops, 1) << "its operators let go of their lights before they go";
    // The empty chain shows that the copied track really took the place.
    EXPECT_EQ (page->project.tracks[0]->chain->devices.size(), 0u);
}

TEST_F (LightPageCommands, EveryHeaderControlStaysWholeAtEveryWidth)
{
    // 1000 is the page beside a wide window; 520 is the page in the application's default 800 x 600 window.
    for (int width : { 1000, 870, 700, 520 })
    {
        page->setSize (width, 540);
        // Each control is paired with the exact width it must keep; a narrow page has to wrap the
        // controls, not squeeze them.
        std::vector<std::pair<juce::Component*, int>> controls { { &page->importButton, 70 }, { &page->exportButton, 70 },
                                                                 { &page->bpmLabel, 36 },     { &page->bpmSlider, 96 } };
        for (int n = 0; n < 4; ++n)
        {
            controls.push_back ({ &page->macroLabels[(size_t) n], 44 });
            controls.push_back ({ &page->macroSliders[(size_t) n], 82 });
        }
        for (size_t i = 0; i < controls.size(); ++i)
        {
            auto bounds = controls[i].first->getBounds();
            EXPECT_EQ (bounds.getWidth(), controls[i].second) << width << ": control " << i;
            EXPECT_EQ (bounds.getHeight(), 26) << width << ": control " << i;
            // The controls also keep a margin of 10 pixels to every edge of the page.
            EXPECT_TRUE (page->getLocalBounds().reduced (10).contains (bounds)) << width << ": control " << i;
            // Starting each inner loop at 0 and stopping before i compares every pair once.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE (bounds.intersects (controls[j].first->getBounds())) << width << ": " << i << " and " << j;
        }
        EXPECT_GT (page->trackViewport.getY(), page->macroSliders[0].getBottom()) << width << ": the tabs come below";
        EXPECT_EQ (page->trackViewport.getHeight(), 34);
    }
    page->setSize (1000, 600);
    // The last slider ends at 764 + 82 = 846, well within 1000. The tabs then start at 10 + 26 + 8
    // = 44.
    EXPECT_EQ (page->macroSliders[3].getBounds(), juce::Rectangle<int> (764, 10, 82, 26)) << "one row where it fits";
    EXPECT_EQ (page->trackViewport.getBounds(), juce::Rectangle<int> (10, 44, 980, 34));
}

TEST_F (LightPageCommands, OperatorCommandsAsATable)
{
    addOps ({ "Paint", "Delay", "Flip", "Hold" });
    EXPECT_EQ (page->chainContent.cards.size(), 4u);

    page->handleTitleMenu (0, "Copy");
    // Paste inserts after the card whose menu was used, here at index 4.
    page->handleTitleMenu (3, "Paste");
    EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Delay", "Flip", "Hold", "Paint" })) << "Paste on the last card appends";

    page->handleTitleMenu (2, "Replace");
    auto& a = dynamic_cast<Paint&> (*chain().devices[2]);
    auto& b = dynamic_cast<Paint&> (*chain().devices[4]);
    // Both Paints come from the same clipboard entry. Changing one must reach neither the other
    // nor the clipboard, or later pastes would carry the change.
    a.color = Color (1, 2, 3);
    EXPECT_NE (b.color, a.color) << "independent copies";
    EXPECT_NE (dynamic_cast<Paint&> (*deviceClipboard()).color, a.color);

    // Wraps the Delay in a Group with one chain and puts it in the same place, so the indices of
    // the others do not move.
    page->handleTitleMenu (1, "Group");
    EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Group", "Paint", "Hold", "Paint" }));
    auto& group = dynamic_cast<Group&> (*chain().devices[1]);
    ASSERT_EQ (group.chains.size(), 1u);
    EXPECT_EQ (group.chains[0]->devices[0]->displayName, "Delay");

    page->handleTitleMenu (3, "Choke");
    // The Hold at index 3 was wrapped, and a Choke made this way starts with target 1.
    EXPECT_EQ (dynamic_cast<Choke&> (*chain().devices[3]).target, 1);
    page->handleTitleMenu (0, "Multi");
    EXPECT_EQ (dynamic_cast<Multi&> (*chain().devices[0]).chains.size(), 1u);

    // Removes the Paint at the end, leaving Multi, Group, Paint and Choke; duplicating index 0
    // then brings the chain back to five.
    page->handleTitleMenu (4, "Cut");
    page->handleTitleMenu (0, "Duplicate");
    EXPECT_EQ (names(), juce::StringArray ({ "Multi", "Multi", "Group", "Paint", "Choke" }));
    // Indices beyond the end and below zero are both ignored, by the menu handler and by
    // deleteDevice alike.
    page->handleTitleMenu (99, "Duplicate");
    page->handleTitleMenu (-1, "Cut");
    page->deleteDevice (99);
    EXPECT_EQ (chain().devices.size(), 5u) << "stale indices do nothing";
    EXPECT_EQ (page->chainContent.cards.size(), 5u);
}

TEST_F (LightPageCommands, ChainCommandsAsATable)
{
    Group group;
    group.chains.push_back (std::make_unique<Chain>());
    group.rewire();
    group.chains[0]->insert (0, std::make_unique<Paint> (Color (1, 1, 1)));

    // The result says whether the list of chains changed: false for Copy and Export and for a
    // stale index, true for Paste, Replace, Cut and Import.
    EXPECT_FALSE (chainMenuAction (&group, 0, "Copy"));
    // Changing the source after Copy tells a snapshot from a mere reference to the chain.
    dynamic_cast<Paint&> (*group.chains[0]->devices[0]).color = Color (9, 9, 9);
    EXPECT_TRUE (chainMenuAction (&group, 0, "Paste"));
    ASSERT_EQ (group.chains.size(), 2u);
    EXPECT_EQ (dynamic_cast<Paint&> (*group.chains[1]->devices[0]).color, Color (1, 1, 1)) << "Copy is a snapshot";

    // Muting chain 1 marks it: if Replace had touched the wrong place, or inserted instead, the
    // check on its flag would fail.
    group.chains[1]->enabled = false;
    EXPECT_TRUE (chainMenuAction (&group, 0, "Replace"));
    EXPECT_EQ (dynamic_cast<Paint&> (*group.chains[0]->devices[0]).color, Color (1, 1, 1)) << "Replace keeps the place";
    EXPECT_FALSE (group.chains[1]->enabled);

    // With two chains, index 2 is the first one past the end.
    EXPECT_FALSE (chainMenuAction (&group, 2, "Cut")) << "a stale index";
    EXPECT_TRUE (chainMenuAction (&group, 1, "Cut"));
    // Unlike the tracks of a project, the chains of a Group may go down to none.
    EXPECT_TRUE (chainMenuAction (&group, 0, "Cut"));
    EXPECT_TRUE (group.chains.empty()) << "Cut of the only chain";
}

TEST_F (LightPageCommands, EveryMenuEntryOfEveryCardAndTabIsPostedAndSafe)
{
    using belugatest::MenuDriver;
    auto& prompts = ScriptedPrompts::current();
    // Rebuilds the page for each entry, since Cut, Group or Import leave a different set of cards
    // behind.
    auto freshPage = [this]
    {
        page = std::make_unique<BelugaLightEffectsV010000> (nullptr, nullptr, std::make_unique<ManualLightClock>());
        page->setSize (1000, 600);
        page->addToDesktop (0); // on screen, as the person meets it: "Rename" gives the name editor the keyboard
        page->setVisible (true);
        addOps ({ "Paint", "Group", "Preview" });
        page->addTrack();
        // Puts the track with the three operators back in view, whatever addTrack made current.
        page->currentTrackIndex = 0;
        page->refreshTrackEditor();
    };
    // What the menu's action found when it returned: the command it started must not have run yet.
    struct Spy
    {
        bool returned = false, kept = false;
    };

    for (auto& entry : DeviceControl::titleMenuEntries (false))
    {
        freshPage();
        // Each card there at the start gets the entry once: Duplicate and Paste add cards as the walk goes.
        const int cardsAtStart = (int) page->chainContent.cards.size();
        // The second bound is read again on every pass, because Cut shrinks the row. Starting with
        // three cards, it removes card 0, then card 1 of the remaining two, and stops with one
        // left.
        for (int i = 0; i < cardsAtStart && i < (int) page->chainContent.cards.size(); ++i)
        {
            auto* card = page->chainContent.cards[(size_t) i].get();
            // Shared, so the callback still has somewhere to write if it runs after this pass has
            // ended.
            auto spy = std::make_shared<Spy>();
            // The old handler is copied into the lambda before the new one replaces it. Afterwards
            // the card pointer is only compared and not dereferenced, as the card may be gone by
            // then.
            card->onMenuAction = [this, spy, i, card, action = card->onMenuAction] (const juce::String& text)
            {
                action (text);
                spy->returned = true;
                spy->kept = i < (int) page->chainContent.cards.size() && page->chainContent.cards[(size_t) i].get() == card;
            };
            ASSERT_TRUE (MenuDriver::focus (*card));
            card->showTitleMenu (card->getScreenBounds().getCentre());
            ASSERT_TRUE (MenuDriver::choose ({ entry })) << entry;
            // Waits for the handler to return, which is the moment at which the spy looks. Only
            // then does runPosted let the command itself run.
            ASSERT_TRUE (MenuDriver::runUntil ([&] { return spy->returned; })) << entry;
            EXPECT_TRUE (spy->kept) << entry << " on card " << i << ": posted, the card outlives its menu's action";
            runPosted();
        }
        const auto before = chain().devices.size();
        ASSERT_FALSE (page->chainContent.cards.empty());
        // A close after the walk shows that the row and its callbacks still work after the entry's
        // changes.
        page->chainContent.cards[0]->closeButton.triggerClick();
        runPosted();
        EXPECT_EQ (chain().devices.size(), before - 1) << "after " << entry << ", the close button still deletes";
    }

    for (auto& entry : BelugaTrackItem::menuEntries())
    {
        freshPage();
        for (int i : { 0, 1 })
        {
            // Cut or Delete on the first tab leaves a single one, so the second pass has nothing
            // to work on.
            if (i >= (int) page->trackList.items.size())
                break;
            auto* tab = page->trackList.items[(size_t) i].get();
            auto spy = std::make_shared<Spy>();
            tab->onMenuAction = [this, spy, i, tab, action = tab->onMenuAction] (const juce::String& text)
            {
                action (text);
                spy->returned = true;
                spy->kept = i < (int) page->trackList.items.size() && page->trackList.items[(size_t) i].get() == tab;
            };
            ASSERT_TRUE (MenuDriver::focus (*tab));
            tab->showMenu (tab->getScreenBounds().getCentre());
            if (! MenuDriver::choose ({ entry }))
            {
                EXPECT_FALSE (tab->canDelete) << entry << ": only Cut and Delete of the only track are greyed out";
                MenuDriver::dismissAll();
                continue;
            }
            ASSERT_TRUE (MenuDriver::runUntil ([&] { return spy->returned; })) << entry;
            EXPECT_TRUE (spy->kept) << entry << " on tab " << i << ": posted, the tab outlives its menu's action";
            runPosted();
        }
    }
    // No file answers were queued, so every chooser opened by the walk was cancelled.
    EXPECT_TRUE (prompts.wasShown ("Import Effect") && prompts.wasShown ("Export Track")) << "the file entries asked for files (cancelled)";
}

TEST_F (LightPageCommands, ProjectFilesRoundTripAndRefuseWhatIsNoProject)
{
    addOps ({ "Paint", "Delay" });
    page->project.runtime.bpm = 133;
    page->project.tracks[0]->name = "Lead";
    auto& prompts = ScriptedPrompts::current();
    // The name is given without an extension, so that the export has to add its own.
    prompts.fileAnswers.push_back (temp ("show"));
    page->exportProject();
    auto file = temp ("show.belugaeff");
    ASSERT_TRUE (file.existsAsFile()) << "the extension is forced";
    auto written = file.loadFileAsString();
    // Lines end in CR LF whatever the platform.
    EXPECT_TRUE (written.contains ("\r\n"));

    // Both changes must be gone after the import, which replaces the project instead of merging
    // into it.
    page->addTrack();
    page->project.runtime.bpm = 90;
    prompts.threeButtonAnswers.push_back (2); // Don't Export: the import is asked over the unexported work
    prompts.fileAnswers.push_back (file);
    page->importProject();
    EXPECT_EQ (page->project.runtime.bpm, 133);
    EXPECT_EQ (trackNames(), juce::StringArray ({ "Lead" }));
    EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Delay" }));
    // The header control has to follow the imported tempo, not only the project.
    EXPECT_EQ ((int) page->bpmSlider.getValue(), 133);

    // Covers a project without tracks, the wrong top-level type, text that is no JSON, a wrong
    // type for the tracks, one deep inside an operator, and nesting so deep that unlimited
    // recursion would exhaust the stack.
    const std::vector<juce::String> hostile { "{ \"bpm\": 140 }", "[1, 2]", "not json", "{ \"tracks\": 5 }",
                                              "{ \"tracks\": [ { \"chain\": [ { \"type\": \"fade\", \"colors\": 7 } ] } ] }",
                                              juce::String::repeatedString ("[", 100000) };
    for (auto& text : hostile)
    {
        auto bad = temp ("bad.belugaeff");
        bad.replaceWithText (text);
        // Cleared on each pass, so the message found below belongs to this file and not to the one
        // before.
        prompts.shown.clear();
        prompts.fileAnswers.push_back (bad);
        page->importProject();
        // Name, operators and tempo are all unchanged: a file is refused before anything of the
        // project is replaced.
        EXPECT_EQ (trackNames(), juce::StringArray ({ "Lead" })) << text.substring (0, 40);
        EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Delay" }));
        EXPECT_EQ (page->project.runtime.bpm, 133);
        EXPECT_TRUE (prompts.wasShown ("Import Light Effect")) << "refused with a message: " << text.substring (0, 40);
    }

    juce::String error;
    // An empty list of tracks is accepted, unlike a project without the list, and is filled up
    // with one default track.
    EXPECT_TRUE (page->applyProject (juce::JSON::parse ("{ \"tracks\": [] }"), error));
    EXPECT_EQ (trackNames(), juce::StringArray ({ "New Track" }));
    EXPECT_TRUE (page->addButton.isVisible()) << "the empty chain shows the centred add button";
}

TEST_F (LightPageCommands, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    auto& prompts = ScriptedPrompts::current();
    // Nothing can be created at this path under /proc, not even by root, so the write is bound to
    // fail.
    prompts.fileAnswers.push_back (juce::File ("/proc/no-such-place/show.belugaeff"));
    page->exportProject();
    EXPECT_TRUE (prompts.wasShown ("Export Light Effect"));
}

TEST_F (LightPageCommands, TrackChainAndOperatorFilesRoundTrip)
{
    auto& prompts = ScriptedPrompts::current();
    addOps ({ "Paint", "Group" });
    page->project.tracks[0]->name = "Keys";

    prompts.fileAnswers.push_back (temp ("t.belugatra"));
    page->handleTrackMenu (0, "Export");
    prompts.fileAnswers.push_back (temp ("t.belugatra"));
    page->handleTrackMenu (0, "Import");
    ASSERT_EQ (page->project.tracks.size(), 2u);
    EXPECT_EQ (page->project.tracks[1]->name, "Keys");
    // An imported track goes in after the one whose menu was used and becomes current, so names()
    // now reads the copy.
    EXPECT_EQ (page->currentTrackIndex, 1);
    EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Group" }));

    auto bad = temp ("bad.belugatra");
    // Valid JSON that isn't a track must be refused with a message and leave the list alone.
    bad.replaceWithText ("[ \"no track\" ]");
    prompts.fileAnswers.push_back (bad);
    page->handleTrackMenu (0, "Import");
    EXPECT_EQ (page->project.tracks.size(), 2u);
    EXPECT_TRUE (prompts.wasShown ("Import Track"));

    auto output = temp ("out.belugadev");
    output.replaceWithText ("{ \"type\": \"output\" }");
    prompts.fileAnswers.push_back (output);
    // Import inserts after card 1, which puts the Output at index 2.
    page->handleTitleMenu (1, "Import");
    EXPECT_EQ (names(), juce::StringArray ({ "Paint", "Group", "Output" })) << "an output imports though the menu offers none";

    prompts.shown.clear();
    auto foreign = temp ("foreign.belugadev");
    foreign.replaceWithText ("{ \"type\": \"toaster\" }");
    prompts.fileAnswers.push_back (foreign);
    page->handleTitleMenu (0, "Import");
    EXPECT_EQ (chain().devices.size(), 3u);
    EXPECT_TRUE (prompts.wasShown ("Import Effect"));
    // The message quotes the type it found, so the person can tell which effect is unknown.
    EXPECT_TRUE (prompts.shown.back().message.contains ("no known effect type (\"toaster\")")) << prompts.shown.back().message;

    // Files of another kind say what they hold instead of naming an empty type.
    const std::pair<const char*, const char*> others[] {
        { "{ \"version\": 1, \"pads\": [] }", "holds a Custom Mode preset, not an effect" },
        { "{ \"tracks\": [] }", "holds a light-effect project, not an effect" },
        { "{ \"name\": \"x\" }", "holds no effect: it names no effect type" },
    };
    for (const auto& [text, said] : others)
    {
        auto other = temp ("other.belugadev");
        other.replaceWithText (text);
        prompts.fileAnswers.push_back (other);
        page->handleTitleMenu (0, "Import");
        EXPECT_EQ (chain().devices.size(), 3u);
        EXPECT_TRUE (prompts.shown.back().message.contains (said)) << prompts.shown.back().message;
        // An empty pair of quotes would mean that the unknown-type message was used for a file
        // without a type.
        EXPECT_FALSE (prompts.shown.back().message.contains ("(\"\")"));
    }

    prompts.fileAnswers.push_back (temp ("p"));
    page->handleTitleMenu (0, "Export");
    EXPECT_TRUE (temp ("p.belugadev").existsAsFile());

    auto& group = dynamic_cast<Group&> (*chain().devices[1]);
    // Added by hand, since the Group starts without chains; with the import further down it has
    // two.
    group.chains.push_back (std::make_unique<Chain>());
    group.rewire();
    group.chains[0]->insert (0, std::make_unique<Paint> (Color (5, 6, 7)));
    // Muted before the export, to see whether the state travels with the file.
    group.chains[0]->enabled = false;
    prompts.fileAnswers.push_back (temp ("c.txt"));
    EXPECT_FALSE (chainMenuAction (&group, 0, "Export"));
    ASSERT_TRUE (temp ("c.belugacha").existsAsFile()) << "another extension is replaced";
    prompts.fileAnswers.push_back (temp ("c.belugacha"));
    EXPECT_TRUE (chainMenuAction (&group, 0, "Import"));
    ASSERT_EQ (group.chains.size(), 2u);
    EXPECT_TRUE (group.chains[1]->enabled) << "imported unmuted";
    // The texts match although only one chain is enabled, so the flag is no part of what is
    // written.
    EXPECT_EQ (juce::JSON::toString (serializeChain (group.chains[1].get())), juce::JSON::toString (serializeChain (group.chains[0].get())));
}

TEST_F (LightPageCommands, EveryExportAsksBeforeTheAddedExtensionReplacesAFile)
{
    auto& prompts = ScriptedPrompts::current();
    addOps ({ "Paint", "Group" });
    auto& group = dynamic_cast<Group&> (*chain().devices[1]);
    group.chains.push_back (std::make_unique<Chain>());
    group.rewire();

    struct Case
    {
        const char* extension;
        // Captures the test's locals by reference, so a case may only be run within this test.
        std::function<void()> exportIt;
    };
    const std::vector<Case> cases {
        { ".belugaeff", [&] { page->exportProject(); } },
        { ".belugatra", [&] { page->handleTrackMenu (0, "Export"); } },
        { ".belugacha", [&] { chainMenuAction (&group, 0, "Export"); } },
        { ".belugadev", [&] { page->handleTitleMenu (0, "Export"); } },
    };
    for (auto& c : cases)
    {
        const auto victim = temp (juce::String ("victim") + c.extension);
        // A file under the name as typed. It must neither cause a question nor be written, since
        // the export goes to the name with its own extension.
        const auto typedFile = temp ("victim.txt");
        typedFile.replaceWithText ("the name typed");

        // Nothing under the written name: nothing is asked, and the file under the typed name is not it.
        victim.deleteFile();
        prompts.shown.clear();
        prompts.fileAnswers.push_back (typedFile);
        c.exportIt();
        // The only entry is the chooser itself, so no question followed it.
        EXPECT_EQ (prompts.shown.size(), 1u) << c.extension;
        EXPECT_TRUE (victim.existsAsFile()) << c.extension;
        EXPECT_EQ (typedFile.loadFileAsString(), "the name typed");

        // One question, about the file that will be written, whatever was typed.
        victim.replaceWithText ("kept");
        // All three end in the same file: the extension is added, replaced or already right.
        for (const auto& typed : { juce::String ("victim"), juce::String ("victim.txt"), victim.getFileName() })
        {
            prompts.shown.clear();
            prompts.fileAnswers.push_back (temp (typed));
            c.exportIt();
            // The chooser, then the question. No OK answer is queued, so the question is
            // cancelled.
            ASSERT_EQ (prompts.shown.size(), 2u) << c.extension << " " << typed;
            EXPECT_EQ (prompts.shown[1].kind, "okcancel");
            EXPECT_EQ (prompts.shown[1].title, "File already exists");
            // The name quoted is the one that will be written, not the one typed.
            EXPECT_TRUE (prompts.shown[1].message.contains ("\"" + victim.getFileName() + "\"")) << prompts.shown[1].message;
            EXPECT_EQ (victim.loadFileAsString(), "kept") << "Cancel keeps the file: " << c.extension;
        }

        prompts.shown.clear();
        prompts.fileAnswers.push_back (temp ("victim.txt"));
        prompts.okAnswers.push_back (true);
        c.exportIt();
        // Any other content will do here; what each kind of file holds is checked by the
        // round-trip tests.
        EXPECT_NE (victim.loadFileAsString(), "kept") << "Replace writes it: " << c.extension;
        EXPECT_EQ (typedFile.loadFileAsString(), "the name typed");
    }
}

TEST_F (LightPageCommands, ExportsOpenInAFolderThatExistsProposingTheNameOfWhatIsExported)
{
    // Gives the test a home folder of its own, so the start folders can be predicted and no real
    // Documents folder is touched.
    TempHome home;
    ChooserStartRecorder prompts;
    addOps ({ "Paint", "Group" });
    auto& group = dynamic_cast<Group&> (*chain().devices[1]);
    group.chains.push_back (std::make_unique<Chain>());
    group.rewire();
    // A track export proposes the track's name, so it needs one that differs from the default.
    page->trackList.items[0]->commitRename ("Drums");

    struct Case
    {
        const char* what;
        juce::String name; // proposed, with the extension
        std::function<void()> exportIt;
    };
    const std::vector<Case> cases {
        { "light effect", "light effect.belugaeff", [&] { page->exportProject(); } },
        { "track", "Drums.belugatra", [&] { page->handleTrackMenu (0, "Export"); } },
        { "chain", "chain.belugacha", [&] { chainMenuAction (&group, 0, "Export"); } },
        { "effect", chain().devices[0]->displayName + ".belugadev", [&] { page->handleTitleMenu (0, "Export"); } },
    };

    // The order matters: the first round needs a home without the folder, which the second one
    // creates.
    for (const auto* documents : { "missing", "there" })
    {
        // The expected start is Documents where it exists and the home folder otherwise.
        const auto folder = juce::String (documents) == "there" ? home / "Documents" : home.get();
        if (folder != home.get())
            folder.createDirectory();

        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + ", Documents " + documents);
            prompts.shown.clear();
            prompts.starts.clear();
            c.exportIt(); // cancelled in the chooser
            ASSERT_EQ (prompts.shown.size(), 1u);
            ASSERT_EQ (prompts.starts.size(), 1u);
            // A name is always proposed: the thing's own, or what it is where it has none.
            const auto initial = prompts.starts[0];
            // The start is a complete file path and not just a folder, so the chooser has a name
            // to propose.
            EXPECT_EQ (initial, folder.getChildFile (c.name));
            // Save pressed on the proposal writes it there, never a file named after the folder.
            prompts.fileAnswers.push_back (initial);
            c.exportIt();
            EXPECT_TRUE (initial.existsAsFile());
        }
        EXPECT_FALSE (home.get().getChildFile ("Documents").existsAsFile());
        // Catches names such as Documents with an extension added, which would appear if the
        // folder itself were taken for the proposed file.
        for (const auto& f : home.get().findChildFiles (juce::File::findFiles, false, "Documents*"))
            ADD_FAILURE() << f.getFullPathName();
    }

    // Import opens in a folder that exists as well (the operators added are dropped: Don't Export).
    (home / "Documents").deleteRecursively();
    prompts.starts.clear();
    prompts.threeButtonAnswers.push_back (2);
    page->importProject();
    ASSERT_EQ (prompts.starts.size(), 1u);
    EXPECT_EQ (prompts.starts[0], home.get());
}

TEST_F (LightPageCommands, AnExportReachesWhatALinkPointsAtAndKeepsTheFilesPermissions)
{
    auto& prompts = ScriptedPrompts::current();
    const auto work = temp ("work.belugaeff");
    work.replaceWithText ("older effect");
    // Readable and writable by the owner alone, so a file newly created with broader default
    // permissions would be noticed.
    ASSERT_EQ (::chmod (work.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = temp ("link.belugaeff");
    ASSERT_TRUE (work.createSymbolicLink (link, true));

    prompts.shown.clear();
    // Typed without the extension; the name then completed is that of the link.
    prompts.fileAnswers.push_back (temp ("link"));
    prompts.okAnswers.push_back (true);
    page->exportProject();
    ASSERT_EQ (prompts.shown.size(), 2u);

    // Putting a new file in the place of the link would break it and leave the target old. The
    // link has to survive and its target get the new text.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget(), work);
    EXPECT_EQ (work.loadFileAsString(), toFileText (serializeProject (&page->project)));
    struct stat info;
    ASSERT_EQ (::stat (work.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type and keeps the permission and special bits.
    EXPECT_EQ (info.st_mode & 07777, 0600u);
}

TEST_F (LightPageCommands, WorkIsKeptNowhereElseUntilItIsExportedOrImported)
{
    auto& prompts = ScriptedPrompts::current();
    const auto bad = temp ("bad.belugaeff");
    bad.replaceWithText ("not json");

    // The controller keeps no light effect: only a file does.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        // What holdsWorkKeptNowhereElse() must return once the step has run.
        bool holdsWork;
    };
    // The steps share one page and build on each other, so their order can't be changed. Only a
    // completed project export or import clears the flag; a cancelled, failed or refused one
    // leaves it set, and exporting a single track does too, as that file does not hold the whole
    // project.
    const std::vector<Step> steps {
        { "the page as it starts", [] {}, false },
        { "a track added", [&] { page->addTrack(); }, true },
        { "an export cancelled in the chooser", [&] { page->exportProject(); }, true },
        { "exported", [&] { prompts.fileAnswers.push_back (temp ("show")); page->exportProject(); }, false },
        { "an operator added", [&] { addOps ({ "Paint" }); }, true },
        { "its track exported alone", [&] { prompts.fileAnswers.push_back (temp ("one")); page->handleTrackMenu (0, "Export"); }, true },
        { "an export that fails", [&] { prompts.fileAnswers.push_back (juce::File ("/proc/no-such-place/show.belugaeff")); page->exportProject(); }, true },
        { "the exported file imported", [&] { prompts.threeButtonAnswers.push_back (2); prompts.fileAnswers.push_back (temp ("show.belugaeff")); page->importProject(); }, false },
        { "the tempo changed", [&] { page->bpmSlider.setValue (141, juce::sendNotificationSync); }, true },
        { "an import refused", [&] { prompts.threeButtonAnswers.push_back (2); prompts.fileAnswers.push_back (bad); page->importProject(); }, true },
        { "exported again", [&] { prompts.fileAnswers.push_back (temp ("show")); prompts.okAnswers.push_back (true); page->exportProject(); }, false },
    };

    for (const auto& step : steps)
    {
        step.act();
        EXPECT_EQ (page->holdsWorkKeptNowhereElse(), step.holdsWork) << step.what;
    }
    // The last tempo is still there, so the refused import before the final export changed
    // nothing.
    EXPECT_EQ (page->project.runtime.bpm, 141);
}

TEST_F (LightPageCommands, AnImportOverWorkInNoFileAsksFirst)
{
    auto& prompts = ScriptedPrompts::current();
    page->project.tracks[0]->name = "Lead";
    prompts.fileAnswers.push_back (temp ("other"));
    // Writes a project with the single track Lead, by which a completed import is recognised
    // below.
    page->exportProject();
    const auto other = temp ("other.belugaeff");
    ASSERT_TRUE (other.existsAsFile());

    // The button number is the scripted reply: 0 cancels, 1 exports first and 2 goes on without
    // exporting.
    const struct
    {
        const char* answer;
        int button;
        bool imported, exported;
    } rows[] {
        { "Cancel", 0, false, false },
        { "Don't Export", 2, true, false },
        { "Export", 1, true, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.answer);
        // Makes unexported work again for each row, since a completed import has cleared it.
        page->addTrack();
        ASSERT_TRUE (page->holdsWorkKeptNowhereElse());
        const auto kept = temp (juce::String ("kept") + juce::String (row.button));
        // Drops what the previous row left over, such as the import file that Cancel did not use
        // up.
        prompts.reset();
        prompts.threeButtonAnswers = { row.button };
        // The answers are taken in order: the export's file has to come before the one to import.
        if (row.exported)
            prompts.fileAnswers.push_back (kept);
        prompts.fileAnswers.push_back (other);
        page->importProject();

        ASSERT_FALSE (prompts.shown.empty());
        EXPECT_EQ (prompts.shown[0].kind, "threebutton");
        EXPECT_EQ (prompts.shown[0].title, "Unsaved Changes");
        // True on the left only if the added track is gone, so this holds for the row that imports
        // and for the one that does not.
        EXPECT_EQ (trackNames() == juce::StringArray ({ "Lead" }), row.imported) << trackNames().joinIntoString (", ");
        EXPECT_EQ (page->holdsWorkKeptNowhereElse(), ! row.imported);
        EXPECT_EQ (kept.withFileExtension (".belugaeff").existsAsFile(), row.exported);
        // After Cancel the import file is still queued, so the count is 1; otherwise each answer
        // has been used.
        EXPECT_EQ (prompts.fileAnswers.size(), row.imported ? 0u : 1u) << "Cancel opens no chooser";
    }
}

TEST_F (LightPageCommands, AnExportSaysWhatItCannotReplaceBeforeAskingAnything)
{
    // As a person without privileges: root passes every permission bit, and the tests run as root.
    auto& prompts = ScriptedPrompts::current();
    // Done before the privileges are given up, because the folder must be open to the unprivileged
    // user afterwards.
    UnprivilegedFiles::openToEveryone (dir.getFile());
    // Stays in force to the end of the test, so the export and the checks after it run without
    // privileges.
    const UnprivilegedFiles person;
    const auto kept = temp ("kept.belugaeff");
    ASSERT_TRUE (kept.replaceWithText ("the person's finished effect"));
    // Read-only for everyone, including the owner.
    ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0444), 0);
    page->addTrack();

    prompts.shown.clear();
    prompts.okAnswers.push_back (true); // a Replace that must never be asked for
    prompts.fileAnswers.push_back (temp ("kept"));
    page->exportProject();
    // The chooser and then the message: had the question come up, there would be one more entry,
    // and the queued OK would have answered it.
    ASSERT_EQ (prompts.shown.size(), 2u);
    EXPECT_EQ (prompts.shown[1].kind, "async");
    EXPECT_EQ (prompts.shown[1].title, "Export Light Effect");
    EXPECT_TRUE (prompts.shown[1].message.contains ("\"" + kept.getFullPathName() + "\" could not be written: it is read-only."))
        << prompts.shown[1].message;
    EXPECT_EQ (kept.loadFileAsString(), "the person's finished effect");
    // A refused export must not count as saved, or the next import would drop the work without
    // asking.
    EXPECT_TRUE (page->holdsWorkKeptNowhereElse());
    prompts.okAnswers.clear();
}

TEST_F (LightPageCommands, AnExportTakesTheLongestNameAndAsksAboutTheFileALinkLeadsTo)
{
    auto& prompts = ScriptedPrompts::current();

    // 255 bytes, the most a name may have.
    const auto longest = temp (juce::String::repeatedString ("e", 245) + ".belugaeff");
    ASSERT_EQ (longest.getFileName().getNumBytesAsUTF8(), 255u);
    for (int round = 0; round < 2; ++round)
    {
        prompts.shown.clear();
        prompts.okAnswers.push_back (true);
        prompts.fileAnswers.push_back (longest);
        // Changes the project in each round, so the comparison below fails if the second export
        // wrote nothing.
        page->addTrack();
        page->exportProject();
        EXPECT_EQ (longest.loadFileAsString(), toFileText (serializeProject (&page->project)));
        const auto questions = std::count_if (prompts.shown.begin(), prompts.shown.end(), [] (auto& p) { return p.kind == "okcancel"; });
        // Round 0 finds no file and asks nothing; round 1 finds the one just written and asks
        // once. The expected number is therefore the round itself.
        EXPECT_EQ ((int) questions, round) << "asked only once the file is there";
        // Round 0 leaves its OK unused, and it must not answer anything later.
        prompts.okAnswers.clear();
    }

    // A link in one folder to a file in another, on a file system of its own where there is one.
    OtherFileSystemFolder elsewhere;
    // On two file systems a finished temporary can't simply be renamed from the link's folder onto
    // the target. Where no second one is available, a subfolder still tests the link.
    const auto folder = elsewhere.get() != juce::File() ? elsewhere.get() : temp ("sub");
    folder.createDirectory();
    const auto work = folder.getChildFile ("work.belugaeff");
    work.replaceWithText ("older effect");
    ASSERT_TRUE (work.createSymbolicLink (temp ("link.belugaeff"), true));

    prompts.shown.clear();
    prompts.okAnswers.push_back (true);
    prompts.fileAnswers.push_back (temp ("link"));
    page->exportProject();
    ASSERT_EQ (prompts.shown.size(), 2u) << prompts.shown.back().message;
    // The question names the file that would be lost, with its folder, and mentions the link as
    // the way there.
    EXPECT_TRUE (prompts.shown[1].message.startsWith ("There is already a file called \"work.belugaeff\" in \""
                                                       + folder.getFullPathName() + "\""))
        << prompts.shown[1].message;
    EXPECT_TRUE (prompts.shown[1].message.contains ("the link \"link.belugaeff\"")) << prompts.shown[1].message;
    EXPECT_EQ (work.loadFileAsString(), toFileText (serializeProject (&page->project)));
    EXPECT_TRUE (temp ("link.belugaeff").isSymbolicLink());
    // Only work.belugaeff itself may remain in the target's folder.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary left";
}

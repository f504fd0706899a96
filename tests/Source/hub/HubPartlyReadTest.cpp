#include "HubOverSimFixture.h"
#include "NotKnownMark.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "WindowedPrompts.h"
#include "common/WorkerThread.h"
#include "compact/CompactSettingsPage.h"
#include "compact/CompactWorkerThread.h"

#include <map>
#include <set>

using namespace Solvane;
using namespace HubOverSim;
using ferrocast::widgets::NotKnownMark;

namespace
{
using Bytes = std::vector<juce::uint8>;

/** A setting in its model's read order: its command, and its key in project files ("" for the keyboard, which has
    none); display-only values are read and saved, never written. */
struct Setting
{
    juce::uint8 command;
    const char* key;
    bool displayOnly = false;
};

enum class Cut
{
    cancelled, // Escape on the read's progress window while its request goes unanswered
    silent,    // the controller answers nothing from that request on; the read moves past each
    unplugged  // the controller goes at that request; found again, it is silent from there on
};

struct CutRow
{
    const char* model;
    std::function<std::unique_ptr<SimCompactController> (const juce::File&)> make;
    std::vector<Setting> order; // the settings page's read order, written out
    int tracked;                // the values the record keeps: the settings with a key, and the second page's
    const char* where;
    int at;                     // the request the read is cut at: nothing from it on is read
    Cut how;
};

template <typename Sim>
std::unique_ptr<SimCompactController> make (const juce::File& folder)
{
    return std::make_unique<Sim> (folder);
}

/** The settings a simulated controller holds and the writes it took, whichever kind it is: the Finch keeps its
    16-bit settings and its favourites apart. */
struct Held
{
    static void seed (SimCompactController& sim, int seed)
    {
        if (auto* finch = dynamic_cast<SimFinch*> (&sim))
        {
            finch->setDistinctSettings (seed);
            finch->setDistinctFavourites (seed);
        }
        else
        {
            sim.setDistinctParameters (seed);
        }
    }

    static std::map<juce::uint8, int> values (const SimCompactController& sim)
    {
        std::map<juce::uint8, int> all;
        if (auto* finch = dynamic_cast<const SimFinch*> (&sim))
            for (auto [id, value] : finch->getSettings())
                all[id] = value;
        else
            for (auto [id, value] : sim.getParameters())
                all[id] = value;
        return all;
    }

    /** Settings written, by identifier in order; a favourite written counts as 7F. */
    static std::vector<juce::uint8> writes (const SimCompactController& sim)
    {
        std::vector<juce::uint8> ids;
        if (auto* finch = dynamic_cast<const SimFinch*> (&sim))
        {
            for (auto [id, value] : finch->getSettingWrites())
                ids.push_back (id);
            for (size_t i = 0; i < finch->getFavouriteWrites().size(); ++i)
                ids.push_back (0x7F);
            return ids;
        }
        return sim.getWrittenIds();
    }

    static void clearWrites (SimCompactController& sim)
    {
        if (auto* finch = dynamic_cast<SimFinch*> (&sim))
            finch->clearWrites();
        sim.clearWrittenIds();
    }
};

std::vector<Setting> dunlinOrder()
{
    std::vector<Setting> order;
    const char* const rows[3][8] = {
        { "dunlin-0001", "dunlin-0002", "dunlin-0003", "dunlin-0004", "dunlin-0005", "dunlin-0006", "dunlin-0007", "dunlin-0008" },
        { "dunlin-0011", "dunlin-0012", "dunlin-0013", "dunlin-0014", "dunlin-0015", "dunlin-0016", "dunlin-0017", "dunlin-0018" },
        { "dunlin-0021", "dunlin-0022", "dunlin-0023", "dunlin-0024", "dunlin-0025", "dunlin-0026", "dunlin-0027", "dunlin-0028" },
    };
    for (int row = 0; row < 3; ++row)
        for (int step = 0; step < 8; ++step)
            order.push_back ({ (juce::uint8) (0x10 * (row + 1) + step), rows[row][step] });

    order.insert (order.end(), { { 0x44, "" },
                                 { 0x41, "dunlin-0041", true },
                                 { 0x42, "dunlin-0042", true },
                                 { 0x43, "dunlin-0043", true },
                                 { 0x45, "dunlin-0045" },
                                 { 0x46, "dunlin-0046" },
                                 { 0x47, "petrel-0047" },
                                 { 0x48, "petrel-0048" },
                                 { 0x49, "petrel-0049" },
                                 { 0x50, "dunlin-0050" },
                                 { 0x51, "petrel-0051" } });
    return order;
}

std::vector<Setting> petrelOrder()
{
    static const char* const steps[16] = { "petrel-0001", "petrel-0002", "petrel-0003", "petrel-0004", "petrel-0005", "petrel-0006",
                                           "petrel-0007", "petrel-0008", "petrel-0009", "petrel-0010", "petrel-0011", "petrel-0012",
                                           "petrel-0013", "petrel-0014", "petrel-0015", "petrel-0016" };
    std::vector<Setting> order;
    for (int i = 0; i < 16; ++i)
        order.push_back ({ (juce::uint8) (0x10 + i), steps[i] });
    order.insert (order.end(), { { 0x21, "petrel-0021", true },
                                 { 0x22, "petrel-0022", true },
                                 { 0x23, "petrel-0023", true },
                                 { 0x24, "petrel-0024", true },
                                 { 0x20, "" } });
    return order;
}

std::vector<Setting> gannetOrder()
{
    static const char* const keys[27] = { "gannet-0010", "gannet-0011", "gannet-0012", "gannet-0013", "gannet-0014", "gannet-0015",
                                          "gannet-0016", "gannet-0017", "gannet-0018", "gannet-0019", "gannet-0020", "gannet-0021",
                                          "gannet-0022", "gannet-0023", "gannet-0024", "gannet-0025", "gannet-0026", "gannet-0027",
                                          "gannet-0028", "gannet-0029", "gannet-0030", "gannet-0031", "gannet-0032", "gannet-0033",
                                          "gannet-0034", "gannet-0035", "gannet-0036" };
    std::vector<Setting> order;
    for (int i = 0; i < 27; ++i)
        order.push_back ({ (juce::uint8) (0x10 + i), keys[i] });
    return order;
}

std::vector<Setting> finchOrder()
{
    // Its settings page; the favourites page (command 7F) follows and keeps no key in files.
    static const char* const keys[] = {
        "FINCH-0019", "FINCH-001A", "FINCH-001B", "FINCH-001C", "FINCH-001D", "FINCH-0010", "FINCH-0014", "FINCH-0016", "FINCH-0011",
        "FINCH-0015", "FINCH-0012", "FINCH-0013", "FINCH-0017", "FINCH-0018", "FINCH-0024", "FINCH-001E", "FINCH-0020", "FINCH-0021",
        "FINCH-001F", "FINCH-0022", "FINCH-0023", "FINCH-0030", "FINCH-003C", "FINCH-0048", "FINCH-0031", "FINCH-003D", "FINCH-0049",
        "FINCH-0032", "FINCH-003E", "FINCH-004A", "FINCH-0033", "FINCH-003F", "FINCH-004B", "FINCH-0034", "FINCH-0040", "FINCH-004C",
        "FINCH-0035", "FINCH-0041", "FINCH-004D", "FINCH-0036", "FINCH-0042", "FINCH-004E", "FINCH-0037", "FINCH-0043", "FINCH-004F",
        "FINCH-0038", "FINCH-0044", "FINCH-0050", "FINCH-0039", "FINCH-0045", "FINCH-0051", "FINCH-003A", "FINCH-0046", "FINCH-0052",
        "FINCH-003B", "FINCH-0047", "FINCH-0053"
    };
    // A Finch key is its command in hex.
    std::vector<Setting> order;
    for (auto* key : keys)
        order.push_back ({ (juce::uint8) juce::String (key).fromLastOccurrenceOf ("-", false, false).getHexValue32(), key });
    return order;
}

// Each model cut at its first, a middle and its last setting, each of the three ways once across the table.
const std::vector<CutRow>& cutRows()
{
    static const std::vector<CutRow> table {
        { "Dunlin", make<SimDunlin>, dunlinOrder(), 34, "first", 0, Cut::silent },
        { "Dunlin", make<SimDunlin>, dunlinOrder(), 34, "middle", 17, Cut::cancelled },
        { "Dunlin", make<SimDunlin>, dunlinOrder(), 34, "last", 34, Cut::unplugged },
        { "Petrel", make<SimPetrel>, petrelOrder(), 20, "first", 0, Cut::cancelled },
        { "Petrel", make<SimPetrel>, petrelOrder(), 20, "middle", 9, Cut::unplugged },
        { "Petrel", make<SimPetrel>, petrelOrder(), 20, "last step", 15, Cut::silent },
        { "Gannet", make<SimGannet>, gannetOrder(), 27, "first", 0, Cut::unplugged },
        { "Gannet", make<SimGannet>, gannetOrder(), 27, "middle", 13, Cut::silent },
        { "Gannet", make<SimGannet>, gannetOrder(), 27, "last", 26, Cut::cancelled },
        { "Finch", make<SimFinch>, finchOrder(), 57 + 65, "first", 0, Cut::cancelled },
        { "Finch", make<SimFinch>, finchOrder(), 57 + 65, "middle", 28, Cut::silent },
        { "Finch", make<SimFinch>, finchOrder(), 57 + 65, "last", 56, Cut::unplugged },
    };
    return table;
}

const char* named (Cut how)
{
    switch (how)
    {
        case Cut::cancelled: return "cancelled";
        case Cut::silent: return "silent";
        case Cut::unplugged: return "unplugged";
    }
    return "";
}

class HubPartlyReadTest : public HubOverSimQuickFixture
{
protected:
    SimCompactController& compact() { return dynamic_cast<SimCompactController&> (*sim); }

    CompactSettingsPage* shownCompactPage() { return dynamic_cast<CompactSettingsPage*> (shell->getHub().getShownPage()); }

    /** Connected, its page shown, idle and no read under way. */
    bool idleAndShown()
    {
        auto* device = current();
        return device != nullptr && device->getStatus() == DEVICE_READY && ! WorkerThread::readRunsFor (device)
               && shownCompactPage() != nullptr && shell->getHub().getCurrentDevice()->firmwareVersion >= 0;
    }

    /** The control that shows the setting on the page. */
    juce::Component* controlOf (CompactSettingsPage& page, juce::uint8 command)
    {
        const auto* p = page.getParameters().forCommand (command);
        if (p == nullptr)
            return nullptr;
        if (p->isSlider())
            return page.getCompactPanel().getSlider (p->element);
        if (p->isCombo())
            return page.getCompactPanel().getCombo (p->element);
        return nullptr;
    }

    /** The commands whose answers the read got, for a read cut at `at`. */
    static std::vector<Setting> readBefore (const CutRow& row) { return { row.order.begin(), row.order.begin() + row.at }; }

    /** The controller's settings, seeded so that two controllers differ in each. */
    std::map<juce::uint8, int> held() { return Held::values (compact()); }

    void silenceFrom (const CutRow& row)
    {
        for (size_t i = (size_t) row.at; i < row.order.size(); ++i)
            compact().neverAnswer (row.order[i].command);
    }
};

juce::String partlyReadNote (const char* model, int notKnown, int tracked)
{
    const bool one = notKnown == 1;
    return juce::String (notKnown) + " of " + juce::String (tracked) + " settings " + (one ? "was" : "were") + " not read from the "
           + model + ": " + (one ? "it shows" : "they show") + " \"?\" and nothing is sent for " + (one ? "it" : "them")
           + " until you set " + (one ? "it" : "them") + ". Choose Device > Sync to read " + (one ? "it." : "them.");
}
} // namespace

// A read cut at its first, a middle or its last setting, by a Cancel, a controller gone silent or one unplugged (and found
// again, silent from there): the page marks every control it did not read and says how many; Save As keeps only the values
// read, and says how many it left out (a page with nothing read saves nothing); File > Load of that file onto a controller
// holding other values writes exactly those values, and nothing the first controller never reported.
TEST_F (HubPartlyReadTest, APartReadShowsSavesAndLoadsOnlyWhatWasRead)
{
    for (const auto& row : cutRows())
    {
        SCOPED_TRACE (juce::String (row.model) + ", cut at its " + row.where + " setting, " + named (row.how));
        // A cancel is a person's key on the read's progress window, which shows then.
        std::unique_ptr<WindowedPrompts> windowed;
        if (row.how == Cut::cancelled)
            windowed = std::make_unique<WindowedPrompts>();

        const auto cutCommand = row.order[(size_t) row.at].command;
        start ([&] (const juce::File& f)
               {
                   auto s = row.make (f);
                   Held::seed (*s, 1);
                   if (row.how == Cut::silent)
                       for (size_t i = (size_t) row.at; i < row.order.size(); ++i)
                           s->neverAnswer (row.order[i].command);
                   else if (row.how == Cut::unplugged)
                       s->unplugAt (cutCommand, 1);
                   else
                       s->neverAnswer (cutCommand);
                   return s;
               });
        const auto firstHeld = held();

        if (row.how == Cut::cancelled)
        {
            // Held at the unanswered request until Escape is in: the read can neither time out nor move on first.
            const auto asked = [this, cutCommand]
            {
                const auto at = compact().getModel().header.size();
                for (const auto& m : sim->getReceived())
                    if (m.isSysEx() && (size_t) m.getSysExDataSize() > at && m.getSysExData()[at] == cutCommand)
                        return true;
                return false;
            };
            traffic.holdPassesWhile (asked);
            ASSERT_TRUE (traffic.tickUntil ([&] { return asked() && modalAlertWindow() != nullptr; }, 120000)) << shownText();
            EXPECT_TRUE (static_cast<juce::Component*> (modalAlertWindow())->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            traffic.holdPassesWhile ({});
        }
        else if (row.how == Cut::unplugged)
        {
            ASSERT_TRUE (traffic.tickUntil ([&] { return ! sim->isPlugged() && current() == nullptr; }, 120000)) << "the hub finds it gone";
            silenceFrom (row);
            ASSERT_TRUE (sim->replug());
        }

        ASSERT_TRUE (traffic.tickUntil ([&] { return idleAndShown() && modalAlertWindow() == nullptr; }, 240000)) << shownText();
        traffic.tickUntil ([] { return false; }, 300);
        windowed.reset();

        auto& hub = shell->getHub();
        auto& page = *shownCompactPage();
        const auto read = readBefore (row);
        const auto notKnown = row.tracked - [&] { int n = 0; for (auto& s : read) n += *s.key != 0; return n; }()
                              - (juce::String (row.model) == "Finch" && row.at > 0 ? 65 : 0);

        // The shown page: every setting not read marked, the others not; the note counts them.
        for (const auto& s : row.order)
            if (auto* control = controlOf (page, s.command))
                EXPECT_EQ (NotKnownMark::isSet (*control), std::find_if (read.begin(), read.end(), [&] (auto& r) { return r.command == s.command; }) == read.end())
                    << "command " << (int) s.command;

        ASSERT_TRUE (hub.getUnreadNote().isVisible());
        if (row.at == 0)
        {
            EXPECT_TRUE (hub.getUnreadNote().getText().startsWith ("Not read from the " + juce::String (row.model))) << hub.getUnreadNote().getText();
            EXPECT_FALSE (page.isEnabled());
        }
        else
        {
            EXPECT_EQ (hub.getUnreadNote().getText(), partlyReadNote (row.model, notKnown, row.tracked));
            EXPECT_TRUE (page.isEnabled()) << "what was read takes changes";
        }

        // Save As: only the values read, literally; how many were left out is said.
        ScriptedPrompts::current().shown.clear();
        const auto saved = folder.get().getChildFile (juce::String ("part-") + row.model + current()->getFileExt());
        saved.deleteFile();
        ScriptedPrompts::current().fileAnswers = { saved };
        shell->invoke (MainComponent::saveAsCmd);
        traffic.tickUntil ([] { return false; }, 300);

        if (row.at == 0)
        {
            EXPECT_FALSE (saved.exists()) << "nothing read, nothing saved";
            EXPECT_TRUE (shownText().contains ("has not been read")) << shownText();
            continue;
        }

        ASSERT_TRUE (saved.existsAsFile()) << shownText();
        juce::ValueTree tree;
        ASSERT_TRUE (ProjectFile::load (saved, *current(), tree).wasOk());
        juce::StringArray keys, expectedKeys;
        for (int i = 0; i < tree.getNumProperties(); ++i)
            keys.add (tree.getPropertyName (i).toString());
        for (const auto& s : read)
            if (*s.key != 0)
                expectedKeys.add (s.key);
        keys.sort (false);
        expectedKeys.sort (false);
        EXPECT_EQ (keys.joinIntoString (" "), expectedKeys.joinIntoString (" "));
        EXPECT_TRUE (shownText().contains ("The project was saved without " + juce::String (notKnown) + " of its " + juce::String (row.tracked) + " settings"))
            << shownText();

        // File > Load onto another controller of the model, read whole, holding other values.
        start ([&row] (const juce::File& f)
               {
                   auto s = row.make (f);
                   Held::seed (*s, 7);
                   return s;
               });
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && idleAndShown(); }, 120000)) << shownText();
        traffic.tickUntil ([] { return false; }, 300);
        const auto secondHeld = held();
        Held::clearWrites (compact());
        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().fileAnswers = { saved };
        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && current()->isUpdated() && current()->getStatus() == DEVICE_READY; },
                                        120000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 500);

        std::vector<juce::uint8> expectedWrites;
        for (const auto& s : read)
            if (*s.key != 0 && ! s.displayOnly)
                expectedWrites.push_back (s.command);
        EXPECT_EQ (Held::writes (compact()), expectedWrites) << "the values the file holds, nothing else";
        ASSERT_EQ (held().size(), firstHeld.size());

        // What the first controller never reported is still the second's own, though they differ.
        int keptThoughOther = 0;
        const auto after = held();
        for (const auto& [command, value] : after)
        {
            const bool written = std::find (expectedWrites.begin(), expectedWrites.end(), command) != expectedWrites.end();
            EXPECT_EQ (value, written ? firstHeld.at (command) : secondHeld.at (command)) << "command " << (int) command;
            keptThoughOther += ! written && firstHeld.at (command) != secondHeld.at (command);
        }
        EXPECT_GT (keptThoughOther, 0);
    }
}

namespace
{
constexpr juce::uint8 statusCommand = 0x74;

/** Every list and slider of the page and whether it is marked not known, as "command: marked" lines. */
juce::StringArray marksOf (CompactSettingsPage& page, const std::vector<Setting>& order)
{
    juce::StringArray marks;
    for (const auto& s : order)
        if (const auto* p = page.getParameters().forCommand (s.command); p != nullptr && (p->isSlider() || p->isCombo()))
        {
            juce::Component* control = p->isSlider() ? static_cast<juce::Component*> (page.getCompactPanel().getSlider (p->element))
                                                     : page.getCompactPanel().getCombo (p->element);
            marks.add (juce::String::toHexString (s.command) + (NotKnownMark::isSet (*control) ? ": not known" : ": known"));
        }
    return marks;
}

juce::StringArray allMarked (const std::vector<Setting>& order, bool notKnown)
{
    juce::StringArray marks;
    for (const auto& s : order)
        if (*s.key != 0)
            marks.add (juce::String::toHexString (s.command) + (notKnown ? ": not known" : ": known"));
    return marks;
}
} // namespace

// A Dunlin read whole, unplugged, and another found that answers its status and five settings, then nothing: its page
// shows none of the first one's values (its lists show no item of them, every value it did not send is marked) and
// says that 29 of its 34 settings were not read; Save As keeps the five; loaded onto a third Dunlin, the file writes
// those five and nothing else.
TEST_F (HubPartlyReadTest, ADunlinFoundAnewShowsNothingOfTheOneBeforeIt)
{
    start ([] (const juce::File& f)
           {
               auto s = std::make_unique<SimDunlin> (f);
               s->setDistinctParameters (1);
               return s;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && idleAndShown(); }, 120000));
    auto* page = shownCompactPage();
    ASSERT_NE (page, nullptr);

    // The lists as the first Dunlin set them.
    std::map<int, juce::String> firstLists;
    for (const auto* p : page->getParameters().all())
        if (p->isCombo())
            firstLists[p->command] = page->getCompactPanel().getCombo (p->element)->getText();

    // Unplugged; it stays in being while the traffic still counts it.
    const auto firstDunlin = std::move (sim);
    firstDunlin->unplug();
    ASSERT_TRUE (traffic.tickUntil ([&] { return current() == nullptr; }, 60000));

    const auto order = dunlinOrder();
    sim = std::make_unique<SimDunlin> (folder.get());
    compact().setDistinctParameters (4);
    for (size_t i = 5; i < order.size(); ++i)
        compact().neverAnswer (order[i].command);
    traffic.watch (shell->getHub(), *sim);
    ScriptedPrompts::current().shown.clear();
    ASSERT_TRUE (traffic.tickUntil ([&] { return idleAndShown() && current()->getValuesOrigin().isPartlyUnread(); }, 240000)) << shownText();
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_TRUE (shownText().contains ("Sync Incomplete")) << shownText();
    // One count, the record's: the keyboard's request, unanswered too, is no setting.
    EXPECT_TRUE (shownText().contains ("left requests unanswered: 29 of its 34 settings went unread.")) << shownText();

    page = shownCompactPage();
    ASSERT_NE (page, nullptr);
    auto expected = allMarked (order, true);
    for (int i = 0; i < 5; ++i)
        expected.set (i, juce::String::toHexString (order[(size_t) i].command) + ": known");
    EXPECT_EQ (marksOf (*page, order).joinIntoString ("\n"), expected.joinIntoString ("\n"));

    for (const auto* p : page->getParameters().all())
        if (p->isCombo())
        {
            auto* combo = page->getCompactPanel().getCombo (p->element);
            EXPECT_TRUE (combo->getSelectedItemIndex() < 0 || combo->getText() == "1")
                << "list " << p->command << " shows " << combo->getText() << ", the first Dunlin's was " << firstLists[p->command];
        }

    EXPECT_EQ (shell->getHub().getUnreadNote().getText(), partlyReadNote ("Dunlin", 29, 34));

    const auto saved = folder.get().getChildFile ("five.dunlin");
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    traffic.tickUntil ([] { return false; }, 300);
    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::load (saved, *current(), tree).wasOk()) << shownText();
    juce::StringArray keys;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        keys.add (tree.getPropertyName (i).toString());
    keys.sort (false);
    EXPECT_EQ (keys.joinIntoString (" "), "dunlin-0001 dunlin-0002 dunlin-0003 dunlin-0004 dunlin-0005");
    EXPECT_TRUE (shownText().contains ("The project was saved without 29 of its 34 settings: they were not read from the Dunlin")) << shownText();

    start ([] (const juce::File& f)
           {
               auto s = std::make_unique<SimDunlin> (f);
               s->setDistinctParameters (9);
               return s;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && idleAndShown(); }, 120000));
    compact().clearWrittenIds();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::loadCmd);
    ASSERT_TRUE (traffic.tickUntil ([&] { return current()->isUpdated() && current()->getStatus() == DEVICE_READY; }, 120000)) << shownText();
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_EQ (compact().getWrittenIds(), (std::vector<juce::uint8> { 0x10, 0x11, 0x12, 0x13, 0x14 }));
}

// File > New on a controller never read changes nothing of what it is: the note stays, its page takes no change, and
// Save As saves nothing. On one read whole, it makes every value the person's: nothing is written, the note says the
// values are a new project's until one is changed, and a change is then written, alone.
TEST_F (HubPartlyReadTest, FileNewKeepsAControllerNeverReadUnreadAndMakesARereadOneANewProject)
{
    start ([] (const juce::File& f)
           {
               auto s = std::make_unique<SimGannet> (f);
               s->setDistinctParameters (3);
               s->neverAnswer (statusCommand);
               return s;
           });
    ASSERT_TRUE (traffic.tickUntil ([&]
                                    {
                                        auto* device = current();
                                        return device != nullptr && device->getValuesOrigin().isSilent() && shownCompactPage() != nullptr
                                               && device->getValuesOrigin().isUnread();
                                    }, 240000));
    shell->invoke (MainComponent::newCmd);
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_TRUE (current()->getValuesOrigin().isUnread());
    EXPECT_EQ (marksOf (*shownCompactPage(), gannetOrder()).joinIntoString ("\n"), allMarked (gannetOrder(), true).joinIntoString ("\n"));
    EXPECT_TRUE (shell->getHub().getUnreadNote().getText().startsWith ("Not read from the Gannet")) << shell->getHub().getUnreadNote().getText();
    EXPECT_FALSE (shownCompactPage()->isEnabled());

    const auto saved = folder.get().getChildFile ("new.gannet");
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_FALSE (saved.exists());
    EXPECT_TRUE (shownText().contains ("has not been read, so nothing was saved") || shownText().contains ("so nothing was saved")) << shownText();
    EXPECT_TRUE (compact().getWrittenIds().empty());

    // Read whole, then File > New.
    start ([] (const juce::File& f)
           {
               auto s = std::make_unique<SimGannet> (f);
               s->setDistinctParameters (3);
               return s;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && idleAndShown(); }, 120000));
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_FALSE (shell->getHub().getUnreadNote().isVisible()) << shell->getHub().getUnreadNote().getText();
    const auto held = compact().getParameters();
    compact().clearWrittenIds();

    shell->invoke (MainComponent::newCmd);
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_TRUE (compact().getWrittenIds().empty()) << "a new project writes nothing by itself";
    EXPECT_EQ (compact().getParameters(), held);
    EXPECT_EQ (marksOf (*shownCompactPage(), gannetOrder()).joinIntoString ("\n"), allMarked (gannetOrder(), false).joinIntoString ("\n"));
    EXPECT_EQ (shell->getHub().getUnreadNote().getText(),
               "A new project: these values are not read from the Gannet, which keeps its own until you change a value here or "
               "load a project. Choose Device > Sync to read it.");

    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    traffic.tickUntil ([] { return false; }, 300);
    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::load (saved, *current(), tree).wasOk()) << shownText();
    EXPECT_EQ (tree.getNumProperties(), 27) << "the new project's values are the person's";

    auto& page = *shownCompactPage();
    auto* first = page.getCompactPanel().getSlider (page.getParameters().forCommand (0x10)->element);
    first->setValue (first->getValue() == 5.0 ? 6.0 : 5.0, juce::sendNotificationSync);
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_EQ (compact().getWrittenIds(), (std::vector<juce::uint8> { 0x10 }));
    EXPECT_FALSE (shell->getHub().getUnreadNote().isVisible()) << shell->getHub().getUnreadNote().getText();
}

// A controller read whole, then silent at a sync (its status check unanswered): it stays selected, and its page keeps
// what was read from it, every value known, rather than defaults; the box says the sync read nothing.
TEST_F (HubPartlyReadTest, AControllerSilentAtASyncKeepsWhatWasReadFromIt)
{
    start ([] (const juce::File& f)
           {
               auto s = std::make_unique<SimDunlin> (f);
               s->setDistinctParameters (2);
               return s;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && idleAndShown(); }, 120000));
    const auto read = marksOf (*shownCompactPage(), dunlinOrder()).joinIntoString ("\n");
    EXPECT_EQ (read, allMarked (dunlinOrder(), false).joinIntoString ("\n"));
    auto* page = shownCompactPage();

    compact().neverAnswer (statusCommand);
    shell->getHub().syncCurrentDevice();
    ASSERT_TRUE (traffic.tickUntil ([&]
                                    {
                                        auto* device = current();
                                        return device != nullptr && device->getValuesOrigin().isSilent() && device->getStatus() == DEVICE_READY;
                                    }, 240000))
        << shownText();
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Controller not answering"));
    EXPECT_EQ (shownCompactPage(), page);
    EXPECT_FALSE (current()->getValuesOrigin().isUnread());
    EXPECT_EQ (marksOf (*shownCompactPage(), dunlinOrder()).joinIntoString ("\n"), read);
    EXPECT_TRUE (shell->getHub().getUnreadNote().getText().startsWith ("Read from the Dunlin before it stopped answering."))
        << shell->getHub().getUnreadNote().getText();
}

// The page takes no change from the moment its controller's first read starts, before the hub's next tick.
TEST_F (HubPartlyReadTest, ThePageTakesNoChangeFromTheMomentItsFirstReadStarts)
{
    start ([] (const juce::File& f) { return std::make_unique<SimDunlin> (f); });
    ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && current()->getStatus() == WAITING_FIRMWARE_VERSION; }, 60000));

    // No tick of the hub from here: the version's answer shows the page and starts the read.
    ASSERT_TRUE (pumpUntil ([&] { return current() != nullptr && WorkerThread::readRunsFor (current()); }, 60000));
    ASSERT_NE (shownCompactPage(), nullptr);
    EXPECT_FALSE (shownCompactPage()->isEnabled());
}

namespace
{
struct NewRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
};

template <typename Sim>
std::unique_ptr<SimController> withItsUsbRoot (const juce::File& folder)
{
    return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
}

// Every model whose project files keep its settings.
const std::vector<NewRow>& newRows()
{
    static const std::vector<NewRow> table {
        { "Dunlin", inItsApplication<SimDunlin> },   { "Petrel", inItsApplication<SimPetrel> }, { "Gannet", inItsApplication<SimGannet> },
        { "Finch", inItsApplication<SimFinch> },     { "Marten", inItsApplication<SimMarten> }, { "Ermine", inItsApplication<SimErmine> },
        { "Lark", inItsApplication<SimLark> },       { "Plover", inItsApplication<SimPlover> }, { "Siskin", withItsUsbRoot<SimSiskin> },
        { "Heron", withItsUsbRoot<SimHeron> },
    };
    return table;
}

/** The root's values a file holds as an empty text, as "key" lines. */
juce::StringArray emptyValues (const juce::ValueTree& tree)
{
    juce::StringArray keys;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto& v = tree.getProperty (tree.getPropertyName (i)); v.isString() && v.toString().isEmpty())
            keys.add (tree.getPropertyName (i).toString());
    return keys;
}

class HubNewProjectTest : public HubOverSimQuickFixture
{
protected:
    juce::ValueTree savedAs (const juce::File& file)
    {
        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::saveAsCmd);
        traffic.tickUntil ([] { return false; }, 300);

        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        juce::ValueTree tree;
        EXPECT_TRUE (ProjectFile::parse (bytes, file.getFileName(), current()->getName(), tree).wasOk()) << shownText();
        return tree;
    }
};
} // namespace

// Each model read whole, then File > New: every control shows a value (no list left blank), Save As keeps each of
// them and no empty one, and File > Load of that file takes every value back without a word of one it could not
// take; saved again, the file is the same.
TEST_F (HubNewProjectTest, ANewProjectOfEveryModelSavesAndLoadsBackWhole)
{
    for (const auto& row : newRows())
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current())
                                                     && shell->getHub().getShownPage() != nullptr; }, 240000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 300);

        ScriptedPrompts::current().shown.clear();
        shell->invoke (MainComponent::newCmd);
        traffic.tickUntil ([] { return false; }, 300);
        EXPECT_TRUE (current()->getValuesOrigin().showsNewProject());
        EXPECT_TRUE (boxes().empty()) << shownText();

        const auto first = folder.get().getChildFile (juce::String ("new-") + row.model + current()->getFileExt());
        const auto saved = savedAs (first);
        EXPECT_GT (saved.getNumProperties(), 0);
        EXPECT_EQ (emptyValues (saved).joinIntoString (", "), "") << "a value no control can take back";
        EXPECT_TRUE (current()->getValuesOrigin().getNotKnown().isEmpty()) << current()->getValuesOrigin().getNotKnown().joinIntoString (", ");

        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().fileAnswers = { first };
        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated(); }, 240000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 300);
        for (const auto& box : boxes())
            ADD_FAILURE() << "the load said: [" << box.title << "] " << box.message;

        const auto again = savedAs (folder.get().getChildFile (juce::String ("again-") + row.model + current()->getFileExt()));
        EXPECT_TRUE (again.isEquivalentTo (saved)) << saved.toXmlString() << "\n" << again.toXmlString();
    }
}

namespace
{
/** A step sequencer whose setup (settings, knobs, sequences) is none of the defaults. */
template <typename Sim>
std::unique_ptr<SimController> distinctSequencer (const juce::File& folder)
{
    auto sim = std::make_unique<Sim> (folder);
    sim->setDistinctSetup (3);
    return sim;
}

struct SequencerNewRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
    juce::StringArray sequence;        // a new sequence as the file keeps it: "key = value" of its Length, Swing and Gate
    int swing, gate;                   // and as the controller takes them
    std::map<juce::String, int> knobs; // knob and preset keys of project files, with a new project's values
    int knobBanks;                     // the controller's knob banks written by a load (0: its knobs are settings)
};
} // namespace

// A step sequencer read whole (its setup none of the defaults), then File > New: the file saved holds every sequence as
// known, a new one (Length 0, Swing off, Gate 80 %, no note) in the model's own words, and every knob and preset at its
// default, none of the controller's; File > Load of that file writes all of it to the controller.
TEST_F (HubNewProjectTest, ASequencerNewProjectHoldsEverySequenceAndKnobAndItsLoadWritesThemAll)
{
    const std::map<juce::String, int> martenKnobs { { "ERMINE-9000", 0 }, { "ERMINE-9001", 65 }, { "ERMINE-9002", 0 },
                                                    { "ERMINE-9003", 127 }, { "ERMINE-9070", 0 }, { "ERMINE-9073", 127 } };
    const std::map<juce::String, int> ermineKnobs { { "ERMINE-9000", 0 }, { "ERMINE-9001", 65 }, { "ERMINE-9003", 127 },
                                                    { "ERMINE-9171", 65 }, { "ERMINE-9173", 127 }, { "ERMINE-3300", 0 },
                                                    { "ERMINE-33815", 0 } };
    const std::vector<SequencerNewRow> rows {
        { "Marten", distinctSequencer<SimMarten>, { "MARTEN-0048 = 0.0", "MARTEN-0049 = 0FF", "MARTEN-0050 = 80%" }, 0, 80, martenKnobs, 1 },
        { "Ermine",
          [] (const juce::File& f)
          {
              // Its channel presets none of the defaults either: File > New must set them back too.
              auto sim = std::make_unique<SimErmine> (f);
              sim->setDistinctErmineSetup (3);
              return std::unique_ptr<SimController> (std::move (sim));
          },
          { "ERMINE-0048 = 0.0", "ERMINE-0049 = 0FF", "ERMINE-0050 = 80%" }, 0, 80, ermineKnobs, 2 },
        { "Lark", distinctSequencer<SimLark>, { "Lark-0048 = 0.0", "Lark-0049 = 50.0", "Lark-0050 = 90%" }, 50, 90, {}, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current())
                                                     && shell->getHub().getShownPage() != nullptr; }, 240000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 300);
        auto& marten = dynamic_cast<SimMarten&> (*sim);
        ASSERT_NE (marten.getKnobs()[0], 0) << "the controller's knobs are not the defaults";

        // What was read first: the keys the new project must set back differ from its defaults.
        const auto read = savedAs (folder.get().getChildFile (juce::String ("read-") + row.model + current()->getFileExt()));
        int readAsDefault = 0;
        for (const auto& [key, value] : row.knobs)
            readAsDefault += read.hasProperty (key) && (int) read.getProperty (key) == value ? 1 : 0;
        if (! row.knobs.empty())
            EXPECT_LT (readAsDefault, (int) row.knobs.size()) << "some knob or preset read differs from its default";
        if (row.knobBanks == 2)
            for (const auto* preset : { "ERMINE-3300", "ERMINE-33815" })
                EXPECT_NE ((int) read.getProperty (preset), 0) << preset << " read from the controller";

        shell->invoke (MainComponent::newCmd);
        traffic.tickUntil ([] { return false; }, 300);

        const auto saved = savedAs (folder.get().getChildFile (juce::String ("new-sequences-") + row.model + current()->getFileExt()));
        for (int seq = 0; seq < 8; ++seq)
        {
            SCOPED_TRACE ("Seq" + juce::String (seq + 1));
            const auto child = saved.getChildWithProperty ("name", "Seq" + juce::String (seq + 1));
            ASSERT_TRUE (child.isValid());
            EXPECT_FALSE (child.hasProperty ("unread")) << "a new project's sequence is the person's, not one never read";
            EXPECT_FALSE (child.hasProperty ("notes")) << "a new sequence holds no note";
            juce::StringArray words;
            for (int i = 0; i < child.getNumProperties(); ++i)
                if (const auto key = child.getPropertyName (i).toString(); key != "name")
                    words.add (key + " = " + child.getProperty (key).toString());
            words.sort (false);
            EXPECT_EQ (words.joinIntoString (", "), row.sequence.joinIntoString (", "));
        }
        for (const auto& [key, value] : row.knobs)
        {
            ASSERT_TRUE (saved.hasProperty (key)) << key;
            EXPECT_EQ ((int) saved.getProperty (key), value) << key << ": the controller's value kept by File > New";
        }

        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().fileAnswers = { folder.get().getChildFile (juce::String ("new-sequences-") + row.model
                                                                              + current()->getFileExt()) };
        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated(); }, 240000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 300);
        for (const auto& box : boxes())
            ADD_FAILURE() << "the load said: [" << box.title << "] " << box.message;

        for (int seq = 0; seq < 8; ++seq)
        {
            const auto written = marten.getSequence (seq);
            EXPECT_EQ ((int) written.length, 0) << "Seq" << seq + 1 << " written";
            EXPECT_EQ ((int) written.swing, row.swing) << "Seq" << seq + 1;
            EXPECT_EQ ((int) written.gate, row.gate) << "Seq" << seq + 1;
            EXPECT_TRUE (written.steps.empty()) << "Seq" << seq + 1;
        }
        for (int bank = 0; bank < row.knobBanks; ++bank)
            for (int slot = 0; slot < 8; ++slot)
            {
                const int defaults[] { 0, 65, 0, 127 };
                for (int p = 0; p < 4; ++p)
                    EXPECT_EQ ((int) marten.getBankKnob (bank, slot, p), defaults[p]) << "bank " << bank << " knob " << slot << " " << p;
            }
    }
}

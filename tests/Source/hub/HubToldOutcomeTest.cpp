#include "PostedMessages.h"
#include "HubOverSimFixture.h"
#include "SimHeron.h"
#include "SimErmine.h"
#include "SimMarten.h"
#include "SimPlover.h"
#include "SimSiskin.h"

#include "plover/PloverPageView.h"
#include "plover/PloverParameters.h"

using namespace Solvane;

namespace
{
/** A box's text as one log line holds it. */
juce::String asLogged (const juce::String& message)
{
    return message.replace ("\n\n", " ").replace ("\n", " ").trim();
}

/** The project file a test saves and loads; HubOverSim's helpers make others. */
juce::File projectIn (const juce::File& folder, Device& device)
{
    return folder.getChildFile ("project" + device.getFileExt());
}
} // namespace

/** What the person is told and what the log says of it, through the whole application over one simulated controller. */
class HubToldOutcomeTest : public HubOverSimQuickFixture
{
protected:
    /** The log's lines from this index on that contain this. */
    juce::StringArray loggedFrom (int first, const juce::String& part) const
    {
        juce::StringArray found;
        const auto lines = logLines();
        for (int i = juce::jmax (0, first); i < lines.size(); ++i)
            if (lines[i].contains (part))
                found.add (lines[i]);
        return found;
    }

    juce::String controller (const char* model) const { return "The " + juce::String (model) + " on port \"" + sim->getPortName() + "\""; }
};

// A Heron and a Siskin that answer their read but no write (silent once read): File > Save As, then File > Load of
// that file. The load gives its first message up, and the box says "Loading Incomplete: The controller stopped
// answering. Loading stopped at group 1 of 48 ..." (the Siskin's "message 1 of 132"); the log says the load was cut
// short, in the box's words, with the controller, its port and the file, and never that it finished.
TEST_F (HubToldOutcomeTest, ALoadTheControllerStopsAnsweringIsLoggedAsTheBoxToldIt)
{
    const struct
    {
        const char* model;
        Plug plug;
        const char* stopped;
        int settings, values; // what a read gives and the counts count; what a project file holds
    } rows[] {
        { "Heron", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimHeron> (f, f.getChildFile ("usb"))); },
          "The controller stopped answering. Loading stopped at group 1 of 48: ", 900, 901 },
        { "Siskin", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimSiskin> (f, f.getChildFile ("usb"))); },
          "The controller stopped answering. Loading stopped at message 1 of 132: ", 140, 144 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication(); }, 240000)) << shownText();

        const auto file = projectIn (folder.get(), *current());
        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::saveAsCmd);
        ASSERT_TRUE (file.existsAsFile());

        // The settings a read gives, which every count counts, and the values the file keeps beside them.
        EXPECT_EQ (current()->getValuesOrigin().countTracked(), row.settings);
        juce::ValueTree saved;
        ASSERT_TRUE (ProjectFile::load (file, *current(), saved).wasOk());
        EXPECT_EQ (saved.getNumProperties() - (saved.hasProperty (ProjectFile::modelProperty) ? 1 : 0), row.values);

        sim->setBehaviour (SimController::Behaviour::silent);
        sim->clearReceived();
        ScriptedPrompts::current().shown.clear();
        const int logFrom = logLines().size();
        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (traffic.tickUntil ([&] { return ScriptedPrompts::current().wasShown ("Loading Incomplete")
                                                     && current()->getStatus() == DEVICE_READY; }, 240000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 200);

        // The controller received the first message (and its resends) and nothing after it.
        ASSERT_GE (sim->getNumReceived(), 1);
        const auto first = sim->getReceived().front();
        for (const auto& m : sim->getReceived())
            EXPECT_TRUE (m.getRawDataSize() == first.getRawDataSize()
                         && std::memcmp (m.getRawData(), first.getRawData(), (size_t) m.getRawDataSize()) == 0)
                << "only the first message went, again and again";

        const auto told = boxes();
        ASSERT_EQ (told.size(), 1u) << shownText();
        EXPECT_TRUE (told.front().message.startsWith (row.stopped)) << told.front().message;

        const auto ended = loggedFrom (logFrom, "Loading ended (");
        ASSERT_EQ (ended.size(), 1) << ended.joinIntoString ("\n");
        EXPECT_EQ (ended[0], "Loading ended (" + controller (row.model) + ", file \"" + file.getFullPathName()
                                 + "\"): cut short: \"Loading Incomplete\": " + asLogged (told.front().message));
        EXPECT_FALSE (ended[0].contains ("finished")) << ended[0];
    }
}

// A Plover read whose Track 3 MIDI Ctrl Beta is DELAY (no CC number beside it): choosing "CC" there sends nothing, and
// the one box calls what it lacks the track's CC number, no setting; a file holding "CC" there without its number
// writes nothing for it and says so in one box; the log keeps both.
TEST_F (HubToldOutcomeTest, APloverCcWithoutItsNumberIsCalledWhatItIsAndALoadThatLeavesItOutSaysSo)
{
    constexpr int betaCommand = 0x2D;
    start ([] (const juce::File& f)
           {
               auto plover = std::make_unique<SimPlover> (f);
               plover->setDistinctSetup (3);
               plover->setTrackValue (betaCommand, 2, (1 << 8) | 122);
               return std::unique_ptr<SimController> (std::move (plover));
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current()); }, 240000))
        << shownText();
    traffic.tickUntil ([] { return false; }, 300);

    auto* view = dynamic_cast<PloverPageView*> (current()->getPage (Plover::trackloomPage));
    ASSERT_NE (view, nullptr);
    auto* combo = dynamic_cast<juce::ComboBox*> (view->getWidget (Plover::trackCode (betaCommand, 2)));
    ASSERT_NE (combo, nullptr);
    ASSERT_EQ (combo->getText(), "DELAY");

    const auto sentToTrack = [this]
    {
        int sent = 0;
        for (const auto& m : sim->getReceived())
            sent += m.isSysEx() && m.getSysExDataSize() > 6 && m.getSysExData()[5] == betaCommand && m.getSysExData()[6] == 2 ? 1 : 0;
        return sent;
    };

    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    combo->setSelectedItemIndex (combo->getNumItems() - 1, juce::sendNotificationSync); // "CC"
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_EQ (sentToTrack(), 0) << "a CC number nobody chose or saw";
    ASSERT_EQ (boxes().size(), 1u) << shownText();
    EXPECT_EQ (boxes().front().title, "Change Not Sent");
    EXPECT_TRUE (boxes().front().message.startsWith ("This change was not sent: its message also carries the track's CC number not read "
                                                     "from the controller"))
        << boxes().front().message;
    EXPECT_FALSE (boxes().front().message.contains ("setting")) << boxes().front().message;
    EXPECT_EQ (combo->getText(), "DELAY");

    // A file that holds "CC" there and no number.
    juce::ValueTree project (ProjectFile::rootType);
    current()->getDeviceValues (project, false);
    project.setProperty ("PLOVER-002D-3", "CC", nullptr);
    project.removeProperty ("PLOVER-002D-3-S", nullptr);
    project.setProperty (ProjectFile::modelProperty, current()->getName(), nullptr);
    const auto file = projectIn (folder.get(), *current());
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        project.writeToStream (out);
    }

    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    const int logFrom = logLines().size();
    ScriptedPrompts::current().fileAnswers = { file };
    shell->invoke (MainComponent::loadCmd);
    ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated(); }, 240000)) << shownText();
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_EQ (sentToTrack(), 0) << "nothing written for it";
    EXPECT_EQ (combo->getText(), "DELAY");

    const auto told = boxes();
    ASSERT_EQ (told.size(), 1u) << shownText();
    EXPECT_EQ (told.front().title, "Load Project");
    EXPECT_EQ (told.front().message,
               "The file holds \"CC\" for Track3 MIDI Control Beta without its CC number, and the Plover has not reported that number "
               "either: \"CC\" goes to the controller only with its number, so this choice was not loaded or written, and it keeps "
               "what the editor showed before. Set \"CC\" on the Plover and choose Device > Sync, or load a project that holds both.");
    EXPECT_EQ (loggedFrom (logFrom, "Message \"Load Project\": " + told.front().message).size(), 1);

    // The load ran to its end without that choice: incomplete, in the words of the box it raised before its job began.
    const auto ended = loggedFrom (logFrom, "Loading ended (");
    ASSERT_EQ (ended.size(), 1) << ended.joinIntoString ("\n");
    EXPECT_EQ (ended[0], "Loading ended (" + controller ("Plover") + ", file \"" + file.getFullPathName() + "\"): incomplete: \"Load Project\": "
                             + asLogged (told.front().message));
}

namespace
{
/** The button of this name inside c, or nullptr. */
juce::Button* findButtonNamed (juce::Component& c, const juce::String& name)
{
    if (auto* button = dynamic_cast<juce::Button*> (&c); button != nullptr && (button->getName() == name || button->getButtonText() == name))
        return button;
    for (auto* child : c.getChildren())
        if (auto* found = findButtonNamed (*child, name))
            return found;
    return nullptr;
}

Solvane::PloverDeviceImpV010000& ploverOf (Device& device)
{
    return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*dynamic_cast<Solvane::PloverDevice&> (device).getImplementation());
}
} // namespace

// The Plover's Trackloom export, whole: one box says where the file went, and the log says it finished in that box's
// words. "All Preset" with the Plover unplugged at about 5 %: one box names the unplug, where the export stopped and
// that the file was left alone (none is made), and the log says it was cut short in the box's words.
TEST_F (HubToldOutcomeTest, APloverExportSaysHowItEndedInOneBoxAndTheLogSaysItToo)
{
    start ([] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimPlover> (f)); });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current()); }, 240000))
        << shownText();
    traffic.tickUntil ([] { return false; }, 300);
    const auto plover = controller ("Plover");
    const auto transferRuns = [this]
    {
        auto* thread = ploverOf (*current()).getTransferThread();
        return thread != nullptr && thread->isThreadRunning();
    };

    // Whole.
    {
        const auto file = folder.get().getChildFile ("current.syx");
        ScriptedPrompts::current().shown.clear();
        const int logFrom = logLines().size();
        ASSERT_TRUE (ploverOf (*current()).exportTo (trackloomCurrentPreset, file));
        ASSERT_TRUE (traffic.tickUntil ([&] { return ! transferRuns(); }, 240000));
        traffic.tickUntil ([] { return false; }, 200);

        ASSERT_TRUE (file.existsAsFile());
        const auto told = boxes();
        ASSERT_EQ (told.size(), 1u) << shownText();
        EXPECT_EQ (told.front().title, "Export Trackloom Presets");
        EXPECT_EQ (told.front().message, "The presets were saved to " + file.getFullPathName() + ": all 8 messages the controller sent.");
        const auto ended = loggedFrom (logFrom, "Export Trackloom Presets ended (");
        ASSERT_EQ (ended.size(), 1) << ended.joinIntoString ("\n");
        EXPECT_EQ (ended[0], "Export Trackloom Presets ended (" + plover + "): finished (last: Export Trackloom Presets): " + told.front().message);
    }

    // Unplugged at about 5 %: held there until the hub has seen it go.
    {
        const auto file = folder.get().getChildFile ("all.syx");
        ScriptedPrompts::current().shown.clear();
        const int logFrom = logLines().size();
        const int sentBefore = traffic.getHubSent();
        traffic.holdPassesWhile ([&] { return traffic.getHubSent() - sentBefore >= 80; });
        ASSERT_TRUE (ploverOf (*current()).exportTo (trackloomAllPreset, file));
        ASSERT_TRUE (pumpUntil ([&] { return traffic.getHubSent() - sentBefore >= 80; }, 120000)) << "the export came to 5 %";
        sim->unplug();
        shell->getHub().tick(); // the hub's poll finds the controller gone
        traffic.holdPassesWhile ({});
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_EQ (current(), nullptr);

        EXPECT_FALSE (file.exists()) << "no file of part of the presets";
        const auto told = boxes();
        ASSERT_EQ (told.size(), 1u) << "told once: " << shownText();
        EXPECT_EQ (told.front().title, "Export Trackloom Presets");
        EXPECT_TRUE (told.front().message.startsWith (plover + " was unplugged. Exporting stopped after ")) << told.front().message;
        EXPECT_TRUE (told.front().message.endsWith (" of 1536 messages: nothing was saved, and " + file.getFullPathName() + " was left as it was."))
            << told.front().message;
        const auto ended = loggedFrom (logFrom, "Export Trackloom Presets ended (");
        ASSERT_EQ (ended.size(), 1) << ended.joinIntoString ("\n");
        EXPECT_EQ (ended[0], "Export Trackloom Presets ended (" + plover + "): cut short: " + told.front().message);
    }
}

// A write refused at its question (the Marten's Erase All Data and Restore Settings, answered Cancel, which Return and
// Escape give): nothing goes to the controller, and the log says the write ended refused, in the question's words.
TEST_F (HubToldOutcomeTest, AWriteRefusedAtItsQuestionIsLoggedRefused)
{
    start ([] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimMarten> (f)); });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current()); }, 240000))
        << shownText();
    traffic.tickUntil ([] { return false; }, 300);

    const struct
    {
        const char* button;
        const char* ended;
        const char* question;
    } rows[] {
        { "Erase All Data", "Factory Reset", "This will erase all sequences and settings on the device, restoring it to factory defaults. "
                                             "This action cannot be undone. Proceed?" },
        { "Restore Settings", "Restore Settings", "This will reset all settings to their default values without erasing sequences. "
                                                  "Are you sure you want to proceed ?" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.button);
        auto* page = current()->getPage (0);
        ASSERT_NE (page, nullptr);
        auto* button = findButtonNamed (*page, row.button);
        ASSERT_NE (button, nullptr);

        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().okAnswers = { false };
        sim->clearReceived();
        const int logFrom = logLines().size();
        button->triggerClick();
        ASSERT_TRUE (pumpUntil ([] { return ! ScriptedPrompts::current().shown.empty(); }, 60000)) << "the click asked nothing";
        ASSERT_TRUE (handlePostedMessages());

        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << shownText();
        EXPECT_EQ (ScriptedPrompts::current().shown.front().kind, "okcancel");
        EXPECT_EQ (sim->getNumReceived(), 0) << "nothing was written";
        const auto ended = loggedFrom (logFrom, " ended (");
        ASSERT_EQ (ended.size(), 1) << logLines().joinIntoString ("\n");
        EXPECT_EQ (ended[0], juce::String (row.ended) + " ended (" + controller ("Marten")
                                 + "): refused, nothing was written: answered \"Cancel\" to \"Reset\": " + row.question);
    }
}

// Every model's reset ends in one box, and the log's one line for its end says it in the box's words. Of the eleven
// models the Plover, Heron, Marten, Ermine and Siskin have a reset (the Marten and the Ermine two: Erase All Data and
// Restore Settings); the Lark's firmware has none, and the Dunlin, Petrel, Gannet, Finch and Beluga show none. A reset
// the controller confirmed says it was done; the Siskin's, which its controller never answers, says what went out and
// no more; one left unanswered, or whose controller is unplugged while it waits, says so.
TEST_F (HubToldOutcomeTest, EveryModelsResetEndsInOneBoxThatTheLogRepeats)
{
    enum class Then { answers, silent, unplugged };
    const auto plover = [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimPlover> (f)); };
    const auto heron = [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimHeron> (f, f.getChildFile ("usb"))); };
    const auto marten = [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimMarten> (f)); };
    const auto ermine = [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimErmine> (f)); };
    const auto siskin = [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimSiskin> (f, f.getChildFile ("usb"))); };

    const char* const martenFactory = "The controller confirmed the factory reset: its sequences and settings are erased. Its settings are read now.";
    const char* const martenRestore = "The controller confirmed the restore: its settings are back to their defaults and its sequences are kept. "
                                      "Its settings are read now.";
    const char* const unanswered = "The controller did not confirm the factory reset. Check its connection and sync it to see its settings.";

    const struct
    {
        const char* model;
        Plug plug;
        const char* button;
        Then then;
        const char* write;  // the job the log names
        const char* title;  // the box's
        const char* text;   // the box's words; the Siskin's and the unplug's name the controller after this
        const char* outcome; // the log's, before the box's words
    } rows[] {
        { "Plover", plover, "Factory Reset", Then::answers, "Factory Reset", "Factory Reset",
          "The controller confirmed the factory reset: it holds its factory settings again, which are read now.", "finished" },
        { "Plover", plover, "Factory Reset", Then::silent, "Factory Reset", "Factory Reset", unanswered, "incomplete" },
        { "Heron", heron, "Reset", Then::answers, "Factory Reset", "Device reset Successful", "All presets are reseted", "finished" },
        { "Marten", marten, "Erase All Data", Then::answers, "Factory Reset", "Factory Reset", martenFactory, "finished" },
        { "Marten", marten, "Restore Settings", Then::answers, "Restore Settings", "Restore Settings", martenRestore, "finished" },
        { "Marten", marten, "Erase All Data", Then::silent, "Factory Reset", "Factory Reset", unanswered, "incomplete" },
        { "Marten", marten, "Erase All Data", Then::unplugged, "Factory Reset", "Factory Reset",
          " was unplugged. The factory reset was sent, but the controller did not confirm it. Plug it in again and choose "
          "Device > Sync to see the settings it holds.", "cut short" },
        { "Ermine", ermine, "Erase All Data", Then::answers, "Factory Reset", "Factory Reset", martenFactory, "finished" },
        { "Ermine", ermine, "Restore Settings", Then::answers, "Restore Settings", "Restore Settings", martenRestore, "finished" },
        { "Siskin", siskin, "FactoryReset", Then::answers, "Factory Reset", "Factory Reset",
          ", which does not answer it: it is not confirmed. Choose Device > Sync to see the settings it now holds.", "sent, not confirmed" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.model) + " " + row.button + " " + juce::String ((int) row.then));
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current()); }, 240000))
            << shownText();

        juce::Button* button = nullptr;
        for (int page = 0; page < current()->getNumberOfPages() && button == nullptr; ++page)
            if (auto* shownPage = current()->getPage (page))
                button = findButtonNamed (*shownPage, row.button);
        ASSERT_NE (button, nullptr);

        const auto name = controller (row.model);
        auto text = juce::String (row.text);
        if (row.then == Then::unplugged)
            text = name + text;
        else if (juce::String (row.model) == "Siskin")
            text = "The factory reset was sent to " + name.replaceFirstOccurrenceOf ("The", "the") + text;

        // An unplug comes while the reset waits for its answer: its passes are held until the controller is gone.
        bool hold = row.then == Then::unplugged;
        traffic.holdPassesWhile ([&hold] { return hold; });
        if (row.then != Then::answers)
            sim->setBehaviour (SimController::Behaviour::silent);

        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().okAnswers = { true };
        sim->clearReceived();
        const int logFrom = logLines().size();
        button->triggerClick();

        if (row.then == Then::unplugged)
        {
            ASSERT_TRUE (traffic.tickUntil ([&] { return sim->getNumReceived() > 0; })) << "the reset went out";
            sim->unplug();
        }

        // Each model's verdict is its own: one without its box does not keep the next from being tried.
        EXPECT_TRUE (traffic.tickUntil ([&] { return ScriptedPrompts::current().wasShown (row.title)
                                                     && loggedFrom (logFrom, juce::String (row.write) + " ended (").size() > 0
                                                     && (row.then == Then::unplugged || (current() != nullptr && current()->getStatus() == DEVICE_READY
                                                                                         && ! WorkerThread::readRunsFor (current()))); }, 240000))
            << shownText() << "\n" << logLines().joinIntoString ("\n");
        hold = false;
        traffic.holdPassesWhile ({});

        const auto told = boxes();
        ASSERT_EQ (told.size(), 2u) << "the question, then one box" << shownText();
        EXPECT_EQ (told.back().kind, "async");
        EXPECT_EQ (told.back().title, row.title);
        EXPECT_EQ (told.back().message, text);

        // (The read the confirmed reset brings logs its own end.)
        const auto ended = loggedFrom (logFrom, juce::String (row.write) + " ended (");
        EXPECT_EQ (ended.size(), 1) << ended.joinIntoString ("\n");
        const auto titled = juce::String (row.title) == row.write ? juce::String() : "\"" + juce::String (row.title) + "\": ";
        EXPECT_EQ (ended.isEmpty() ? juce::String() : ended[0],
                   juce::String (row.write) + " ended (" + name + "): " + row.outcome + ": " + titled + asLogged (text));
    }
}

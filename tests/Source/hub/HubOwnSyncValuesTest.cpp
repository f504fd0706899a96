#include "HubOverSimFixture.h"
#include "SimHeron.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "WindowedPrompts.h"
#include "common/WorkerThread.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronSettingsPanel.h"
#include "plover/PloverPageView.h"
#include "siskin/SiskinDeviceImpV010000.h"
#include "siskin/SiskinSettingsPage.h"

#include <NotKnownMark.h>
#include "plover/PloverParameters.h"

using namespace Solvane;
using namespace HubOverSim;
using ferrocast::widgets::NotKnownMark;

namespace
{
/** Where a read is cut: at the value request whose bytes (after the header) are notKnownWrite, which goes
    unanswered, as every request after it; the value it asks for and every one after it stay not known, the one
    before it was read. The cut is found by the request's own bytes, so a resend before it never moves it. Keys and
    the bytes that lead each value's write (after the header; by these protocols a request is exactly the leading
    bytes of its value's write) as the controllers' protocols give them. */
struct Cut
{
    int at;                    // the cut request's place in the read (from 1), for the trace and the file names
    const char* firstNotKnown; // the key the cut request asks for
    const char* lastKnown;     // the key of the request before it; empty at the first
    std::vector<juce::uint8> notKnownWrite, knownWrite;
    int hotspot = -1; // the Heron's Device Map: the control whose panel shows the cut request's values
    int unreadWhenSilent = -1; // the settings the box, the page's note and a save count unread, silent from the cut on
};

/** A model that reads its controller with its own requests, one value or group at a time. */
struct PartRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
    int headerSize;
    /** A request of the read (not its version or status asked). */
    std::function<bool (const juce::MidiMessage&)> isValueRequest;
    std::vector<Cut> cuts; // at its first, a middle and its last answer
    const char* controller; // as the messages name it
    int settings;           // the settings its pages show, as the box, the note and a save count them
    /** Other values on the controller. */
    std::function<void (SimController&, int seed)> holdOthers;
    /** The keys its pages show with a not-known mark, and all the keys they show, over every page (with the
        panel of the cut's values open where a page opens one control's panel at a time). */
    std::function<juce::StringArray (Device&, const Cut&, bool marked)> pageKeys;
    /** The keys of the values written to the controller since its messages were last cleared. */
    std::function<juce::StringArray (const SimController&)> writtenKeys;
};

template <typename Sim>
std::unique_ptr<SimController> withUsbRoot (const juce::File& folder)
{
    return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
}

juce::uint8 commandOf (const juce::MidiMessage& m, int headerSize)
{
    return m.isSysEx() && m.getSysExDataSize() > headerSize ? m.getSysExData()[headerSize] : 0xFF;
}

juce::StringArray keysOf (NotKnownMarks& marks, bool marked)
{
    return marked ? marks.getMarkedKeys() : marks.getKeys();
}

const std::vector<PartRow>& rows()
{
    static const std::vector<PartRow> table {
        { "Plover", inItsApplication<SimPlover>, 5,
          [] (const juce::MidiMessage& m)
          {
              // Settings are asked as [code], track settings as [command, track].
              const auto command = commandOf (m, 5);
              const auto size = m.getSysExDataSize();
              const bool setting = (command >= 0x1B && command <= 0x1F) || command == 0x40 || command == 0x30 || command == 0x17
                                   || command == 0x18 || command == 0x20 || command == 0x21 || (command >= 0x23 && command <= 0x28);
              return (setting && size == 6) || (command >= 0x29 && command <= 0x2D && size == 7);
          },
          { { 1, "PLOVER-001B", "", { 0x1B }, {}, -1, 37 },
            { 19, "PLOVER-0029-2", "PLOVER-0029-1", { 0x29, 0x01 }, { 0x29, 0x00 }, -1, 19 },
            { 37, "PLOVER-002D-4", "PLOVER-002D-3", { 0x2D, 0x03 }, { 0x2D, 0x02 }, -1, 1 } },
          "The Plover on port \"Harlun Plover\"", 37,
          [] (SimController& sim, int seed) { dynamic_cast<SimPlover&> (sim).setDistinctSetup (seed); },
          [] (Device& device, const Cut&, bool marked)
          {
              juce::StringArray keys;
              for (int page = 0; page < 3; ++page)
                  if (auto* view = dynamic_cast<PloverPageView*> (device.getPage (page)))
                      keys.addArray (keysOf (view->getNotKnownMarks(), marked));
              return keys;
          },
          [] (const SimController& sim)
          {
              // A setting is written as [code, value], a track setting as [command, track, ...].
              juce::StringArray keys;
              for (const auto& m : sim.getReceived())
              {
                  const auto command = commandOf (m, 5);
                  const auto key = "PLOVER-00" + juce::String::toHexString ((int) command).paddedLeft ('0', 2).toUpperCase();
                  if (command >= 0x29 && command <= 0x2D && m.getSysExDataSize() >= 9)
                      keys.add (key + "-" + juce::String (m.getSysExData()[6] + 1));
                  else if (command >= 0x17 && command <= 0x40 && command != 0x29 && m.getSysExDataSize() == 7)
                      keys.add (key);
              }
              return keys;
          } },
        { "Siskin", withUsbRoot<SimSiskin>, 7, [] (const juce::MidiMessage& m) { return commandOf (m, 7) != 0x00; },
          // Each pad is asked three times (its note, CC and program travel together); the middle cut asks pad 6 of
          // bank B (index 13) for the first time.
          { { 1, "PadMidiChannel", "", { 0x1C }, {}, -1, 140 },
            { 64, "PAD6BankBNote", "PAD5BankBPC", { 0x40, 0x0D }, { 0x40, 0x0C }, -1, 75 },
            { 132, "Knob8BankBMax", "Knob8BankBMin", { 0x32, 0x0F }, { 0x31, 0x0F }, -1, 1 } },
          "The Siskin on port \"SISKIN\"", 140,
          [] (SimController& sim, int seed) { dynamic_cast<SimSiskin&> (sim).setDistinctValues (seed); },
          [] (Device& device, const Cut&, bool marked)
          {
              juce::StringArray keys;
              for (int page = 0; page < 2; ++page)
                  if (auto* shown = dynamic_cast<SiskinSettingsPage*> (device.getPage (page)); shown != nullptr && shown->getPanel() != nullptr)
                      keys.addArray (keysOf (shown->getPanel()->getNotKnownMarks(), marked));
              return keys;
          },
          [] (const SimController& sim)
          {
              juce::StringArray keys;
              for (const auto& name : dynamic_cast<const SimSiskin&> (sim).getWrittenNames())
                  keys.add (name);
              return keys;
          } },
        { "Heron", withUsbRoot<SimHeron>, 7, [] (const juce::MidiMessage& m) { return commandOf (m, 7) != 0x08; },
          // One request per group; the pads' groups follow the knobs', faders' and parts'.
          { { 1, "Knob1Mode", "", { 0x36, 0x00 }, {}, 0, 900 },
            { 24, "Pad2Mode", "Pad1Mode", { 0x39, 0x01 }, { 0x39, 0x00 }, 23, 445 },
            { 48, "DawQuantChannel", "UserMidiChannel", { 0x43, 0x00 }, { 0x42, 0x00 }, 39, 11 } },
          "The Heron on port \"VESTRA HERON\"", 900,
          [] (SimController& sim, int seed) { dynamic_cast<SimHeron&> (sim).setDistinctValues (seed); },
          [] (Device& device, const Cut& cut, bool marked)
          {
              // The Device Map opens its controls' panels one at a time (the one before the cut's, read, then the cut's);
              // its Device Settings page shows the global group.
              juce::StringArray keys;
              if (auto* map = dynamic_cast<HeronDeviceMapV010000*> (device.getPage (0)))
                  for (const int hotspot : { cut.hotspot - 1, cut.hotspot })
                      if (hotspot >= 0)
                      {
                          map->openHotspot (hotspot);
                          if (auto* panel = dynamic_cast<Heron::HeronSettingsPanel*> (map->getViewport().getViewedComponent()))
                              keys.addArray (keysOf (panel->getNotKnownMarks(), marked));
                      }
              if (auto* settings = dynamic_cast<HeronDeviceSettingsV010000*> (device.getPage (1)))
                  keys.addArray (keysOf (settings->getNotKnownMarks(), marked));
              return keys;
          } },
    };
    return table;
}

enum class Way
{
    cancelled,
    silent,
    unplugged
};

const char* nameOf (Way way)
{
    return way == Way::cancelled ? "cancelled" : way == Way::silent ? "silent" : "unplugged";
}

/** The request for the value whose write these bytes lead (after the header): those bytes alone. */
bool asks (const juce::MidiMessage& m, int headerSize, const std::vector<juce::uint8>& leading)
{
    return m.isSysEx() && m.getSysExDataSize() == headerSize + (int) leading.size()
           && std::equal (leading.begin(), leading.end(), m.getSysExData() + headerSize);
}

/** Those of the keys a read can make known: all but a Plover track's CC number, which the controller reports only
    beside "CC" (the answer for a list item carries the choice alone). */
juce::StringArray reportable (juce::StringArray keys)
{
    for (int i = keys.size(); --i >= 0;)
        if (keys[i].startsWith ("PLOVER-002") && keys[i].endsWith ("-S"))
            keys.remove (i);
    return keys;
}

/** A write of the value whose leading bytes (after the header) these are: longer than the request, which asks. */
bool wrote (const SimController& sim, int headerSize, const std::vector<juce::uint8>& leading)
{
    for (const auto& m : sim.getReceived())
    {
        if (! m.isSysEx() || m.getSysExDataSize() <= headerSize + (int) leading.size())
            continue;
        if (std::equal (leading.begin(), leading.end(), m.getSysExData() + headerSize))
            return true;
    }
    return false;
}

class HubOwnSyncValuesTest : public HubOverSimFixture
{
protected:
    void TearDown() override
    {
        HubOverSimFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
    }

    /** The read at connection has ended and the hub shows the controller's page, idle. */
    bool readEnded (Device& device)
    {
        return ! WorkerThread::readRunsFor (&device) && device.getStatus() == DEVICE_READY && shell->getHub().getShownPage() != nullptr;
    }

    /** Every cut of the model's read, each way, then the page, Save As and a load onto other values. */
    void cutEachWay (const char* model);
    /** One message of the model's read answered one byte short, then the page and Save As. */
    void answeredOneByteShort (const char* model);

    juce::ValueTree savedTree (const juce::File& file, Device& device)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        juce::ValueTree tree;
        EXPECT_TRUE (ProjectFile::parse (bytes, file.getFileName(), device.getName(), tree).wasOk());
        return tree;
    }
};
} // namespace

// A read cut short at its first, a middle and its last answer, by a Cancel, a controller gone silent or one unplugged:
// the values it got are read, one by one (a group's together), the rest not known; the page marks the controls whose
// value is not known; Save As stores only the values read; and a File > Load of that file onto the controller, read
// again holding other values, writes the values the file holds and nothing for a value the first read never got.
void HubOwnSyncValuesTest::cutEachWay (const char* model)
{
    const auto& row = *std::find_if (rows().begin(), rows().end(), [model] (const PartRow& r) { return juce::String (r.model) == model; });

    for (const auto& cut : row.cuts)
        for (const auto way : { Way::cancelled, Way::silent, Way::unplugged })
        {
            SCOPED_TRACE (juce::String (row.model) + ", cut at request " + juce::String (cut.at) + ", " + nameOf (way));

            // Quick passes: a silent controller's read moves past each request sooner; a cut read is held where it
            // is cut (a Cancel) or has nothing left to read (unplugged), so the verdicts wait for it all the same.
            WorkerThread::setTickOverrideMs (5);
            std::optional<WindowedPrompts> windows;
            if (way == Way::cancelled)
                windows.emplace(); // the read's progress window, to cancel
            auto& prompts = way == Way::cancelled ? static_cast<ScriptedPrompts&> (*windows) : ScriptedPrompts::current();

            auto cutReached = std::make_shared<std::atomic<bool>>(false);
            start ([&row, &cut, cutReached] (const juce::File& f)
                   {
                       auto sim = row.plug (f);
                       sim->setUnanswered ([&row, &cut, cutReached] (const juce::MidiMessage& request)
                       {
                           if (! row.isValueRequest (request))
                               return false;
                           if (asks (request, row.headerSize, cut.notKnownWrite))
                               cutReached->store (true);
                           return cutReached->load();
                       });
                       return sim;
                   });

            if (way == Way::cancelled)
            {
                // Held at the unanswered request until the key is in, on any machine; the passes still wait for
                // what is on its way before (the fixture's gate stays), so no answer before the cut goes missing.
                traffic.holdPassesWhile ([cutReached] { return cutReached->load(); });
                ASSERT_TRUE (traffic.tickUntil ([&] { return cutReached->load(); }, 120000)) << "the read came to the cut";
                juce::AlertWindow* window = nullptr;
                ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr; }, 60000)) << "the read's window shows";
                EXPECT_TRUE (static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
                ASSERT_TRUE (pumpUntil ([&] { return modalAlertWindow() == nullptr; }, 60000));
                traffic.holdPassesWhile ({});
            }

            Device* device = nullptr;
            if (way == Way::unplugged)
            {
                ASSERT_TRUE (traffic.tickUntil ([&]
                                                {
                                                    if (! cutReached->load())
                                                        return false;
                                                    device = current();
                                                    sim->unplug();
                                                    return true;
                                                }, 120000)) << "the read came to the cut";
                ASSERT_NE (device, nullptr);
                ASSERT_TRUE (traffic.tickUntil ([&] { return current() == nullptr && ! WorkerThread::readRunsFor (device); }, 60000))
                    << "the hub saw it go";
            }
            else
            {
                ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && readEnded (*current()); }, 240000))
                    << "the read ended" << shownText();
                device = current();
            }

            // What the read got, one by one; the rest not known.
            auto& origin = device->getValuesOrigin();
            EXPECT_FALSE (origin.isKnown (cut.firstNotKnown));
            if (juce::String (cut.lastKnown).isNotEmpty())
            {
                EXPECT_TRUE (origin.isKnown (cut.lastKnown));
                EXPECT_TRUE (origin.isPartlyUnread());
            }
            else
            {
                EXPECT_TRUE (origin.getNotKnown().size() == origin.countTracked()) << "nothing read";
            }

            // The pages mark what is not known, and only that (they look again on their own ticks).
            const auto marksFollow = [&]
            {
                const auto marked = row.pageKeys (*device, cut, true);
                for (const auto& key : row.pageKeys (*device, cut, false))
                    if (marked.contains (key) == origin.isKnown (key))
                        return false;
                return true;
            };
            EXPECT_TRUE (pumpUntil (marksFollow, 10000));
            const auto marked = row.pageKeys (*device, cut, true);
            const auto shown = row.pageKeys (*device, cut, false);
            for (const auto& key : shown)
                EXPECT_EQ (marked.contains (key), ! origin.isKnown (key)) << key;
            EXPECT_TRUE (marked.contains (cut.firstNotKnown)) << "its control is marked";
            EXPECT_TRUE (shown.size() > marked.size() || juce::String (cut.lastKnown).isEmpty()) << "controls of values read are not marked";

            // One count, in the person's words, everywhere: the box, the page's note and (below) a save.
            const auto unread = juce::String (cut.unreadWhenSilent) + " of its " + juce::String (row.settings) + " settings";
            if (way == Way::silent)
            {
                EXPECT_EQ (ScriptedPrompts::current().countUp ("Sync Incomplete"), 1) << shownText();
                EXPECT_TRUE (shownText().contains ("[Sync Incomplete] " + juce::String (row.controller) + " left "
                                                   + (cut.at == (int) row.cuts.back().at ? "a request" : "requests")
                                                   + " unanswered: " + unread + " went unread.")) << shownText();
                EXPECT_EQ (origin.countNotKnown(), cut.unreadWhenSilent);
                EXPECT_EQ (origin.countInUse(), row.settings);
                const auto note = shell->getHub().getUnreadNote().getText();
                if (juce::String (cut.lastKnown).isNotEmpty())
                    EXPECT_TRUE (note.startsWith (juce::String (cut.unreadWhenSilent) + " of " + juce::String (row.settings)
                                                  + (cut.unreadWhenSilent == 1 ? " settings was" : " settings were") + " not read from the "
                                                  + row.model + ":")) << note;
            }

            // What a save keeps: the values read, never one the read did not get.
            const auto saved = folder.get().getChildFile (juce::String (row.model) + "-" + juce::String (cut.at) + "-" + nameOf (way)
                                                          + device->getFileExt());
            if (way == Way::unplugged)
            {
                // Nothing can be saved for a controller that is gone; what a save would keep is the same.
                const auto bytes = ProjectFile::create (*device);
                juce::ValueTree tree;
                ASSERT_TRUE (ProjectFile::parse (bytes, saved.getFileName(), device->getName(), tree).wasOk());
                EXPECT_FALSE (tree.hasProperty (cut.firstNotKnown));
                if (juce::String (cut.lastKnown).isNotEmpty())
                    EXPECT_TRUE (tree.hasProperty (cut.lastKnown));

                // Back, it is found anew and read whole: every value known again.
                sim->setUnanswered ({});
                ASSERT_TRUE (sim->replug());
                ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication(); }, 240000)) << shownText();
                EXPECT_TRUE (reportable (current()->getValuesOrigin().getNotKnown()).isEmpty())
                    << current()->getValuesOrigin().getNotKnown().joinIntoString (", ");
                EXPECT_TRUE (traffic.tickUntil ([&] { return reportable (row.pageKeys (*current(), cut, true)).isEmpty(); }, 5000))
                    << "no control marked: " << row.pageKeys (*current(), cut, true).joinIntoString (", ");
                continue;
            }

            prompts.fileAnswers = { saved };
            shell->invoke (MainComponent::saveAsCmd);
            traffic.tickUntil ([] { return false; }, 300);

            if (juce::String (cut.lastKnown).isEmpty())
            {
                EXPECT_FALSE (saved.exists()) << "nothing read, nothing saved";
                continue;
            }

            ASSERT_TRUE (saved.existsAsFile()) << shownText();
            if (way == Way::silent)
                EXPECT_TRUE (shownText().contains ("The project was saved without " + unread + ":")) << shownText();
            const auto tree = savedTree (saved, *device);
            EXPECT_FALSE (tree.hasProperty (cut.firstNotKnown));
            EXPECT_TRUE (tree.hasProperty (cut.lastKnown));

            // The controller now holds other values and answers everything; read whole, then the file loaded.
            windows.reset();
            sim->setUnanswered ({});
            row.holdOthers (*sim, 77);
            shell->invoke (MainComponent::syncCmd);
            ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && reportable (current()->getValuesOrigin().getNotKnown()).isEmpty(); }, 240000))
                << "read whole" << shownText();
            traffic.tickUntil ([] { return false; }, 300);

            sim->clearReceived();
            if (auto* siskin = dynamic_cast<SimSiskin*> (sim.get()))
                siskin->clearWrittenNames();
            ScriptedPrompts::current().shown.clear();
            ScriptedPrompts::current().fileAnswers = { saved };
            shell->invoke (MainComponent::loadCmd);
            ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated(); }, 240000))
                << "the load ended" << shownText();
            traffic.tickUntil ([] { return false; }, 300);

            EXPECT_TRUE (wrote (*sim, row.headerSize, cut.knownWrite)) << "the values the file holds are written";
            EXPECT_FALSE (wrote (*sim, row.headerSize, cut.notKnownWrite)) << "nothing the first read never got";
            if (row.writtenKeys)
                for (const auto& key : row.writtenKeys (*sim))
                    EXPECT_TRUE (tree.hasProperty (key)) << key << " was written and is in no file";
        }
}

TEST_F (HubOwnSyncValuesTest, APloverReadCutShortKnowsWhatItGotAndNothingElseIsSavedOrWritten) { cutEachWay ("Plover"); }
TEST_F (HubOwnSyncValuesTest, ASiskinReadCutShortKnowsWhatItGotAndNothingElseIsSavedOrWritten) { cutEachWay ("Siskin"); }
TEST_F (HubOwnSyncValuesTest, AHeronReadCutShortKnowsWhatItGotAndNothingElseIsSavedOrWritten) { cutEachWay ("Heron"); }

namespace
{
struct ShortRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
    std::vector<juce::uint8> request; // after the header: the message answered short
    std::vector<const char*> notKnown, known;
    const char* box;                  // what the box says went unread, after the controller's name
    const char* note;
    const char* saveLeftOut;
    int unread;                       // as the box, the note and a save count
};

const std::vector<ShortRow>& shortRows()
{
    static const std::vector<ShortRow> table {
        // The pad 2 group is 35 bytes: its index, 26 values, 8 reserved bytes, the last reserved: the cut reply
        // carries every value, yet none is read.
        { "Heron",
          [] (const juce::File& f)
          {
              auto heron = std::make_unique<SimHeron> (f, f.getChildFile ("usb"));
              heron->answerShort (0x39, 0x01, 1);
              return std::unique_ptr<SimController> (std::move (heron));
          },
          { 0x39, 0x01 }, { "Pad2Mode", "Pad2MidiNote" }, { "Knob1Mode", "Pad1Mode", "Pad3Mode", "Pad16Mode", "UserMidiChannel", "DawQuantChannel" },
          "The Heron on port \"VESTRA HERON\" left a request unanswered: 26 of its 900 settings went unread.",
          "26 of 900 settings were not read from the Heron:", "The project was saved without 26 of its 900 settings:", 26 },
        // Pad 6 of bank B answers 40 0D note CC without its program (asked once per value, three times).
        { "Siskin",
          [] (const juce::File& f)
          {
              auto siskin = std::make_unique<SimSiskin> (f, f.getChildFile ("usb"));
              siskin->answerShort (0x40, 0x0D, 1);
              return std::unique_ptr<SimController> (std::move (siskin));
          },
          { 0x40, 0x0D }, { "PAD6BankBNote", "PAD6BankBCC", "PAD6BankBPC" }, { "PadMidiChannel", "PAD5BankBPC", "PAD7BankBNote", "Knob8BankBMax" },
          "The Siskin on port \"SISKIN\" left requests unanswered: 3 of its 140 settings went unread.",
          "3 of 140 settings were not read from the Siskin:", "The project was saved without 3 of its 140 settings:", 3 },
    };
    return table;
}
} // namespace

// A message answered one byte short, its request asked as many times as the read asks it: the read counts it
// unanswered and none of its values is read, though the reply carried some. The box, the page's note and a save count
// the same values, the page marks them, the saved file leaves them out; the rest, answered whole, is read as ever.
void HubOwnSyncValuesTest::answeredOneByteShort (const char* model)
{
    const auto& row = *std::find_if (shortRows().begin(), shortRows().end(), [model] (const ShortRow& r) { return juce::String (r.model) == model; });
    WorkerThread::setTickOverrideMs (5);
    start (row.plug);

    ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && readEnded (*current()); }, 240000)) << "the read ended" << shownText();
    auto& device = *current();
    auto& origin = device.getValuesOrigin();
    const auto received = sim->getReceived();
    EXPECT_TRUE (std::any_of (received.begin(), received.end(), [&] (const auto& m) { return asks (m, 7, row.request); })) << "asked";

    const auto notKnown = origin.getNotKnown();
    EXPECT_EQ (notKnown.size(), row.unread) << notKnown.joinIntoString (", ");
    for (const char* key : row.notKnown)
        EXPECT_TRUE (notKnown.contains (key)) << key;
    for (const char* key : row.known)
        EXPECT_TRUE (origin.isKnown (key)) << key << ": answered whole, read";

    // One count: the box, the page's note, a save.
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Sync Incomplete"), 1) << shownText();
    EXPECT_TRUE (shownText().contains (juce::String ("[Sync Incomplete] ") + row.box)) << shownText();
    const auto noteText = [this] { return shell->getHub().getUnreadNote().getText(); };
    EXPECT_TRUE (traffic.tickUntil ([&] { return ! noteText().contains ("Reading it"); }, 10000)) << "the note follows the read's end";
    EXPECT_TRUE (noteText().startsWith (row.note)) << noteText();

    // The page marks the values not known it shows, and only those.
    const auto pageKeys = [&] (bool marked)
    {
        juce::StringArray keys;
        if (auto* map = dynamic_cast<HeronDeviceMapV010000*> (device.getPage (0)))
            for (const int hotspot : { 22, 23 }) // pads 1 and 2
            {
                map->openHotspot (hotspot);
                if (auto* panel = dynamic_cast<Heron::HeronSettingsPanel*> (map->getViewport().getViewedComponent()))
                    keys.addArray (keysOf (panel->getNotKnownMarks(), marked));
            }
        for (int page = 0; page < 2; ++page)
            if (auto* shown = dynamic_cast<SiskinSettingsPage*> (device.getPage (page)); shown != nullptr && shown->getPanel() != nullptr)
                keys.addArray (keysOf (shown->getPanel()->getNotKnownMarks(), marked));
        return keys;
    };
    EXPECT_TRUE (pumpUntil ([&] { return pageKeys (true).contains (row.notKnown[0]); }, 10000)) << pageKeys (true).joinIntoString (", ");
    const auto marked = pageKeys (true);
    for (const auto& key : pageKeys (false))
        EXPECT_EQ (marked.contains (key), ! origin.isKnown (key)) << key;
    EXPECT_TRUE (marked.contains (row.notKnown[0])) << marked.joinIntoString (", ");

    const auto saved = folder.get().getChildFile (juce::String (row.model) + "-short" + device.getFileExt());
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    ASSERT_TRUE (traffic.tickUntil ([&] { return saved.existsAsFile() && shownText().contains ("The project was saved without"); }, 60000))
        << shownText();
    EXPECT_TRUE (shownText().contains (row.saveLeftOut)) << shownText();
    const auto tree = savedTree (saved, device);
    for (const auto& key : notKnown)
        EXPECT_FALSE (tree.hasProperty (key)) << key;
    for (const char* key : row.known)
        EXPECT_TRUE (tree.hasProperty (key)) << key;
}

TEST_F (HubOwnSyncValuesTest, AHeronGroupAnsweredOneByteShortIsNotReadAndEveryCountSaysSo) { answeredOneByteShort ("Heron"); }
TEST_F (HubOwnSyncValuesTest, ASiskinMessageAnsweredOneByteShortIsNotReadAndEveryCountSaysSo) { answeredOneByteShort ("Siskin"); }

namespace
{
constexpr juce::uint8 betaCommand = 0x2D;

/** The page's list chosen as a person's click on the item does. */
void choose (juce::ComboBox& combo, const juce::String& text)
{
    for (int i = 0; i < combo.getNumItems(); ++i)
        if (combo.getItemText (i) == text)
        {
            combo.setSelectedItemIndex (i, juce::sendNotificationSync);
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

/** A project file holding exactly these values for the device's model. */
juce::File projectHolding (const juce::File& file, Device& device, const std::vector<std::pair<const char*, juce::var>>& values)
{
    juce::ValueTree root (ProjectFile::rootType);
    for (const auto& [key, value] : values)
        root.setProperty (key, value, nullptr);
    root.setProperty (ProjectFile::modelProperty, device.getName(), nullptr);
    file.deleteFile();
    juce::FileOutputStream out (file);
    root.writeToStream (out);
    return file;
}

juce::String partlyRead (int notKnown, int settings)
{
    return juce::String (notKnown) + " of " + juce::String (settings) + (notKnown == 1 ? " settings was" : " settings were")
           + " not read from the Plover";
}
} // namespace

// The Plover reports a track's MIDI Ctrl Beta as DELAY (2D 02 01 7A): the choice is read, the CC number beside it is
// not, and the Plover holds none there: read whole, no note and no count takes it in, yet a save leaves it out, and
// choosing "CC" (whose message would carry it) sends nothing and says why in one box; the list goes on showing DELAY.
// A file holding "CC" there without its number writes nothing for it; one holding both writes both.
TEST_F (HubOwnSyncValuesTest, APloverTrackReadAsAListItemKnowsNoCcNumberAndSendsNoneNobodyChose)
{
    WorkerThread::setTickOverrideMs (5);
    start ([] (const juce::File& f)
           {
               auto sim = std::make_unique<SimPlover> (f);
               sim->setDistinctSetup (3);
               sim->setTrackValue (betaCommand, 2, (1 << 8) | 122);
               sim->setTrackValue (betaCommand, 3, (0 << 8) | 40);
               return sim;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && readEnded (*current()); }, 240000)) << shownText();
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Sync Incomplete")) << shownText();

    auto& origin = current()->getValuesOrigin();
    EXPECT_EQ (origin.of ("PLOVER-002D-3"), ValuesOrigin::Source::read);
    EXPECT_EQ (origin.getNotKnown().joinIntoString (" "), "PLOVER-002C-2-S PLOVER-002C-4-S PLOVER-002D-1-S PLOVER-002D-3-S")
        << "the CC numbers beside list items, none else";
    EXPECT_EQ (origin.countNotKnown(), 0) << "none the Plover holds";
    EXPECT_FALSE (origin.isPartlyUnread());
    EXPECT_EQ (shell->getHub().getUnreadNote().getText(), "") << "no read can bring them";

    auto* view = dynamic_cast<PloverPageView*> (current()->getPage (Plover::trackloomPage));
    ASSERT_NE (view, nullptr);
    auto* combo = dynamic_cast<juce::ComboBox*> (view->getWidget (Plover::trackCode (betaCommand, 2)));
    ASSERT_NE (combo, nullptr);
    EXPECT_EQ (combo->getText(), "DELAY");

    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    choose (*combo, "CC");
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_FALSE (wrote (*sim, 5, { betaCommand, 0x02 })) << "a CC number nobody chose or saw";
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Change Not Sent"), 1);
    EXPECT_EQ (boxes().size(), 1u) << shownText();
    EXPECT_TRUE (shownText().contains ("reports a track's CC number only while \"CC\" is set on it")) << shownText();
    EXPECT_EQ (combo->getText(), "DELAY") << "the list shows what the Plover holds";
    EXPECT_EQ (origin.of ("PLOVER-002D-3"), ValuesOrigin::Source::read);
    EXPECT_EQ (origin.getNotKnown().size(), 4);
    EXPECT_EQ (shell->getHub().getUnreadNote().getText(), "");

    // A choice whose message carries only itself goes as ever.
    choose (*combo, "RATCHET");
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_TRUE (wrote (*sim, 5, { betaCommand, 0x02, 0x01, 0x7B }));
    choose (*combo, "DELAY");
    traffic.tickUntil ([] { return false; }, 500);

    const auto saved = folder.get().getChildFile ("delay" + current()->getFileExt());
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    traffic.tickUntil ([] { return false; }, 300);
    const auto tree = savedTree (saved, *current());
    EXPECT_EQ (tree.getProperty ("PLOVER-002D-3").toString(), "DELAY");
    EXPECT_FALSE (tree.hasProperty ("PLOVER-002D-3-S")) << tree.getProperty ("PLOVER-002D-3-S").toString();
    EXPECT_EQ ((int) tree.getProperty ("PLOVER-002D-4-S"), 40);
    EXPECT_FALSE (shownText().contains ("saved without")) << "nothing the Plover holds was left out: " << shownText();

    // "CC" without its number: nothing written for it, and the list keeps what was read.
    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { projectHolding (folder.get().getChildFile ("cc" + current()->getFileExt()), *current(),
                                                               { { "PLOVER-002D-3", "CC" } }) };
    shell->invoke (MainComponent::loadCmd);
    ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated(); }, 240000)) << shownText();
    traffic.tickUntil ([] { return false; }, 300);
    EXPECT_FALSE (wrote (*sim, 5, { betaCommand, 0x02 })) << "a CC number the file did not hold";
    EXPECT_EQ (combo->getText(), "DELAY");
    EXPECT_NE (origin.of ("PLOVER-002D-3"), ValuesOrigin::Source::loaded) << "the file's \"CC\" was not taken";

    // "CC" with its number: both go.
    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { projectHolding (folder.get().getChildFile ("cc50" + current()->getFileExt()), *current(),
                                                               { { "PLOVER-002D-3", "CC" }, { "PLOVER-002D-3-S", 50.0 } }) };
    shell->invoke (MainComponent::loadCmd);
    ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && current()->isUpdated()
                                                 && wrote (*sim, 5, { betaCommand, 0x02, 0x00, 0x32 }); }, 240000))
        << shownText();
    EXPECT_EQ (origin.of ("PLOVER-002D-3-S"), ValuesOrigin::Source::loaded);
}

// A Plover read whose last request (Track 4 Beta) goes unanswered: "Sync Incomplete", the note and Save As count the
// same one setting of the 40 the page shows (37, and the CC numbers beside the three tracks read as "CC"); neither the
// numbers beside list items nor the one beside the unread choice count, though a save leaves them out. Choosing "CC"
// on that track sends nothing, says why once, and the list keeps its not-known mark and its count.
TEST_F (HubOwnSyncValuesTest, APloverReadCutAtItsLastAnswerCountsAlikeEverywhere)
{
    WorkerThread::setTickOverrideMs (5);
    start ([] (const juce::File& f)
           {
               auto sim = std::make_unique<SimPlover> (f);
               sim->setDistinctSetup (3);
               sim->setTrackValue (betaCommand, 2, (1 << 8) | 122);
               sim->setUnanswered ([] (const juce::MidiMessage& m)
                                   {
                                       return m.isSysEx() && m.getSysExDataSize() == 7 && m.getSysExData()[5] == betaCommand
                                              && m.getSysExData()[6] == 3;
                                   });
               return sim;
           });
    ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && readEnded (*current()) && ScriptedPrompts::current().wasShown ("Sync Incomplete"); }, 240000))
        << shownText();
    traffic.tickUntil ([] { return false; }, 300);

    auto& origin = current()->getValuesOrigin();
    EXPECT_EQ (origin.getNotKnown().joinIntoString (" "),
               "PLOVER-002C-2-S PLOVER-002C-4-S PLOVER-002D-4 PLOVER-002D-1-S PLOVER-002D-3-S PLOVER-002D-4-S");
    EXPECT_TRUE (shownText().contains ("left a request unanswered: 1 of its 40 settings went unread.")) << shownText();
    const auto note = shell->getHub().getUnreadNote().getText();
    EXPECT_TRUE (note.startsWith (partlyRead (1, 40))) << note;

    auto* view = dynamic_cast<PloverPageView*> (current()->getPage (Plover::trackloomPage));
    ASSERT_NE (view, nullptr);
    auto* combo = dynamic_cast<juce::ComboBox*> (view->getWidget (Plover::trackCode (betaCommand, 3)));
    ASSERT_NE (combo, nullptr);
    EXPECT_TRUE (NotKnownMark::isSet (*combo));

    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    choose (*combo, "CC");
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_FALSE (wrote (*sim, 5, { betaCommand, 0x03 }));
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Change Not Sent"), 1);
    EXPECT_TRUE (NotKnownMark::isSet (*combo)) << "its value is not known still";
    EXPECT_FALSE (origin.isKnown ("PLOVER-002D-4"));
    EXPECT_EQ (shell->getHub().getUnreadNote().getText(), note) << "the note counts it still";

    const auto saved = folder.get().getChildFile ("cut" + current()->getFileExt());
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { saved };
    shell->invoke (MainComponent::saveAsCmd);
    traffic.tickUntil ([] { return false; }, 300);
    const auto tree = savedTree (saved, *current());
    EXPECT_FALSE (tree.hasProperty ("PLOVER-002D-4"));
    EXPECT_FALSE (tree.hasProperty ("PLOVER-002D-4-S"));
    EXPECT_FALSE (tree.hasProperty ("PLOVER-002D-3-S")) << "beside DELAY";
    EXPECT_TRUE (tree.hasProperty ("PLOVER-002C-1-S")) << "beside \"CC\"";
    EXPECT_TRUE (shownText().contains ("The project was saved without 1 of its 40 settings: it was not read")) << shownText();
}

#include "HubOverSimFixture.h"
#include "NotKnownMark.h"
#include "SimErmine.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "WindowedPrompts.h"

#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerSettingsPanel.h"

#include <atomic>
#include <set>

using namespace Solvane;

namespace
{
using Bytes = std::vector<juce::uint8>;

/** How the first read of a sequencer controller is cut short at a request. */
enum class Cut
{
    cancelled, // Escape on the "Syncing..." window while the request waits for its answer
    silent,    // that request and every one after it go unanswered until the read has ended
    unplugged  // the controller is unplugged while the request waits
};

/** One place to cut a model's read: its request, the values answered before it and the controls showing them. */
struct Place
{
    const char* where;
    Cut cut;
    Bytes request;                // the request's bytes from its command on
    juce::StringArray read;       // keys of values answered before the cut (all of them where exact)
    juce::StringArray notRead;    // keys of values the read never got
    bool exact;                   // read lists every setting key answered
    std::set<int> answered;       // the settings commands answered before the cut; empty with allSettings
    bool allSettings;             // every setting was answered
    int knobsAnswered;            // Marten: knob bytes answered, in the read's order (CC of every knob, then channels...)
    juce::StringArray shownRead, shownNotRead; // component names of controls showing a value read / not read
};

struct Model
{
    const char* name;
    size_t headerSize; // bytes between F0 and the command
    std::function<std::unique_ptr<SimMarten> (const juce::File&, int seed)> plug;
    const char* settingsPrefix; // the model's settings keys start with it
    juce::StringArray neverRead; // settings keys the read never asks for, kept in a file as they were
    std::vector<Place> places;
};

std::unique_ptr<SimMarten> larkWith (const juce::File& folder, int seed)
{
    auto sim = std::make_unique<SimLark> (folder);
    sim->setDistinctSetup (seed);
    return sim;
}

std::unique_ptr<SimMarten> martenWith (const juce::File& folder, int seed)
{
    auto sim = std::make_unique<SimMarten> (folder);
    sim->setDistinctSetup (seed);
    return sim;
}

std::unique_ptr<SimMarten> ermineWith (const juce::File& folder, int seed)
{
    auto sim = std::make_unique<SimErmine> (folder);
    sim->setDistinctErmineSetup (seed);
    return sim;
}

juce::String knob (int column, int parameter) { return SequencerSettingsPanel::knobControl (column, parameter); }

// Sync orders and keys, literal. The Lark reads its settings from 16 (Lark-0001), 07 (Lark-0002), 08 (Lark-0003),
// 10 (Lark-0005), 09 (Lark-0004) on, then each sequence's information (6F) and steps (71: sequence 8 is made 16 steps
// long). The Marten its settings from 16 (MARTEN-0001), 07 (MARTEN-0002), then its knobs by command (59 CC, 5A
// channel ...) and knob ("ERMINE-90", knob, parameter), then its sequences. The Ermine its settings from 51
// (ERMINE-0051), 16 (ERMINE-0001), 07 (ERMINE-0002) ... 47 (ERMINE-0033) ... 57 (ERMINE-0049), its two banks of knobs
// ("ERMINE-9", bank, knob, parameter) and its nine rows of channel presets ("ERMINE-33", row, channel index), the
// last 5E 01 08 10.
const std::vector<Model>& models()
{
    static const std::vector<Model> table {
        { "Lark", 5, larkWith, "Lark-", {},
          { { "first", Cut::cancelled, { 0x07 }, { "Lark-0001" }, { "Lark-0042", "Lark-0040", "Lark-0041", "Lark-0002" }, true,
              { 0x16 }, false, 0, { "Settings_OutChannel" }, { "Settings_InChannel", "SustainPedal_CCNum" } },
            // A person's Escape after four settings.
            { "middle", Cut::cancelled, { 0x09 }, { "Lark-0001", "Lark-0002", "Lark-0003", "Lark-0005" },
              { "Lark-0004", "Lark-0042", "Lark-0040", "Lark-0041" }, true, { 0x16, 0x07, 0x08, 0x10 }, false, 0,
              { "Settings_OutChannel", "SustainPedal_Function" }, { "SustainPedal_Mode", "SustainPedal_CCNum", "SustainPedal_CCLow" } },
            { "middle", Cut::silent, { 0x09 }, { "Lark-0001", "Lark-0002", "Lark-0003", "Lark-0005" },
              { "Lark-0004", "Lark-0042", "Lark-0040", "Lark-0041" }, true, { 0x16, 0x07, 0x08, 0x10 }, false, 0,
              { "Settings_OutChannel", "SustainPedal_Function" }, { "SustainPedal_Mode", "SustainPedal_CCNum" } },
            { "last", Cut::unplugged, { 0x71, 0x07, 0x0F }, { "Lark-0001", "Lark-0042", "Lark-0040", "Lark-0041", "Lark-0049" }, {},
              false, {}, true, 0, {}, {} } } },
        { "Marten", 7, martenWith, "MARTEN-", { "MARTEN-0016", "MARTEN-0035" },
          { { "first", Cut::silent, { 0x07 }, { "MARTEN-0001" }, { "MARTEN-0002", "MARTEN-0049", "ERMINE-9000" }, true, { 0x16 }, false, 0,
              { "Settings_OutChannel" }, { "Settings_InChannel", "LED_Slider", knob (0, 0) } },
            { "middle", Cut::unplugged, { 0x5A, 0x03 },
              { "MARTEN-0001", "MARTEN-0049", "ERMINE-9000", "ERMINE-9070", "ERMINE-9001", "ERMINE-9021" },
              { "ERMINE-9031", "ERMINE-9071", "ERMINE-9002", "ERMINE-9073" }, false, {}, true, 8 + 3, {}, {} },
            { "last", Cut::cancelled, { 0x71, 0x07, 0x0F }, { "MARTEN-0001", "MARTEN-0049", "ERMINE-9000", "ERMINE-9073" }, {}, false, {},
              true, 32, { "Settings_OutChannel", "LED_Slider", knob (0, 0), knob (3, 3) }, {} } } },
        { "Ermine", 7, ermineWith, "ERMINE-00", {},
          { { "first", Cut::unplugged, { 0x16 }, { "ERMINE-0051" }, { "ERMINE-0001", "ERMINE-0049", "ERMINE-9000", "ERMINE-3300" }, false,
              { 0x51 }, false, 0, {}, {} },
            { "middle", Cut::cancelled, { 0x47 }, { "ERMINE-0051", "ERMINE-0001", "ERMINE-0002" },
              { "ERMINE-0033", "ERMINE-0049", "ERMINE-9000", "ERMINE-9173", "ERMINE-3300", "ERMINE-33815" }, false,
              { 0x51, 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19, 0x29, 0x2A, 0x78, 0x25, 0x20, 0x23,
                0x22, 0x24, 0x2B, 0x27, 0x21, 0x26 },
              false, 0, { "Settings_UsbDetection", "Settings_OutChannel" }, { "Gate_Output", "LED_Slider", knob (0, 0), "channel_value" } },
            { "last", Cut::silent, { 0x5E, 0x01, 0x08, 0x10 },
              { "ERMINE-0051", "ERMINE-0049", "ERMINE-9000", "ERMINE-9173", "ERMINE-3300", "ERMINE-33814" }, { "ERMINE-33815" }, false, {},
              true, 0, { "LED_Slider", knob (0, 0), "channel_value" }, {} } } },
    };
    return table;
}

juce::String describe (Cut cut)
{
    return cut == Cut::cancelled ? "cancelled" : cut == Cut::silent ? "silent" : "unplugged";
}

juce::Component* findNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getName() == name && (dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::Slider*> (child) != nullptr))
            return child;
        if (auto* found = findNamed (*child, name))
            return found;
    }
    return nullptr;
}

class HubPartReadTest : public HubOverSimQuickFixture
{
protected:
    /** Plugs the controller, its last sequence 16 steps long, and holds its read at the request: unanswered while held. */
    void startHeldAt (const Model& model, int seed, const Bytes& request)
    {
        held->store (false);
        holding->store (! request.empty());
        start ([&] (const juce::File& f)
               {
                   auto plugged = model.plug (f, seed);
                   auto last = plugged->getSequence (7);
                   last.length = 16;
                   plugged->setSequence (7, last);

                   const auto offset = model.headerSize;
                   auto isHeld = held;
                   auto on = holding;
                   plugged->setUnanswered ([offset, request, isHeld, on] (const juce::MidiMessage& m)
                   {
                       if (! on->load() || ! m.isSysEx())
                           return false;
                       const auto* body = m.getSysExData();
                       const auto size = (size_t) m.getSysExDataSize();
                       if (! isHeld->load())
                           isHeld->store (size >= offset + request.size() && std::equal (request.begin(), request.end(), body + offset));
                       return isHeld->load();
                   });
                   return std::unique_ptr<SimController> (std::move (plugged));
               });
    }

    SimMarten& simulated() { return dynamic_cast<SimMarten&> (*sim); }

    bool readEnded (Device* device) const
    {
        return device != nullptr && device->getStatus() == DEVICE_READY && ! WorkerThread::readRunsFor (device);
    }

    /** The read cut as the place says; the device it read, or null. */
    Device* cutTheRead (const Place& place)
    {
        if (! traffic.tickUntil ([&] { return held->load(); }, 240000))
            return nullptr;

        auto* device = current();
        switch (place.cut)
        {
            case Cut::cancelled:
            {
                juce::AlertWindow* window = nullptr;
                if (! pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr; }, 60000))
                    return nullptr;
                static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                pumpUntil ([&] { return modalAlertWindow() == nullptr; }, 60000);
                holding->store (false);
                traffic.tickUntil ([&] { return readEnded (device); }, 120000);
                break;
            }
            case Cut::silent:
                traffic.tickUntil ([&] { return readEnded (device); }, 600000);
                holding->store (false); // it answers again once the read has ended: the page stays shown
                break;
            case Cut::unplugged:
                sim->unplug();
                traffic.tickUntil ([&] { return current() == nullptr; }, 120000);
                break;
        }

        traffic.tickUntil ([] { return false; }, 1500); // a few ready ticks: the marks follow the record
        return device;
    }

    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>> (false);
    std::shared_ptr<std::atomic<bool>> holding = std::make_shared<std::atomic<bool>> (false);
};
} // namespace

// A sequencer's first read cut short at its first, a middle and its last answer (by Escape, a silence, an unplug):
// each value it never got stays not known. The shown page marks those controls; the file saved then holds only what
// was read (no "Lark-0042 = 64" of the defaults); and that file loaded onto another controller of the model, read
// whole, writes only values the first one reported: the second keeps its own, never a default like 7F 42 0D 40.
TEST_F (HubPartReadTest, AReadCutShortKeepsWhatItNeverGotOutOfThePageTheFileAndTheLoad)
{
    const WindowedPrompts prompts;

    for (const auto& model : models())
    {
        for (const auto& place : model.places)
        {
            SCOPED_TRACE (juce::String (model.name) + ", cut at its " + place.where + " answer, " + describe (place.cut));

            // The first controller, read as it was cut.
            startHeldAt (model, 1, place.request);
            auto* device = cutTheRead (place);
            ASSERT_NE (device, nullptr) << "the read came to the request and ended" << shownText();
            const auto first = simulated().getParameters();
            const auto firstKnobs = simulated().getKnobs();
            const auto firstSequences = simulated().getSequences();

            const auto& origin = device->getValuesOrigin();
            for (const auto& key : place.read)
                EXPECT_TRUE (origin.isKnown (key)) << key;
            for (const auto& key : place.notRead)
                EXPECT_FALSE (origin.isKnown (key)) << key;
            if (place.cut == Cut::silent && place.allSettings)
                EXPECT_EQ (origin.getNotKnown().joinIntoString (" "), place.notRead.joinIntoString (" "));

            // The shown page marks what it does not know, and only that.
            if (place.cut != Cut::unplugged)
            {
                ASSERT_EQ (current(), device);
                auto* page = device->getPage (0);
                ASSERT_NE (page, nullptr);
                for (const auto& name : place.shownRead)
                {
                    auto* control = findNamed (*page, name);
                    EXPECT_NE (control, nullptr) << name;
                    if (control != nullptr)
                        EXPECT_FALSE (ferrocast::widgets::NotKnownMark::isSet (*control)) << name;
                }
                for (const auto& name : place.shownNotRead)
                {
                    auto* control = findNamed (*page, name);
                    EXPECT_NE (control, nullptr) << name;
                    if (control != nullptr)
                        EXPECT_TRUE (ferrocast::widgets::NotKnownMark::isSet (*control)) << name;
                }

                // The first sequence was read where the read went past the settings (the Ermine reads a sequence only
                // when its tab is chosen): its Length shows a value read, or is marked.
                auto* sequences = dynamic_cast<SequencerPage*> (device->getPage (1));
                ASSERT_NE (sequences, nullptr);
                const bool firstSequenceRead = juce::String (place.where) == "last" && juce::String (model.name) != "Ermine";
                EXPECT_EQ (ferrocast::widgets::NotKnownMark::isSet (sequences->getSequence (0).getTabBar().getLengthSlider()),
                           ! firstSequenceRead);
            }

            // Saved: through File > Save As where the page is shown, else as the file writer makes it.
            const auto file = folder.get().getChildFile ("part" + device->getFileExt());
            file.deleteFile();
            if (place.cut == Cut::unplugged)
            {
                ASSERT_TRUE (ProjectFile::save (*device, file).wasOk());
            }
            else
            {
                ScriptedPrompts::current().fileAnswers = { file };
                shell->invoke (MainComponent::saveAsCmd);
                traffic.tickUntil ([&] { return file.existsAsFile(); }, 5000);
            }
            ASSERT_TRUE (file.existsAsFile()) << shownText();

            juce::ValueTree saved;
            ASSERT_TRUE (ProjectFile::load (file, *device, saved).wasOk());
            for (const auto& key : place.read)
                EXPECT_TRUE (saved.hasProperty (key)) << key;
            for (const auto& key : place.notRead)
                EXPECT_FALSE (saved.hasProperty (key)) << key << " = " << saved.getProperty (key).toString();
            if (place.exact)
            {
                juce::StringArray settings;
                for (int i = 0; i < saved.getNumProperties(); ++i)
                    if (const auto key = saved.getPropertyName (i).toString(); key.startsWith (model.settingsPrefix) && ! model.neverRead.contains (key))
                        settings.add (key);
                settings.sort (false);
                EXPECT_EQ (settings.joinIntoString (" "), place.read.joinIntoString (" ")) << "only the settings read";
            }

            // A second controller of the model, read whole, then File > Load of that file.
            startHeldAt (model, 2, {});
            ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && ! WorkerThread::readRunsFor (current()); }, 240000))
                << shownText();
            traffic.tickUntil ([] { return false; }, 500);
            auto& second = simulated();
            const auto before = second.getParameters();
            const auto knobsBefore = second.getKnobs();
            const auto sequencesBefore = second.getSequences();
            std::array<std::array<uint8_t, 17>, 9> presetsBefore {};
            std::array<uint8_t, 64> bankKnobsBefore {};
            auto* ermine = dynamic_cast<SimErmine*> (&second);
            for (int row = 0; ermine != nullptr && row < 9; ++row)
                for (int channel = 1; channel <= 16; ++channel)
                    presetsBefore[(size_t) row][(size_t) channel] = ermine->getPreset (row, channel);
            for (int at = 0; ermine != nullptr && at < 64; ++at)
                bankKnobsBefore[(size_t) at] = ermine->getBankKnob (at / 32, (at % 32) / 4, at % 4);
            second.clearWrittenIds();
            sim->clearReceived();
            ScriptedPrompts::current().shown.clear();

            bool began = false;
            ScriptedPrompts::current().fileAnswers = { file };
            shell->invoke (MainComponent::loadCmd);
            ASSERT_TRUE (traffic.tickUntil ([&]
                                            {
                                                began = began || current()->getStatus() != DEVICE_READY;
                                                return began && current()->getStatus() == DEVICE_READY;
                                            }, 240000))
                << "the load ended" << shownText();
            traffic.tickUntil ([] { return false; }, 1000);

            // A value the file leaves out is no fault of the file: the load does not list it as one.
            for (const auto& box : boxes())
                EXPECT_FALSE (box.message.contains ("the file holds none")) << box.title << ": " << box.message;

            const auto after = second.getParameters();
            for (auto id : second.getWrittenIds())
            {
                EXPECT_TRUE (place.allSettings || place.answered.count (id) != 0) << "written: setting " << juce::String::toHexString ((int) id);
                if (after.count (id) != 0 && first.count (id) != 0)
                    EXPECT_EQ ((int) after.at (id), (int) first.at (id)) << "setting " << juce::String::toHexString ((int) id);
            }
            for (const auto& [id, value] : before)
            {
                if (! place.allSettings && place.answered.count (id) == 0)
                    EXPECT_EQ ((int) after.at (id), (int) value) << "kept its own: setting " << juce::String::toHexString ((int) id);
                else if (! place.allSettings)
                    EXPECT_EQ ((int) after.at (id), (int) first.at (id)) << "the first one's: setting " << juce::String::toHexString ((int) id);
            }

            // The sequences read whole (the first seven of a read cut at its last answer, but for the Ermine's, read
            // only as their tabs are chosen) are written; the others stay as the second one holds them.
            const int sequencesRead = juce::String (place.where) == "last" && juce::String (model.name) != "Ermine" ? 7 : 0;
            const auto sequencesAfter = second.getSequences();
            for (const auto& m : sim->getReceived())
            {
                // Erasing a sequence (73, sequence, 0) comes first in writing one.
                const auto* body = m.getSysExData();
                if (m.isSysEx() && (size_t) m.getSysExDataSize() > model.headerSize + 1 && body[model.headerSize] == 0x73)
                    EXPECT_LT ((int) body[model.headerSize + 1], sequencesRead) << "erased: sequence " << (int) body[model.headerSize + 1] + 1;
            }
            for (int seq = 0; seq < 8; ++seq)
                if (seq < sequencesRead)
                    EXPECT_EQ ((int) sequencesAfter[(size_t) seq].length, (int) firstSequences[(size_t) seq].length) << "sequence " << seq + 1;
                else
                    EXPECT_TRUE (sequencesAfter[(size_t) seq] == sequencesBefore[(size_t) seq]) << "kept its own: sequence " << seq + 1;

            // Knobs, in the read's order: each command (CC, channel, low, high) of the eight knobs in turn.
            const auto knobsAfter = second.getKnobs();
            for (int p = 0; p < 4 && ermine == nullptr; ++p)
                for (int k = 0; k < 8; ++k)
                {
                    const auto at = (size_t) (4 * k + p);
                    if (8 * p + k < place.knobsAnswered)
                        EXPECT_EQ ((int) knobsAfter[at], (int) firstKnobs[at]) << "knob " << k << " parameter " << p;
                    else
                        EXPECT_EQ ((int) knobsAfter[at], (int) knobsBefore[at]) << "kept its own: knob " << k << " parameter " << p;
                }

            for (int row = 0; ermine != nullptr && row < 9; ++row)
                for (int channel = 1; channel <= 16; ++channel)
                    if (! place.allSettings || (row == 8 && channel == 16))
                        EXPECT_EQ ((int) ermine->getPreset (row, channel), (int) presetsBefore[(size_t) row][(size_t) channel])
                            << "kept its own: preset " << row << "/" << channel;
            if (ermine != nullptr && ! place.allSettings)
                for (int bank = 0; bank < 2; ++bank)
                    for (int k = 0; k < 8; ++k)
                        for (int p = 0; p < 4; ++p)
                            EXPECT_EQ ((int) ermine->getBankKnob (bank, k, p), (int) bankKnobsBefore[(size_t) (32 * bank + 4 * k + p)])
                                << "kept its own: knob " << bank << "/" << k << "/" << p;
        }
    }
}

namespace
{
/** A control showing a value the cut read never got, and what a person sets it to. */
struct Change
{
    const char* model;
    size_t place; // of the model's places above
    const char* control;
    juce::uint8 command;
    const char* key;
    int value;
};
} // namespace

// After a read cut short, a person's change of a value never read sends it, makes it the person's (known) and takes
// the control's mark away; the file saved then holds it, and still nothing else the read never got.
TEST_F (HubPartReadTest, APersonsChangeOfAValueNeverReadIsSentAndKept)
{
    const WindowedPrompts prompts;
    const Change changes[] {
        { "Lark", 1, "SustainPedal_CCNum", 0x0D, "Lark-0042", 30 },
        { "Marten", 0, "LED_Slider", 0x57, "MARTEN-0049", 50 },
        { "Ermine", 1, "LED_Slider", 0x57, "ERMINE-0049", 50 },
    };

    for (const auto& change : changes)
    {
        const auto& model = *std::find_if (models().begin(), models().end(), [&] (const Model& m) { return juce::String (m.name) == change.model; });
        const auto& place = model.places[change.place];
        SCOPED_TRACE (juce::String (model.name) + ", cut at its " + place.where + " answer, " + describe (place.cut));

        startHeldAt (model, 1, place.request);
        auto* device = cutTheRead (place);
        ASSERT_NE (device, nullptr) << shownText();
        ASSERT_EQ (current(), device);

        auto* slider = dynamic_cast<juce::Slider*> (findNamed (*device->getPage (0), change.control));
        ASSERT_NE (slider, nullptr);
        EXPECT_TRUE (ferrocast::widgets::NotKnownMark::isSet (*slider));
        EXPECT_FALSE (device->getValuesOrigin().isKnown (change.key));

        simulated().clearWrittenIds();
        slider->setValue (change.value, juce::sendNotificationSync);
        traffic.tickUntil ([&] { return ! simulated().getWrittenIds().empty(); }, 10000);
        traffic.tickUntil ([] { return false; }, 1000);

        EXPECT_EQ (simulated().getWrittenIds(), std::vector<uint8_t> { change.command }) << "only the change went out";
        EXPECT_EQ (simulated().getParameter (change.command), change.value);
        EXPECT_EQ (device->getValuesOrigin().of (change.key), ValuesOrigin::Source::set);
        EXPECT_FALSE (ferrocast::widgets::NotKnownMark::isSet (*slider));

        const auto file = folder.get().getChildFile ("changed" + device->getFileExt());
        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::saveAsCmd);
        traffic.tickUntil ([&] { return file.existsAsFile(); }, 5000);
        juce::ValueTree saved;
        ASSERT_TRUE (ProjectFile::load (file, *device, saved).wasOk()) << shownText();
        EXPECT_EQ ((int) saved.getProperty (change.key), change.value);
        for (const auto& key : place.notRead)
            if (key != change.key)
                EXPECT_FALSE (saved.hasProperty (key)) << key;
    }
}

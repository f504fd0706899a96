#include "HubOverSimFixture.h"
#include "SimDunlin.h"
#include "SimFinch.h"
#include "SimLark.h"
#include "SimPetrel.h"

#include "compact/CompactSettingsPage.h"

using namespace Solvane;
using namespace HubOverSim;

namespace
{
using Bytes = std::vector<int>;

Bytes bytesOf (const juce::MidiMessage& m)
{
    const auto* data = m.getRawData();
    return Bytes (data, data + m.getRawDataSize());
}

/** One controller reporting a value its page cannot show as it is, and what the page and a save make of it. */
struct Reported
{
    const char* model;
    HubOverSimFixture::Plug plug; // the controller, holding the value
    int code;
    int value;
    const char* key;  // its key in a project file
    juce::var shown;  // a slider's value, or a combo box's text
    Bytes madeUp;     // the write the old sync sent for it, changing the controller's value: never sent
};

template <typename Sim>
HubOverSimFixture::Plug holding (int code, int value)
{
    return [code, value] (const juce::File& folder)
    {
        auto sim = std::make_unique<Sim> (folder);
        if constexpr (std::is_same_v<Sim, SimFinch>)
            sim->setSetting ((uint8_t) code, (uint16_t) value);
        else
            sim->setParameter ((uint8_t) code, (uint8_t) value);
        return sim;
    };
}

// Values outside a control's range or list, as a controller can report them in its bytes: the Dunlin's CC number
// (1 to 127) and its combo boxes (lists of 1-2 and 1-3), the Petrel's output bar (0 to 10 V), the Finch's tempo
// (20 to 300, in its three-byte form) and a combo box of two choices. The Gannet's controls all take 0 to 127,
// every value its bytes can carry.
const std::vector<Reported>& reported()
{
    static const std::vector<Reported> rows {
        { "Dunlin", holding<SimDunlin> (0x46, 0), 0x46, 0, "dunlin-0046", 1.0, { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x46, 0x01, 0xF7 } },
        { "Dunlin", holding<SimDunlin> (0x45, 0), 0x45, 0, "dunlin-0045", "Other (0)", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x45, 0x00, 0xF7 } },
        { "Dunlin", holding<SimDunlin> (0x48, 5), 0x48, 5, "petrel-0048", "Other (5)", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x48, 0x00, 0xF7 } },
        { "Dunlin", holding<SimDunlin> (0x49, 3), 0x49, 3, "petrel-0049", "Other (3)", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x49, 0x00, 0xF7 } },
        { "Dunlin", holding<SimDunlin> (0x51, 0), 0x51, 0, "petrel-0051", "Other (0)", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x51, 0x00, 0xF7 } },
        { "Petrel", holding<SimPetrel> (0x23, 37), 0x23, 37, "petrel-0023", 10.0, { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x23, 0x0A, 0xF7 } },
        { "Finch", holding<SimFinch> (0x16, 10), 0x16, 10, "FINCH-0016", 20.0, { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x16, 0x14, 0xF7 } },
        { "Finch", holding<SimFinch> (0x1D, 5), 0x1D, 5, "FINCH-001D", "Other (5)", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x1D, 0x00, 0xF7 } },
    };
    return rows;
}

class HubReportedValuesTest : public HubOverSimFixture
{
protected:
    CompactSettingsPage& page() { return *dynamic_cast<CompactSettingsPage*> (current()->getPage (0)); }

    /** What the settings page shows for a setting: a slider's value or a combo box's text. */
    juce::var shown (int code)
    {
        const auto* p = page().getParameters().forCommand (code);
        return p->isSlider() ? juce::var (page().getCompactPanel().getSlider (p->element)->getValue())
                             : juce::var (page().getCompactPanel().getCombo (p->element)->getText());
    }

    /** Whether a write of the page (a load) would send anything for the setting. */
    bool writesAnything (int code) { return ! page().getWritableValue (code).isVoid(); }

    /** The setting's value as the controller holds it. */
    int held (int code) const
    {
        if (auto* finch = dynamic_cast<SimFinch*> (sim.get()))
            return finch->getSetting ((uint8_t) code);
        return dynamic_cast<SimCompactController&> (*sim).getParameter ((uint8_t) code);
    }

    /** The write-form messages the controller received for the setting (a request is its command alone). */
    std::vector<Bytes> writesOf (int code) const
    {
        std::vector<Bytes> writes;
        for (const auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() > 6 && m.getSysExData()[5] == code)
                writes.push_back (bytesOf (m));
        return writes;
    }

    juce::ValueTree savedProject()
    {
        const auto file = folder.get().getChildFile ("saved" + current()->getFileExt());
        EXPECT_TRUE (ProjectFile::save (*current(), file).wasOk());
        juce::ValueTree tree;
        EXPECT_TRUE (ProjectFile::load (file, *current(), tree).wasOk());
        return tree;
    }
};
} // namespace

// The sync at connection reads a value the control cannot hold and changes nothing on the controller: the value is
// not written back changed (the Dunlin echoes what it reads), the page shows it as near as it can (a slider at its
// end, a combo box with the number), and a save keeps the value as reported.
TEST_F (HubReportedValuesTest, AValueOutsideItsControlIsReadWithoutChangingTheControllerAndSavedAsReported)
{
    for (const auto& row : reported())
    {
        SCOPED_TRACE (juce::String (row.model) + " " + juce::String::toHexString (row.code) + " = " + juce::String (row.value));
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000)) << "read at connection";
        traffic.tickUntil ([] { return false; }, 500); // any echo on its way

        EXPECT_EQ (held (row.code), row.value) << "the controller keeps its value";
        const auto writes = writesOf (row.code);
        EXPECT_TRUE (std::find (writes.begin(), writes.end(), row.madeUp) == writes.end()) << "the made-up value never sent";
        EXPECT_TRUE (writes.empty()) << "only the request went out for it";

        EXPECT_EQ (shown (row.code).toString(), row.shown.toString());
        EXPECT_FALSE (writesAnything (row.code)) << "nothing to write for it";

        const auto saved = savedProject();
        EXPECT_EQ (saved[row.key], juce::var (row.value)) << "the value, not the shown text";
        EXPECT_TRUE (saved[row.key].isInt());
        EXPECT_TRUE (boxes().empty()) << shownText();
    }
}

// Every setting the Dunlin's sync writes back is its own value as it reported it: a sync changes nothing on the
// controller, whatever it holds.
TEST_F (HubReportedValuesTest, TheDunlinsEchoSendsBackExactlyWhatItRead)
{
    start ([] (const juce::File& folder)
    {
        auto sim = std::make_unique<SimDunlin> (folder);
        sim->setDistinctParameters (3);
        sim->setParameter (0x46, 0);
        sim->setParameter (0x45, 0);
        sim->setParameter (0x51, 9);
        return sim;
    });
    const auto before = dynamic_cast<SimCompactController&> (*sim).getParameters();
    ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000));
    traffic.tickUntil ([] { return false; }, 500);

    auto& dunlin = dynamic_cast<SimCompactController&> (*sim);
    EXPECT_EQ (dunlin.getParameters(), before);

    int echoes = 0;
    for (const auto& m : sim->getReceived())
    {
        if (! m.isSysEx() || m.getSysExDataSize() != 7)
            continue;
        const int command = m.getSysExData()[5];
        if (command == 0x74)
            continue;
        ++echoes;
        EXPECT_EQ ((int) m.getSysExData()[6], (int) before.at ((uint8_t) command)) << std::hex << command;
        EXPECT_NE (command, 0x46);
        EXPECT_NE (command, 0x45);
        EXPECT_NE (command, 0x51);
    }
    EXPECT_GT (echoes, 0) << "the Dunlin's sliders are echoed";
}

namespace
{
// The Dunlin's identifiers a load writes when every setting the file holds fits: its 24 steps, the CC number and
// its five combo boxes (the three output bars and the keyboard are never written).
const Bytes allDunlinWrites { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
                              0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x45, 0x46, 0x47, 0x48, 0x49, 0x50, 0x51 };
} // namespace

// A Dunlin project saved while combo boxes showed nothing (the older files hold '' for them) or holding reported
// values no list has: File > Load writes none of them and ends in one message naming them; every other setting is
// written. The controller keeps its own values for those left out.
TEST_F (HubReportedValuesTest, ALoadLeavesOutValuesNoListHoldsAndNamesThem)
{
    start (inItsApplication<SimDunlin>);
    ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000));
    traffic.tickUntil ([] { return false; }, 300);
    auto& dunlin = dynamic_cast<SimCompactController&> (*sim);

    // First a file that fits throughout: every writable setting goes out.
    auto project = savedProject();
    const auto file = folder.get().getChildFile ("project" + current()->getFileExt());
    const auto write = [&] (juce::ValueTree tree)
    {
        tree.setProperty (ProjectFile::modelProperty, current()->getName(), nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        ASSERT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    };
    const auto load = [&]
    {
        dunlin.clearWrittenIds();
        sim->clearReceived();
        ScriptedPrompts::current().shown.clear();
        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::loadCmd);
        traffic.tickUntil ([this] { return current()->isUpdated() && current()->getStatus() == DEVICE_READY; }, 60000);
        traffic.tickUntil ([] { return false; }, 500);
    };

    write (project);
    load();
    std::vector<uint8_t> all (allDunlinWrites.begin(), allDunlinWrites.end());
    EXPECT_EQ (dunlin.getWrittenIds(), all);
    EXPECT_TRUE (boxes().empty()) << shownText();

    // Then the file of the report: four boxes that showed nothing, a combo number and a CC number no control holds.
    project.setProperty ("dunlin-0045", "", nullptr);
    project.setProperty ("petrel-0049", "", nullptr);
    project.setProperty ("dunlin-0050", "", nullptr);
    project.setProperty ("petrel-0051", "", nullptr);
    project.setProperty ("petrel-0048", 7, nullptr);
    project.setProperty ("dunlin-0046", 0, nullptr);
    project.setProperty ("dunlin-0012", 99.0, nullptr); // Row B's second step: fits, written
    write (project);
    const auto before = dunlin.getParameters();
    load();

    const std::vector<uint8_t> expected { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20, 0x21, 0x22, 0x23,
                                          0x24, 0x25, 0x26, 0x27, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x47 };
    EXPECT_EQ (dunlin.getWrittenIds(), expected);
    EXPECT_EQ (dunlin.getParameter (0x21), 99);

    for (const Bytes& never : { Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x45, 0x00, 0xF7 },
                                Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x49, 0x00, 0xF7 },
                                Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x50, 0x00, 0xF7 },
                                Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x51, 0x00, 0xF7 },
                                Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x48, 0x07, 0xF7 },
                                Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x46, 0x00, 0xF7 } })
        for (const auto& m : sim->getReceived())
            EXPECT_NE (bytesOf (m), never);

    for (uint8_t code : { 0x45, 0x46, 0x48, 0x49, 0x50, 0x51 })
        EXPECT_EQ (dunlin.getParameter (code), before.at (code)) << "kept by the controller: " << std::hex << (int) code;

    ASSERT_EQ (boxes().size(), 1u) << shownText();
    EXPECT_EQ (boxes().front().title, "Load Project");
    EXPECT_EQ (boxes().front().message,
               "The project was sent to the Dunlin, except for 6 settings for which the file holds no value the Dunlin "
               "can take. Nothing was sent for them, so the Dunlin keeps its own:\n\n"
               "Mode: the file holds none\n"
               "CC Num: 0 is outside 1 to 127\n"
               "Row C midi ch: 7 is none of its choices\n"
               "Midi ch Source: the file holds none\n"
               "Trig Level Mode: the file holds none\n"
               "Scale: the file holds none");

    // The page shows the controller's own values for them, still there to be saved as they are.
    EXPECT_EQ (page().getCompactPanel().getSlider (page().getParameters().forCommand (0x46)->element)->getValue(), 64.0);
    const auto saved = savedProject();
    EXPECT_EQ (saved["dunlin-0046"], juce::var (64.0));
    EXPECT_EQ (saved["dunlin-0045"], juce::var ("Velocity"));
}

// The Lark's settings follow the same rule: a load leaves out a blank box and a channel its list does not have,
// sends nothing for them and names them when it ends.
TEST_F (HubReportedValuesTest, ALarkLoadLeavesOutSettingsNoListHoldsAndNamesThem)
{
    start (inItsApplication<SimLark>);
    ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000));
    traffic.tickUntil ([] { return false; }, 300);
    auto& lark = dynamic_cast<SimCompactController&> (*sim);

    auto project = savedProject();
    project.setProperty ("Lark-0001", "", nullptr);
    project.setProperty ("Lark-0002", 40, nullptr);
    project.setProperty (ProjectFile::modelProperty, current()->getName(), nullptr);
    const auto file = folder.get().getChildFile ("project" + current()->getFileExt());
    juce::MemoryOutputStream out;
    project.writeToStream (out);
    ASSERT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));

    const auto before = lark.getParameters();
    lark.clearWrittenIds();
    sim->clearReceived();
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { file };
    shell->invoke (MainComponent::loadCmd);
    traffic.tickUntil ([this] { return current()->isUpdated() && current()->getStatus() == DEVICE_READY && ! boxes().empty(); }, 120000);
    traffic.tickUntil ([] { return false; }, 500);

    const auto written = lark.getWrittenIds();
    EXPECT_FALSE (written.empty()) << "the rest is written";
    EXPECT_TRUE (std::find (written.begin(), written.end(), 0x16) == written.end()) << "no 16 written";
    EXPECT_TRUE (std::find (written.begin(), written.end(), 0x07) == written.end()) << "no 07 written";
    EXPECT_EQ (lark.getParameter (0x16), before.at (0x16));
    EXPECT_EQ (lark.getParameter (0x07), before.at (0x07));

    ASSERT_EQ (boxes().size(), 1u) << shownText();
    EXPECT_EQ (boxes().front().title, "Load Project");
    EXPECT_EQ (boxes().front().message,
               "The project was sent to the Lark, except for 2 settings for which the file holds no value the Lark can "
               "take. Nothing was sent for them, so the Lark keeps its own:\n\n"
               "MIDI Channel Settings Out: the file holds none\n"
               "MIDI Channel Settings In: 40 is none of its choices");
}

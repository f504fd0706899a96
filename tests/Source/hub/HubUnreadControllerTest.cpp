#include "HubOverSimFixture.h"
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
#include "UnreadWriteGuard.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"

using namespace Solvane;
using namespace HubOverSim;

namespace
{
constexpr juce::uint8 statusCommand = 0x74;
constexpr juce::uint8 productCommand = 0x00;

/** A model that reads its controller, its controller made to answer its version and not what its read asks. */
struct UnreadRow
{
    const char* model;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    /** What the controller leaves unanswered: its status check, or every request but its version. */
    std::vector<juce::uint8> silentOn;
    /** The page's own write of a file, where it has one (a sequence or preset import); none otherwise. */
    std::function<void (SimShell&, Device&, const juce::File& folder)> import;
    const char* importTitle;
    /** Its first page has a list or slider of JUCE's own to change (the Heron's draws its own controls). */
    bool hasListOrSlider = true;
};

/** A controller found by its USB entry as well, under the port folder's "usb", where the fixture points the hub. */
template <typename Sim>
std::unique_ptr<SimController> withUsbRoot (const juce::File& folder)
{
    return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
}

std::vector<juce::uint8> everythingButItsVersion (juce::uint8 productRequest = productCommand)
{
    std::vector<juce::uint8> commands;
    for (int c = 0; c < 128; ++c)
        if (c != productRequest)
            commands.push_back ((juce::uint8) c);
    return commands;
}

// Every model that reads its controller. The models with a status check are silent on it, as
// `solvane-sim --never-answer 74` is; the others answer nothing their read asks.
const std::vector<UnreadRow>& rows()
{
    static const std::vector<UnreadRow> table {
        { "Lark", inItsApplication<SimLark>, { statusCommand }, importSequence, "Import Sequence" },
        { "Dunlin", inItsApplication<SimDunlin>, { statusCommand }, {}, "" },
        { "Finch", inItsApplication<SimFinch>, { statusCommand }, {}, "" },
        { "Marten", inItsApplication<SimMarten>, { statusCommand }, importSequence, "Import Sequence" },
        { "Ermine", inItsApplication<SimErmine>, { statusCommand }, importSequence, "Import Sequence" },
        { "Petrel", inItsApplication<SimPetrel>, everythingButItsVersion(), {}, "" },
        { "Gannet", inItsApplication<SimGannet>, everythingButItsVersion(), {}, "" },
        { "Plover", inItsApplication<SimPlover>, everythingButItsVersion(), importPloverPresets, "Import Controller Presets" },
        { "Siskin", withUsbRoot<SimSiskin>, everythingButItsVersion(), {}, "" },
        { "Heron", withUsbRoot<SimHeron>, everythingButItsVersion (0x08), {}, "", false },
    };
    return table;
}

template <typename Control>
Control* findControl (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* control = dynamic_cast<Control*> (child); control != nullptr && control->isVisible())
            return control;
        if (auto* found = findControl<Control> (*child))
            return found;
    }
    return nullptr;
}

/** A control on the page changed as a person would change it, were it enabled: the next item of a list, or a
    slider moved. False when the page has neither. */
bool changeAControl (juce::Component& page)
{
    if (auto* box = findControl<juce::ComboBox> (page); box != nullptr && box->getNumItems() > 1)
    {
        const int index = box->getSelectedItemIndex();
        box->setSelectedItemIndex (index == 1 ? 0 : 1, juce::sendNotificationSync);
        return true;
    }
    if (auto* slider = findControl<juce::Slider> (page))
    {
        const auto range = slider->getRange();
        slider->setValue (slider->getValue() == range.getStart() ? range.getEnd() : range.getStart(), juce::sendNotificationSync);
        return true;
    }
    return false;
}

class HubUnreadControllerTest : public HubOverSimQuickFixture
{
protected:
    /** Connected, its version read, its page shown with nothing read: a round's read under way, or one that ended. */
    bool shownUnread()
    {
        auto* device = current();
        auto& hub = shell->getHub();
        return device != nullptr && hub.getCurrentDevice()->firmwareVersion >= 0 && hub.getShownPage() != nullptr
               && device->getValuesOrigin().isUnread();
    }

    /** What reached the controller that a write would change: parameters written, and the sequences a
        sequencer holds. */
    juce::String heldByTheController() const
    {
        auto& compact = dynamic_cast<SimCompactController&> (*sim);
        juce::String held;
        for (auto id : compact.getWrittenIds())
            held << "written " << (int) id << "; ";
        if (auto* marten = dynamic_cast<SimMarten*> (sim.get()))
            for (int seq = 0; seq < 8; ++seq)
                held << "seq " << seq << ": " << (int) marten->getSequence (seq).steps.size() << " steps; ";
        return held;
    }

    juce::String refusal (const UnreadRow& row, const juce::String& nothing) const
    {
        return "The " + juce::String (row.model) + " on port \"" + sim->getPortName() + "\" has not been read" + nothing;
    }
};
} // namespace

// A controller that answers its version but not its read: the page shown beside it says that its values were not
// read and takes no change; a control changed, File > Load, the page's import and File > Save As write nothing to it
// and save nothing, File > New changes nothing, and each refusal says why and what to do, naming it and its port. Load is never turned down as
// "busy" by a read that never ends, and a write cut short by the controller's silence never calls it unplugged.
TEST_F (HubUnreadControllerTest, AControllerNeverReadIsShownAsUnreadAndNothingIsWrittenToItOrSaved)
{
    for (const auto& row : rows())
    {
        SCOPED_TRACE (row.model);
        start ([&row] (const juce::File& f)
               {
                   auto sim = row.plug (f);
                   for (auto command : row.silentOn)
                       dynamic_cast<SimCompactController&> (*sim).neverAnswer (command);
                   return sim;
               });

        // Past its first read (a round that found it silent, or a read that moved past every request), and shown again.
        auto& hub = shell->getHub();
        if (! traffic.tickUntil ([&]
                                 {
                                     auto* device = current();
                                     return device != nullptr && device->getValuesOrigin().readsItsController()
                                            && (device->getValuesOrigin().isSilent() || device->getStatus() == DEVICE_READY);
                                 }, 240000)
            || ! traffic.tickUntil ([&] { return shownUnread(); }, 120000))
        {
            ADD_FAILURE() << "never shown unread past its first read:" << shownText();
            continue;
        }

        auto& page = *hub.getShownPage();
        EXPECT_FALSE (page.isEnabled()) << "its controls take no change";
        EXPECT_TRUE (hub.getUnreadNote().isVisible());
        EXPECT_TRUE (hub.getUnreadNote().getText().startsWith ("Not read from the " + juce::String (row.model)
                                                               + ": these are defaults, not its settings"))
            << hub.getUnreadNote().getText();
        EXPECT_FALSE (hub.getUnreadNote().getBounds().intersects (page.getBounds())) << "the note hides nothing of the page";

        const auto held = heldByTheController();
        ScriptedPrompts::current().shown.clear();
        sim->clearReceived();
        const auto saved = folder.get().getChildFile ("unread" + current()->getFileExt());
        ScriptedPrompts::current().fileAnswers = { saved };

        // Everything a person could do at once, in one tick: nothing of the round moves in between.
        if (row.import)
            row.import (*shell, *current(), folder.get());
        ScriptedPrompts::current().fileAnswers = { saved };
        EXPECT_EQ (changeAControl (page), row.hasListOrSlider);
        shell->invoke (MainComponent::loadCmd);
        shell->invoke (MainComponent::saveAsCmd);
        shell->invoke (MainComponent::newCmd);
        traffic.tickUntil ([] { return false; }, 2000); // whatever would follow

        // (Dropped for its silence between rounds, it is found again as unread as ever.)
        if (auto* device = current())
        {
            EXPECT_TRUE (device->getValuesOrigin().isUnread()) << "File > New made nothing of the defaults";
            EXPECT_FALSE (device->getValuesOrigin().showsNewProject());
            EXPECT_TRUE (hub.getUnreadNote().getText().startsWith ("Not read from the " + juce::String (row.model)))
                << hub.getUnreadNote().getText();
        }

        EXPECT_EQ (heldByTheController(), held) << "nothing written to it";
        EXPECT_FALSE (saved.exists()) << "nothing saved";

        const auto nothingWritten = ": it does not answer its status check, so nothing was written to it.";
        juce::StringArray titles;
        for (const auto& box : boxes())
        {
            if (box.title == "Controller not answering")
                continue;
            titles.add (box.title);
            EXPECT_TRUE (box.message.startsWith (refusal (row, {}))) << box.title << ": " << box.message;
            EXPECT_FALSE (box.message.containsIgnoreCase ("busy")) << box.message;
            EXPECT_FALSE (box.message.containsIgnoreCase ("unplugged")) << box.message;
            if (current() != nullptr && current()->getValuesOrigin().isSilent() && box.title != "Save Project" && box.title != "New Project")
                EXPECT_TRUE (row.silentOn == std::vector<juce::uint8> { statusCommand }
                                 ? box.message.startsWith (refusal (row, nothingWritten))
                                 : box.message.contains ("does not answer") && box.message.contains ("so nothing was written to it"))
                    << box.message;
            if (box.title != "Save Project" && box.title != "New Project")
                EXPECT_TRUE (box.message.contains ("so nothing was written to it")) << box.message;
            if (box.title == "New Project")
                EXPECT_TRUE (box.message.contains ("so File > New changed nothing")) << box.message;
            if (box.title == "Save Project")
                EXPECT_TRUE (box.message.contains ("so nothing was saved")) << box.message;
        }
        juce::StringArray expected;
        if (row.import)
            expected.add (row.importTitle);
        expected.addArray ({ "Load Project", "Save Project", "New Project" });
        EXPECT_EQ (titles.joinIntoString (" | "), expected.joinIntoString (" | ")) << shownText();

        // Silent on its status check alone, it is asked nothing else in its rounds: all it got was its version
        // and status asked.
        if (row.silentOn == std::vector<juce::uint8> { statusCommand })
        {
            const auto at = dynamic_cast<SimCompactController&> (*sim).getModel().header.size();
            for (const auto& m : sim->getReceived())
            {
                const auto command = m.isSysEx() && (size_t) m.getSysExDataSize() > at ? m.getSysExData()[at] : -1;
                EXPECT_TRUE (command == productCommand || command == statusCommand)
                    << juce::String::toHexString (m.getRawData(), m.getRawDataSize());
            }
        }
    }
}

// The controller answers at last: read, the note goes, its page takes changes again and a change reaches it.
TEST_F (HubUnreadControllerTest, OnceReadThePageLosesItsNoteAndAChangeReachesTheController)
{
    start ([] (const juce::File& f)
           {
               auto sim = std::make_unique<SimLark> (f);
               sim->neverAnswer (statusCommand);
               return sim;
           });
    auto& hub = shell->getHub();
    ASSERT_TRUE (traffic.tickUntil ([&] { return current() != nullptr && current()->getValuesOrigin().isSilent() && shownUnread(); }, 120000));
    EXPECT_TRUE (hub.getUnreadNote().getText().contains ("It does not answer its status check: plug it in again and check its cable."))
        << hub.getUnreadNote().getText();

    dynamic_cast<SimCompactController&> (*sim).answerAgain (statusCommand);
    ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && hub.getShownPage() != nullptr; }, 120000));
    traffic.tickUntil ([] { return false; }, 500);
    EXPECT_FALSE (hub.getUnreadNote().isVisible());
    EXPECT_TRUE (hub.getShownPage()->isEnabled());

    auto& compact = dynamic_cast<SimCompactController&> (*sim);
    compact.clearWrittenIds();
    ASSERT_TRUE (changeAControl (*hub.getShownPage()));
    EXPECT_TRUE (traffic.tickUntil ([&] { return ! compact.getWrittenIds().empty(); }, 10000)) << "the change reached it";
}

// Read at connection, then silent on its status check: File > Load asks its status first and, unanswered, ends having
// written nothing in one "Loading" message that says so and what to do; its window never closes with nothing said,
// and nothing calls the controller unplugged.
TEST_F (HubUnreadControllerTest, ALoadWhoseStatusCheckGoesUnansweredWritesNothingAndSaysSo)
{
    const UnreadRow loads[] {
        { "Lark", inItsApplication<SimLark>, { statusCommand }, {}, "" },
        { "Dunlin", inItsApplication<SimDunlin>, { statusCommand }, {}, "" },
        { "Plover", inItsApplication<SimPlover>, { statusCommand }, {}, "" },
    };

    for (const auto& row : loads)
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication(); }, 120000)) << "read at connection";
        traffic.tickUntil ([] { return false; }, 300);

        auto& compact = dynamic_cast<SimCompactController&> (*sim);
        compact.neverAnswer (statusCommand);
        compact.clearWrittenIds();
        ScriptedPrompts::current().shown.clear();

        loadProject (*shell, *current(), folder.get());
        ASSERT_TRUE (traffic.tickUntil ([] { return ! boxes().empty(); }, 60000)) << "something is said";
        traffic.tickUntil ([] { return false; }, 1000);

        EXPECT_TRUE (compact.getWrittenIds().empty()) << "nothing written";
        juce::StringArray titles;
        for (const auto& box : boxes())
        {
            titles.add (box.title);
            EXPECT_FALSE (box.message.containsIgnoreCase ("unplugged")) << box.message;
        }
        ASSERT_TRUE (titles.contains ("Loading")) << shownText();
        for (const auto& box : boxes())
            if (box.title == "Loading")
                EXPECT_EQ (box.message, "The " + juce::String (row.model) + " on port \"" + sim->getPortName()
                                            + "\" does not answer its status check, so nothing was written to it. Plug it in "
                                              "again and check its cable; once it answers, Solvane reads it, and you can try again.");
        for (const auto& line : logLines())
            EXPECT_FALSE (line.containsIgnoreCase ("project loaded")) << line;
    }
}

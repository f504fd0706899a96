#include "HubOverSimFixture.h"
#include "MouseClicks.h"
#include "NotKnownMark.h"
#include "PostedMessages.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "plover/PloverPageView.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerTabBar.h"
#include "plover/PloverParameters.h"

using namespace Solvane;
using namespace HubOverSim;
using ferrocast::widgets::NotKnownMark;

namespace
{
using Bytes = std::vector<int>;

Bytes bytesOf (const juce::MidiMessage& m)
{
    const auto* data = m.getRawData();
    return Bytes (data, data + m.getRawDataSize());
}

juce::String hexOf (const std::vector<Bytes>& messages)
{
    juce::StringArray lines;
    for (const auto& bytes : messages)
    {
        juce::String line;
        for (auto b : bytes)
            line << juce::String::toHexString (b).paddedLeft ('0', 2).toUpperCase() << " ";
        lines.add (line.trimEnd());
    }
    return lines.joinIntoString ("\n");
}

/** The control of that kind and name inside root. */
template <typename Control>
Control* findNamed (juce::Component& root, const juce::String& name)
{
    for (auto* child : root.getChildren())
    {
        if (auto* control = dynamic_cast<Control*> (child); control != nullptr && child->getName() == name)
            return control;
        if (auto* found = findNamed<Control> (*child, name))
            return found;
    }
    return nullptr;
}

juce::Slider* findSlider (juce::Component& root, const juce::String& name) { return findNamed<juce::Slider> (root, name); }

juce::Label* textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

/** A caption on the page: no control, it takes no focus, so a click on it is a click elsewhere. */
juce::Label* captionOf (juce::Component& root, const juce::Component& window)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing())
            continue;
        auto* label = dynamic_cast<juce::Label*> (child);
        const auto inWindow = window.getScreenBounds().reduced (2).contains (child->getScreenBounds().getCentre());
        if (label != nullptr && label->getText().isNotEmpty() && ! label->isEditable() && inWindow
            && dynamic_cast<juce::Slider*> (&root) == nullptr && dynamic_cast<juce::ComboBox*> (&root) == nullptr)
            return label;
        if (auto* found = captionOf (*child, window))
            return found;
    }
    return nullptr;
}

enum class Ending
{
    returnKey,
    tabKey,
    clickElsewhere
};

const char* nameOf (Ending ending)
{
    switch (ending)
    {
        case Ending::returnKey:      return "Return";
        case Ending::tabKey:         return "Tab";
        case Ending::clickElsewhere: return "a click elsewhere";
    }
    return "";
}

/** A number field on a model's page, what is typed into it and how the typing ends. */
struct FieldRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
    const char* slider;       // its component name
    juce::uint8 neverAnswered; // a request the controller leaves unanswered (0: none), so its value is not known
    const char* typed;        // after BackSpace, which empties it
    Ending ending;
};

template <typename Sim>
HubOverSimFixture::Plug plain()
{
    return [] (const juce::File& folder)
    {
        // The Siskin and the Heron are told by their USB product ids, under the fixture's fake USB root.
        if constexpr (std::is_constructible_v<Sim, const juce::File&>)
            return std::make_unique<Sim> (folder);
        else
            return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
    };
}

template <typename Sim>
HubOverSimFixture::Plug silentOn (juce::uint8 command)
{
    return [command] (const juce::File& folder)
    {
        auto sim = std::make_unique<Sim> (folder);
        sim->neverAnswer (command);
        return sim;
    };
}

// Number fields across models: emptied or holding no number, ended by Return, Tab or a click elsewhere; read from the
// controller, or showing "?" (its request unanswered).
const std::vector<FieldRow>& fieldRows()
{
    static const std::vector<FieldRow> rows {
        { "Dunlin CC Num", plain<SimDunlin>(), "rowCSettings_rowc_settings_cc_num_CCNum", 0, "", Ending::returnKey },
        { "Dunlin CC Num", plain<SimDunlin>(), "rowCSettings_rowc_settings_cc_num_CCNum", 0, "abc", Ending::tabKey },
        { "Dunlin step knob", plain<SimDunlin>(), "seqSteps_CHB_row_CHB_4", 0, "", Ending::clickElsewhere },
        { "Finch BPM", plain<SimFinch>(), "arpSettings_arp_tempo_BPM", 0, "", Ending::returnKey },
        { "Finch BPM", plain<SimFinch>(), "arpSettings_arp_tempo_BPM", 0, "abc", Ending::returnKey },
        { "Finch BPM not known", silentOn<SimFinch> (0x16), "arpSettings_arp_tempo_BPM", 0x16, "", Ending::returnKey },
        { "Gannet Encoder 1", plain<SimGannet>(), "mp_encoders_top_row_TE_1", 0, "", Ending::tabKey },
        { "Gannet Encoder 1 not known", silentOn<SimGannet> (0x10), "mp_encoders_top_row_TE_1", 0x10, "-", Ending::clickElsewhere },
        { "Siskin Luminance", plain<SimSiskin>(), "LedsSlider", 0, "", Ending::returnKey },
        { "Siskin Luminance", plain<SimSiskin>(), "LedsSlider", 0, "", Ending::clickElsewhere },
    };
    return rows;
}

class HubTypedValuesTest : public HubOverSimQuickFixture
{
protected:
    void TearDown() override
    {
        if (shell != nullptr)
            shell->getMain().removeFromDesktop();
        HubOverSimQuickFixture::TearDown();
    }

    /** The controller plugged, the application in an 800 x 600 window, the controller's read over. */
    void startShown (const Plug& plug, bool readWhole)
    {
        start (plug);
        auto& main = shell->getMain();
        main.setSize (800, 600);
        main.addToDesktop (0);
        main.setVisible (true);
        ASSERT_TRUE (traffic.tickUntil ([&]
                                        {
                                            auto* device = current();
                                            return device != nullptr && device->getStatus() == DEVICE_READY
                                                   && shell->getHub().getShownPage() != nullptr
                                                   && (readWhole ? device->isSynced() : boxes().size() == 1)
                                                   && shell->getHub().getShownPage()->isEnabled();
                                        }, 120000))
            << shownText();
        traffic.tickUntil ([] { return false; }, 300);
    }

    /** The slider of that name, on the page that holds it, shown. */
    juce::Slider* showSlider (const juce::String& name)
    {
        auto* device = current();
        for (int i = 0; device != nullptr && i < shell->getHub().getPanel().getNumPageButtons(); ++i)
            if (auto* page = device->getPage (i))
                if (auto* slider = findSlider (*page, name))
                {
                    shell->getHub().getPanel().getPageButton (i)->triggerClick();
                    pumpUntil ([&] { return shell->getHub().getShownPage() == page && slider->isShowing(); }, 10000);
                    return slider;
                }
        return nullptr;
    }

    /** The combo box, on the page that holds it, shown. */
    juce::ComboBox* showCombo (const std::function<juce::ComboBox* (Device&)>& find)
    {
        auto* device = current();
        auto* combo = device != nullptr ? find (*device) : nullptr;
        for (int i = 0; combo != nullptr && i < shell->getHub().getPanel().getNumPageButtons(); ++i)
            if (auto* page = device->getPage (i); page != nullptr && page->isParentOf (combo))
            {
                shell->getHub().getPanel().getPageButton (i)->triggerClick();
                pumpUntil ([&] { return shell->getHub().getShownPage() == page && combo->isShowing(); }, 10000);
            }
        return combo;
    }

    juce::ComponentPeer& peer() { return *shell->getMain().getPeer(); }

    void press (const juce::KeyPress& key)
    {
        peer().handleKeyUpOrDown (true);
        peer().handleKeyPress (key);
        peer().handleKeyUpOrDown (false);
        ASSERT_TRUE (handlePostedMessages());
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress (c, {}, c));
    }

    /** What reached the controller since the last clear, requests of a read left out (a sync's, none here). */
    std::vector<Bytes> received()
    {
        traffic.tickUntil ([] { return false; }, 300);
        std::vector<Bytes> all;
        for (const auto& m : sim->getReceived())
            all.push_back (bytesOf (m));
        return all;
    }
};
} // namespace

// A number field emptied, or holding text that is no number, keeps its value and shows it again, sends nothing and
// stays as known or not known as it was, whether Return, Tab or a click elsewhere ends the typing.
TEST_F (HubTypedValuesTest, AnEmptiedFieldOrOneHoldingNoNumberKeepsItsValueAndSendsNothing)
{
    for (const auto& row : fieldRows())
    {
        SCOPED_TRACE (juce::String (row.model) + ", \"" + row.typed + "\", " + nameOf (row.ending));
        startShown (row.plug, row.neverAnswered == 0);
        auto* slider = showSlider (row.slider);
        ASSERT_NE (slider, nullptr);
        ASSERT_TRUE (slider->isShowing());
        EXPECT_EQ (NotKnownMark::isSet (*slider), row.neverAnswered != 0);
        const auto value = slider->getValue();
        auto* box = textBoxOf (*slider);
        ASSERT_NE (box, nullptr);
        const auto shownBefore = box->getText();
        if (row.neverAnswered == 0)
            EXPECT_EQ (shownBefore.getDoubleValue(), value) << shownBefore;
        else
            EXPECT_EQ (shownBefore, "") << "a value not known shows no number";
        sim->clearReceived();

        slider->grabKeyboardFocus();
        slider->showTextBox(); // as a click on its number, or Tab reaching it, opens it
        ASSERT_TRUE (box->isBeingEdited());
        // Emptied as a person does: from the end, BackSpace for each character.
        press (juce::KeyPress (juce::KeyPress::endKey));
        for (int i = box->getCurrentTextEditor()->getTotalNumChars(); i > 0; --i)
            press (juce::KeyPress (juce::KeyPress::backspaceKey));
        type (row.typed);
        ASSERT_EQ (box->getCurrentTextEditor()->getText(), juce::String (row.typed));

        switch (row.ending)
        {
            case Ending::returnKey: press (juce::KeyPress (juce::KeyPress::returnKey)); break;
            case Ending::tabKey:    press (juce::KeyPress (juce::KeyPress::tabKey)); break;
            case Ending::clickElsewhere:
            {
                auto* caption = captionOf (*shell->getHub().getShownPage(), shell->getMain());
                ASSERT_NE (caption, nullptr);
                ASSERT_TRUE (MouseClicks::click (*caption));
                ASSERT_TRUE (pumpUntil ([&] { return ! box->isBeingEdited(); }, 60000)) << "the click ends the typing";
                break;
            }
        }

        EXPECT_FALSE (box->isBeingEdited());
        EXPECT_EQ (slider->getValue(), value);
        EXPECT_EQ (box->getText(), shownBefore) << "the value shown again";
        EXPECT_EQ (NotKnownMark::isSet (*slider), row.neverAnswered != 0);
        EXPECT_EQ (hexOf (received()), "") << "nothing sent";
        stop();
    }
}

// Up on a stepped knob moves it one whole step a press and sends each new value once, and the knob shows its number:
// the Dunlin's step knob of Channel B, 4, from 10, twelve presses.
TEST_F (HubTypedValuesTest, UpMovesAStepKnobByWholeStepsAndSendsEachNewValueOnce)
{
    startShown ([] (const juce::File& folder)
                {
                    auto sim = std::make_unique<SimDunlin> (folder);
                    sim->setParameter (0x23, 120);
                    return sim;
                },
                true);
    auto* knob = showSlider ("seqSteps_CHB_row_CHB_4");
    ASSERT_NE (knob, nullptr);
    ASSERT_EQ (knob->getValue(), 120.0);
    sim->clearReceived();

    knob->grabKeyboardFocus();
    for (int i = 0; i < 12; ++i)
        press (juce::KeyPress (juce::KeyPress::upKey));

    // 121 to 127, then the end: the presses past it change and send nothing.
    std::vector<Bytes> expected;
    for (int value = 121; value <= 127; ++value)
        expected.push_back ({ 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x23, value, 0xF7 });
    EXPECT_EQ (hexOf (received()), hexOf (expected));
    EXPECT_EQ (knob->getValue(), 127.0);
    ASSERT_NE (textBoxOf (*knob), nullptr);
    EXPECT_TRUE (textBoxOf (*knob)->isShowing()) << "the knob shows its number";
    EXPECT_EQ (textBoxOf (*knob)->getText(), "127");
    EXPECT_EQ (dynamic_cast<SimCompactController&> (*sim).getParameter (0x23), 127);
}

// A control whose value is not known steps from none: Up, Down and the wheel change and send nothing, a typed number
// sets it whole (also one equal to what it holds unseen), and from then on it steps.
TEST_F (HubTypedValuesTest, AControlNotKnownTakesNoStepButAWholeTypedNumber)
{
    struct Row
    {
        const char* model;
        HubOverSimFixture::Plug plug;
        const char* slider;
        Bytes header;       // the write's bytes before its value
        int heldAtMaximum;  // the maximum it holds unseen (its default), or -1 for a value inside its range
    };
    const std::vector<Row> rows {
        { "Gannet Encoder 1", silentOn<SimGannet> (0x10), "mp_encoders_top_row_TE_1", { 0xF0, 0x00, 0x6A, 0x3C, 0x01, 0x4F, 0x10 }, -1 },
        { "Dunlin step knob", silentOn<SimDunlin> (0x23), "seqSteps_CHB_row_CHB_4", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x23 }, -1 },
        // Typed, its maximum is still a change: the knob is moved aside unheard to the other end first.
        { "Marten knob 1 Range High", silentOn<SimMarten> (0x5C), "Program_Knob1RangeHigh",
          { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x5C, 0x00 }, 127 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        startShown (row.plug, false);
        auto* slider = showSlider (row.slider);
        ASSERT_NE (slider, nullptr);
        ASSERT_TRUE (NotKnownMark::isSet (*slider));
        const auto held = (int) slider->getValue();
        if (row.heldAtMaximum >= 0)
            ASSERT_EQ (held, row.heldAtMaximum);
        ASSERT_EQ (held == (int) slider->getMaximum(), row.heldAtMaximum >= 0);
        sim->clearReceived();

        slider->grabKeyboardFocus();
        for (auto key : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::rightKey })
            press (juce::KeyPress (key));
        EXPECT_EQ (hexOf (received()), "") << "no step from a value not known";
        EXPECT_TRUE (NotKnownMark::isSet (*slider));
        EXPECT_EQ ((int) slider->getValue(), held);

        // The number it holds unseen, typed: the person's value now, sent.
        slider->showTextBox();
        type (juce::String (held));
        press (juce::KeyPress (juce::KeyPress::returnKey));
        auto expected = row.header;
        expected.insert (expected.end(), { held, 0xF7 });
        const auto sent = received();
        EXPECT_EQ (hexOf (sent), hexOf ({ expected }));
        EXPECT_FALSE (NotKnownMark::isSet (*slider));

        sim->clearReceived();
        const bool atTop = row.heldAtMaximum >= 0;
        press (juce::KeyPress (atTop ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        expected[expected.size() - 2] = atTop ? held - 1 : held + 1;
        EXPECT_EQ (hexOf (received()), hexOf ({ expected })) << "known, it steps";
        stop();
    }
}

// The end of a File > Load is in the log, as the load put it, once its write has ended.
TEST_F (HubTypedValuesTest, TheEndOfAProjectLoadIsLogged)
{
    startShown (plain<SimDunlin>(), true);
    const int before = logLines().size();
    loadProject (*shell, *current(), folder.get());
    ASSERT_TRUE (traffic.tickUntil ([&] { return current()->isUpdated() && current()->getStatus() == DEVICE_READY; }, 60000));
    traffic.tickUntil ([] { return false; }, 300);

    const auto lines = logLines();
    int ended = 0;
    for (int i = before; i < lines.size(); ++i)
        ended += lines[i].contains ("Loading ended (The Dunlin on port \"" + sim->getPortName() + "\"") ? 1 : 0;
    EXPECT_EQ (ended, 1) << lines.joinIntoString ("\n", juce::jmax (0, lines.size() - 10));
}

namespace
{
/** A list whose value is not known (its request unanswered), and the item chosen from it. */
struct ListRow
{
    const char* what;
    HubOverSimFixture::Plug plug;
    std::function<juce::ComboBox* (Device&)> combo;
    const char* key;      // its value's key in the values' record
    const char* unseen;   // the item it holds unseen (its default)
    const char* chosen;   // the item chosen
    Bytes sent;           // the one message the controller receives
};

/** A controller that leaves unanswered the request of exactly these bytes after its header. */
template <typename Sim>
HubOverSimFixture::Plug leavingUnanswered (int headerSize, Bytes request)
{
    return [headerSize, request] (const juce::File& folder)
    {
        std::unique_ptr<Sim> sim;
        if constexpr (std::is_constructible_v<Sim, const juce::File&>)
            sim = std::make_unique<Sim> (folder);
        else
            sim = std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
        sim->setUnanswered ([headerSize, request] (const juce::MidiMessage& m)
                            {
                                return m.isSysEx() && m.getSysExDataSize() == headerSize + (int) request.size()
                                       && std::equal (request.begin(), request.end(), m.getSysExData() + headerSize);
                            });
        return sim;
    };
}

juce::ComboBox* comboNamed (Device& device, const juce::String& name)
{
    for (int i = 0; i < device.getNumberOfPages(); ++i)
        if (auto* page = device.getPage (i))
            if (auto* found = findNamed<juce::ComboBox> (*page, name))
                return found;
    return nullptr;
}

/** The entry of that text picked from the box's list as JUCE's list does it when the person clicks it or presses Return
    on it: the entry's own callback first, then the box takes the entry's id. */
void pick (juce::ComboBox& box, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
        if (auto& item = items.getItem(); item.itemID != 0 && item.text == text)
        {
            if (item.customCallback != nullptr && ! item.customCallback->menuItemTriggered())
                return;
            box.setSelectedId (item.itemID);
            return;
        }
    ADD_FAILURE() << "no entry " << text;
}

juce::ComboBox* ploverTrackCombo (Device& device, int command, int track)
{
    auto* view = dynamic_cast<PloverPageView*> (device.getPage (Plover::trackloomPage));
    return view != nullptr ? dynamic_cast<juce::ComboBox*> (view->getWidget (Plover::trackCode (command, track))) : nullptr;
}
} // namespace

// A list showing "?" takes any item the person picks from it as their choice: the item
// it holds unseen (its default) as well as another. The choice is sent once, shown, and known (set by the person).
TEST_F (HubTypedValuesTest, AListNotKnownTakesAnyItemChosenTheOneItHoldsUnseenToo)
{
    const auto dunlinRowA = [] (Device& d) { return comboNamed (d, "midiSettings_midiSettings_ch_A_midi_channel"); };
    const auto siskinPad = [] (Device& d) { return comboNamed (d, "PadMidiChannelComboBox"); };
    const auto ploverAlpha1 = [] (Device& d) { return ploverTrackCombo (d, 0x2C, 0); };
    bool noteWent = false;
    const std::vector<ListRow> rows {
        { "Dunlin Row A midi ch, its default", leavingUnanswered<SimDunlin> (5, { 0x47 }), dunlinRowA, "petrel-0047", "1", "1",
          { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x47, 0x01, 0xF7 } },
        { "Dunlin Row A midi ch, another", leavingUnanswered<SimDunlin> (5, { 0x47 }), dunlinRowA, "petrel-0047", "1", "3",
          { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x47, 0x03, 0xF7 } },
        { "Siskin Pad channel, its default", leavingUnanswered<SimSiskin> (7, { 0x1C }), siskinPad, "PadMidiChannel", "1", "1",
          { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x1C, 0x00, 0xF7 } },
        { "Siskin Pad channel, another", leavingUnanswered<SimSiskin> (7, { 0x1C }), siskinPad, "PadMidiChannel", "1", "2",
          { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x1C, 0x01, 0xF7 } },
        { "Plover Track 1 Alpha OFF, its default", leavingUnanswered<SimPlover> (5, { 0x2C, 0x00 }), ploverAlpha1, "PLOVER-002C-1",
          "OFF", "OFF", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x2C, 0x00, 0x01, 0x7C, 0x00, 0xF7 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        startShown (row.plug, false);
        auto* combo = showCombo (row.combo);
        ASSERT_NE (combo, nullptr);
        ASSERT_TRUE (combo->isShowing());
        auto& origin = current()->getValuesOrigin();
        ASSERT_TRUE (pumpUntil ([&] { return NotKnownMark::isSet (*combo); }, 10000)) << "its value is not known: \"?\"";
        EXPECT_FALSE (origin.isKnown (row.key));
        EXPECT_EQ (combo->getText(), juce::String (row.unseen)) << "the item it holds unseen";

        // An arrow steps from nothing: it opens the list, and the box still shows "?" and sends nothing.
        sim->clearReceived();
        combo->grabKeyboardFocus();
        ASSERT_TRUE (pumpUntil ([&] { return combo->hasKeyboardFocus (false); }, 60000));
        for (const int key : { juce::KeyPress::downKey, juce::KeyPress::upKey })
        {
            press (juce::KeyPress (key));
            EXPECT_TRUE (combo->isPopupActive()) << "an arrow opens the list";
            combo->hidePopup();
            handlePostedMessages();
        }
        EXPECT_EQ (hexOf (received()), "") << "an arrow sent a step from a value not known";
        EXPECT_TRUE (NotKnownMark::isSet (*combo));
        EXPECT_EQ (combo->getText(), juce::String (row.unseen));

        // Scrolled half way down. The choice may take the page's note away (the Dunlin's only value not known):
        // no resize the person made, so the page keeps its place.
        auto* viewport = combo->findParentComponentOfClass<juce::Viewport>();
        ASSERT_NE (viewport, nullptr);
        const int half = (viewport->getViewedComponent()->getHeight() - viewport->getViewHeight()) / 2;
        ASSERT_GT (half, 0);
        viewport->setViewPosition (viewport->getViewPositionX(), half);
        const auto place = viewport->getViewPosition();
        const bool noteShown = shell->getHub().getUnreadNote().isVisible();

        sim->clearReceived();
        pick (*combo, row.chosen);
        pumpUntil ([] { return false; }, 100);

        EXPECT_TRUE (pumpUntil ([&] { return ! NotKnownMark::isSet (*combo); }, 10000)) << "no \"?\" any more";
        EXPECT_EQ (combo->getText(), juce::String (row.chosen));
        // The person's value (the Siskin's echo of the write then marks it read, as the controller reported it).
        EXPECT_TRUE (origin.isKnown (row.key));
        EXPECT_EQ (hexOf (received()), hexOf ({ row.sent })) << "sent once";
        noteWent = noteWent || (noteShown && ! shell->getHub().getUnreadNote().isVisible());
        EXPECT_EQ (viewport->getViewPosition(), place) << "the page kept its place";
        stop();
    }
    EXPECT_TRUE (noteWent) << "no choice took the note away: the place kept was never tried";
}

namespace
{
/** A step sequencer whose setup is none of the defaults. */
template <typename Sim>
HubOverSimFixture::Plug distinct()
{
    return [] (const juce::File& folder)
    {
        auto sim = std::make_unique<Sim> (folder);
        sim->setDistinctSetup (3);
        return sim;
    };
}

struct SequencerRow
{
    const char* model;
    HubOverSimFixture::Plug plug;
    juce::var swing, gate;  // what a new tab shows
    Bytes lengthOfFirstTab; // Length 8 typed into the first tab, as the controller takes it
};

const std::vector<SequencerRow>& sequencerRows()
{
    static const std::vector<SequencerRow> rows {
        { "Marten", distinct<SimMarten>(), "0FF", "80%", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x6B, 0x00, 0x08, 0xF7 } },
        { "Ermine", distinct<SimErmine>(), "0FF", "80%", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x6B, 0x00, 0x08, 0xF7 } },
        { "Lark", distinct<SimLark>(), 50.0, "90%", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6B, 0x00, 0x08, 0xF7 } },
    };
    return rows;
}
} // namespace

// A step sequencer read whole, then File > New: every tab shows a new sequence (Length 0, the model's default Swing and
// Gate, no note)
// with no "?". Length 8 typed into the first tab is sent once and shows as typed. A Length typed over a "?" (a tab whose
// sequence was emptied for a fetch) shows as typed too; the Swing and Gate beside it stay "?", as does the sequence.
TEST_F (HubTypedValuesTest, ASequencerNewProjectShowsEveryTabAndATypedLengthAsTyped)
{
    for (const auto& row : sequencerRows())
    {
        SCOPED_TRACE (row.model);
        startShown (row.plug, true);
        shell->invoke (MainComponent::newCmd);
        traffic.tickUntil ([] { return false; }, 300);
        EXPECT_TRUE (boxes().empty()) << shownText();

        auto* page = dynamic_cast<SequencerPage*> (current()->getPage (1));
        ASSERT_NE (page, nullptr);
        shell->getHub().getPanel().getPageButton (1)->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return page->isShowing(); }, 10000));
        sim->clearReceived();

        for (int seq = 0; seq < 8; ++seq)
        {
            SCOPED_TRACE ("tab " + juce::String (seq + 1));
            auto& bar = page->getSequence (seq).getTabBar();
            EXPECT_TRUE (page->isSequenceKnown (seq));
            EXPECT_FALSE (NotKnownMark::isSet (bar.getLengthSlider()));
            EXPECT_FALSE (NotKnownMark::isSet (bar.getSwingCombo()));
            EXPECT_FALSE (NotKnownMark::isSet (bar.getSwingSlider()));
            EXPECT_FALSE (NotKnownMark::isSet (bar.getGateCombo()));
            EXPECT_EQ (bar.getLengthSlider().getValue(), 0.0);
            EXPECT_EQ (page->getCurrentValue (0x6C, seq), row.swing);
            EXPECT_EQ (page->getCurrentValue (0x6D, seq), row.gate);
            EXPECT_EQ (page->getGrid (seq).getNumNotes(), 0);
        }
        EXPECT_EQ (hexOf (received()), "") << "showing a new project's tab reads nothing over it";

        auto& length = page->getSequence (0).getTabBar().getLengthSlider();
        length.showTextBox();
        type ("8");
        press (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (hexOf (received()), hexOf ({ row.lengthOfFirstTab }));
        ASSERT_NE (textBoxOf (length), nullptr);
        EXPECT_EQ (textBoxOf (length)->getText(), "8");
        EXPECT_FALSE (NotKnownMark::isSet (length));

        // A tab emptied for a fetch shows "?"; a Length typed there is the person's, and shows as typed.
        page->forgetSequence (0);
        ASSERT_TRUE (NotKnownMark::isSet (length));
        EXPECT_EQ (textBoxOf (length)->getText(), "");
        sim->clearReceived();
        length.showTextBox();
        type ("8");
        press (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (hexOf (received()), hexOf ({ row.lengthOfFirstTab })) << "typed over \"?\", sent though it equals what it held unseen";
        EXPECT_FALSE (NotKnownMark::isSet (length));
        EXPECT_EQ (textBoxOf (length)->getText(), "8");
        auto& bar = page->getSequence (0).getTabBar();
        EXPECT_TRUE (NotKnownMark::isSet (bar.getGateCombo())) << "the Gate beside it was not typed";
        EXPECT_FALSE (page->isSequenceKnown (0)) << "its notes are not known";
        stop();
    }
}

namespace
{
/** The first button of this text on the page. */
juce::Button* buttonOn (juce::Component& root, const juce::String& text)
{
    for (auto* child : root.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* found = buttonOn (*child, text))
            return found;
    }
    return nullptr;
}
} // namespace

// Every Export on a shown page proposes a name (the chooser opens with it selected): a sequence's tab its number, the
// Plover's presets what the file holds.
TEST_F (HubTypedValuesTest, EveryExportProposesAName)
{
    struct Row
    {
        const char* model;
        HubOverSimFixture::Plug plug;
        int page;
        std::function<juce::Button* (juce::Component& page)> exportButton;
        const char* proposed;
    };
    const auto thirdTab = [] (juce::Component& page)
    {
        auto& sequencer = dynamic_cast<SequencerPage&> (page);
        sequencer.getTabs().setCurrentTabIndex (2);
        return static_cast<juce::Button*> (&sequencer.getSequence (2).getTabBar().getExportButton());
    };
    const std::vector<Row> rows {
        { "Marten", plain<SimMarten>(), 1, thirdTab, "sequence3.martenseq" },
        { "Ermine", plain<SimErmine>(), 1, thirdTab, "sequence3.ermineseq" },
        { "Lark", plain<SimLark>(), 1, thirdTab, "sequence3.Larkseq" },
        { "Plover", plain<SimPlover>(), 1, [] (juce::Component& page) { return buttonOn (page, "Export"); }, "preset.syx" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        startShown (row.plug, true);
        auto* page = current()->getPage (row.page);
        ASSERT_NE (page, nullptr);
        shell->getHub().getPanel().getPageButton (row.page)->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return page->isShowing(); }, 10000));
        auto* button = row.exportButton (*page);
        ASSERT_NE (button, nullptr);
        // The tab chosen is fetched first, where the model fetches them.
        auto* sequencer = dynamic_cast<SequencerPage*> (page);
        ASSERT_TRUE (traffic.tickUntil ([&] { return current()->getStatus() == DEVICE_READY && button->isEnabled() && page->isEnabled()
                                                     && (sequencer == nullptr || ! sequencer->getModel().fetchesSequences
                                                         || sequencer->isSequenceKnown (2)); }, 60000));

        ScriptedPrompts::current().shown.clear();
        button->triggerClick();
        ASSERT_TRUE (pumpUntil ([] { return ! ScriptedPrompts::current().shown.empty(); }, 10000));
        const auto& chooser = ScriptedPrompts::current().shown.back();
        EXPECT_EQ (chooser.kind, "save");
        EXPECT_EQ (chooser.initial.getFileName(), row.proposed);
        EXPECT_TRUE (chooser.initial.getParentDirectory().isDirectory());
        stop();
    }
}

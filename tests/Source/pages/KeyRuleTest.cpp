#include "PostedMessages.h"
#include "PageWalker.h"
#include "TestHelpers.h"
#include "beluga/lights/Chain.h"
#include "beluga/lights/Device.h"
#include "beluga/lights/Track.h"
#include "beluga/pages/BelugaNumberSpinner.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/ToneEditor.h"
#include "sequencer/SequencerPage.h"
#include "PianoGridNote.h"
#include "PianoKeyLayout.h"
#include "PianoRow.h"
#include "PianoRollComponent.h"
#include "ClickToWheelSlider.h"
#include "KeyFocusRule.h"
#include "PeerMouse.h"
#include "SystemMouse.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Solvane;

namespace
{
/** The keys a person may press after a click: none of them may act on what was not clicked into. */
const std::vector<juce::KeyPress>& keysToPress()
{
    static const std::vector<juce::KeyPress> keys {
        juce::KeyPress (juce::KeyPress::returnKey),
        juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '),
        juce::KeyPress (juce::KeyPress::deleteKey),
        juce::KeyPress (juce::KeyPress::backspaceKey),
        juce::KeyPress (juce::KeyPress::leftKey),
        juce::KeyPress (juce::KeyPress::rightKey),
        juce::KeyPress (juce::KeyPress::upKey),
        juce::KeyPress (juce::KeyPress::downKey),
        juce::KeyPress ('a', {}, 'a'),
        juce::KeyPress ('x', {}, 'x'),
        juce::KeyPress ('1', {}, '1'),
    };
    return keys;
}

/** Whether no click can land on c or on anything in it (the focus outline drawn over a control). */
bool clickThrough (juce::Component& c)
{
    bool clicks = false, childClicks = false;
    c.getInterceptsMouseClicks (clicks, childClicks);
    return ! clicks && ! childClicks;
}

juce::String nameOf (juce::Component& c)
{
    return c.getName().isNotEmpty() ? c.getName() : juce::String (typeid (c).name());
}

/** The names of c and of what holds it, outermost first: which "1" of a page took the focus. */
juce::String pathOf (juce::Component& c)
{
    juce::String path = nameOf (c);
    for (auto* holder = c.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
        path = nameOf (*holder) + "/" + path;
    return path;
}

SequencerPage* findSequencerPage (juce::Component& root)
{
    if (auto* page = dynamic_cast<SequencerPage*> (&root))
        return page;
    for (auto* child : root.getChildren())
        if (auto* page = findSequencerPage (*child))
            return page;
    return nullptr;
}

/** A control that takes keys once clicked into: clicking it is the person's choice, so it is not clicked here.
    A viewport takes the focus only to scroll, and holds what is clicked. */
bool takesKeys (juce::Component& c)
{
    if (dynamic_cast<juce::Viewport*> (&c) != nullptr)
        return false;
    if (auto* label = dynamic_cast<juce::Label*> (&c))
        return label->isEditable();
    return c.getWantsKeyboardFocus() || dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
           || dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr
           || dynamic_cast<juce::ScrollBar*> (&c) != nullptr || dynamic_cast<juce::ListBox*> (&c) != nullptr
           || dynamic_cast<BelugaNumberSpinner*> (&c) != nullptr;
}

/** A spot of the peer's component where a click lands on c itself: an empty spot of a container, or any of a
    control that takes no keys. */
std::optional<juce::Point<int>> spotOf (juce::Component& peerRoot, juce::Component& c)
{
    const auto area = peerRoot.getLocalArea (&c, c.getLocalBounds()).getIntersection (peerRoot.getLocalBounds());
    if (area.isEmpty())
        return {};
    const int step = juce::jlimit (2, 8, juce::jmin (area.getWidth(), area.getHeight()) / 3);
    for (int y = area.getY() + step / 2; y < area.getBottom(); y += step)
        for (int x = area.getX() + step / 2; x < area.getRight(); x += step)
            if (peerRoot.getComponentAt (juce::Point<int> (x, y)) == &c)
                return juce::Point<int> (x, y);
    return {};
}

/** Every showing component under root that takes no keys, each with the names of the components holding it. */
void collectClickTargets (juce::Component& root, const juce::String& path,
                          std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>>& found)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing() || takesKeys (*child) || clickThrough (*child))
            continue;
        const auto childPath = path + "/" + nameOf (*child);
        found.push_back ({ child, childPath });
        collectClickTargets (*child, childPath, found);
    }
}

/** The first toggle under root that takes the focus: a key that reaches it shows as a change. */
juce::ToggleButton* firstToggle (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (child))
            if (toggle->isShowing() && toggle->isEnabled() && toggle->getWantsKeyboardFocus())
                return toggle;
        if (auto* toggle = firstToggle (*child))
            return toggle;
    }
    return nullptr;
}

/** What a key could change: every control's value, toggle or text, and the number of controls. */
void describeControls (juce::Component& root, const juce::String& path, juce::StringArray& out)
{
    for (auto* child : root.getChildren())
    {
        const auto childPath = path + "/" + nameOf (*child);
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            out.add (childPath + " = " + juce::String (slider->getValue()));
        else if (auto* spinner = dynamic_cast<BelugaNumberSpinner*> (child))
            out.add (childPath + " = " + juce::String (spinner->value));
        else if (auto* combo = dynamic_cast<juce::ComboBox*> (child))
            out.add (childPath + " = item " + juce::String (combo->getSelectedId()) + " " + combo->getText());
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            out.add (childPath + (button->getToggleState() ? " on" : " off"));
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            out.add (childPath + " = \"" + editor->getText() + "\"");
        describeControls (*child, childPath, out);
    }
}
} // namespace

/**
    The rule of every model's every page and window: a click on an empty spot, or on a control that takes no
    keys, hands the keyboard focus to no control, and no key (Return, Space, Delete, BackSpace, the arrows,
    letters) then removes, toggles, changes or sends anything. Every page and window is walked (PageWalker);
    every empty spot and every control that takes no keys is clicked through the window's peer as a person's
    click arrives, and the keys are pressed the same way.
*/
class KeyRuleTest : public PageWalker
{
protected:
    /** The page's controls, and the Light Effects tracks with their enable boxes and cards (a card scrolled out
        of view is gone only from the project). */
    juce::StringArray stateOf (juce::Component& root)
    {
        juce::StringArray state;
        describeControls (root, {}, state);
        if (auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (hub->getShownPage()))
        {
            for (auto& track : lights->project.tracks)
            {
                juce::String line = "track " + juce::String (track->enabled ? "on:" : "off:");
                for (auto& card : track->chain->devices)
                    line << " " << card->typeId;
                state.add (line);
            }
        }
        return state;
    }

    /** A left click at a point of the peer's component, as the window system hands it over; each click a second
        after the one before, so that no two make a double click. */
    static void clickAt (juce::ComponentPeer& peer, juce::Point<int> at)
    {
        static juce::int64 clickTime = juce::Time::currentTimeMillis();
        clickTime += 1000;
        const auto position = at.toFloat();
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clickTime);
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                               juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, clickTime + 1);
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clickTime + 2);
    }

    /** Each key pressed and let go, as the window system hands it over; with withoutClickKeys, all but Return and
        Space, which click a button that holds the focus. */
    static void pressKeys (juce::ComponentPeer& peer, bool withoutClickKeys = false)
    {
        for (const auto& key : keysToPress())
        {
            if (withoutClickKeys && (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::spaceKey)))
                continue;
            peer.handleKeyUpOrDown (true);
            peer.handleKeyPress (key);
            peer.handleKeyUpOrDown (false);
        }
    }

    /** Clicks every empty spot and every control that takes no keys under root, presses the keys after each click,
        and checks that nothing changed and nothing was sent. */
    void checkKeyRule (juce::Component& root, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());
        auto* peer = root.getPeer();
        ASSERT_NE (peer, nullptr);
        auto& peerRoot = peer->getComponent();

        // Listed afresh before each click: a click may rebuild what it lands in (a track's tab shows its cards anew).
        int clicked = 0;
        for (size_t index = 0;; ++index)
        {
            std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>> targets;
            targets.push_back ({ &root, where });
            collectClickTargets (root, where, targets);
            if (index >= targets.size())
                break;
            auto& [target, path] = targets[index];
            const auto spot = spotOf (peerRoot, *target);
            if (! spot.has_value())
                continue;

            // The focus where an earlier click left it, on a toggle: a click elsewhere takes it from there.
            if (auto* toggle = firstToggle (root))
                toggle->grabKeyboardFocus();
            clickAt (*peer, *spot);
            handleWhatCameAndPosted();
            settleTraffic();
            ++clicked;
            const auto before = stateOf (root);
            const int sentBefore = sim->getNumReceived();
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            const auto focusName = focused != nullptr ? nameOf (*focused) : juce::String ("nothing");

            pressKeys (*peer);
            handleWhatCameAndPosted();
            settleTraffic();

            const auto after = stateOf (root);
            if (after != before)
            {
                juce::String change;
                for (int i = 0; i < juce::jmax (before.size(), after.size()); ++i)
                    if (before[i] != after[i])
                    {
                        change = "\"" + before[i] + "\" became \"" + after[i] + "\"";
                        break;
                    }
                ADD_FAILURE() << "a click on " << path << " (the focus then on " << focusName << ") and the keys changed "
                              << change;
            }
            EXPECT_EQ (sim->getNumReceived(), sentBefore)
                << "a click on " << path << " (the focus then on " << focusName << ") and the keys sent to the controller";
        }
        EXPECT_GT (clicked, 0) << "no empty spot found";
        std::cout << "[ keys     ] " << where << ": " << clicked << " spots clicked\n";
    }

    /** Every note of every sequence, with whether it is selected. */
    static juce::StringArray notesOf (SequencerPage& page)
    {
        juce::StringArray notes;
        for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
        {
            auto& grid = page.getGrid (seq);
            for (int i = 0; i < grid.getNumNotes(); ++i)
                if (auto* note = grid.getNoteAt (i))
                    notes.add ("sequence " + juce::String (seq + 1) + " row " + juce::String (note->row) + " step "
                               + juce::String ((int) note->start) + (note->isSelected ? " selected" : ""));
        }
        return notes;
    }

    /** Where a person clicks a caption: the middle of its text. */
    static juce::Point<int> textMiddleOf (juce::Label& caption)
    {
        const auto area = caption.getBorderSize().subtractedFrom (caption.getLocalBounds());
        const int textWidth = juce::jmin (area.getWidth(), caption.getFont().getStringWidth (caption.getText().trim()));
        const auto justification = caption.getJustificationType();
        const int x = justification.testFlags (juce::Justification::left) ? area.getX() + textWidth / 2
                    : justification.testFlags (juce::Justification::right) ? area.getRight() - textWidth / 2
                                                                          : area.getCentreX();
        return { x, area.getCentreY() };
    }

    /** A spot of the peer's component on a key of the key column shown, black or white, away from its edges. */
    static std::optional<juce::Point<int>> keySpot (juce::Component& peerRoot, ferrocast::widgets::PianoRow& keys, bool black)
    {
        const int rows = keys.grid->numRows;
        for (int i = 0; i < rows; ++i)
        {
            const int note = rows - 1 - i;
            if (ferrocast::widgets::PianoKeyLayout::isBlackKey (note) != black)
                continue;
            const int x = black ? (int) (keys.blackKeyRatio * keys.keyWidth / 2) : (int) (keys.keyWidth * 0.75f);
            const auto at = peerRoot.getLocalPoint (&keys, juce::Point<int> (x, (int) ((float) i * keys.keyHeight + keys.keyHeight / 2)));
            if (peerRoot.getComponentAt (at) == &keys)
                return at;
        }
        return {};
    }

    /** Every showing component of the page but the roll with its grid, each with the names holding it; a control's
        own parts (a knob's number, a list's text) are the control's. */
    static void collectOthers (juce::Component& root, juce::Component& roll, const juce::String& path,
                               std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>>& found)
    {
        for (auto* child : root.getChildren())
        {
            if (! child->isShowing() || child == &roll || clickThrough (*child))
                continue;
            const auto childPath = path + "/" + nameOf (*child)
                                 + (dynamic_cast<juce::Label*> (child) != nullptr
                                        ? " \"" + dynamic_cast<juce::Label*> (child)->getText().trim() + "\"" : juce::String());
            found.push_back ({ child, childPath });
            if (dynamic_cast<juce::Slider*> (child) == nullptr && dynamic_cast<juce::ComboBox*> (child) == nullptr
                && dynamic_cast<juce::Button*> (child) == nullptr && dynamic_cast<juce::TextEditor*> (child) == nullptr)
                collectOthers (*child, roll, childPath, found);
        }
    }

    /** A sequencer page, with a note selected on the shown sequence (clicked, as a person selects it): then a click
        on every other control, caption and spot of the page, and each key. A list is opened and closed with
        Escape; a button that takes the focus is given it as Tab gives it (a click would act) and gets no Return
        or Space, its own keys. Whatever was clicked, no key removes or moves the note or any other; after a
        click on what takes no keys (a caption, the help, an empty spot) nothing changes and nothing is sent. */
    void checkSequencerKeys (SequencerPage& page, const juce::String& where)
    {
        auto* grid = dynamic_cast<SequencerGrid*> (page.getTabs().getCurrentContentComponent());
        ASSERT_NE (grid, nullptr) << where;
        const int shownTab = page.getTabs().getCurrentTabIndex();
        auto* roll = grid->getGrid().findParentComponentOfClass<ferrocast::widgets::PianoRollComponent>();
        ASSERT_NE (roll, nullptr) << where;
        auto& bar = grid->getTabBar();
        auto* peer = page.getPeer();
        ASSERT_NE (peer, nullptr);
        auto& peerRoot = peer->getComponent();

        // A length with room around the note's step, and the note, both as a person's edits.
        if (bar.getLengthSlider().getValue() < 4)
            bar.getLengthSlider().setValue (8, juce::sendNotificationSync);
        auto& g = grid->getGrid();
        // The note to click, made anew where a fault took it, so that the next control is still tried.
        const auto noteToClick = [&]
        {
            if (g.getNumNotes() == 0)
            {
                auto* made = new ferrocast::widgets::PianoGridNote (&g);
                made->initialize (127 - 60, 0.0f, SequencerGrid::insertedNoteLength, 1.0f);
                if (! g.addNote (made))
                    delete made;
                handleWhatCameAndPosted();
                settleTraffic();
            }
            return g.getNoteAt (0);
        };

        int clicked = 0;
        for (size_t index = 0;; ++index)
        {
            std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>> targets;
            targets.push_back ({ &page, where });
            collectOthers (page, *roll, where, targets);
            // The key column left of the roll shows the rows' pitches: a white key, then a black one.
            targets.push_back ({ g.rowBackground.get(), where + "/key column, a white key" });
            targets.push_back ({ g.rowBackground.get(), where + "/key column, a black key" });
            if (index >= targets.size())
                break;
            auto [target, path] = targets[index];
            if (target == nullptr)
                continue;

            // The note clicked, on the sequence shown: selected, with the focus on its grid.
            // A model that fetches the sequence shown reads it again: the page is used once the fetch is done.
            page.getTabs().setCurrentTabIndex (shownTab);
            ASSERT_TRUE (tickHubUntil ([this, &page] { return ready() && page.isEnabled(); }, 60000)) << story();
            handleWhatCameAndPosted();
            juce::Component::SafePointer<ferrocast::widgets::PianoGridNote> note (noteToClick());
            ASSERT_NE (note, nullptr) << path;
            roll->viewport->setViewPosition (roll->viewport->getViewPositionX(),
                                            juce::jmax (0, note->getY() - roll->viewport->getViewHeight() / 2));
            handleWhatCameAndPosted();
            clickAt (*peer, peerRoot.getLocalPoint (note.getComponent(), note->getLocalBounds().getCentre()));
            handleWhatCameAndPosted();
            settleTraffic();
            ASSERT_TRUE (note != nullptr && note->isSelected) << "a click on the note selects it, before " << path;
            ASSERT_TRUE (g.hasKeyboardFocus (false)) << "a click on the note gives its grid the focus, before " << path;
            if (target == nullptr || ! target->isShowing())
                continue;

            // The other control or caption, as a person takes it.
            bool takesNoKeys = false, focusedButton = false;
            juce::String how = "a click on ";
            if (auto* combo = dynamic_cast<juce::ComboBox*> (target.getComponent()))
            {
                clickAt (*peer, peerRoot.getLocalPoint (combo, combo->getLocalBounds().getCentre()));
                pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 60000);
                if (auto* list = juce::Component::getCurrentlyModalComponent())
                {
                    if (auto* listPeer = list->getPeer())
                        listPeer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                    pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 60000);
                    how = "its list opened and closed with Escape: ";
                }
            }
            else if (auto* button = dynamic_cast<juce::Button*> (target.getComponent()); button != nullptr && button->getWantsKeyboardFocus())
            {
                button->grabKeyboardFocus();
                focusedButton = true;
                how = "the focus given by Tab to ";
            }
            else if (auto* slider = dynamic_cast<juce::Slider*> (target.getComponent()))
            {
                // The knob itself, left of its number.
                const auto knob = slider->getLocalBounds().withTrimmedRight (slider->getTextBoxWidth());
                clickAt (*peer, peerRoot.getLocalPoint (slider, knob.getCentre()));
            }
            else
            {
                std::optional<juce::Point<int>> spot;
                if (target.getComponent() == g.rowBackground.get())
                {
                    spot = keySpot (peerRoot, *g.rowBackground, path.endsWith ("black key"));
                    EXPECT_TRUE (spot.has_value()) << path << " is nowhere to be clicked";
                }
                else if (auto* caption = dynamic_cast<juce::Label*> (target.getComponent()))
                    spot = peerRoot.getLocalPoint (caption, textMiddleOf (*caption));
                else
                    spot = spotOf (peerRoot, *target);
                if (! spot.has_value())
                    continue;
                clickAt (*peer, *spot);
                takesNoKeys = ! takesKeys (*target);
            }
            ASSERT_TRUE (tickHubUntil ([this, &page] { return ready() && page.isEnabled(); }, 60000)) << story();
            handleWhatCameAndPosted();
            settleTraffic();
            ++clicked;

            const auto notesBefore = notesOf (page);
            const auto before = stateOf (page);
            const int sentBefore = sim->getNumReceived();
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            const auto focusName = focused != nullptr ? nameOf (*focused) : juce::String ("nothing");

            // A removal goes one note at a time: the keys' effect is seen once none waits.
            pressKeys (*peer, focusedButton);
            handleWhatCameAndPosted();
            pumpUntil ([&]
                       {
                           for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
                               if (page.getGrid (seq).removalQueue.getNumPending() > 0)
                                   return false;
                           return true;
                       }, 60000);
            settleTraffic();

            EXPECT_EQ (notesOf (page), notesBefore) << "a note clicked, then " << how << path << " (the focus then on " << focusName
                                                    << ") and the keys changed the notes";
            if (takesNoKeys)
            {
                EXPECT_EQ (stateOf (page), before) << "a note clicked, then " << how << path << " (the focus then on " << focusName
                                                   << ") and the keys changed a control";
                EXPECT_EQ (sim->getNumReceived(), sentBefore) << "a note clicked, then " << how << path << " (the focus then on "
                                                              << focusName << ") and the keys sent to the controller";
            }
        }
        page.getTabs().setCurrentTabIndex (shownTab);
        handleWhatCameAndPosted();
        juce::Component::unfocusAllComponents();
        std::cout << "[ keys     ] " << where << ", a note selected: " << clicked << " other controls, captions and spots taken\n";
    }

    /** A control holding the focus the person gave it, hidden, then taken away (as a page's rows change with a
        choice, or a card goes): the focus goes to no other control, though another stands beside it, and the
        keys then change and send nothing. */
    void checkFocusLeavesWithItsControl (juce::Component& root, const juce::String& where)
    {
        std::vector<juce::Component*> controls;
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (! child->isShowing() || ! child->isEnabled())
                    continue;
                if (child->getWantsKeyboardFocus() && takesKeys (*child))
                    controls.push_back (child);
                else
                    collect (*child);
            }
        };
        collect (root);
        if (controls.size() < 2)
            return;

        auto* peer = root.getPeer();
        ASSERT_NE (peer, nullptr);
        auto& control = *controls.front();
        for (const bool takenAway : { false, true })
        {
            const auto how = nameOf (control) + (takenAway ? " taken away" : " hidden");
            control.grabKeyboardFocus();
            ASSERT_TRUE (control.hasKeyboardFocus (false)) << where << ": " << nameOf (control);
            auto* parent = control.getParentComponent();
            const int index = parent->getIndexOfChildComponent (&control);
            if (takenAway)
                parent->removeChildComponent (&control);
            else
                control.setVisible (false);

            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            // What holds the page (the hub) may take the focus for itself, as a click beside the control gives it.
            EXPECT_TRUE (focused == nullptr || ! root.isParentOf (focused) || ! takesKeys (*focused))
                << where << ": " << pathOf (control) << " hidden or taken away handed the focus to " << pathOf (*focused);
            const auto before = stateOf (root);
            const int sentBefore = sim->getNumReceived();
            pressKeys (*peer);
            handleWhatCameAndPosted();
            settleTraffic();
            EXPECT_EQ (stateOf (root), before) << where << ": the keys after " << how << " changed a control";
            EXPECT_EQ (sim->getNumReceived(), sentBefore) << where << ": the keys after " << how << " sent to the controller";

            if (takenAway)
                parent->addChildComponent (control, index);
            control.setVisible (true);
        }
        juce::Component::unfocusAllComponents();
    }

    /** The Light Effects page with every card: the row is wider than the window, so each stretch of it is
        scrolled into view in turn, and every card is clicked. */
    void checkKeyRuleOnEveryCard (BelugaLightEffectsV010000& page, const juce::String& where)
    {
        const int viewWidth = juce::jmax (1, page.chainViewport.getViewWidth());
        for (int x = 0; x < page.chainContent.getWidth(); x += viewWidth)
        {
            page.chainViewport.setViewPosition (x, 0);
            handleWhatCameAndPosted();
            checkKeyRule (page, where + ", the chain from x = " + juce::String (x));
        }
    }
};

TEST_P (KeyRuleTest, NoKeyActsAfterAClickOnAnEmptySpotOrAControlThatTakesNoKeys)
{
    walkEveryPageAndWindow ([this] (juce::Component& root, const juce::String& where)
                            {
                                checkKeyRule (root, where);
                                if (auto* sequencer = findSequencerPage (root))
                                    checkSequencerKeys (*sequencer, where);
                                if (&root == hub->getShownPage())
                                    checkFocusLeavesWithItsControl (root, where);
                            },
                            [this] (BelugaLightEffectsV010000& page, const juce::String& where) { checkKeyRuleOnEveryCard (page, where); });
}

INSTANTIATE_TEST_SUITE_P (EveryModel, KeyRuleTest, ::testing::ValuesIn (pageCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

namespace
{
juce::String cardsOf (BelugaLightEffectsV010000& page)
{
    juce::StringArray kinds;
    for (auto& card : page.currentChain()->devices)
        kinds.add (card->typeId);
    return kinds.joinIntoString (" ");
}
} // namespace

/** A card taken away by its close button hands the focus to no neighbour: the keys after it remove no other card. */
class KeyRuleCardTest : public KeyRuleTest
{
};

TEST_P (KeyRuleCardTest, ACardClosedByItsButtonLeavesNoFocusForTheKeysOnAnotherCard)
{
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();
    BelugaLightEffectsV010000* page = nullptr;
    for (int index = 0; index < device()->getNumberOfPages() && page == nullptr; ++index)
    {
        hub->changeDevicePage (index);
        ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isEnabled(); }, 60000));
        page = dynamic_cast<BelugaLightEffectsV010000*> (hub->getShownPage());
    }
    ASSERT_NE (page, nullptr);
    for (const auto* kind : { "Tone", "Color Filter", "Copy", "Delay", "Loop" })
        page->addDeviceToCurrentTrack ((int) page->currentChain()->devices.size(), kind);
    page->resized();
    handleWhatCameAndPosted();
    ASSERT_EQ (cardsOf (*page), "tone colorfilter copy delay loop");

    auto* peer = page->getPeer();
    ASSERT_NE (peer, nullptr);
    auto& close = page->chainContent.cards[1]->closeButton;
    clickAt (*peer, peer->getComponent().getLocalPoint (&close, close.getLocalBounds().getCentre()));
    ASSERT_TRUE (pumpUntil ([&] { return page->currentChain()->devices.size() == 4; }, 60000));
    handleWhatCameAndPosted();
    ASSERT_EQ (cardsOf (*page), "tone copy delay loop");

    const int sentBefore = sim->getNumReceived();
    const auto before = stateOf (*page);
    pressKeys (*peer);
    handleWhatCameAndPosted();
    settleTraffic();
    EXPECT_EQ (cardsOf (*page), "tone copy delay loop");
    EXPECT_EQ (stateOf (*page), before);
    EXPECT_EQ (sim->getNumReceived(), sentBefore);
}

INSTANTIATE_TEST_SUITE_P (Beluga, KeyRuleCardTest, ::testing::Values (pageCaseOf ("Beluga")),
                          [] (const auto& info) { return std::string (info.param.model); });

namespace
{
/** What the person clicks first after the other window, and what a key or the wheel must then change. */
struct FirstClickTarget
{
    juce::Component::SafePointer<juce::Component> component;
    juce::Point<int> at;
    std::function<juce::String()> state;
    bool byWheel = false; // else by Delete
    bool sends = true;    // the change goes to the controller (a light effect's only lights the pads once played)
};

/** A point of c where the pointer is over c itself, not over a part of it that keeps the click to itself. */
std::optional<juce::Point<int>> ownSpotOf (juce::Component& c)
{
    for (int y = 2; y < c.getHeight(); y += 3)
        for (int x = 2; x < c.getWidth(); x += 3)
            if (PeerMouse::under (c, { x, y }) == &c)
                return juce::Point<int> (x, y);
    return {};
}

template <typename Kind>
Kind* findComponentOf (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Kind*> (child))
            return found;
        if (auto* found = findComponentOf<Kind> (*child))
            return found;
    }
    return nullptr;
}

/** A slider under root that the wheel can move, the first whose name has that text (any, for an empty text). */
ferrocast::widgets::ClickToWheelSlider* wheelSliderIn (juce::Component& root, const juce::String& name)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing())
            continue;
        if (auto* slider = dynamic_cast<ferrocast::widgets::ClickToWheelSlider*> (child))
            if (slider->isEnabled() && slider->getMaximum() > slider->getMinimum() && slider->isScrollWheelEnabled()
                && (name.isEmpty() || slider->getName().containsIgnoreCase (name)) && ownSpotOf (*slider).has_value())
                return slider;
        if (auto* found = wheelSliderIn (*child, name))
            return found;
    }
    return nullptr;
}

/** A control under root other than target, which takes the focus. */
juce::Component* otherControlIn (juce::Component& root, juce::Component& target)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing() || child == &target || child->isParentOf (&target))
            continue;
        if (child->getWantsKeyboardFocus() && child->isEnabled() && ferrocast::widgets::KeyFocusRule::showsFocusOutline (*child))
            return child;
        if (auto* found = otherControlIn (*child, target))
            return found;
    }
    return nullptr;
}

/** Counts the presses that reach a component, its parts included. */
struct PressCounter : juce::MouseListener
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};
} // namespace

/**
    The first click into the main window after another window had the system's focus (a box just closed, a
    "Syncing..." window gone, the MIDI Monitor clicked) counts as the click it is, whatever held the focus before
    in either window: a Lark note clicked then goes with Delete, a Dunlin knob and the Beluga's Hue slider clicked
    then take the wheel, and each change reaches the controller. The other window is a real one of its own that
    takes the system's focus, and the click comes through the X server as a person's does, so that the window
    learns only with the click that it has the focus again (no window manager: the server leaves the focus on
    the screen itself when a window closes).
*/
class FirstClickTest : public KeyRuleTest
{
protected:
    /** The page and the control a person clicks first on this model. */
    FirstClickTarget targetOnShownModel()
    {
        hub->tick();
        EXPECT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();
        // A note on the Lark, the Hue slider of a light effect on the Beluga, else the first slider.
        const bool wantsNote = juce::String (GetParam().model) == "Lark";
        const bool wantsHue = juce::String (GetParam().model) == "Beluga";
        for (int index = 0; index < device()->getNumberOfPages(); ++index)
        {
            hub->changeDevicePage (index);
            EXPECT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isEnabled(); },
                                       60000));
            handleWhatCameAndPosted();
            auto& page = *hub->getShownPage();
            if (auto* sequencer = findSequencerPage (page))
            {
                auto& g = sequencer->getGrid (sequencer->getTabs().getCurrentTabIndex());
                if (g.getNumNotes() == 0)
                    g.addNote (127 - 60, 0.0f, 0, 1.0f, 1.0f, ferrocast::widgets::PianoNoteAttribute::Standard);
                auto* note = g.getNoteAt (0);
                auto* roll = g.findParentComponentOfClass<ferrocast::widgets::PianoRollComponent>();
                roll->viewport->setViewPosition (0, juce::jmax (0, note->getY() - roll->viewport->getViewHeight() / 2));
                handleWhatCameAndPosted();
                return { note, note->getLocalBounds().getCentre(),
                         [this, sequencer] { return notesOf (*sequencer).joinIntoString (", "); }, false };
            }
            if (wantsNote)
                continue;
            auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (&page);
            if (wantsHue && lights == nullptr)
                continue;
            if (lights != nullptr)
            {
                lights->addDeviceToCurrentTrack ((int) lights->currentChain()->devices.size(), "Tone");
                lights->resized();
                handleWhatCameAndPosted();
            }
            juce::Component* within = &page;
            if (lights != nullptr)
            {
                // The new card's first slider is its Hue; the chain is scrolled to show the card.
                within = findComponentOf<Beluga::ToneEditor> (page);
                if (within == nullptr)
                    continue;
                lights->chainViewport.setViewPosition (lights->chainContent.getLocalPoint (within, juce::Point<int>()).x, 0);
                handleWhatCameAndPosted();
            }
            if (auto* slider = wheelSliderIn (*within, {}))
            {
                juce::Component::SafePointer<ferrocast::widgets::ClickToWheelSlider> s (slider);
                return { slider, *ownSpotOf (*slider), [s] { return s != nullptr ? juce::String (s->getValue()) : juce::String ("gone"); },
                         true, lights == nullptr };
            }
        }
        ADD_FAILURE() << "nothing to click on the " << GetParam().model;
        return {};
    }

    /** A real window that takes the system's focus and closes: either shown as the application shows a box (it
        takes the keys at once), or given the focus by the system first, as a window manager or a native window does
        (the main window then keeps what held its keys, to hand it back later). */
    void anotherWindowComesAndGoes (bool systemFirst)
    {
        juce::DocumentWindow other ("Another window", juce::Colours::darkgrey, juce::DocumentWindow::closeButton, false);
        other.setBounds (hub->getScreenX() + 40, hub->getScreenY() + 40, 240, 120);
        other.addToDesktop();
        other.setVisible (true);
        if (systemFirst)
        {
            other.toFront (false);
            other.getPeer()->grabFocus();
        }
        else
        {
            other.toFront (true);
        }
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    auto* focused = juce::Component::getCurrentlyFocusedComponent();
                                    return other.getPeer()->isFocused() && focused != nullptr
                                           && (focused == &other || other.isParentOf (focused));
                                }, 60000)) << "the other window never got the focus";
        handleWhatCameAndPosted();
        other.removeFromDesktop();
        ASSERT_TRUE (pumpUntil ([&] { return ! hub->getPeer()->isFocused(); }, 60000));
        handleWhatCameAndPosted();
    }
};

TEST_P (FirstClickTest, TheFirstClickAfterAnotherWindowCountsAsTheClickItIs)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    auto target = targetOnShownModel();
    ASSERT_NE (target.component, nullptr);

    struct Before
    {
        const char* what;
        bool otherControl, systemFirst;
    };
    const Before befores[] = {
        { "the main window holding the focus itself, the other window shown as a box is", false, false },
        { "another control holding the focus, the other window shown as a box is", true, false },
        { "another control holding the focus, the other window given the focus by the system", true, true },
    };
    for (const auto& before : befores)
    {
        SCOPED_TRACE (before.what);
        ASSERT_NE (target.component, nullptr);
        auto& c = *target.component;
        auto* other = before.otherControl ? otherControlIn (*hub->getShownPage(), c) : nullptr;
        if (other != nullptr)
            other->grabKeyboardFocus();
        else
            hub->grabKeyboardFocus();
        anotherWindowComesAndGoes (before.systemFirst);

        PressCounter presses;
        c.addMouseListener (&presses, true);
        const auto onScreen = c.localPointToGlobal (target.at);
        SystemMouse::click (onScreen.x, onScreen.y);
        const bool seen = pumpUntil ([&] { return presses.presses > 0; }, 60000);
        if (target.component != nullptr)
            target.component->removeMouseListener (&presses);
        ASSERT_TRUE (seen) << "the click never reached " << nameOf (c);
        // What the click and the window's news of its focus posted runs before a message posted now.
        bool settled = false;
        juce::MessageManager::callAsync ([&settled] { settled = true; });
        ASSERT_TRUE (pumpUntil ([&] { return settled; }, 60000));
        handleWhatCameAndPosted();
        settleTraffic();

        const auto stateBefore = target.state();
        const int sentBefore = sim->getNumReceived();
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const auto focusName = focused != nullptr ? nameOf (*focused) : juce::String ("nothing");
        auto* peer = hub->getPeer();
        if (target.byWheel)
        {
            auto& slider = dynamic_cast<juce::Slider&> (c);
            PeerMouse::wheel (c, target.at, slider.getValue() < slider.getMaximum() ? 0.5f : -0.5f);
        }
        else
        {
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::deleteKey));
        }
        handleWhatCameAndPosted();
        if (auto* sequencer = findSequencerPage (*hub->getShownPage()))
            pumpUntil ([&] { return sequencer->getGrid (sequencer->getTabs().getCurrentTabIndex()).removalQueue.getNumPending() == 0; },
                       60000);
        settleTraffic();

        EXPECT_NE (target.state(), stateBefore) << (target.byWheel ? "the wheel" : "Delete") << " after the first click on "
                                                << nameOf (c) << " changed nothing (the focus on " << focusName << ")";
        if (target.sends)
            EXPECT_GT (sim->getNumReceived(), sentBefore) << "nothing sent after the first click on " << nameOf (c);

        if (! target.byWheel) // the note went: the next one to click
            target = targetOnShownModel();
    }
}

INSTANTIATE_TEST_SUITE_P (ClickedAfterAnotherWindow, FirstClickTest,
                          ::testing::Values (pageCaseOf ("Lark"), pageCaseOf ("Dunlin"), pageCaseOf ("Beluga")),
                          [] (const auto& info) { return std::string (info.param.model); });

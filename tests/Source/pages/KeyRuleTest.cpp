#include "SimBeluga.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimHubFixture.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimModels.h"
#include "SimSiskin.h"
#include "TestHelpers.h"
#include "beluga/lights/Chain.h"
#include "beluga/lights/Device.h"
#include "beluga/lights/Track.h"
#include "beluga/pages/BelugaNumberSpinner.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/DeviceAddMenu.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "hub/ConnectedDevice.h"
#include "plover/PloverControllerV010000.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Solvane;

namespace
{
/** A model of the device table, as the simulator serves it. */
struct KeyCase
{
    const char* model;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> makeSim;
};

std::ostream& operator<< (std::ostream& out, const KeyCase& c) { return out << c.model; }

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

juce::String nameOf (juce::Component& c)
{
    return c.getName().isNotEmpty() ? c.getName() : juce::String (typeid (c).name());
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
        if (! child->isShowing() || takesKeys (*child))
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
    letters) then removes, toggles, changes or sends anything. Each model is found by the hub as the
    application finds it; every page is shown in turn (with the Beluga's every Light Effects card and the
    pattern window, the Plover's control window); every empty spot and every control that takes no keys is
    clicked through the window's peer as a person's click arrives, and the keys are pressed the same way.
*/
class KeyRuleTest : public SimHubFixture<SimController>, public ::testing::WithParamInterface<KeyCase>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (20);
        CompactWorkerThread::setTickIntervalMs (2);
        sim = GetParam().makeSim (folder.get());
        ownHub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false,
                                                     deviceFactory);
        hub = ownHub.get();
        traffic.watch (*hub);
        holdPassesInTransit();

        // On screen, as in the application: pages act only while they show, and clicks and keys come through the
        // window's peer.
        hub->setSize (1200, 800);
        hub->addToDesktop (0);
        hub->setVisible (true);
        hub->toFront (true);
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        ScriptedPrompts::current().reset();
    }

    Device* device() const { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    bool ready() const { return device() != nullptr && device()->getStatus() == DEVICE_READY; }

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

    /** Each key pressed and let go, as the window system hands it over. */
    static void pressKeys (juce::ComponentPeer& peer)
    {
        for (const auto& key : keysToPress())
        {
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
            pumpMessages (5);
            settleTraffic();
            ++clicked;
            const auto before = stateOf (root);
            const int sentBefore = sim->getNumReceived();
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            const auto focusName = focused != nullptr ? nameOf (*focused) : juce::String ("nothing");

            pressKeys (*peer);
            pumpMessages (5);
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

    /** The Light Effects page with a card of every kind the "+" menu offers, then the pattern window. */
    void checkBelugaLightCards (BelugaLightEffectsV010000& page, const juce::String& where)
    {
        const auto kinds = Beluga::deviceAddMenuEntries();
        for (const auto& kind : kinds)
            page.addDeviceToCurrentTrack ((int) page.currentChain()->devices.size(), kind);
        page.resized();
        pumpMessages (20);
        ASSERT_GE (page.currentChain()->devices.size(), (size_t) kinds.size());
        // The row is wider than the window: each stretch of it is scrolled into view in turn, so that every card is clicked.
        const int viewWidth = juce::jmax (1, page.chainViewport.getViewWidth());
        for (int x = 0; x < page.chainContent.getWidth(); x += viewWidth)
        {
            page.chainViewport.setViewPosition (x, 0);
            pumpMessages (5);
            checkKeyRule (page, where + " with every card, the chain from x = " + juce::String (x));
        }

        std::function<Beluga::PatternEditor*(juce::Component&)> findPattern = [&] (juce::Component& c) -> Beluga::PatternEditor*
        {
            if (auto* editor = dynamic_cast<Beluga::PatternEditor*> (&c))
                return editor;
            for (auto* child : c.getChildren())
                if (auto* editor = findPattern (*child))
                    return editor;
            return nullptr;
        };
        auto* pattern = findPattern (page);
        ASSERT_NE (pattern, nullptr);
        pattern->openWindow();
        ASSERT_TRUE (pumpUntil ([&] { return pattern->window != nullptr && pattern->window->isShowing(); }, 60000));
        pattern->window->toFront (true);
        checkKeyRule (*pattern->window, "Pattern window");
        if (pattern->window != nullptr)
            delete pattern->window.getComponent();
    }

    /** The Plover's settings window of a control, opened as its button on the Controller page opens it. */
    void checkPloverControlWindow (PloverControllerV010000& page)
    {
        bool checked = false;
        ScriptedPrompts::current().dialogScripts.push_back ([this, &checked] (juce::Component& content)
        {
            juce::DocumentWindow window ("control settings", juce::Colours::black, 0);
            window.setContentNonOwned (&content, true);
            window.addToDesktop (0);
            window.setVisible (true);
            window.toFront (true);
            if (pumpUntil ([&] { return window.isShowing(); }, 60000) && tickHubUntil ([this] { return ready(); }, 60000))
            {
                pumpMessages (20);
                checkKeyRule (window, "Plover control settings window");
                checked = true;
            }
            window.clearContentComponent();
            return 0;
        });
        page.showControllerButtonDialog (0);
        EXPECT_TRUE (checked);
        ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000));
    }
};

TEST_P (KeyRuleTest, NoKeyActsAfterAClickOnAnEmptySpotOrAControlThatTakesNoKeys)
{
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();

    const int pages = device()->getNumberOfPages();
    ASSERT_GT (pages, 0);
    for (int index = 0; index < pages; ++index)
    {
        hub->changeDevicePage (index);
        ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isEnabled(); }, 60000))
            << story();
        pumpMessages (20);
        auto& page = *hub->getShownPage();
        const auto where = juce::String (GetParam().model) + " " + device()->getPageName (index);
        checkKeyRule (page, where);

        if (auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (&page))
            checkBelugaLightCards (*lights, where);
        if (auto* controller = dynamic_cast<PloverControllerV010000*> (&page))
            checkPloverControlWindow (*controller);
    }
}

namespace
{
template <typename Sim>
std::unique_ptr<SimController> plain (const juce::File& folder)
{
    return std::make_unique<Sim> (folder);
}

template <typename Sim>
std::unique_ptr<SimController> withUsbRoot (const juce::File& folder)
{
    return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
}

const std::vector<KeyCase>& keyCases()
{
    static const std::vector<KeyCase> cases {
        { "Lark", plain<SimLark> },     { "Dunlin", plain<SimDunlin> },        { "Petrel", plain<SimPetrel> },
        { "Gannet", plain<SimGannet> }, { "Finch", plain<SimFinch> },          { "Marten", plain<SimMarten> },
        { "Ermine", plain<SimErmine> }, { "Plover", plain<SimPlover> },        { "Siskin", withUsbRoot<SimSiskin> },
        { "Heron", withUsbRoot<SimHeron> }, { "Beluga", withUsbRoot<SimBeluga> },
    };
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryModel, KeyRuleTest, ::testing::ValuesIn (keyCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

// A model added to the device table without a case here would escape the rule.
TEST (KeyRuleCases, EveryModelOfTheDeviceTableHasItsCase)
{
    for (const auto& entry : getSimModels())
    {
        const auto& cases = keyCases();
        EXPECT_TRUE (std::any_of (cases.begin(), cases.end(), [&] (const KeyCase& c) { return entry.model.equalsIgnoreCase (c.model); }))
            << entry.model;
    }
}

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
    pumpMessages (20);
    ASSERT_EQ (cardsOf (*page), "tone colorfilter copy delay loop");

    auto* peer = page->getPeer();
    ASSERT_NE (peer, nullptr);
    auto& close = page->chainContent.cards[1]->closeButton;
    clickAt (*peer, peer->getComponent().getLocalPoint (&close, close.getLocalBounds().getCentre()));
    ASSERT_TRUE (pumpUntil ([&] { return page->currentChain()->devices.size() == 4; }, 60000));
    pumpMessages (20);
    ASSERT_EQ (cardsOf (*page), "tone copy delay loop");

    const int sentBefore = sim->getNumReceived();
    const auto before = stateOf (*page);
    pressKeys (*peer);
    pumpMessages (20);
    settleTraffic();
    EXPECT_EQ (cardsOf (*page), "tone copy delay loop");
    EXPECT_EQ (stateOf (*page), before);
    EXPECT_EQ (sim->getNumReceived(), sentBefore);
}

INSTANTIATE_TEST_SUITE_P (Beluga, KeyRuleCardTest, ::testing::Values (KeyCase { "Beluga", withUsbRoot<SimBeluga> }),
                          [] (const auto& info) { return std::string (info.param.model); });

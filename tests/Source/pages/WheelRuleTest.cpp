#include "PostedMessages.h"
#include "PageWalker.h"
#include "PeerMouse.h"
#include "QuietMidiKeyboard.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaNumberSpinner.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/DeviceAddMenu.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Solvane;

namespace
{
/** Every control that takes a value and could take the wheel: sliders and knobs, number fields, combo boxes. */
struct WheelControl
{
    juce::Component::SafePointer<juce::Component> component;
    juce::String path;

    double value() const
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (component.getComponent()))
            return slider->getValue();
        if (auto* spinner = dynamic_cast<BelugaNumberSpinner*> (component.getComponent()))
            return spinner->value;
        if (auto* combo = dynamic_cast<juce::ComboBox*> (component.getComponent()))
            return combo->getSelectedId();
        return 0.0;
    }

    /** Where the wheel could move it with a click first: a slider or number field with room in some direction. */
    bool canMove() const
    {
        auto* c = component.getComponent();
        if (c == nullptr || ! c->isShowing() || ! c->isEnabled())
            return false;
        if (auto* slider = dynamic_cast<juce::Slider*> (c))
            return slider->getMaximum() > slider->getMinimum() && slider->isScrollWheelEnabled();
        if (auto* spinner = dynamic_cast<BelugaNumberSpinner*> (c))
            return spinner->maximum > spinner->minimum;
        return false;
    }

    /** +1 for a wheel turned up, -1 down: a direction in which the value has room. */
    float roomyDirection() const
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (component.getComponent()))
            return slider->getValue() > slider->getMinimum() ? -1.0f : 1.0f;
        auto* spinner = dynamic_cast<BelugaNumberSpinner*> (component.getComponent());
        return spinner->value > spinner->minimum ? -1.0f : 1.0f;
    }
};

/** The controls in the tree under root, each with the names of the components that hold it. */
void collectControls (juce::Component& root, const juce::String& path, std::vector<WheelControl>& found)
{
    for (auto* child : root.getChildren())
    {
        const auto childPath = path + "/" + (child->getName().isNotEmpty() ? child->getName() : juce::String (typeid (*child).name()));
        if (dynamic_cast<juce::Slider*> (child) != nullptr || dynamic_cast<BelugaNumberSpinner*> (child) != nullptr
            || dynamic_cast<juce::ComboBox*> (child) != nullptr)
        {
            found.push_back ({ child, childPath });
            continue; // a control's own parts (a slider's text box) pass the wheel on to it
        }
        collectControls (*child, childPath, found);
    }
}

/** The viewports that hold c, innermost first. */
std::vector<juce::Viewport*> viewportsHolding (juce::Component& c)
{
    std::vector<juce::Viewport*> found;
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* v = dynamic_cast<juce::Viewport*> (p))
            found.push_back (v);
    return found;
}

/** Scrolls every viewport that holds c so that c's area shows, as a person scrolls to a control before using it. */
void bringIntoView (juce::Component& c)
{
    for (auto* v : viewportsHolding (c))
    {
        auto* viewed = v->getViewedComponent();
        if (viewed == nullptr)
            continue;
        const auto area = viewed->getLocalArea (&c, c.getLocalBounds());
        auto pos = v->getViewPosition();
        const auto shown = juce::Rectangle<int> (pos.x, pos.y, v->getViewWidth(), v->getViewHeight());
        if (! shown.contains (area))
        {
            pos.x = juce::jlimit (area.getRight() - v->getViewWidth(), area.getX(), pos.x);
            pos.y = juce::jlimit (area.getBottom() - v->getViewHeight(), area.getY(), pos.y);
            v->setViewPosition (pos);
        }
    }
}

/** Whether one of the viewports could move for a wheel notch (up: +1): the wheel goes on to the next when one cannot. */
bool someCanScroll (const std::vector<juce::Viewport*>& viewports, float deltaY)
{
    for (auto* v : viewports)
    {
        auto* viewed = v->getViewedComponent();
        if (viewed == nullptr)
            continue;
        const bool vertical = v->getVerticalScrollBar().isVisible();
        const bool horizontal = v->getHorizontalScrollBar().isVisible();
        const auto pos = v->getViewPosition();
        if (vertical)
        {
            if (deltaY > 0 ? pos.y > 0 : pos.y < viewed->getHeight() - v->getViewHeight())
                return true;
        }
        else if (horizontal)
        {
            if (deltaY > 0 ? pos.x > 0 : pos.x < viewed->getWidth() - v->getViewWidth())
                return true;
        }
    }
    return false;
}

std::vector<juce::Point<int>> positionsOf (const std::vector<juce::Viewport*>& viewports)
{
    std::vector<juce::Point<int>> positions;
    for (auto* v : viewports)
        positions.push_back (v->getViewPosition());
    return positions;
}

/** What a person calls a part of a control. */
juce::String partName (juce::Component& part)
{
    if (dynamic_cast<juce::Label*> (&part) != nullptr)
        return "its number";
    if (dynamic_cast<juce::TextEditor*> (&part) != nullptr)
        return "its digits";
    if (auto* button = dynamic_cast<juce::Button*> (&part))
        return "its \"" + button->getButtonText() + "\" button";
    return typeid (part).name();
}

/** The points where a person can put the pointer on the control: a spot of its own and the middle of each part
    (text box, buttons, digits), each where the hit test finds that part. */
std::vector<std::pair<juce::Point<int>, juce::String>> partsOf (juce::Component& c)
{
    std::vector<std::pair<juce::Point<int>, juce::String>> parts;
    const auto bounds = c.getLocalBounds();
    bool own = false;
    for (int y = bounds.getY() + bounds.getHeight() / 2, step = 0; step < 2 && ! own; ++step, y = bounds.getY() + bounds.getHeight() / 3)
        for (int x = bounds.getX() + 2; x < bounds.getRight() - 1 && ! own; x += 3)
            if (PeerMouse::under (c, { x, y }) == &c)
            {
                parts.push_back ({ { x, y }, "itself" });
                own = true;
            }

    for (auto* child : c.getChildren())
    {
        if (! child->isVisible() || child->getWidth() < 2 || child->getHeight() < 2)
            continue;
        const auto at = c.getLocalPoint (child, child->getLocalBounds().getCentre());
        auto* hit = PeerMouse::under (c, at);
        if (hit == child || child->isParentOf (hit))
            parts.push_back ({ at, partName (*child) });
    }
    return parts;
}
} // namespace

/**
    The rule of every model's every page and window: a slider, knob or number field changes by the wheel only
    once it has been clicked; the wheel over it scrolls what holds it. Every page and window is walked
    (PageWalker), and every such control of the shown tree is given wheel notches up and down without a click.
*/
class WheelRuleTest : public PageWalker
{
protected:
    /** No value changes with the wheel over it unclicked, and nothing goes to the controller; the wheel scrolls
        what holds it instead. A click on any of its parts makes each slider and number field take the wheel,
        and a focus handed back to it without a click does not. Every pointer event goes through the window, so
        the part under the pointer gets it, as a person's would. */
    void checkWheelRule (juce::Component& root, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());
        std::vector<WheelControl> controls;
        collectControls (root, where, controls);

        // Nothing clicked (a control clicked before keeps the wheel while it keeps the focus), but the focus
        // where a window coming to the front puts it: on its first control, which nobody clicked.
        juce::Component::unfocusAllComponents();
        root.grabKeyboardFocus();
        settleTraffic();
        handleWhatCameAndPosted();
        settleTraffic();
        const int sentBefore = sim->getNumReceived();

        int scrolled = 0, unreachable = 0;
        for (auto& control : controls)
        {
            if (control.component == nullptr || ! control.component->isShowing())
                continue;
            auto& c = *control.component;
            bringIntoView (c);
            const auto parts = partsOf (c);
            if (parts.empty())
            {
                ++unreachable;
                std::cout << "[ wheel    ] out of reach of the pointer (covered or clipped): " << control.path << " at "
                          << c.getScreenBounds().toString() << " in a window at " << c.getTopLevelComponent()->getScreenBounds().toString()
                          << "\n";
                continue;
            }
            const auto before = control.value();
            // Up, then down: a value at one end of its range shows a change in the other direction.
            for (const auto& [at, part] : parts)
                for (const float deltaY : { 0.5f, -0.5f })
                {
                    if (control.component == nullptr)
                        break;
                    bringIntoView (c);
                    const auto holders = viewportsHolding (c);
                    const bool canScroll = someCanScroll (holders, deltaY);
                    const auto positions = positionsOf (holders);
                    PeerMouse::wheel (c, at, deltaY);
                    ASSERT_NE (control.component, nullptr) << control.path << " went with an unclicked wheel";
                    EXPECT_EQ (control.value(), before) << control.path << " (" << part << ") changed by the wheel turned "
                                                        << (deltaY > 0 ? "up" : "down") << " without a click";
                    if (canScroll)
                    {
                        EXPECT_NE (positionsOf (holders), positions)
                            << control.path << " (" << part << "): the wheel turned " << (deltaY > 0 ? "up" : "down")
                            << " over it unclicked does not scroll what holds it";
                        ++scrolled;
                    }
                }
        }
        handleWhatCameAndPosted();
        settleTraffic();
        EXPECT_EQ (sim->getNumReceived(), sentBefore) << "the unclicked wheel sent to the controller";

        // A click on any part makes the control the one in use; then the wheel is its own, until the focus
        // leaves it. Handed back without a click (a window brought to the front), it takes the wheel no more.
        int moved = 0;
        for (auto& control : controls)
        {
            if (! control.canMove())
                continue;
            auto& c = *control.component;
            bringIntoView (c);
            for (const auto& [at, part] : partsOf (c))
            {
                if (control.component == nullptr || ! control.canMove())
                    break;
                juce::Component::unfocusAllComponents();
                bringIntoView (c);
                PeerMouse::click (c, at);
                if (! pumpUntil ([&] { return control.component == nullptr || c.hasKeyboardFocus (true); }, 60000))
                {
                    ADD_FAILURE() << control.path << " (" << part << ") takes no focus from a click";
                    continue;
                }
                if (control.component == nullptr || ! control.canMove())
                    break;
                bringIntoView (c);
                auto value = control.value();
                PeerMouse::wheel (c, at, control.roomyDirection());
                EXPECT_NE (control.value(), value) << control.path << " clicked on " << part << ", takes no wheel";
                ++moved;

                juce::Component::unfocusAllComponents();
                c.grabKeyboardFocus();
                pumpUntil ([&] { return control.component == nullptr || c.hasKeyboardFocus (true); }, 60000);
                if (control.component == nullptr)
                    break;
                value = control.value();
                bringIntoView (c);
                PeerMouse::wheel (c, at, control.roomyDirection());
                EXPECT_EQ (control.value(), value)
                    << control.path << " clicked on " << part << ", then given the focus back without a click, takes the wheel";
            }
        }
        juce::Component::unfocusAllComponents();
        std::cout << "[ wheel    ] " << where << ": " << controls.size() << " controls, " << scrolled << " unclicked notches scrolled, "
                  << unreachable << " out of reach, " << moved << " parts clicked took the wheel\n";
    }

};

TEST_P (WheelRuleTest, NoControlOnAnyPageOrWindowTakesTheWheelUntilClicked)
{
    const Check check = [this] (juce::Component& root, const juce::String& where) { checkWheelRule (root, where); };
    walkEveryPageAndWindow (check, check);
}

INSTANTIATE_TEST_SUITE_P (EveryModel, WheelRuleTest, ::testing::ValuesIn (pageCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

namespace
{
/** The keyboards of the tree under root (the Dunlin's and Petrel's "MIDI Out notes"): the wheel moves their octaves. */
void collectKeyboards (juce::Component& root, std::vector<juce::Component::SafePointer<juce::MidiKeyboardComponent>>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* keyboard = dynamic_cast<juce::MidiKeyboardComponent*> (child))
            found.push_back (keyboard);
        else
            collectKeyboards (*child, found);
    }
}
} // namespace

/**
    The same rule in the whole application's main window: a click on any part of a control gives it the wheel
    over each of its parts, and the window's menus (opened from its menu bar and closed with Escape, the focus
    staying where it was) end that click as a click elsewhere does, so the next wheel scrolls and sends nothing.
    The settings' keyboard keeps the rule too: its octaves move by the wheel only once it has been clicked.
*/
class WheelAcrossMenusTest : public WheelRuleTest
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (20);
        CompactWorkerThread::setTickIntervalMs (2);
        sim = GetParam().makeSim (folder.get());
        shell = std::make_unique<SimShell> (folder.get(), deviceFactory);
        hub = &shell->getHub();
        traffic.watch (*hub);
        holdPassesInTransit();

        auto& main = shell->getMain();
        main.setSize (1200, 800);
        main.addToDesktop (0);
        main.setVisible (true);
        main.toFront (true);
    }

    /** Opens the menu bar's menu of that index with a click on its name, as a person does, then closes it with
        Escape: the focus stays on the control that had it. */
    void openAndEscapeMenu (int index)
    {
        auto& bar = shell->getMain().getMenuBar();
        const auto names = bar.getModel()->getMenuBarNames();
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += bar.getLookAndFeel().getMenuBarItemWidth (bar, i, names[i]);
        x += bar.getLookAndFeel().getMenuBarItemWidth (bar, index, names[index]) / 2;
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        PeerMouse::click (bar, { x, bar.getHeight() / 2 });
        auto& modal = *juce::ModalComponentManager::getInstance();
        ASSERT_TRUE (pumpUntil ([&] { return modal.getNumModalComponents() > 0; }, 60000)) << "the " << names[index] << " menu did not open";
        bar.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (pumpUntil ([&] { return modal.getNumModalComponents() == 0; }, 60000)) << "Escape left the " << names[index] << " menu";
        handleWhatCameAndPosted();
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focused) << "the " << names[index] << " menu moved the focus";
    }

    /** Every slider and number field under root: a click on each part, then the wheel over each part; then a menu
        comes and goes, and the wheel over each part changes nothing and sends nothing. */
    void checkAcrossMenus (juce::Component& root, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());
        std::vector<WheelControl> controls;
        collectControls (root, where, controls);
        int menu = 0, checked = 0;
        for (auto& control : controls)
        {
            if (! control.canMove())
                continue;
            auto& c = *control.component;
            bringIntoView (c);
            const auto parts = partsOf (c);
            for (const auto& [clickAt, clickedPart] : parts)
            {
                if (control.component == nullptr || ! control.canMove())
                    break;
                juce::Component::unfocusAllComponents();
                bringIntoView (c);
                PeerMouse::click (c, clickAt);
                ASSERT_TRUE (pumpUntil ([&] { return control.component == nullptr || c.hasKeyboardFocus (true); }, 60000))
                    << control.path << " (" << clickedPart << ") takes no focus from a click";
                for (const auto& [wheelAt, wheeledPart] : parts)
                {
                    if (control.component == nullptr || ! control.canMove())
                        break;
                    bringIntoView (c);
                    const auto value = control.value();
                    PeerMouse::wheel (c, wheelAt, control.roomyDirection());
                    EXPECT_NE (control.value(), value) << control.path << " clicked on " << clickedPart << ", takes no wheel over "
                                                       << wheeledPart;
                }
            }
            if (control.component == nullptr || parts.empty())
                continue;

            handleWhatCameAndPosted();
            settleTraffic();
            const int sentBefore = sim->getNumReceived();
            const auto value = control.value();
            const int index = menu++ % 3; // File, Device, View in turn
            openAndEscapeMenu (index);
            for (const auto& [at, part] : parts)
            {
                if (control.component == nullptr)
                    break;
                for (const float deltaY : { 0.5f, -0.5f })
                {
                    bringIntoView (c);
                    PeerMouse::wheel (c, at, deltaY);
                    EXPECT_EQ (control.value(), value) << control.path << " (" << part << "), clicked before a menu came and went, "
                                                       << "takes the wheel";
                }
            }
            handleWhatCameAndPosted();
            settleTraffic();
            EXPECT_EQ (sim->getNumReceived(), sentBefore) << control.path << ": the wheel after a menu sent to the controller";
            ++checked;
        }
        juce::Component::unfocusAllComponents();
        std::cout << "[ wheel    ] " << where << ": " << checked << " controls clicked, turned over every part, then a menu\n";
    }

    /** The keyboards under root: unclicked, the wheel over one scrolls what holds it and leaves its octaves; clicked,
        it moves them; after a menu, it no longer does. */
    void checkKeyboards (juce::Component& root, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());
        std::vector<juce::Component::SafePointer<juce::MidiKeyboardComponent>> keyboards;
        collectKeyboards (root, keyboards);
        for (auto& keyboard : keyboards)
        {
            if (keyboard == nullptr || ! keyboard->isShowing())
                continue;
            auto& k = *keyboard;
            const auto at = k.getLocalBounds().getCentre();
            juce::Component::unfocusAllComponents();
            for (const float deltaY : { 0.5f, -0.5f })
            {
                bringIntoView (k);
                ASSERT_EQ (PeerMouse::under (k, at), &k);
                const auto holders = viewportsHolding (k);
                const bool canScroll = someCanScroll (holders, deltaY);
                const auto positions = positionsOf (holders);
                const auto lowest = k.getLowestVisibleKey();
                PeerMouse::wheel (k, at, deltaY);
                EXPECT_EQ (k.getLowestVisibleKey(), lowest) << "the wheel turned over the keyboard unclicked moves its octaves";
                if (canScroll)
                    EXPECT_NE (positionsOf (holders), positions) << "the wheel over the keyboard unclicked does not scroll the page";
            }

            bringIntoView (k);
            PeerMouse::click (k, at);
            ASSERT_TRUE (pumpUntil ([&] { return keyboard == nullptr || k.hasKeyboardFocus (true); }, 60000)) << "the keyboard takes no focus";
            const auto clicked = k.getLowestVisibleKey();
            PeerMouse::wheel (k, at, 0.5f);
            if (k.getLowestVisibleKey() == clicked)
                PeerMouse::wheel (k, at, -0.5f);
            EXPECT_NE (k.getLowestVisibleKey(), clicked) << "the keyboard clicked takes no wheel";

            // The focus moved away and back without a click (Tab, Shift+Tab): the click no longer counts. Where no
            // other control of the page takes the focus by Tab, it goes as a box would take it, and comes back as the
            // box leaves.
            auto* peer = k.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
            handleWhatCameAndPosted();
            if (k.hasKeyboardFocus (true))
                juce::Component::unfocusAllComponents();
            ASSERT_FALSE (k.hasKeyboardFocus (true));
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
            handleWhatCameAndPosted();
            if (! k.hasKeyboardFocus (true))
                k.grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([&] { return k.hasKeyboardFocus (true); }, 60000)) << "the focus does not come back to the keyboard";
            {
                const auto lowest = k.getLowestVisibleKey();
                for (const float deltaY : { 0.5f, -0.5f })
                {
                    bringIntoView (k);
                    PeerMouse::wheel (k, at, deltaY);
                    EXPECT_EQ (k.getLowestVisibleKey(), lowest) << "the keyboard, given the focus back by Shift+Tab, takes the wheel";
                }
            }

            bringIntoView (k);
            PeerMouse::click (k, at);
            ASSERT_TRUE (pumpUntil ([&] { return keyboard == nullptr || k.hasKeyboardFocus (true); }, 60000)) << "the keyboard takes no focus";
            openAndEscapeMenu (0);
            const auto lowest = k.getLowestVisibleKey();
            for (const float deltaY : { 0.5f, -0.5f })
            {
                bringIntoView (k);
                PeerMouse::wheel (k, at, deltaY);
                EXPECT_EQ (k.getLowestVisibleKey(), lowest) << "the keyboard, clicked before a menu came and went, takes the wheel";
            }
            std::cout << "[ wheel    ] " << where << ": its keyboard takes the wheel once clicked, until a menu\n";
        }
        juce::Component::unfocusAllComponents();
    }
};

TEST_P (WheelAcrossMenusTest, AClickGivesTheWheelOverEveryPartUntilAMenuComesBetween)
{
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();

    const int pages = device()->getNumberOfPages();
    for (int index = 0; index < pages; ++index)
    {
        hub->changeDevicePage (index);
        ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isEnabled(); }, 60000))
            << story();
        handleWhatCameAndPosted();
        auto& page = *hub->getShownPage();
        const auto where = juce::String (GetParam().model) + " " + device()->getPageName (index);
        checkAcrossMenus (page, where);
        checkKeyboards (page, where);

        if (auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (&page))
        {
            for (const auto& kind : Beluga::deviceAddMenuEntries())
                lights->addDeviceToCurrentTrack ((int) lights->currentChain()->devices.size(), kind);
            lights->resized();
            handleWhatCameAndPosted();
            checkAcrossMenus (*lights, where + " with every card");
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryModel, WheelAcrossMenusTest, ::testing::ValuesIn (pageCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

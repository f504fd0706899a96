#include "PageWalker.h"
#include "PeerMouse.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaNumberSpinner.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"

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
        pumpMessages (20);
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
        pumpMessages (20);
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

#include "PostedMessages.h"
#include "PageWalker.h"
#include "PeerMouse.h"
#include "TestHelpers.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "KeyFocusRule.h"
#include "PianoGrid.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/ColorHistory.h"
#include "beluga/pages/lights/ColorPickerHSV.h"
#include "beluga/pages/lights/FrameListContent.h"
#include "beluga/pages/lights/PatternGrid.h"
#include "beluga/pages/lights/RootKeyGrid.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using namespace Solvane;
using ferrocast::widgets::KeyFocusRule;

namespace
{
/** What a person uses: sliders and knobs, combo boxes, toggles and buttons, text fields one can type in or scroll, and the
    pictures that take a click as a control does (a note grid, the Beluga's light grids, colour field and swatches, frame cards
    and their icons, pad tools, pad layout and Program Mode's lights). */
bool isControl (juce::Component& c)
{
    namespace Beluga = Solvane::Beluga;
    if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))
        return ! editor->isReadOnly() || editor->areScrollbarsShown(); // notes one scrolls and selects in
    if (auto* swatches = dynamic_cast<Beluga::ColorHistory*> (&c))
        return ! swatches->colours.empty();
    return dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<ferrocast::widgets::PianoGrid*> (&c) != nullptr
        || dynamic_cast<Beluga::PatternGrid*> (&c) != nullptr
        || dynamic_cast<Beluga::RootKeyGrid*> (&c) != nullptr || dynamic_cast<Beluga::ColorPickerHSV::Field*> (&c) != nullptr
        || dynamic_cast<Beluga::FrameListContent::RowPart*> (&c) != nullptr
        || dynamic_cast<BelugaCustomModeV010000::Toolbar::PadToolButton*> (&c) != nullptr
        || dynamic_cast<BelugaCustomModeV010000::PadLayoutKeys*> (&c) != nullptr
        || dynamic_cast<BelugaProgramPageV010000::PadKeys*> (&c) != nullptr;
}

/** The text fields one can type in: a click on one gives it the caret. */
bool isTypingField (juce::Component& c)
{
    auto* editor = dynamic_cast<juce::TextEditor*> (&c);
    return editor != nullptr && ! editor->isReadOnly();
}

juce::String nameOf (juce::Component* c)
{
    if (c == nullptr)
        return "nothing";
    auto name = c->getName().isNotEmpty() ? c->getName() : juce::String (typeid (*c).name());
    if (auto* button = dynamic_cast<juce::Button*> (c); button != nullptr && button->getButtonText().isNotEmpty())
        name << " \"" << button->getButtonText() << "\"";
    return name;
}

/** The enabled controls a person can reach under root; a control's own parts (a slider's buttons, a combo's
    label) are the control's. */
void collectControls (juce::Component& root, std::vector<juce::Component*>& found)
{
    for (auto* child : root.getChildren())
    {
        // A window's title bar is left out: Escape closes the window.
        if (! child->isShowing() || ! child->isEnabled() || dynamic_cast<juce::ScrollBar*> (child) != nullptr
            || (dynamic_cast<juce::DocumentWindow*> (&root) != nullptr && dynamic_cast<juce::Button*> (child) != nullptr))
            continue;
        if (isControl (*child))
            found.push_back (child);
        else
            collectControls (*child, found);
    }
}

/** Where the control lies outside what shows of it: the first holder (up to the window) that cuts it, where it is
    not larger than that holder, or empty when as much of it shows as can. */
juce::String whereHidden (juce::Component& c)
{
    for (auto* holder = c.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
    {
        const auto area = holder->getLocalArea (&c, c.getLocalBounds());
        const auto bounds = holder->getLocalBounds();
        // In each direction, all of it inside the holder, unless it is larger than the holder (a note grid).
        const bool across = (area.getX() >= 0 && area.getRight() <= bounds.getRight()) || area.getWidth() > bounds.getWidth();
        const bool down = (area.getY() >= 0 && area.getBottom() <= bounds.getBottom()) || area.getHeight() > bounds.getHeight();
        if (! across || ! down)
            return "at " + area.toString() + " in " + nameOf (holder) + " of " + bounds.toString();
    }
    return {};
}

/** Where c lies in holder, one of what holds it, as far as scrolling does not move it: a part of a viewport's
    content counts as lying where the viewport is. */
juce::Rectangle<int> footprintIn (juce::Component& c, juce::Component& holder)
{
    juce::Component* part = &c;
    auto area = c.getBounds();
    while (part->getParentComponent() != nullptr && part->getParentComponent() != &holder)
    {
        auto* parent = part->getParentComponent();
        auto* viewport = dynamic_cast<juce::Viewport*> (parent->getParentComponent());
        if (viewport != nullptr && viewport->getViewedComponent() == part && viewport != &holder)
        {
            part = viewport;
            area = viewport->getBounds();
            continue;
        }
        area += parent->getPosition();
        part = parent;
    }
    return area;
}

juce::Component* commonHolder (juce::Component& a, juce::Component& b)
{
    for (auto* holder = a.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
        if (holder->isParentOf (&b))
            return holder;
    return nullptr;
}

/** Why later, reached by Tab after earlier, comes before it in reading order: it lies wholly above earlier in the
    same column, or wholly left of it in the same row (in what holds both); empty when it does not. */
juce::String readsBefore (juce::Component& later, juce::Component& earlier)
{
    auto* holder = commonHolder (later, earlier);
    if (holder == nullptr)
        return {};
    const auto l = footprintIn (later, *holder), e = footprintIn (earlier, *holder);
    constexpr int slack = 2; // neighbours touching by a pixel or two still stand apart
    const bool sameColumn = l.getX() < e.getRight() - slack && e.getX() < l.getRight() - slack;
    const bool sameRow = l.getY() < e.getBottom() - slack && e.getY() < l.getBottom() - slack;
    if (sameColumn && l.getBottom() <= e.getY() + slack)
        return "above it in the same column";
    if (sameRow && l.getRight() <= e.getX() + slack)
        return "left of it in the same row";
    return {};
}

/** Whether the part of c in view in the window shows anything, as a stop must: inside its edges (where the focus
    outline lies) the window shows more than one colour there. A button with no picture in it is an empty box; a
    text field one types in may be empty. */
bool showsSomething (juce::Component& c, juce::Component& window)
{
    if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        return true;
    const auto shown = window.getLocalArea (&c, c.getLocalBounds()).getIntersection (window.getLocalBounds()).reduced (3);
    if (shown.isEmpty())
        return false;
    const auto image = window.createComponentSnapshot (shown, true, 1.0f);
    // Colours a few steps apart are one background, drawn in layers.
    const auto first = image.getPixelAt (0, 0);
    const auto apart = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) > 8; };
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto p = image.getPixelAt (x, y);
                apart (p.getRed(), first.getRed()) || apart (p.getGreen(), first.getGreen()) || apart (p.getBlue(), first.getBlue()))
                return true;
    return false;
}

/** The control a focused component belongs to: the stop that holds it (a slider whose number is being typed). */
juce::Component* stopOf (juce::Component* focused, const std::vector<juce::Component*>& stops)
{
    for (auto* stop : stops)
        if (focused != nullptr && (stop == focused || stop->isParentOf (focused)))
            return stop;
    return focused;
}
} // namespace

/**
    Tab on every model's every page and window, as a person presses it in a main window of 800 x 600: from
    nothing focused, Tab goes round every stop and back to the first. Each stop is a control that shows the
    focus outline (never a viewport or a panel), shown as whole as it can be once Tab reached it, and the stops
    together reach every enabled control; Shift+Tab goes back.
*/
class TabRuleTest : public PageWalker
{
protected:
    void SetUp() override
    {
        PageWalker::SetUp();
        hub->setSize (MainWindow::defaultWidth, MainWindow::defaultHeight - MainComponent::menuBarHeight);
    }

    static void press (juce::Component& window, bool backwards = false)
    {
        window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey, backwards ? juce::ModifierKeys::shiftModifier : 0, 0));
        handleWhatCameAndPosted();
    }

    void walkTab (juce::Component& root, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());
        auto& window = *root.getTopLevelComponent();
        ASSERT_NE (window.getPeer(), nullptr);
        juce::Component::unfocusAllComponents();
        window.grabKeyboardFocus();
        handleWhatCameAndPosted();

        const auto stops = KeyFocusRule::getTabStops (window);
        std::vector<juce::Component*> controls;
        collectControls (root, controls);

        std::vector<juce::Component::SafePointer<juce::Component>> reached;
        const size_t most = stops.size() + controls.size() + 4;
        for (size_t presses = 0; presses < most; ++presses)
        {
            press (window);
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            ASSERT_NE (focused, nullptr) << "Tab " << presses + 1 << " focused nothing";
            auto* stop = stopOf (focused, stops);
            if (! reached.empty() && stop == reached.front().getComponent())
                break;
            reached.push_back (stop);
            const auto name = nameOf (stop) + " (Tab " + juce::String (presses + 1) + ")";

            EXPECT_TRUE (focused->hasFocusOutline() && KeyFocusRule::showsFocusOutline (*focused)) << name << " shows no outline";
            EXPECT_EQ (dynamic_cast<juce::Viewport*> (stop), nullptr) << name << " is a scrolling panel";
            EXPECT_TRUE (isControl (*stop)) << name << " in " << nameOf (stop->getParentComponent()) << " takes no input";
            EXPECT_TRUE (showsSomething (*stop, window)) << name << " in " << nameOf (stop->getParentComponent()) << " is an empty box";
            const auto hidden = whereHidden (*stop);
            EXPECT_TRUE (hidden.isEmpty()) << name << " is not in view: " << hidden;
        }
        ASSERT_FALSE (reached.empty());
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent() != nullptr
                       ? stopOf (juce::Component::getCurrentlyFocusedComponent(), stops) : nullptr,
                   reached.front().getComponent())
            << "Tab never came back to the first stop";

        for (auto* control : controls)
        {
            const bool covered = std::any_of (reached.begin(), reached.end(), [&] (const auto& stop)
                                              { return stop == control || control->isParentOf (stop); });
            EXPECT_TRUE (covered) << nameOf (control) << " at " << control->getBounds().toString() << " in "
                                  << nameOf (control->getParentComponent()) << " is never reached by Tab";
        }

        // In reading order: no stop comes after one it lies above in a column or left of in a row.
        for (size_t i = 0; i < reached.size(); ++i)
            for (size_t j = i + 1; j < reached.size(); ++j)
                if (reached[i] != nullptr && reached[j] != nullptr)
                {
                    const auto why = readsBefore (*reached[j], *reached[i]);
                    EXPECT_TRUE (why.isEmpty()) << nameOf (reached[j]) << " (Tab " << j + 1 << ") comes after " << nameOf (reached[i])
                                                << " (Tab " << i + 1 << ") but lies " << why;
                }

        // Along a row: like controls side by side (one size, one holder, tops within a pixel or two, no stop or
        // holder of stops between them) are reached one after the other, as a person reads a grid of knobs, not down
        // its columns.
        const auto indexOf = [&] (juce::Component* c)
        {
            return (size_t) (std::find_if (reached.begin(), reached.end(), [&] (const auto& r) { return r == c; }) - reached.begin());
        };
        for (auto& a : reached)
            for (auto& b : reached)
            {
                if (a == nullptr || b == nullptr || a == b || a->getParentComponent() != b->getParentComponent()
                    || a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()
                    || std::abs (a->getY() - b->getY()) > 2 || a->getRight() > b->getX())
                    continue;
                const auto holdsAStop = [&] (juce::Component* c)
                {
                    return std::any_of (reached.begin(), reached.end(), [&] (const auto& r) { return r == c || c->isParentOf (r); });
                };
                const auto siblings = a->getParentComponent()->getChildren();
                const bool stopBetween = std::any_of (siblings.begin(), siblings.end(), [&] (juce::Component* c)
                {
                    return c != a && c != b && c->isVisible() && c->getX() >= a->getRight() - 2 && c->getRight() <= b->getX() + 2
                        && c->getY() < a->getBottom() - 2 && a->getY() < c->getBottom() - 2 && holdsAStop (c);
                });
                if (stopBetween)
                    continue;
                const auto ia = indexOf (a), ib = indexOf (b);
                EXPECT_EQ (ib, ia + 1) << nameOf (b) << " (Tab " << ib + 1 << ") stands right beside " << nameOf (a) << " (Tab " << ia + 1
                                       << ") in its row, but Tab reaches " << (ia + 1 < reached.size() ? nameOf (reached[ia + 1]) : juce::String ("nothing"))
                                       << " after it";
            }

        // A click on a field one types in gives it the caret, as Tab does.
        for (auto* control : controls)
        {
            if (! isTypingField (*control) || ! control->isShowing())
                continue;
            KeyFocusRule::scrollIntoView (*control);
            window.grabKeyboardFocus();
            handleWhatCameAndPosted();
            const auto shown = control->getLocalArea (&window, window.getLocalArea (control, control->getLocalBounds())
                                                                    .getIntersection (window.getLocalBounds()));
            PeerMouse::click (*control, shown.getCentre());
            handleWhatCameAndPosted();
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            EXPECT_TRUE (focused == control || control->isParentOf (focused))
                << "a click on " << nameOf (control) << " in " << nameOf (control->getParentComponent()) << " gave the keys to " << nameOf (focused);
        }

        // Back from the first stop to the last.
        if (reached.front() != nullptr)
            reached.front()->grabKeyboardFocus();
        handleWhatCameAndPosted();
        press (window, true);
        EXPECT_EQ (stopOf (juce::Component::getCurrentlyFocusedComponent(), stops), reached.back().getComponent())
            << "Shift+Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
        std::cout << "[ tab      ] " << where << ": " << reached.size() << " stops, " << controls.size() << " controls\n";
    }
};

TEST_P (TabRuleTest, TabReachesEveryControlOfEveryPageAndWindowInViewAndOutlined)
{
    walkEveryPageAndWindow ([this] (juce::Component& root, const juce::String& where) { walkTab (root, where); },
                            [this] (BelugaLightEffectsV010000& page, const juce::String& where) { walkTab (page, where); });
}

INSTANTIATE_TEST_SUITE_P (EveryModel, TabRuleTest, ::testing::ValuesIn (pageCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

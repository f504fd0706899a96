#include "PostedMessages.h"
#include "PageWalker.h"
#include "TestHelpers.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Solvane;

namespace
{
/** What a person uses: sliders and knobs, combo boxes, toggles and buttons, text fields. */
bool isControl (juce::Component& c)
{
    return dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr;
}

/** The controls meant to be seen under root (each with the names of what holds it); a control's own parts
    (a slider's text box, a combo's label) are the control's. */
void collectControls (juce::Component& root, const juce::String& path, std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>>& found)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;
        const auto childPath = path + "/" + (child->getName().isNotEmpty() ? child->getName() : juce::String (typeid (*child).name()));
        if (isControl (*child))
        {
            found.push_back ({ child, childPath });
            continue;
        }
        if (dynamic_cast<juce::ScrollBar*> (child) == nullptr)
            collectControls (*child, childPath, found);
    }
}

/** Scrolls every viewport that holds c, innermost first, as far as it goes towards c's area. */
void scrollTo (juce::Component& c)
{
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* v = dynamic_cast<juce::Viewport*> (p))
            if (auto* viewed = v->getViewedComponent())
            {
                const auto area = viewed->getLocalArea (&c, c.getLocalBounds());
                auto pos = v->getViewPosition();
                pos.x = juce::jlimit (area.getRight() - v->getViewWidth(), area.getX(), pos.x);
                pos.y = juce::jlimit (area.getBottom() - v->getViewHeight(), area.getY(), pos.y);
                v->setViewPosition (pos);
            }
}

/** Where c is cut off once scrolled to: the first of its holders (up to the window) whose bounds do not hold
    all of it, or empty when all of it shows. */
juce::String whereCut (juce::Component& c)
{
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
    {
        const auto area = p->getLocalArea (&c, c.getLocalBounds());
        if (! p->getLocalBounds().contains (area))
            return "at " + area.toString() + " in " + (p->getName().isNotEmpty() ? p->getName() : juce::String (typeid (*p).name()))
                 + " of " + p->getLocalBounds().toString();
    }
    return {};
}
} // namespace

/**
    The rule of every model's every page: in a main window of 800 x 600, every control a page shows can be
    brought wholly into view by scrolling what holds it, and none lies outside what holds it. Every page is
    walked (PageWalker).
*/
class ReachRuleTest : public PageWalker
{
protected:
    void SetUp() override
    {
        PageWalker::SetUp();
        // Where the hub sits in a main window of its default size: below the window's menu bar.
        hub->setSize (MainWindow::defaultWidth, MainWindow::defaultHeight - MainComponent::menuBarHeight);
    }

    static constexpr int maximumWidth = 1040, widthStep = 8;

    /** Brings each control the page shows into view as far as scrolling goes; the number that stay cut off. */
    int checkReach (juce::Component& page, const juce::String& where, bool tell)
    {
        SCOPED_TRACE (where.toStdString());
        std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>> controls;
        collectControls (page, where, controls);
        int reached = 0, failed = 0;
        for (auto& [control, path] : controls)
        {
            if (control == nullptr || ! control->isShowing())
                continue;
            const bool inside = control->getParentComponent()->getLocalBounds().contains (control->getBounds());
            EXPECT_TRUE (inside) << path << " at " << control->getBounds().toString() << " lies outside what holds it, of "
                                 << control->getParentComponent()->getLocalBounds().toString();
            scrollTo (*control);
            const auto cut = whereCut (*control);
            EXPECT_TRUE (cut.isEmpty()) << path << " cannot be scrolled wholly into view: " << cut;
            const bool inWindow = hub->getScreenBounds().contains (control->getScreenBounds());
            EXPECT_TRUE (inWindow) << path << " at " << control->getScreenBounds().toString() << " lies outside the window";
            if (inside && inWindow && cut.isEmpty())
                ++reached;
            else
                ++failed;
        }
        if (tell || failed > 0)
            std::cout << "[ reach    ] " << where << ": " << reached << " of " << controls.size() << " controls brought into view\n";
        return failed;
    }
};

TEST_P (ReachRuleTest, EveryControlOfEveryPageCanBeScrolledWhollyIntoViewFrom800By600Up)
{
    walkEveryPage ([this] (juce::Component& page, const juce::String& where)
    {
        SCOPED_TRACE (where.toStdString());

        // The default size first, then the window widened step by step: a panel's rows wrap differently at
        // each width, and a scroll bar that comes or goes changes the width they have.
        for (int width = MainWindow::defaultWidth; width <= maximumWidth; width += widthStep)
        {
            hub->setSize (width, MainWindow::defaultHeight - MainComponent::menuBarHeight);
            handleWhatCameAndPosted();
            const auto size = where + " at " + juce::String (width) + " x " + juce::String (MainWindow::defaultHeight);
            if (checkReach (page, size, width == MainWindow::defaultWidth) > 0)
                break; // one width that fails tells enough
        }
    });
}

INSTANTIATE_TEST_SUITE_P (EveryModel, ReachRuleTest, ::testing::ValuesIn (pageCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

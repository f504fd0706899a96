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
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "hub/ConnectedDevice.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Solvane;

namespace
{
/** A model of the device table, as the simulator serves it. */
struct ReachCase
{
    const char* model;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> makeSim;
};

std::ostream& operator<< (std::ostream& out, const ReachCase& c) { return out << c.model; }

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
    brought wholly into view by scrolling what holds it, and none lies outside what holds it. Each model is
    found by the hub as the application finds it, and every page is shown in turn.
*/
class ReachRuleTest : public SimHubFixture<SimController>, public ::testing::WithParamInterface<ReachCase>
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

        // Where the hub sits in a main window of its default size: below the window's menu bar.
        hub->setSize (MainWindow::defaultWidth, MainWindow::defaultHeight - MainComponent::menuBarHeight);
        hub->addToDesktop (0);
        hub->setVisible (true);
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    }

    Device* device() const { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    bool ready() const { return device() != nullptr && device()->getStatus() == DEVICE_READY; }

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
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();

    const int pages = device()->getNumberOfPages();
    ASSERT_GT (pages, 0);
    for (int index = 0; index < pages; ++index)
    {
        hub->changeDevicePage (index);
        ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isShowing(); }, 60000))
            << story();
        pumpMessages (20);
        auto& page = *hub->getShownPage();
        const auto where = juce::String (GetParam().model) + " " + device()->getPageName (index);
        SCOPED_TRACE (where.toStdString());

        // The default size first, then the window widened step by step: a panel's rows wrap differently at
        // each width, and a scroll bar that comes or goes changes the width they have.
        for (int width = MainWindow::defaultWidth; width <= maximumWidth; width += widthStep)
        {
            hub->setSize (width, MainWindow::defaultHeight - MainComponent::menuBarHeight);
            pumpMessages (5);
            const auto size = where + " at " + juce::String (width) + " x " + juce::String (MainWindow::defaultHeight);
            if (checkReach (page, size, width == MainWindow::defaultWidth) > 0)
                break; // one width that fails tells enough
        }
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

const std::vector<ReachCase>& reachCases()
{
    static const std::vector<ReachCase> cases {
        { "Lark", plain<SimLark> },     { "Dunlin", plain<SimDunlin> },        { "Petrel", plain<SimPetrel> },
        { "Gannet", plain<SimGannet> }, { "Finch", plain<SimFinch> },          { "Marten", plain<SimMarten> },
        { "Ermine", plain<SimErmine> }, { "Plover", plain<SimPlover> },        { "Siskin", withUsbRoot<SimSiskin> },
        { "Heron", withUsbRoot<SimHeron> }, { "Beluga", withUsbRoot<SimBeluga> },
    };
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryModel, ReachRuleTest, ::testing::ValuesIn (reachCases()),
                          [] (const auto& info) { return std::string (info.param.model); });

// A model added to the device table without a case here would escape the rule.
TEST (ReachRuleCases, EveryModelOfTheDeviceTableHasItsCase)
{
    for (const auto& entry : getSimModels())
    {
        const auto& cases = reachCases();
        EXPECT_TRUE (std::any_of (cases.begin(), cases.end(), [&] (const ReachCase& c) { return entry.model.equalsIgnoreCase (c.model); }))
            << entry.model;
    }
}

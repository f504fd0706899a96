/*
 * Runs a simulated controller and the real hub window against each other through one shared
 * temporary folder, and hands every page of the model to a rule given by the test. The case table
 * supplies one simulator factory per model, and the fixture's parameter picks the case. SetUp must
 * have put the hub on screen before a walk begins. The walk then waits for the device to be ready,
 * switches pages by index, and calls the check on each page once it is showing and enabled. Two
 * page types get a further step, which opens windows and checks those as well.
 */
#include "PostedMessages.h"
#include "PageWalker.h"

#include "SimBeluga.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimModels.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "TestHelpers.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/DeviceAddMenu.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "plover/PloverControllerV010000.h"

#include <algorithm>

using namespace Solvane;

std::ostream& operator<< (std::ostream& out, const PageCase& c) { return out << c.model; }

const std::vector<PageCase>& pageCases()
{
    // Built once, on the first call, and kept for the whole run, so the references that
    // pageCases() and pageCaseOf() give out stay valid. Models made by withUsbRoot also receive
    // the folder's "usb" directory.
    static const std::vector<PageCase> cases {
        { "Lark", plain<SimLark> },     { "Dunlin", plain<SimDunlin> },        { "Petrel", plain<SimPetrel> },
        { "Gannet", plain<SimGannet> }, { "Finch", plain<SimFinch> },          { "Marten", plain<SimMarten> },
        { "Ermine", plain<SimErmine> }, { "Plover", plain<SimPlover> },        { "Siskin", withUsbRoot<SimSiskin> },
        { "Heron", withUsbRoot<SimHeron> }, { "Beluga", withUsbRoot<SimBeluga> },
    };
    return cases;
}

const PageCase& pageCaseOf (const juce::String& model)
{
    const auto& cases = pageCases();
    const auto found = std::find_if (cases.begin(), cases.end(), [&] (const PageCase& c) { return model.equalsIgnoreCase (c.model); });
    // An unknown name throws, because dereferencing the end iterator would be undefined.
    if (found == cases.end())
        throw std::runtime_error ("no page case for " + model.toStdString());
    return *found;
}

// A model added to the device table without a case here would escape every page rule.
TEST (PageWalkerCases, EveryModelOfTheDeviceTableHasItsCase)
{
    for (const auto& entry : getSimModels())
    {
        const auto& cases = pageCases();
        // EXPECT rather than ASSERT, so one run names every model that lacks a case. The
        // comparison ignores case, as pageCaseOf() does.
        EXPECT_TRUE (std::any_of (cases.begin(), cases.end(), [&] (const PageCase& c) { return entry.model.equalsIgnoreCase (c.model); }))
            << entry.model;
    }
}

// The "usb" directory is created before makeSim, since some simulators are given its path. The hub
// is built last, on the same folder the simulator uses.
void PageWalker::SetUp()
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

// The tick settings are static, so they are put back here or they would carry over into later
// tests in the process.
void PageWalker::TearDown()
{
    SimHubFixture::TearDown();
    WorkerThread::setTickOverrideMs (0);
    CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    ScriptedPrompts::current().reset();
}

// Looks the device up afresh on each call and gives null while the hub has no current one, so the
// waits can poll it through ready().
Device* PageWalker::device() const
{
    return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr;
}

bool PageWalker::ready() const
{
    return device() != nullptr && device()->getStatus() == DEVICE_READY;
}

void PageWalker::walkEveryPage (const Check& check)
{
    walkEveryPageAndWindow (check, nullptr);
}

// A failed ASSERT here or in a helper ends only that function. After a failure in one of the
// window helpers the loop still goes on to the next page.
void PageWalker::walkEveryPageAndWindow (const Check& check, const CardsCheck& checkCards)
{
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();

    const int pages = device()->getNumberOfPages();
    ASSERT_GT (pages, 0);
    for (int index = 0; index < pages; ++index)
    {
        hub->changeDevicePage (index);
        // The hub gives the pages back once the controller is ready.
        ASSERT_TRUE (tickHubUntil ([this]
                                   {
                                       auto* page = hub->getShownPage();
                                       return ready() && page != nullptr && page->isShowing() && page->isEnabled();
                                   },
                                   60000))
            << story();
        handleWhatCameAndPosted();
        // The page is fetched again after the wait, because the one shown before changeDevicePage
        // may not be the one shown now.
        auto& page = *hub->getShownPage();
        page.toFront (true);
        const auto where = juce::String (GetParam().model) + " " + device()->getPageName (index);
        check (page, where);
        // An empty checkCards is how walkEveryPage asks for the pages alone, without their
        // windows.
        if (checkCards == nullptr)
            continue;

        if (auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (&page))
            checkBelugaLightCards (*lights, where, check, checkCards);
        if (auto* controller = dynamic_cast<PloverControllerV010000*> (&page))
            checkPloverControlWindow (*controller, check);
    }
}

void PageWalker::checkBelugaLightCards (BelugaLightEffectsV010000& page, const juce::String& where, const Check& check,
                                        const CardsCheck& checkCards)
{
    const auto kinds = Beluga::deviceAddMenuEntries();
    // The size is read again for each kind, so each card is added at the end: with two devices in
    // the chain the first goes in at index 2.
    for (const auto& kind : kinds)
        page.addDeviceToCurrentTrack ((int) page.currentChain()->devices.size(), kind);
    page.resized();
    handleWhatCameAndPosted();
    // At least, not exactly, because the chain may have held devices before the cards were added.
    ASSERT_GE (page.currentChain()->devices.size(), (size_t) kinds.size());
    checkCards (page, where + " with every card");

    // A std::function rather than auto, so that the lambda can call itself. The search goes depth
    // first and stops at the first editor.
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
    check (*pattern->window, "Pattern window");
    // The check may itself have closed the window, so the pointer is tested again before the
    // delete.
    if (pattern->window != nullptr)
        delete pattern->window.getComponent();
}

void PageWalker::checkPloverControlWindow (PloverControllerV010000& page, const Check& check)
{
    // The prompts hand the window's content over, which is shown in a window of its own while it is checked.
    bool checked = false;
    // The script captures locals by reference, so it has to run before this function returns.
    ScriptedPrompts::current().dialogScripts.push_back ([this, &checked, &check] (juce::Component& content)
    {
        juce::DocumentWindow window ("control settings", juce::Colours::black, 0);
        // The window only borrows the content, which is detached again below before the window
        // goes out of scope.
        window.setContentNonOwned (&content, true);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        // The options read the control's settings first; a rule checked meanwhile would race the read.
        if (pumpUntil ([&] { return window.isShowing(); }, 60000) && tickHubUntil ([this] { return ready(); }, 60000))
        {
            handleWhatCameAndPosted();
            check (window, "Plover control settings window");
            checked = true;
        }
        window.clearContentComponent();
        return 0;
    });
    page.showControllerButtonDialog (0);
    // Stays false if the script never ran or one of its waits timed out, so a skipped check fails
    // the test.
    EXPECT_TRUE (checked);
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000));
}

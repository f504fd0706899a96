/*
 * Drives the whole Light Effects page through its add menu, its cards and the separate Pattern
 * window. One test compares each operator's data before and after its editor is shown, one picks
 * every menu entry with real clicks at both ends of the row, and one follows the Pattern window
 * until its operator disappears. Menus, button clicks and window closing finish on the message
 * loop, so results are awaited with pumpUntil instead of being read at once.
 */
#include "../../../FakeAppEnvironment.h"
#include "EditorTestSupport.h"
#include "MenuDriver.h"
#include "TestHelpers.h"
#include "beluga/lights/Chain.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Pattern.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/DeviceAddMenu.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindow.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "common/Device.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** The Light Effects page on a stepped clock, as the editor shows it. */
struct LightsPage
{
    LightsPage() : page (&environment, &device, std::make_unique<Beluga::ManualLightClock>())
    {
        page.setSize (1000, 600);
    }

    Beluga::DeviceControl& card (int index) { return *page.chainContent.cards[(size_t) index]; }

    // Declared before the page, which is given their addresses: members are built in this order
    // and destroyed in reverse, so both outlive it.
    FakeAppEnvironment environment;
    Device device;
    BelugaLightEffectsV010000 page;
};
} // namespace

TEST (LightEditorsOnPageTest, EveryOperatorOfTheAddMenuShowsItsOwnEditorAndStaysAsMade)
{
    const juce::StringArray ownCard { "Group", "Multi", "Choke", "Preview" }; // built on the page's side
    for (const auto& name : Beluga::deviceAddMenuEntries())
    {
        if (ownCard.contains (name))
            continue;

        // A fresh page for each name keeps the new operator at index 0 and the chain at exactly
        // one entry.
        LightsPage p;
        p.page.addDeviceToCurrentTrack (0, name);
        auto* chain = p.page.currentChain();
        ASSERT_NE (chain, nullptr);
        ASSERT_EQ (chain->devices.size(), 1u) << name;
        // A second operator of the same name that no editor has touched. Comparing its text with
        // the chain's reveals an editor that writes a value back while it is being filled in.
        const auto made = Beluga::serializeDevice (Beluga::makeDeviceByName (name).get());

        auto& card = p.card (0);
        auto* editor = dynamic_cast<Beluga::DeviceEditor*> (card.editor.get());
        ASSERT_NE (editor, nullptr) << name << " has an editor of its own";
        // The card's frame: 8 on either side of the editor, 34 above and 8 below.
        EXPECT_EQ (card.preferredWidth(), editor->preferredWidth() + 16) << name;
        EXPECT_EQ (card.preferredHeight(), editor->preferredHeight() + 42) << name;
        EXPECT_EQ (Beluga::toFileText (Beluga::serializeDevice (chain->devices[0].get())), Beluga::toFileText (made))
            << name << ": showing the card changed nothing";
    }
}

TEST (LightEditorsOnPageTest, TheAddMenuShowsItsSectionsAndAddsWhatIsPickedWhereItWasOpened)
{
    using belugatest::MenuDriver;
    // What the person reads: the sections, then each section's operators (the Output is not offered).
    const std::vector<std::pair<juce::String, juce::StringArray>> menu {
        { "Containers", { "Group", "Multi", "Choke" } },
        { "Filters", { "Macro Filter", "Key Filter", "Color Filter", "Layer Filter" } },
        { "Timing", { "Delay", "Hold", "Loop" } },
        { "Shape", { "Move", "Copy", "Pattern" } },
        { "Transform", { "Flip", "Rotate", "Layer" } },
        { "Color", { "Paint", "Tone", "Fade" } },
        { "Utilities", { "Preview", "Switch", "Clear", "Refresh" } },
    };

    LightsPage p;
    p.page.addToDesktop (0); // on screen, where the person clicks it
    p.page.setVisible (true);
    ASSERT_TRUE (p.page.addButton.isVisible()) << "an empty chain shows the centred plus button";
    ASSERT_TRUE (MenuDriver::click (p.page.addButton));
    auto* top = MenuDriver::waitForMenu();
    ASSERT_NE (top, nullptr);
    juce::StringArray sections;
    for (auto& [section, names] : menu)
        sections.add (section);
    EXPECT_EQ (MenuDriver::entriesOf (*top), sections);
    // The path names the section, then the entry. This Hold stays in the chain as the fixed
    // neighbour against which the insert positions below are judged.
    ASSERT_TRUE (MenuDriver::choose ({ "Timing", "Hold" }));
    ASSERT_TRUE (pumpUntil ([&] { return p.page.currentChain()->devices.size() == 1; }, 60000));

    for (auto& [section, names] : menu)
        for (auto& name : names)
        {
            // The plus button before the first card inserts at the front; the one after the last appends.
            for (int end : { 0, 1 })
            {
                auto& chain = *p.page.currentChain();
                // Looked up again on every pass, because adding or deleting an operator can
                // rebuild the row and its buttons.
                auto* plus = end == 0 ? p.page.chainContent.addButtons.front().get() : p.page.chainContent.addButtons.back().get();
                ASSERT_TRUE (MenuDriver::click (*plus));
                ASSERT_TRUE (MenuDriver::choose ({ section, name })) << name << ": " << MenuDriver::problem();
                ASSERT_TRUE (pumpUntil ([&] { return chain.devices.size() == 2; }, 60000)) << name;
                EXPECT_EQ (chain.devices[end == 0 ? 0 : 1]->displayName, name) << section;
                EXPECT_EQ (chain.devices[end == 0 ? 1 : 0]->displayName, "Hold");
                // Back to the Hold alone: the wait for two devices in the next pass would
                // otherwise succeed before anything was added.
                p.page.deleteDevice (end == 0 ? 0 : 1);
            }
        }

    // Dismissed without a choice, the menu adds nothing.
    ASSERT_TRUE (MenuDriver::click (*p.page.chainContent.addButtons.front()));
    // The menu must be open before it is dismissed, or the check below would pass without having
    // tested anything.
    ASSERT_NE (MenuDriver::waitForMenu(), nullptr);
    MenuDriver::dismissAll();
    EXPECT_EQ (p.page.currentChain()->devices.size(), 1u);
}

TEST (LightEditorsOnPageTest, ThePatternWindowClosesWhenItsOperatorIsDeletedOrTheProjectReplaced)
{
    LightsPage p;
    p.page.addDeviceToCurrentTrack (0, "Pattern");
    auto* editor = dynamic_cast<Beluga::PatternEditor*> (p.card (0).editor.get());
    ASSERT_NE (editor, nullptr);
    // The click is delivered through the message loop, so the window appears only after pumping.
    editor->editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr; }, 60000));
    // A SafePointer turns null when the window is deleted. The editor can't be asked later, since
    // it goes with its card.
    juce::Component::SafePointer<Beluga::PatternWindow> window (editor->window.getComponent());

    // Painting in the window writes the chain's operator.
    auto* content = window->getPatternContent();
    auto& grid = content->grid;
    // LED 8 shows position 11, so the press has to land in screen[11].
    grid.mouseDown (belugatest::mouseAt (grid, grid.leds[8].getCentre()));
    auto* pattern = dynamic_cast<Beluga::Pattern*> (p.page.currentChain()->devices[0].get());
    ASSERT_NE (pattern, nullptr);
    EXPECT_EQ (pattern->frames[0].screen[11], Beluga::Color (63, 0, 0));
    // Left running on purpose: the deletion below then meets a window with its preview started.
    content->startPreview ({ 0 });

    // The card's delete command: the card, the operator and with them the window go.
    p.page.postDeleteDevice (0);
    EXPECT_TRUE (pumpUntil ([&] { return window == nullptr; }, 60000)) << "the window closed with its operator";

    // A new project replaces the track that held a second Pattern.
    const auto emptyProject = Beluga::serializeProject (&p.page.project);
    p.page.addDeviceToCurrentTrack (0, "Pattern");
    auto* second = dynamic_cast<Beluga::PatternEditor*> (p.card (0).editor.get());
    ASSERT_NE (second, nullptr);
    // Called directly instead of through the button, so the window is there without pumping.
    second->openWindow();
    juce::Component::SafePointer<Beluga::PatternWindow> other (second->window.getComponent());
    ASSERT_NE (other, nullptr);
    juce::String error;
    ASSERT_TRUE (p.page.applyProject (emptyProject, error)) << error;
    EXPECT_TRUE (pumpUntil ([&] { return other == nullptr; }, 60000));
}

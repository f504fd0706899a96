/*
 * Drives the editors of Group, Multi and Choke and compares what they show with the container they
 * edit. Commands come in through menu callbacks, close buttons, combo boxes and the plus buttons
 * of a chain; the tests then check the model, the list items or cards, the selection and the
 * preferred size. Card and chain item commands that change a list are posted to the message loop,
 * so runPosted() has to come before a look at the result. The chain and device clipboards are
 * shared between editors, and the tests that paste from them empty them at the end.
 */
#include "ScriptedPrompts.h"
#include "beluga/lights/Choke.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Paint.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/ChainCommands.h"
#include "beluga/pages/lights/ChokeEditor.h"
#include "beluga/pages/lights/DeviceCommands.h"
#include "beluga/pages/lights/DeviceEditorFactory.h"
#include "beluga/pages/lights/GroupEditor.h"
#include "beluga/pages/lights/MultiEditor.h"
#include "MenuDriver.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;

namespace
{
// A Paint's card: its editor's width and the card's frame (an operator without an editor gets 160).
int paintCardWidth()
{
    // Asking a real editor keeps the width sums in the tests right whatever size Paint's editor
    // has; 16 is the frame around it.
    Paint paint (Color (1, 2, 3));
    const auto editor = makeDeviceEditor (&paint);
    return editor == nullptr ? 160 : editor->preferredWidth() + 16;
}

// Runs the message loop for 30 ms so that posted work gets done. A command such as close removes
// the very card or item whose callback is running, which is why it cannot be carried out on the
// spot.
void runPosted()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
} // namespace

TEST (ContainerEditors, NewContainersAskForTheirSizes)
{
    Group group;
    GroupEditor groupEditor (&group);
    EXPECT_EQ (juce::Point<int> (groupEditor.preferredWidth(), groupEditor.preferredHeight()), juce::Point<int> (160, 120));
    groupEditor.addChain();
    EXPECT_EQ (group.selectedChain, 0);
    EXPECT_EQ (juce::Point<int> (groupEditor.preferredWidth(), groupEditor.preferredHeight()), juce::Point<int> (190, 64));

    Multi multi;
    MultiEditor multiEditor (&multi);
    EXPECT_EQ (juce::Point<int> (multiEditor.preferredWidth(), multiEditor.preferredHeight()), juce::Point<int> (198, 82));

    Choke choke (1, std::make_unique<Chain>());
    ChokeEditor chokeEditor (&choke);
    EXPECT_EQ (juce::Point<int> (chokeEditor.preferredWidth(), chokeEditor.preferredHeight()), juce::Point<int> (134, 94));

    for (auto* op : std::initializer_list<Device*> { &group, &multi, &choke })
        EXPECT_NE (makeDeviceEditor (op), nullptr) << op->typeId;
}

TEST (ContainerEditors, AddingAnOperatorGrowsTheGroupAndRemovingChainsSelectsTheNeighbour)
{
    Group group;
    GroupEditor editor (&group);
    int sizeChanges = 0;
    editor.onSizeChanged = [&] { ++sizeChanges; };
    editor.addChain();
    editor.chainEditor.addDeviceAt (0, "Paint");
    EXPECT_EQ (group.chains[0]->devices.size(), 1u);
    EXPECT_EQ (editor.preferredWidth(), 72 + paintCardWidth() + 8 + 130);
    EXPECT_GT (sizeChanges, 0);

    editor.addChain();
    editor.addChain();
    // The neighbour is counted from the removed index, not from the old selection: removing 0
    // selects 0, and removing 1 of the two that remain selects 0 again. Index 5 does not exist
    // when its turn comes and is ignored.
    editor.postRemoveChain (0);
    runPosted();
    EXPECT_EQ (group.chains.size(), 2u);
    EXPECT_EQ (editor.selectedChain, 0);
    editor.postRemoveChain (1);
    runPosted();
    EXPECT_EQ (editor.selectedChain, 0);
    editor.postRemoveChain (5);
    runPosted();
    EXPECT_EQ (group.chains.size(), 1u) << "a stale removal does nothing";
}

TEST (ContainerEditors, AChainsPlusButtonsAddWhatIsPickedFromTheMenu)
{
    using belugatest::MenuDriver;
    Group group;
    GroupEditor editor (&group);
    editor.addChain();
    auto& chain = *group.chains[0];
    editor.addToDesktop (0); // on screen, where the person clicks it
    editor.setVisible (true);

    ASSERT_TRUE (editor.chainEditor.addButton.isVisible()) << "an empty chain shows its own plus button";
    ASSERT_TRUE (MenuDriver::click (editor.chainEditor.addButton));
    ASSERT_TRUE (MenuDriver::choose ({ "Shape", "Move" }));
    // The pick arrives through the message loop, so the test waits until the device is in the
    // chain before it looks up the next button; the row's buttons change with the chain.
    ASSERT_TRUE (MenuDriver::runUntil ([&] { return chain.devices.size() == 1; }));

    ASSERT_TRUE (MenuDriver::click (*editor.chainEditor.content.addButtons.back()));
    ASSERT_TRUE (MenuDriver::choose ({ "Transform", "Rotate" }));
    ASSERT_TRUE (MenuDriver::runUntil ([&] { return chain.devices.size() == 2; }));
    // The front button inserts before the first card and the back one after the last, which turns
    // Move, Rotate into Layer Filter, Move, Rotate.
    ASSERT_TRUE (MenuDriver::click (*editor.chainEditor.content.addButtons.front()));
    ASSERT_TRUE (MenuDriver::choose ({ "Filters", "Layer Filter" }));
    ASSERT_TRUE (MenuDriver::runUntil ([&] { return chain.devices.size() == 3; }));

    juce::StringArray names;
    for (auto& op : chain.devices)
        names.add (op->displayName);
    EXPECT_EQ (names, juce::StringArray ({ "Layer Filter", "Move", "Rotate" }));
    EXPECT_EQ (editor.chainEditor.content.cards.size(), 3u);
}

TEST (ContainerEditors, CardCommandsInAChainAreRunAfterTheMenuReturns)
{
    Group group;
    GroupEditor editor (&group);
    editor.addChain();
    editor.chainEditor.addDeviceAt (0, "Paint");
    editor.chainEditor.addDeviceAt (1, "Flip");
    auto* card = editor.chainEditor.content.cards[0].get();
    card->onMenuAction ("Duplicate");
    // The same card is still there right after the call, so the row has not been rebuilt under the
    // running callback. After runPosted() the old pointer may dangle, so cards are looked up
    // again.
    EXPECT_EQ (editor.chainEditor.content.cards[0].get(), card);
    runPosted();
    EXPECT_EQ (group.chains[0]->devices.size(), 3u);

    editor.chainEditor.content.cards[1]->onMenuAction ("Mute");
    // Mute keeps the number of cards and is not posted: model and card are expected to have
    // changed on return.
    EXPECT_FALSE (group.chains[0]->devices[1]->enabled);
    EXPECT_TRUE (editor.chainEditor.content.cards[1]->muted);
}

TEST (ContainerEditors, TheKeyGridAppearsInKeyModeAndTogglesPositions)
{
    Multi multi;
    MultiEditor editor (&multi);
    editor.addChain();
    EXPECT_FALSE (editor.keyGrid.isVisible());
    const int narrowWidth = editor.preferredWidth();
    editor.modeBox.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (multi.mode, MultiType::Key);
    ASSERT_TRUE (editor.keyGrid.isVisible());
    EXPECT_EQ (editor.preferredWidth(), 60 + 152 + 200);
    EXPECT_GT (editor.preferredWidth(), narrowWidth);
    // The grid edits the chain's own routeKeys through this pointer, so a click needs no copying
    // back.
    EXPECT_EQ (editor.keyGrid.keys, &multi.chains[0]->routeKeys);

    // The keys are the controller picture of the pattern grid, laid out in the grid's 200 x 103 drawing.
    ASSERT_EQ (editor.keyGrid.area, juce::Rectangle<int> (0, 0, 200, 103));
    const std::vector<std::pair<int, juce::Rectangle<int>>> rects { { 0, { 9, 5, 17, 11 } },   { 7, { 158, 5, 17, 11 } },
                                                                    { 8, { 6, 16, 22, 11 } },  { 16, { 177, 16, 17, 11 } },
                                                                    { 71, { 6, 87, 22, 11 } }, { 79, { 177, 87, 17, 11 } } };
    for (auto& [key, rect] : rects)
        EXPECT_EQ (editor.keyGrid.keyRects[(size_t) key], rect) << key;

    // Pairs of key index and position. The first eight keys are positions 1 to 8; below them come
    // rows of nine, where key 8 + 9 * r + c is position 10 * (r + 1) + c + 1. Key 16 has r = 0, c
    // = 8 and gives 19; key 71 has r = 7, c = 0 and gives 81.
    const std::vector<std::pair<int, int>> table { { 0, 1 }, { 7, 8 }, { 16, 19 }, { 8 + 9 * 7, 81 } };
    for (auto [key, position] : table)
    {
        auto centre = editor.keyGrid.keyRects[(size_t) key].getCentre();
        editor.keyGrid.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre.toFloat(),
                                                    {}, 1.0f, 0, 0, 0, 0, &editor.keyGrid, &editor.keyGrid,
                                                    juce::Time::getCurrentTime(), centre.toFloat(), juce::Time::getCurrentTime(), 1, false));
        EXPECT_TRUE (multi.chains[0]->routeKeys[(size_t) position]) << position;
    }

    editor.modeBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FALSE (editor.keyGrid.isVisible());
}

TEST (ContainerEditors, TheChokeTargetAndChainMenu)
{
    // Built with target 0, the editor still shows 1. The box's id is the target itself, as picking
    // 7 stores 7.
    Choke choke (0, std::make_unique<Chain>());
    ChokeEditor editor (&choke);
    EXPECT_EQ (editor.targetBox.getText(), "1");
    editor.targetBox.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (choke.target, 7);

    EXPECT_FALSE (chokeChainMenuAction (&choke, "Cut"));
    EXPECT_TRUE (chokeChainMenuAction (&choke, "Mute"));
    EXPECT_FALSE (choke.chain->enabled);
    EXPECT_EQ (ChokeEditor::chainMenuEntries (false)[5], "Unmute");

    choke.chain->insert (0, std::make_unique<Paint> (Color (1, 2, 3)));
    // Copy fills the clipboard but returns false, while Mute and Paste, which change the chain,
    // return true. Clearing the devices in between means that the Paint found later can only have
    // come from the clipboard.
    EXPECT_FALSE (chokeChainMenuAction (&choke, "Copy"));
    choke.chain->devices.clear();
    EXPECT_TRUE (chokeChainMenuAction (&choke, "Paste"));
    editor.chainReplaced();
    EXPECT_EQ (choke.chain->devices.size(), 1u);
    EXPECT_EQ (editor.preferredWidth(), 72 + paintCardWidth() + 8 + 12);
    chainClipboard() = juce::var(); // a chain left there would outlive JUCE's leak check at exit
}

TEST (ContainerEditors, TheChainListsOfGroupAndMultiAnswerTheirItemsAlike)
{
    // What an item's menu and close button post, run as the loop runs them. The item is -1 for a
    // stale command (an index the list no longer has).
    struct Step
    {
        int item;
        juce::String command; // "close" for the item's close button
        size_t chains;
        int selected;
    };
    // An ASSERT in a lambda leaves only the lambda, so a failure with the Group does not stop the
    // run with the Multi. Emptying the clipboard on entry covers a run that ended early.
    auto play = [] (ChainListEditor& editor, Group& container, int selectedWhenEmpty)
    {
        chainClipboard() = juce::var();
        editor.addChain();
        editor.addChain();
        container.chains[0]->insert (0, std::make_unique<Paint> (Color (1, 2, 3)));
        // The list grows from 2 to 4 with Paste and Duplicate and then shrinks to 0. Once three
        // chains are left with item 2 selected, cutting item 0 moves the selection to 1, which is
        // the same chain one place lower; closing item 1 of two then selects item 0.
        const std::vector<Step> steps { { 0, "Copy", 2, 1 },  { 0, "Paste", 3, 1 }, { 2, "Duplicate", 4, 3 },
                                        { 3, "close", 3, 2 }, { 0, "Cut", 2, 1 },   { -1, "Cut", 2, 1 },
                                        { 1, "close", 1, 0 }, { 0, "close", 0, selectedWhenEmpty } };
        for (const auto& step : steps)
        {
            const auto where = container.typeId + " " + step.command + " " + juce::String (step.item);
            // Index 7 is past the end of a list of two, as when the list has shrunk between the
            // click and the message; nothing may change.
            if (step.item < 0)
                editor.postChainCommand (7, step.command);
            else if (step.command == "close")
                editor.items.at ((size_t) step.item)->onClose();
            else
                editor.items.at ((size_t) step.item)->onMenuAction (step.command);
            runPosted();

            ASSERT_EQ (container.chains.size(), step.chains) << where;
            ASSERT_EQ (editor.items.size(), step.chains) << where;
            EXPECT_EQ (editor.selectedChain, step.selected) << where;
            EXPECT_EQ (container.selectedChain, step.selected) << where;
            // An emptied Group has selectedChain at 0, where there is no chain, so this range
            // check is what makes nullptr the expected value there.
            const bool valid = step.selected >= 0 && step.selected < (int) step.chains;
            EXPECT_EQ (editor.chainEditor.chain, valid ? container.chains[(size_t) step.selected].get() : nullptr) << where;
            for (size_t k = 0; k < editor.items.size(); ++k)
                EXPECT_EQ (editor.items[k]->selected, (int) k == step.selected) << where << ", item " << k;
        }
        chainClipboard() = juce::var();
    };

    Group group;
    GroupEditor groupEditor (&group);
    play (groupEditor, group, 0);
    Multi multi;
    MultiEditor multiEditor (&multi);
    play (multiEditor, multi, -1); // a Multi without chains selects none
}

TEST (ContainerEditors, CardMenusInsideAGroupDoWhatTheyDoOnThePage)
{
    // The same operators and the same card commands, through the cards' menus and close buttons,
    // on the page's chain and on the chain shown in a Group's card.
    deviceClipboard().reset();
    auto& prompts = ScriptedPrompts::current();
    prompts.reset();
    const auto dir = juce::File::createTempFile ("card-menus");
    dir.createDirectory();
    const auto file = dir.getChildFile ("op.belugadev");

    Solvane::BelugaLightEffectsV010000 page (nullptr, nullptr, std::make_unique<ManualLightClock>());
    page.setSize (1000, 600);
    Group group;
    GroupEditor editor (&group);
    editor.addChain();
    for (auto name : { "Paint", "Flip", "Tone" })
    {
        page.addDeviceToCurrentTrack ((int) page.currentChain()->devices.size(), name);
        editor.chainEditor.addDeviceAt ((int) group.chains[0]->devices.size(), name);
    }

    struct Place
    {
        Chain& chain;
        ChainContent& row;
    };
    std::vector<Place> places { { *page.currentChain(), page.chainContent }, { *group.chains[0], editor.chainEditor.content } };
    auto names = [] (const Chain& chain)
    {
        juce::StringArray result;
        for (auto& op : chain.devices)
            result.add (op->displayName + (op->enabled ? "" : " (muted)"));
        return result;
    };

    struct Step
    {
        int card;
        juce::String command; // "close" for the card's close button
        juce::StringArray expected;
    };
    // Each line starts from the result of the one before. Paste and Import insert after the chosen
    // card: Import on card 0 puts the exported Tone at index 1, still muted, so the file keeps
    // that state. Replace puts the copied Flip in the place of Paint.
    const std::vector<Step> steps {
        { 1, "Copy", { "Paint", "Flip", "Tone" } },
        { 2, "Paste", { "Paint", "Flip", "Tone", "Flip" } },
        { 0, "Replace", { "Flip", "Flip", "Tone", "Flip" } },
        { 3, "Cut", { "Flip", "Flip", "Tone" } },
        { 2, "Mute", { "Flip", "Flip", "Tone (muted)" } },
        { 2, "Export", { "Flip", "Flip", "Tone (muted)" } },
        { 0, "Import", { "Flip", "Tone (muted)", "Flip", "Tone (muted)" } },
        { 3, "Unmute", { "Flip", "Tone (muted)", "Flip", "Tone" } },
        { 0, "close", { "Tone (muted)", "Flip", "Tone" } },
        { 1, "Group", { "Tone (muted)", "Group", "Tone" } },
        { 2, "Duplicate", { "Tone (muted)", "Group", "Tone", "Tone" } },
    };
    for (const auto& step : steps)
    {
        // Both places carry out a step before the next begins. They share one clipboard and one
        // file, and since their chains are equal, it makes no difference which of them wrote last.
        for (auto& place : places)
        {
            const auto where = step.command + " on card " + juce::String (step.card) + (&place == &places[0] ? " (page)" : " (group)");
            if (step.command == "Export" || step.command == "Import")
                prompts.fileAnswers.push_back (file);
            // Looked up anew for each step, because the one before may have rebuilt the row; the
            // reference must not be used after runPosted().
            auto& card = *place.row.cards.at ((size_t) step.card);
            step.command == "close" ? card.closeButton.onClick() : card.onMenuAction (step.command);
            runPosted();
            EXPECT_EQ (names (place.chain), step.expected) << where;
            ASSERT_EQ (place.row.cards.size(), (size_t) step.expected.size()) << where << ": the row follows the chain";
            for (int i = 0; i < step.expected.size(); ++i)
                EXPECT_EQ (place.row.cards[(size_t) i]->muted, step.expected[i].endsWith ("(muted)")) << where << ", card " << i;
        }
    }
    dir.deleteRecursively();
    deviceClipboard().reset();
    prompts.reset();
}

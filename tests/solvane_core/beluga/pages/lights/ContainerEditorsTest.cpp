#include "beluga/lights/Choke.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Paint.h"
#include "beluga/pages/lights/ChainCommands.h"
#include "beluga/pages/lights/ChokeEditor.h"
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
    Paint paint (Color (1, 2, 3));
    const auto editor = makeDeviceEditor (&paint);
    return editor == nullptr ? 160 : editor->preferredWidth() + 16;
}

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
    ASSERT_TRUE (MenuDriver::runUntil ([&] { return chain.devices.size() == 1; }));

    ASSERT_TRUE (MenuDriver::click (*editor.chainEditor.content.addButtons.back()));
    ASSERT_TRUE (MenuDriver::choose ({ "Transform", "Rotate" }));
    ASSERT_TRUE (MenuDriver::runUntil ([&] { return chain.devices.size() == 2; }));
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
    EXPECT_EQ (editor.chainEditor.content.cards[0].get(), card);
    runPosted();
    EXPECT_EQ (group.chains[0]->devices.size(), 3u);

    editor.chainEditor.content.cards[1]->onMenuAction ("Mute");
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
    EXPECT_EQ (editor.keyGrid.keys, &multi.chains[0]->routeKeys);

    // The keys are the controller picture of the pattern grid, laid out in the grid's 200 x 103 drawing.
    ASSERT_EQ (editor.keyGrid.area, juce::Rectangle<int> (0, 0, 200, 103));
    const std::vector<std::pair<int, juce::Rectangle<int>>> rects { { 0, { 9, 5, 17, 11 } },   { 7, { 158, 5, 17, 11 } },
                                                                    { 8, { 6, 16, 22, 11 } },  { 16, { 177, 16, 17, 11 } },
                                                                    { 71, { 6, 87, 22, 11 } }, { 79, { 177, 87, 17, 11 } } };
    for (auto& [key, rect] : rects)
        EXPECT_EQ (editor.keyGrid.keyRects[(size_t) key], rect) << key;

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
    EXPECT_FALSE (chokeChainMenuAction (&choke, "Copy"));
    choke.chain->devices.clear();
    EXPECT_TRUE (chokeChainMenuAction (&choke, "Paste"));
    editor.chainReplaced();
    EXPECT_EQ (choke.chain->devices.size(), 1u);
    EXPECT_EQ (editor.preferredWidth(), 72 + paintCardWidth() + 8 + 12);
    chainClipboard() = juce::var(); // a chain left there would outlive JUCE's leak check at exit
}

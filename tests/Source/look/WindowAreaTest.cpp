#include "MainWindowArea.h"
#include "TestHelpers.h"
#include "beluga/pages/lights/ShowEntryMenu.h"
#include "common/UserPrompts.h"
#include "look/SolvaneLookAndFeel.h"

#include <gtest/gtest.h>

using ferrocast::widgets::MainWindowArea;

namespace
{
/** The popup menu shown inside the window, or null. */
juce::Component* menuIn (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && child->isShowing()
                                                              && handler->getRole() == juce::AccessibilityRole::popupMenu)
            return child;
    return nullptr;
}

/** The popup menu shown inside the window or as a window of its own on the desktop, or null. */
juce::Component* shownMenu (juce::Component& window)
{
    if (auto* menu = menuIn (window))
        return menu;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isShowing())
            if (auto* handler = c->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                return c;
    return nullptr;
}

/** A dialog window on the desktop, or null. */
juce::DialogWindow* shownDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* dialog = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)); dialog != nullptr && dialog->isShowing())
            return dialog;
    return nullptr;
}

/** An owner of an entry menu, as a Light Effects card is. */
struct MenuOwner : juce::Component
{
    std::function<void (const juce::String&)> onMenuAction;
};
} // namespace

/** The application's default 800 x 600 window on a larger screen, with the application's look and feel. */
class WindowAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lookAndFeel.setDefaultColors();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        mainWindow.setBounds (40, 30, 800, 600);
        mainWindow.addToDesktop (0);
        mainWindow.setVisible (true);
        MainWindowArea::setMainWindow (&mainWindow);
        ASSERT_TRUE (pumpUntil ([this] { return mainWindow.isShowing(); }, 60000));
        area = mainWindow.getScreenBounds();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (auto* dialog = shownDialog())
            delete dialog;
        pumpMessages (20);
        MainWindowArea::setMainWindow (nullptr);
        mainWindow.removeFromDesktop();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    SolvaneLookAndFeel lookAndFeel;
    juce::Component mainWindow;
    juce::Rectangle<int> area;
};

// A card's menu opened near the window's bottom edge stays inside the window, its last entry (Export) too.
TEST_F (WindowAreaTest, AMenuOpenedNearTheBottomEdgeStaysInsideTheMainWindow)
{
    MenuOwner card;
    card.setBounds (300, 520, 200, 70);
    mainWindow.addAndMakeVisible (card);
    juce::String chosen;
    card.onMenuAction = [&] (const juce::String& text) { chosen = text; };

    const juce::StringArray entries { "Cut",   "Copy", "Duplicate", "Paste", "Replace", "Mute", "Group",
                                      "Multi", "Choke", "Import",   "Export" };
    Solvane::Beluga::showEntryMenu (card, card.localPointToGlobal (juce::Point<int> (20, 60)), entries, { 4, 5, 8 });
    ASSERT_TRUE (pumpUntil ([&] { return shownMenu (mainWindow) != nullptr; }, 60000)) << "no menu";
    auto* menu = shownMenu (mainWindow);
    EXPECT_TRUE (area.contains (menu->getScreenBounds())) << menu->getScreenBounds().toString() << " outside " << area.toString();

    juce::Component* exportItem = nullptr;
    for (auto* item : menu->getChildren())
        if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "Export")
            exportItem = item;
    ASSERT_NE (exportItem, nullptr);
    EXPECT_TRUE (area.contains (exportItem->getScreenBounds())) << "Export at " << exportItem->getScreenBounds().toString();
    card.onMenuAction = nullptr;
}

// A combo box's list, longer than the window is high, opens inside the window and scrolls there.
TEST_F (WindowAreaTest, AComboBoxListLongerThanTheWindowStaysInsideIt)
{
    juce::ComboBox combo;
    for (int i = 1; i <= 128; ++i)
        combo.addItem ("Item " + juce::String (i), i);
    combo.setBounds (300, 540, 120, 24);
    mainWindow.addAndMakeVisible (combo);
    combo.showPopup();
    ASSERT_TRUE (pumpUntil ([&] { return shownMenu (mainWindow) != nullptr; }, 60000)) << "no list";
    EXPECT_TRUE (area.contains (shownMenu (mainWindow)->getScreenBounds())) << shownMenu (mainWindow)->getScreenBounds().toString();
    combo.hidePopup();
}

// A dialog wider than the window (the Plover's control window is 920 pixels wide) fits in it and scrolls to
// the controls beyond its edge; one that fits keeps its content as it is.
TEST_F (WindowAreaTest, ADialogLargerThanTheMainWindowFitsInItAndScrolls)
{
    struct Case
    {
        int width, height;
        bool scrolls;
    };
    for (const auto& c : { Case { 920, 140, true }, Case { 300, 700, true }, Case { 400, 200, false } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        auto content = std::make_unique<juce::Component> ("wide content");
        content->setSize (c.width, c.height);
        auto* shown = content.get();
        Solvane::JuceUserPrompts().showDialogAsync (std::move (content), "Foot Switch 1", "", "Close", nullptr);
        ASSERT_TRUE (pumpUntil ([] { return shownDialog() != nullptr; }, 60000));
        auto* dialog = shownDialog();
        EXPECT_TRUE (area.contains (dialog->getScreenBounds())) << dialog->getScreenBounds().toString() << " outside " << area.toString();

        auto* viewport = dynamic_cast<juce::Viewport*> (dialog->getContentComponent());
        EXPECT_EQ (viewport != nullptr, c.scrolls);
        if (viewport != nullptr)
        {
            EXPECT_EQ (viewport->getViewedComponent(), shown);
            EXPECT_TRUE (area.contains (viewport->getScreenBounds()));
            // Every part of the content can be scrolled into view.
            viewport->setViewPosition (c.width, c.height);
            EXPECT_TRUE (viewport->getViewArea().contains (shown->getLocalBounds().getBottomRight() - juce::Point<int> (1, 1)));
        }
        else
        {
            EXPECT_EQ (dialog->getContentComponent(), shown);
        }
        delete dialog;
        pumpMessages (20);
    }
}

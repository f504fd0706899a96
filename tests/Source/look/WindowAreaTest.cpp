#include "MainWindowArea.h"
#include "PictureChecks.h"
#include "common/MessageBoxWindow.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "beluga/pages/lights/ShowEntryMenu.h"
#include "common/UserPrompts.h"
#include "look/SolvaneLookAndFeel.h"

#include <gtest/gtest.h>
#include <map>

#include <X11/Xlib.h>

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
        handleWhatCameAndPosted();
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

// A dialog wider than the window (the Plover's control window was 920 pixels wide) fits in it and scrolls to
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
        ASSERT_TRUE (handleWhatCameAndPosted());
    }
}

namespace
{
/** The bounds of the pixels of the box's picture that are neither grey nor white: its icon's. Its buttons (and
    any outline around them) are left out. */
juce::Rectangle<int> colouredPixels (const juce::Image& shot, juce::Component& box)
{
    juce::RectangleList<int> buttons;
    for (auto* child : box.getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr)
            buttons.add (child->getBounds().expanded (6));

    juce::Rectangle<int> found;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            const auto p = shot.getPixelAt (x, y);
            const int spread = juce::jmax (p.getRed(), p.getGreen(), p.getBlue()) - juce::jmin (p.getRed(), p.getGreen(), p.getBlue());
            if (spread > 40 && ! buttons.containsPoint (juce::Point<int> (x, y)))
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
        }
    return found;
}

/** The bounds of the nearly white pixels above the text: the title's. */
juce::Rectangle<int> titlePixels (const juce::Image& shot, int textTop)
{
    juce::Rectangle<int> found;
    for (int y = 0; y < juce::jmin (textTop, shot.getHeight()); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            const auto p = shot.getPixelAt (x, y);
            if (p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() > 200)
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
        }
    return found;
}
} // namespace

// A warning and an information box, as the prompts raise them: the icon lies whole inside the box, beside its title
// and text and above its buttons, never over the title's first words.
TEST_F (WindowAreaTest, ABoxsIconLiesInsideItBesideTheTitleAndText)
{
    struct Row
    {
        Solvane::UserPrompts::Icon icon;
        const char* title;
        const char* message;
        const char* picture;
    };
    const Row rows[] = {
        { Solvane::UserPrompts::Icon::warning, "File already exists", "\"project.dunlin\" already exists. Do you want to replace it?",
          "box-warning.png" },
        { Solvane::UserPrompts::Icon::info, "Cannot Update Firmware",
          "The Dunlin's firmware cannot be updated while a project is being written to it.", "box-information.png" },
        // A box of one short line is as tall as its icon needs: the icon is drawn whole, as in a longer box.
        { Solvane::UserPrompts::Icon::warning, "Not Saved", "Nothing was saved.", "box-warning-short.png" },
        { Solvane::UserPrompts::Icon::info, "Saved", "Saved.", "box-information-short.png" },
    };
    std::map<Solvane::UserPrompts::Icon, juce::Rectangle<int>> iconOfLongBox;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.title);
        Solvane::JuceUserPrompts().showMessageBoxAsync (row.icon, row.title, row.message, "OK");
        Solvane::MessageBoxWindow* box = nullptr;
        ASSERT_TRUE (pumpUntil ([&]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents() && box == nullptr; ++i)
                if (auto* b = dynamic_cast<Solvane::MessageBoxWindow*> (desktop.getComponent (i)); b != nullptr && b->getName() == row.title)
                    box = b;
            return box != nullptr && box->isShowing();
        }, 60000));
        EXPECT_TRUE (area.contains (box->getScreenBounds())) << box->getScreenBounds().toString();

        const auto shot = box->createComponentSnapshot (box->getLocalBounds());
        pictures::keep (shot, "SOLVANE_SCREENSHOT_DIR", row.picture);
        const auto icon = colouredPixels (shot, *box);
        const auto text = box->getTextBounds();
        const auto title = titlePixels (shot, text.getY());

        ASSERT_FALSE (icon.isEmpty()) << "no icon drawn";
        EXPECT_TRUE (box->getLocalBounds().reduced (2).contains (icon)) << "the icon at " << icon.toString() << " runs over the box's edge";
        EXPECT_LE (icon.getRight(), text.getX()) << "the icon at " << icon.toString() << " lies over the text at " << text.toString();
        ASSERT_FALSE (title.isEmpty()) << "no title drawn";
        EXPECT_FALSE (icon.intersects (title)) << "the icon at " << icon.toString() << " lies over the title at " << title.toString();
        EXPECT_LE (icon.getRight(), title.getX());
        for (auto* child : box->getChildren())
            if (dynamic_cast<juce::Button*> (child) != nullptr)
                EXPECT_LE (icon.getBottom(), child->getY()) << "the icon reaches the buttons";
        EXPECT_EQ (box->getShownText().replace ("\n", " "), row.message);
        if (const auto longBox = iconOfLongBox.find (row.icon); longBox != iconOfLongBox.end())
        {
            EXPECT_NEAR (icon.getWidth(), longBox->second.getWidth(), 1) << "the icon squeezed: " << icon.toString();
            EXPECT_NEAR (icon.getHeight(), longBox->second.getHeight(), 1) << "the icon squeezed: " << icon.toString();
        }
        else
        {
            iconOfLongBox[row.icon] = icon;
        }

        box->exitModalState (0);
        ASSERT_TRUE (pumpUntil ([&] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 60000));
        ASSERT_TRUE (handleWhatCameAndPosted());
    }
}

namespace
{
/** A menu bar with one menu of two entries, telling which was chosen. */
struct OneMenu : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, "New");
        menu.addItem (2, "Load");
        return menu;
    }
    void menuItemSelected (int id, int) override { chosen = id; }
    int chosen = 0;
};
} // namespace

// In a main window with a menu bar, a window placed in the middle (as large as the Beluga's pattern window) and a
// list longer than the window is high both leave the menu bar free, and the menu bar's own menu opens in front of
// such a window, stacked above it on the X server.
TEST_F (WindowAreaTest, WindowsAndListsLeaveTheMenuBarFreeAndItsMenusOpenInFront)
{
    OneMenu model;
    juce::MenuBarComponent bar (&model);
    juce::Component below;
    bar.setBounds (0, 0, 800, 30);
    below.setBounds (0, 30, 800, 570);
    mainWindow.addAndMakeVisible (bar);
    mainWindow.addAndMakeVisible (below);
    MainWindowArea::setKeptFree (&bar);
    const auto barArea = bar.getScreenBounds();

    juce::ComboBox combo;
    for (int i = 1; i <= 128; ++i)
        combo.addItem ("Item " + juce::String (i), i);
    combo.setBounds (300, 500, 120, 24);
    below.addAndMakeVisible (combo);
    combo.showPopup();
    ASSERT_TRUE (pumpUntil ([&] { return menuIn (below) != nullptr; }, 60000)) << "no list below the menu bar";
    const auto list = menuIn (below)->getScreenBounds();
    EXPECT_FALSE (list.intersects (barArea)) << list.toString() << " over the menu bar at " << barArea.toString();
    EXPECT_TRUE (area.contains (list)) << list.toString();
    combo.hidePopup();
    ASSERT_TRUE (handleWhatCameAndPosted()); // the list gone before the window comes

    juce::DocumentWindow window ("Pattern", juce::Colours::darkgrey, 0, true);
    window.setSize (782, 568);
    window.setVisible (true);
    MainWindowArea::centreWindow (window);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 60000));
    EXPECT_FALSE (window.getScreenBounds().intersects (barArea)) << window.getScreenBounds().toString();
    EXPECT_TRUE (area.contains (window.getScreenBounds())) << window.getScreenBounds().toString();

    bar.showMenu (0);
    ASSERT_TRUE (pumpUntil ([&] { return shownMenu (mainWindow) != nullptr; }, 60000)) << "no menu";
    auto* menu = shownMenu (mainWindow);
    ASSERT_TRUE (menu->isOnDesktop()) << "the menu opens inside the main window, behind the window over it";
    ASSERT_TRUE (menu->getScreenBounds().intersects (window.getScreenBounds())) << "the window does not lie below the menu";

    // The X server stacks the menu above the window: its clicks reach the menu.
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count);
    const auto handleOf = [] (juce::Component& c) { return (::Window) (juce::pointer_sized_uint) c.getPeer()->getNativeHandle(); };
    int menuAt = -1, windowAt = -1;
    for (unsigned int i = 0; i < count; ++i) // bottom first
    {
        menuAt = children[i] == handleOf (*menu) ? (int) i : menuAt;
        windowAt = children[i] == handleOf (window) ? (int) i : windowAt;
    }
    if (children != nullptr)
        XFree (children);
    XCloseDisplay (display);
    ASSERT_GE (windowAt, 0);
    EXPECT_GT (menuAt, windowAt) << "the menu lies behind the window";
    MainWindowArea::setKeptFree (nullptr);
}

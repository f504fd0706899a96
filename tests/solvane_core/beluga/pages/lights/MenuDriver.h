#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace belugatest
{
/**
    Plays the person on JUCE's own popup menus while they are on screen (under Xvfb): an entry is
    found by the text the menu shows and pressed through the menu item's own accessibility action,
    so the item chosen is the item the menu runs, submenus included.
*/
struct MenuDriver
{
    /** Gives the window of an on-screen component the keyboard focus, as the person's click on it
        would, and waits until it has it: JUCE closes a popup menu at once while none of the
        program's windows has the focus. */
    static bool focus (juce::Component& onScreen, int budgetMs = 10000)
    {
        auto* peer = onScreen.getPeer();
        if (peer == nullptr)
            return false;
        peer->grabFocus();
        return runUntil ([peer] { return peer->isFocused() && juce::Process::isForegroundProcess(); }, budgetMs);
    }

    /** A click on a button of an on-screen component: its window takes the focus, then the click. */
    static bool click (juce::Button& button)
    {
        if (! focus (button))
            return false;
        button.triggerClick();
        return true;
    }

    /** The newest popup-menu window on the desktop, or null. */
    static juce::Component* topMenu()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
                if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                    return window;
        return nullptr;
    }

    /** The entries a menu window shows, in order (separators and headers left out). */
    static juce::StringArray entriesOf (juce::Component& menu)
    {
        juce::StringArray texts;
        for (auto* child : menu.getChildren())
            if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem)
                texts.add (handler->getTitle());
        return texts;
    }

    /** Runs the message loop until a menu shows (a generous budget; the verdict is whether one shows). */
    static juce::Component* waitForMenu (juce::Component* other = nullptr, int budgetMs = 10000)
    {
        for (int waited = 0; waited < budgetMs; waited += 10)
        {
            if (auto* menu = topMenu(); menu != nullptr && menu != other)
                return menu;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return nullptr;
    }

    /** The entry of that text in the newest menu window that shows one, or null. */
    static juce::AccessibilityHandler* findEntry (const juce::String& text)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
                if (auto* menu = window->getAccessibilityHandler(); menu != nullptr && menu->getRole() == juce::AccessibilityRole::popupMenu)
                    for (auto* child : window->getChildren())
                        if (auto* item = child->getAccessibilityHandler();
                            item != nullptr && item->getRole() == juce::AccessibilityRole::menuItem && item->getTitle() == text)
                            return item;
        return nullptr;
    }

    /** Presses the entries of `path` in turn, each in the menu the previous one opened; false when an
        entry does not show within a generous budget or cannot be pressed (greyed out). The menu's
        result reaches its callback through the message loop. */
    static bool choose (const juce::StringArray& path, int budgetMs = 10000)
    {
        for (int step = 0; step < path.size(); ++step)
        {
            juce::AccessibilityHandler* item = nullptr;
            for (int waited = 0; (item = findEntry (path[step])) == nullptr && waited < budgetMs; waited += 10)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            if (item == nullptr)
            {
                problem() = "\"" + path[step] + "\" never showed; menus on screen: " + describeMenus();
                return false;
            }
            // Focusing the entry first highlights it and stops the menu from following the resting
            // mouse pointer, which would otherwise open the submenu of whatever entry lies under it.
            item->getActions().invoke (juce::AccessibilityActionType::focus);
            const bool last = step == path.size() - 1;
            if (! item->getActions().invoke (last ? juce::AccessibilityActionType::press : juce::AccessibilityActionType::showMenu))
                return false;
        }
        return true;
    }

    /** Why the last `choose` failed. */
    static juce::String& problem()
    {
        static juce::String text;
        return text;
    }

    static juce::String describeMenus()
    {
        juce::StringArray menus;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i))
                if (auto* menu = window->getAccessibilityHandler(); menu != nullptr && menu->getRole() == juce::AccessibilityRole::popupMenu)
                    menus.add ((window->isShowing() ? "[" : "hidden [") + entriesOf (*window).joinIntoString ("|") + "]");
        return menus.isEmpty() ? juce::String ("none") : menus.joinIntoString (" ");
    }

    /** Runs the message loop until the condition holds (what a chosen entry does arrives posted). */
    static bool runUntil (const std::function<bool()>& condition, int budgetMs = 10000)
    {
        for (int waited = 0; waited < budgetMs && ! condition(); waited += 10)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        return condition();
    }

    /** Closes whatever menu is open and lets the loop settle. */
    static void dismissAll()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
};
} // namespace belugatest

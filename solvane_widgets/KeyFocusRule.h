#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The keyboard focus goes only where a person puts it: into the control clicked (or reached with Tab),
    and the control holding it shows it.
    JUCE hands a click on an empty spot, or on a control that takes no keys, to the first control that
    wants the focus near it, and a control taken away hands its focus on the same way: a button so
    chosen takes Return, a box takes the arrows, a grid takes Delete, all unseen. One object of this
    class watches every click of the application: a click leaves the focus on the component clicked or
    on one that holds it, else gives it to the nearest holder that takes it for itself (a viewport, a
    window) or to nothing. A picture drawn inside a control (the keys beside a note grid) is not the
    control: a click on it is a click beside the control. A window that gets the system's focus back
    with the first click into it gives it to what that click chose, not to what held it before another
    window took it. The traverser it makes, given by a page container, names no control by default, so
    nothing inside gets a focus that nobody gave it.
    Tab and Shift+Tab move, in every window of the application, from control to control in reading order (top
    to bottom, left to right, a column of a window read before the one beside it, but a grid of controls along its
    rows): only to a control that takes
    input, shows the outline and can be seen (a viewport, a container of controls, a line only to be read or a
    control lying outside what holds it is no stop), the first Tab in a window that holds the focus itself (just opened) goes to
    its first control, and the viewports holding the control reached scroll it into view. A window that
    held the keyboard and goes (closed or hidden) hands it to the window it lay over (a modal one still up,
    else the one that held the keyboard before it, else the main window), and with it to the control that
    held the focus there: without a window manager the system's focus would be left on nothing. */
class KeyFocusRule : private juce::MouseListener,
                     private juce::FocusChangeListener,
                     private juce::KeyListener,
                     private juce::ComponentListener
{
public:
    KeyFocusRule();
    ~KeyFocusRule() override;

    /** For a container's createKeyboardFocusTraverser(): Tab moves from stop to stop of the window (and
        scrolls the one reached into view), but no control is the default one that a click beside it or a
        control's removal would hand the focus to. */
    static std::unique_ptr<juce::ComponentTraverser> createTraverser();

    /** The components Tab stops at in the window, in the order Tab reaches them. */
    static std::vector<juce::Component*> getTabStops (juce::Component& window);

    /** Scrolls every viewport holding c, innermost first, just so far that as much of c as fits shows. */
    static void scrollIntoView (juce::Component& c);

    /** Marks a component drawn inside a control as a picture of something (the key column of a note
        grid): a click on it gives that control no focus. */
    static void markAsPicture (juce::Component&);
    static bool isPicture (const juce::Component&);

    /** Whether the focus is being given back to what a click chose, after the window it lies in got the
        system's focus back (a control that ended its click on losing the focus counts the click again). */
    static bool isGivingBackAClickFocus();

    /** Whether a component holding the focus shows the outline: a control, not a window, a viewport or a
        container of controls that only holds the focus nobody gave a control. */
    static bool showsFocusOutline (const juce::Component&);

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* window) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    void placeFocusFor (juce::Component& clicked);
    void keepTheClickFocus (int click);

    /** Watches the clicks, the keys and the going of every window on the desktop. */
    void watchWindows();
    void stopWatching (juce::Component& window);

    /** Gives the focus to target as Tab does (a number field opens its number for typing). */
    void focusAsByTab (juce::Component& target);

    /** After the window that held the keyboard went: the window under it takes it, unless one has it already. */
    void windowWithTheKeyboardGone();
    /** The window held the keyboard last, or holds the system's focus (a window whose content takes no keys). */
    bool holdsTheKeyboard (juce::Component& window) const;
    void handTheKeyboardOn();
    juce::Component* windowUnderTheOneGone() const;
    void giveTheKeyboardBack (juce::Component& window);

    /** The text field holding the focus hears the keys before it uses them: Escape goes on to close its window. */
    void listenToEditor();
    bool escapeFromEditor (const juce::KeyPress&, juce::TextEditor&);

    /** What held the focus in window when it held it last: what was focused and its holders, innermost first. */
    void recordFocus (juce::Component& window, juce::Component* focused);

    /** A menu title clicked: the window and control holding the keyboard then get it back once the menu has gone. */
    void noteMenuOpener (juce::Component& menuBarWindow);
    /** After a menu went: unless another menu is up, the keyboard goes back to where it was when the menu opened. */
    void menuGone();
    void postMenuGone();

    /** What the last click chose, in the window it was made in, until the window's own focus is settled. */
    juce::Component::SafePointer<juce::Component> clickWindow, clickFocus;
    int clicks = 0;
    int clickAwaitingWindowFocus = 0; // the click into a window whose news of getting the system's focus may yet come

    juce::Array<juce::Component::SafePointer<juce::Component>> watched;
    juce::Component::SafePointer<juce::TextEditor> listenedEditor;
    juce::Component::SafePointer<juce::Component> keyboardWindow; // the window holding the focus last

    struct WindowFocus
    {
        juce::Component::SafePointer<juce::Component> window;
        std::vector<juce::Component::SafePointer<juce::Component>> holders;
    };
    std::vector<WindowFocus> keyboardWindows; // in the order they held the keyboard, the latest last

    // Between a window's going and the handing on of its keyboard: the records then, and the clicks made until then.
    bool handingOn = false;
    int clicksAtGoing = 0;
    std::vector<WindowFocus> recordsAtGoing;

    WindowFocus beforeMenu; // where the keyboard was when a menu title was clicked, until the menu has gone
    juce::Component::SafePointer<juce::Component> menuBarWindow; // the window whose menu it is
    WindowFocus menuBarWindowFocus; // what held the focus in that window then, which the click's focus news forgets
    juce::Array<juce::Component::SafePointer<juce::Component>> menus; // the menus watched

    /** A component whose sibling, as Tab sees it, is the control to focus: JUCE gives the focus with Tab as
        the cause only that way. It has a parent, which is never shown. */
    struct Springboard : juce::Component
    {
        std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
        juce::Component::SafePointer<juce::Component> target;
    };
    juce::Component springboardHolder;
    Springboard springboard;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyFocusRule)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyFocusRule)
};
} // namespace ferrocast::widgets

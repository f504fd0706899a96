#include "KeyFocusRule.h"
#include "MainWindowArea.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

namespace ferrocast::widgets
{
namespace
{
const juce::Identifier pictureProperty ("keyFocusPicture");

bool givingBackAClickFocus = false;

/** Where JUCE puts the focus when the window gets the system's: c itself if it takes it, else the first control its
    order names by default, as a grab of the window finds it. */
juce::Component* defaultFocusOf (juce::Component& c)
{
    if (c.getWantsKeyboardFocus() && (c.isEnabled() || c.getParentComponent() == nullptr))
        return &c;
    if (auto traverser = c.createKeyboardFocusTraverser())
        if (auto* named = traverser->getDefaultComponent (&c))
            return defaultFocusOf (*named);
    return nullptr;
}

juce::Component* whatTheWindowGivesItsFocusTo (juce::ComponentPeer& peer)
{
    auto* last = peer.getLastFocusedSubcomponent();
    if (last != &peer.getComponent() && last->getWantsKeyboardFocus())
        return last;
    return defaultFocusOf (peer.getComponent());
}

/** Whether any part of c other than its own text takes keys: then c only holds them for its controls. */
bool holdsControls (const juce::Component& c)
{
    for (auto* child : c.getChildren())
    {
        if (child->getWantsKeyboardFocus() && dynamic_cast<juce::Label*> (child) == nullptr)
            return true;
        if (holdsControls (*child))
            return true;
    }
    return false;
}

/** Whether some part of c lies inside everything that holds it, or is brought there by scrolling a viewport. */
bool inReach (const juce::Component& c)
{
    auto area = c.getLocalBounds();
    const juce::Component* inner = &c;
    for (auto* holder = c.getParentComponent(); holder != nullptr; inner = holder, holder = holder->getParentComponent())
    {
        auto* viewport = dynamic_cast<const juce::Viewport*> (holder->getParentComponent());
        if (viewport != nullptr && viewport->getViewedComponent() == inner)
            area = holder->getLocalBounds();
        else
            area = holder->getLocalArea (inner, area).getIntersection (holder->getLocalBounds());
        if (area.isEmpty())
            return false;
    }
    return true;
}

/** Whether c takes nothing typed, chosen or scrolled: a line only to be read (a description in a text box without
    scroll bars). Read-only notes that scroll stay a stop: the keys scroll them and select their text. */
bool takesNoInput (const juce::Component& c)
{
    auto* editor = dynamic_cast<const juce::TextEditor*> (&c);
    return editor != nullptr && editor->isReadOnly() && ! editor->areScrollbarsShown();
}

bool isTabStop (const juce::Component& c)
{
    return c.getWantsKeyboardFocus() && c.isEnabled() && ! KeyFocusRule::isPicture (c) && KeyFocusRule::showsFocusOutline (c)
           && ! takesNoInput (c) && inReach (c);
}

using Components = std::vector<juce::Component*>;
using Place = Components::iterator;

// Neighbours touching by a pixel or two still stand apart.
constexpr int overlapAllowed = 2;

/** Sorts [begin, end) along one direction (start, extent; across breaks ties) and returns where each of the parts
    lying one after another that way begins, begin first. */
template <typename Start, typename Extent, typename Across>
std::vector<Place> partsAlong (Place begin, Place end, Start start, Extent extent, Across across)
{
    std::stable_sort (begin, end, [&] (auto* a, auto* b) { return std::make_tuple (start (a), across (a)) < std::make_tuple (start (b), across (b)); });
    std::vector<Place> parts { begin };
    int reach = start (*begin) + extent (*begin);
    for (auto at = begin + 1; at != end; ++at)
    {
        if (start (*at) >= reach - overlapAllowed)
            parts.push_back (at);
        reach = std::max (reach, start (*at) + extent (*at));
    }
    return parts;
}

const auto top = [] (const juce::Component* c) { return c->getY(); };
const auto height = [] (const juce::Component* c) { return c->getHeight(); };
const auto left = [] (const juce::Component* c) { return c->getX(); };
const auto width = [] (const juce::Component* c) { return c->getWidth(); };

/** Whether the columns [begin, middle) and [middle, end), side by side, are columns of one grid: together they lie in
    two or more rows, and every row holds a cell of the first (or every row one of the second), so a person reads
    them along the rows. Columns whose rows do not line up (two panels of a window) are read one after the other. */
bool rowsRunAcross (Place begin, Place middle, Place end)
{
    Components both (begin, end);
    const std::set<juce::Component*> first (begin, middle);
    auto rows = partsAlong (both.begin(), both.end(), top, height, left);
    if (rows.size() < 2)
        return false;
    rows.push_back (both.end());
    bool eachHoldsFirst = true, eachHoldsSecond = true;
    for (size_t r = 0; r + 1 < rows.size(); ++r)
    {
        const auto inFirst = std::count_if (rows[r], rows[r + 1], [&] (auto* c) { return first.count (c) != 0; });
        eachHoldsFirst = eachHoldsFirst && inFirst > 0;
        eachHoldsSecond = eachHoldsSecond && inFirst < rows[r + 1] - rows[r];
    }
    return eachHoldsFirst || eachHoldsSecond;
}

/** Puts siblings in reading order: the bands that lie one above another top to bottom, and within a band the
    columns side by side left to right, each read the same way in turn. A window of two columns is read column by
    column, not by stepping across to the other one at each row; but the columns of a grid (knobs wrapped into rows
    beside a heading that spans them) are read along its rows. Siblings that overlap both ways go by top, then left. */
void sortForReading (Place begin, Place end)
{
    if (end - begin < 2)
        return;

    auto rows = partsAlong (begin, end, top, height, left);
    if (rows.size() >= 2)
    {
        rows.push_back (end);
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            sortForReading (rows[i], rows[i + 1]);
        return;
    }

    auto columns = partsAlong (begin, end, left, width, top);
    columns.push_back (end);
    // Neighbouring columns of one grid form one block, which the rows cut when it is read.
    std::vector<Place> blocks { begin };
    for (size_t i = 1; i + 1 < columns.size(); ++i)
        if (! rowsRunAcross (blocks.back(), columns[i], columns[i + 1]))
            blocks.push_back (columns[i]);
    blocks.push_back (end);
    if (blocks.size() > 2)
    {
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            sortForReading (blocks[i], blocks[i + 1]);
        return;
    }
    std::stable_sort (begin, end, [] (auto* a, auto* b) { return std::make_tuple (a->getY(), a->getX()) < std::make_tuple (b->getY(), b->getX()); });
}

/** The stops under parent: explicit order first, then those always on top, then in reading order. A stop's own
    parts (a slider's number) are the stop's. */
void collectStops (juce::Component& parent, std::vector<juce::Component*>& stops)
{
    std::vector<juce::Component*> children;
    for (auto* child : parent.getChildren())
        if (child->isVisible() && child->isEnabled())
            children.push_back (child);
    const auto rank = [] (const juce::Component* c)
    {
        const int explicitOrder = c->getExplicitFocusOrder();
        return std::make_tuple (explicitOrder > 0 ? explicitOrder : std::numeric_limits<int>::max(), c->isAlwaysOnTop() ? 0 : 1);
    };
    std::stable_sort (children.begin(), children.end(), [&] (auto* a, auto* b) { return rank (a) < rank (b); });
    for (auto from = children.begin(); from != children.end();)
    {
        const auto to = std::find_if (from, children.end(), [&] (auto* c) { return rank (c) != rank (*from); });
        sortForReading (from, to);
        from = to;
    }
    for (auto* child : children)
    {
        if (isTabStop (*child))
            stops.push_back (child);
        else
            collectStops (*child, stops);
    }
}

/** The stop Tab (forwards) or Shift+Tab reaches in the window from what holds the focus. */
juce::Component* stepFrom (juce::Component* current, juce::Component& window, bool forwards)
{
    const auto stops = KeyFocusRule::getTabStops (window);
    if (stops.empty())
        return nullptr;
    if (current != nullptr && window.isParentOf (current))
    {
        for (size_t i = 0; i < stops.size(); ++i)
            if (stops[i] == current || stops[i]->isParentOf (current))
                return stops[(i + (forwards ? 1 : stops.size() - 1)) % stops.size()];

        // A holder of controls (a panel clicked beside them): its own first or last one.
        std::vector<juce::Component*> inside;
        std::copy_if (stops.begin(), stops.end(), std::back_inserter (inside), [&] (auto* stop) { return current->isParentOf (stop); });
        if (! inside.empty())
            return forwards ? inside.front() : inside.back();
    }
    return forwards ? stops.front() : stops.back();
}

/** Tab's order among the window's stops, bringing the one reached into view; no control is a default one. */
class TabStopTraverser : public juce::ComponentTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
    juce::Component* getNextComponent (juce::Component* current) override { return step (current, true); }
    juce::Component* getPreviousComponent (juce::Component* current) override { return step (current, false); }

    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        std::vector<juce::Component*> stops;
        if (parent != nullptr)
            collectStops (*parent, stops);
        return stops;
    }

private:
    static juce::Component* step (juce::Component* current, bool forwards)
    {
        auto* next = current != nullptr ? stepFrom (current, *current->getTopLevelComponent(), forwards) : nullptr;
        if (next != nullptr)
            KeyFocusRule::scrollIntoView (*next);
        return next;
    }
};

/** The peer of a window that can take the system's focus: one shown, not a menu or tip. */
juce::ComponentPeer* takesTheKeyboard (juce::Component* window)
{
    auto* peer = window != nullptr && window->isShowing() ? window->getPeer() : nullptr;
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0 ? peer : nullptr;
}

/** A menu or a list's choices: a window of the moment, which never holds the keyboard. */
bool isMenu (const juce::Component* window)
{
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0;
}

/** The menu (a list's choices among them) that c lies in, when it is opened inside a window rather than as one of its
    own: JUCE's menu names itself by its role to assistive technology, and takes no focus itself. */
juce::Component* menuInsideAWindow (juce::Component& c)
{
    for (auto* holder = &c; holder != nullptr && ! holder->isOnDesktop(); holder = holder->getParentComponent())
        if (auto* handler = holder->getAccessibilityHandler();
            handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu && ! holder->getWantsKeyboardFocus())
            return holder;
    return nullptr;
}

/** The scroll bar c is, or lies in (its arrows): it moves a view and takes no keys. */
juce::ScrollBar* scrollBarOf (juce::Component& c)
{
    if (auto* bar = dynamic_cast<juce::ScrollBar*> (&c))
        return bar;
    return c.findParentComponentOfClass<juce::ScrollBar>();
}

/** The field whose number or name is being typed in the editor (JUCE's label opens one to type into), if any. */
juce::Label* typedInto (juce::Component* editor)
{
    return dynamic_cast<juce::TextEditor*> (editor) != nullptr ? dynamic_cast<juce::Label*> (editor->getParentComponent()) : nullptr;
}

/** The one component a springboard's Tab goes to. */
class TargetTraverser : public juce::ComponentTraverser
{
public:
    explicit TargetTraverser (juce::Component* c) : target (c) {}
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
    juce::Component* getNextComponent (juce::Component*) override { return target; }
    juce::Component* getPreviousComponent (juce::Component*) override { return target; }
    std::vector<juce::Component*> getAllComponents (juce::Component*) override { return {}; }

private:
    juce::Component* target;
};
} // namespace

KeyFocusRule::KeyFocusRule()
{
    springboardHolder.addChildComponent (springboard);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    watchWindows();
}

KeyFocusRule::~KeyFocusRule()
{
    for (auto& window : watched)
        if (auto* c = window.getComponent())
        {
            c->removeKeyListener (this);
            c->removeComponentListener (this);
            c->removeMouseListener (this);
        }
    if (auto* editor = listenedEditor.getComponent())
        editor->removeKeyListener (this);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyFocusRule::createTraverser()
{
    return std::make_unique<TabStopTraverser>();
}

std::unique_ptr<juce::ComponentTraverser> KeyFocusRule::Springboard::createKeyboardFocusTraverser()
{
    return std::make_unique<TargetTraverser> (target.getComponent());
}

std::vector<juce::Component*> KeyFocusRule::getTabStops (juce::Component& window)
{
    std::vector<juce::Component*> stops;
    if (window.isShowing())
        collectStops (window, stops);
    return stops;
}

void KeyFocusRule::scrollIntoView (juce::Component& c)
{
    for (auto* holder = c.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
    {
        auto* viewport = dynamic_cast<juce::Viewport*> (holder);
        auto* viewed = viewport != nullptr ? viewport->getViewedComponent() : nullptr;
        if (viewed == nullptr || ! viewed->isParentOf (&c))
            continue;
        // Its far edge into view first, then its near one: a control larger than the view shows its start.
        const auto area = viewed->getLocalArea (&c, c.getLocalBounds());
        auto position = viewport->getViewPosition();
        position.x = juce::jmin (juce::jmax (position.x, area.getRight() - viewport->getViewWidth()), area.getX());
        position.y = juce::jmin (juce::jmax (position.y, area.getBottom() - viewport->getViewHeight()), area.getY());
        viewport->setViewPosition (position);
    }
}

void KeyFocusRule::markAsPicture (juce::Component& c)
{
    c.getProperties().set (pictureProperty, true);
    c.setMouseClickGrabsKeyboardFocus (false);
}

bool KeyFocusRule::isPicture (const juce::Component& c)
{
    return c.getProperties().contains (pictureProperty);
}

bool KeyFocusRule::isGivingBackAClickFocus()
{
    return givingBackAClickFocus;
}

bool KeyFocusRule::showsFocusOutline (const juce::Component& c)
{
    return ! c.isOnDesktop() && dynamic_cast<const juce::Viewport*> (&c) == nullptr && ! holdsControls (c);
}

void KeyFocusRule::mouseDown (const juce::MouseEvent& e)
{
    // Called after JUCE has placed the focus for this click. A click a modal window blocks changes nothing.
    clickAwaitingWindowFocus = 0;
    auto* clicked = e.originalComponent;
    if (clicked == nullptr || ! clicked->isShowing())
        return;

    // A menu title is no control: the keyboard stays where it was, in whichever window, and comes back there once the
    // menu has gone (JUCE gives it to the window of the menu bar, which the click brought to the front). Heard before
    // the modal check: the menu the title just opened is modal, and a click a box blocked never reaches this.
    if (dynamic_cast<juce::MenuBarComponent*> (clicked) != nullptr || clicked->findParentComponentOfClass<juce::MenuBarComponent>() != nullptr)
    {
        noteMenuOpener (*clicked->getTopLevelComponent());
        watchWindows();
        return;
    }
    if (clicked->isCurrentlyBlockedByAnotherModalComponent())
        return;

    // A click in a menu (a list's choices among them) chooses an item: the focus stays with the control in another
    // window that opened the menu, which JUCE gives it back to when the menu closes.
    auto* window = clicked->getTopLevelComponent();
    auto* focusedBefore = juce::Component::getCurrentlyFocusedComponent();
    const bool windowHeldTheKeyboard = keyboardWindow.getComponent() == window;
    if (isMenu (window) && focusedBefore != nullptr && ! window->isParentOf (focusedBefore))
    {
        watchWindows();
        return;
    }

    // A menu opened inside the window: JUCE has just handed the click's focus past the menu, which takes none, to a
    // holder of it (the page). The control that opened the menu keeps it; the news of this click's focus is posted, so
    // the window's record still names what held the focus before the press.
    if (auto* menu = menuInsideAWindow (*clicked); menu != nullptr && focusedBefore != nullptr && ! menu->isParentOf (focusedBefore))
    {
        const auto record = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == window; });
        auto* opener = record != keyboardWindows.end() && ! record->holders.empty() ? record->holders.front().getComponent() : nullptr;
        if (opener != nullptr && opener != focusedBefore && opener->isShowing() && opener->isEnabled() && opener->getWantsKeyboardFocus()
            && focusedBefore->isParentOf (menu))
            opener->grabKeyboardFocus();
        watchWindows();
        return;
    }

    // A scroll bar entered without a pointer move first (the page scrolled under a still pointer): JUCE has moved the
    // focus to what holds the bar; the window's record still names what held it before the press.
    if (scrollBarOf (*clicked) != nullptr)
    {
        const auto record = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == window; });
        auto* held = record != keyboardWindows.end() && ! record->holders.empty() ? record->holders.front().getComponent() : nullptr;
        if (held != nullptr && held != juce::Component::getCurrentlyFocusedComponent() && held->isShowing() && held->isEnabled()
            && held->getWantsKeyboardFocus())
            held->grabKeyboardFocus();
        watchWindows();
        return;
    }

    placeFocusFor (*clicked);
    listenToEditor();
    watchWindows();

    // Noted now, not only when the news of the focus comes: that news is posted, and a chooser or box the click opens
    // (its modal loop run inside the click) takes the focus before it is read, so the window's record would keep what
    // held the focus before the click, and the keyboard would go back there when the box has gone.
    if (auto* focusedNow = juce::Component::getCurrentlyFocusedComponent(); focusedNow != nullptr && window->isParentOf (focusedNow))
    {
        keyboardWindow = window;
        recordFocus (*window, focusedNow);
    }

    // A window that another one took the system's focus from (a box just closed, another window clicked) gets it
    // back with this click, and once that news arrives it hands the focus to what held it when it lost it. The news
    // comes with the click's own events, so it has arrived when the messages posted now are handled.
    clickWindow = clicked->getTopLevelComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    clickFocus = focused != nullptr && clickWindow->isParentOf (focused) ? focused : nullptr;
    const int click = ++clicks;
    // Into a window that did not hold the keyboard, the news of its getting the system's focus may come after the
    // message posted now (the round trip JUCE's grab made took it into Xlib's queue): it is awaited until it came.
    clickAwaitingWindowFocus = windowHeldTheKeyboard ? 0 : click;
    juce::WeakReference<KeyFocusRule> self (this);
    juce::MessageManager::callAsync ([self, click]
                                     {
                                         if (auto* rule = self.get())
                                             rule->keepTheClickFocus (click);
                                     });
}

void KeyFocusRule::mouseEnter (const juce::MouseEvent& e)
{
    // A scroll bar clicked moves the view: the focus stays with the control that held it, which keeps its keys and the
    // wheel. Marked before the click, JUCE moves no focus for it (it would give it to the viewport around).
    if (auto* c = e.originalComponent; c != nullptr && scrollBarOf (*c) != nullptr)
        for (auto* part = c; part != nullptr; part = part == scrollBarOf (*part) ? nullptr : part->getParentComponent())
            part->setMouseClickGrabsKeyboardFocus (false);

    // The pointer leaves a watched window for a new one (a menu just opened, a window that took no focus) before it
    // can press there: watched from now, that window's first click is heard too.
    watchWindows();
}

void KeyFocusRule::mouseExit (const juce::MouseEvent&)
{
    watchWindows();
}

void KeyFocusRule::placeFocusFor (juce::Component& clicked)
{
    // A picture inside a control is a spot beside the control: what holds the control may keep the focus, the
    // control may not.
    juce::Component* spot = &clicked;
    if (isPicture (clicked))
        for (auto* owner = clicked.getParentComponent(); owner != nullptr; owner = owner->getParentComponent())
            if (owner->getWantsKeyboardFocus())
            {
                spot = owner;
                break;
            }

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return;
    if (spot == &clicked ? (focused == spot || focused->isParentOf (spot)) : (focused != spot && focused->isParentOf (spot)))
        return;

    for (auto* holder = spot->getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
    {
        if (holder->getWantsKeyboardFocus() && holder->isEnabled())
        {
            holder->grabKeyboardFocus();
            if (juce::Component::getCurrentlyFocusedComponent() == holder)
                return;
            break;
        }
    }
    juce::Component::unfocusAllComponents();
}

void KeyFocusRule::keepTheClickFocus (int click)
{
    if (click != clicks || clickWindow == nullptr)
        return;
    auto* peer = clickWindow->getPeer();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (peer == nullptr || focused == nullptr || focused == clickFocus.getComponent())
        return;

    // Only the window's getting the focus back moves it so: to what held it when the window lost it, or else to
    // what the window gives it to (itself, or the first control its own order names). Anything else (a control the
    // click hid, a box it opened) stands.
    if (focused != peer->getLastFocusedSubcomponent() && focused != whatTheWindowGivesItsFocusTo (*peer))
        return;
    if (clickFocus != nullptr && ! clickFocus->isShowing())
        return;
    clickAwaitingWindowFocus = 0;

    const juce::ScopedValueSetter<bool> givingBack (givingBackAClickFocus, true);
    if (clickFocus != nullptr)
        clickFocus->grabKeyboardFocus();
    else
        juce::Component::unfocusAllComponents();
}

void KeyFocusRule::globalFocusChanged (juce::Component* focused)
{
    // The first focus to come into the clicked window after the click may be the news of its getting the system's
    // focus, come after the click's own was settled: what the click chose stands. Only the first: later ones are
    // the person's or the application's.
    if (clickAwaitingWindowFocus != 0 && focused != nullptr)
    {
        const auto click = std::exchange (clickAwaitingWindowFocus, 0);
        if (click == clicks && clickWindow != nullptr && focused->getTopLevelComponent() == clickWindow.getComponent())
        {
            keepTheClickFocus (click);
            focused = juce::Component::getCurrentlyFocusedComponent();
        }
    }

    // Told before JUCE draws the outline of the focused component, which it does for those so marked.
    if (focused != nullptr && ! focused->hasFocusOutline() && showsFocusOutline (*focused))
        focused->setHasFocusOutline (true);

    // The window holding the keyboard: the focused component's, else the one the system gave its focus to (a
    // window whose content takes no keys, or emptied by a click beside every control).
    if (focused != nullptr && ! focused->isShowing())
    {
        // Still JUCE's focus, in a window taken off the screen without a word to its listeners.
        windowWithTheKeyboardGone();
    }
    else if (focused != nullptr)
    {
        keyboardWindow = focused->getTopLevelComponent();
        recordFocus (*keyboardWindow, focused);
        listenToEditor();
    }
    else
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused())
            {
                keyboardWindow = &peer->getComponent();
                recordFocus (*keyboardWindow, nullptr);
            }
    watchWindows();
}

void KeyFocusRule::recordFocus (juce::Component& window, juce::Component* focused)
{
    keyboardWindows.erase (std::remove_if (keyboardWindows.begin(), keyboardWindows.end(),
                                           [&] (const auto& w) { return w.window == nullptr || w.window == &window; }),
                           keyboardWindows.end());
    WindowFocus record { &window, {} };
    // Its holders too: a number being typed is focused in an editor that goes with the focus.
    for (auto* c = focused; c != nullptr && c != &window; c = c->getParentComponent())
        record.holders.emplace_back (c);
    keyboardWindows.push_back (std::move (record));
}

bool KeyFocusRule::keyPressed (const juce::KeyPress& key, juce::Component* window)
{
    if (auto* editor = dynamic_cast<juce::TextEditor*> (window); editor != nullptr && editor == listenedEditor.getComponent())
        return escapeFromEditor (key, *editor);

    // Reached only when nothing inside the window used the key.
    const auto modifiers = key.getModifiers();
    if (window == nullptr || ! key.isKeyCode (juce::KeyPress::tabKey) || modifiers.isCommandDown() || modifiers.isCtrlDown()
        || modifiers.isAltDown())
        return false;

    clickAwaitingWindowFocus = 0; // the person moves the focus now
    auto* next = stepFrom (juce::Component::getCurrentlyFocusedComponent(), *window, ! modifiers.isShiftDown());
    if (next == nullptr)
        return false;
    scrollIntoView (*next);
    focusAsByTab (*next);
    listenToEditor();
    return true;
}

void KeyFocusRule::listenToEditor()
{
    auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    if (editor == listenedEditor.getComponent())
        return;
    if (auto* before = listenedEditor.getComponent())
        before->removeKeyListener (this);
    listenedEditor = editor;
    if (editor != nullptr)
        editor->addKeyListener (this);
}

bool KeyFocusRule::escapeFromEditor (const juce::KeyPress& key, juce::TextEditor& editor)
{
    // Escape closes the window the field lies in, as it does from any other control: a text field keeps it only to
    // take back a number or name typed into it (the first Escape does that, the next closes), or when its own code
    // answers it.
    if (! key.isKeyCode (juce::KeyPress::escapeKey) || key.getModifiers().isAnyModifierKeyDown() || editor.onEscapeKey != nullptr)
        return false;
    auto* field = typedInto (&editor);
    if (field != nullptr && editor.getText() != field->getText())
        return false;

    juce::Component::SafePointer<juce::Component> from (field != nullptr ? static_cast<juce::Component*> (field) : &editor);
    if (field != nullptr)
        field->hideEditor (true); // nothing typed: the field shows its value again and holds the focus
    if (from == nullptr)
        return true;
    // The key goes on to what holds the field, as JUCE hands on a key nobody used; the window it closes may take
    // the field with it.
    for (juce::Component::SafePointer<juce::Component> holder (from->getParentComponent()); holder != nullptr;
         holder = holder->getParentComponent())
        if (holder->keyPressed (key))
            return true;
    // Nothing around took it: a field still there answers it as its own code says.
    return field != nullptr || from == nullptr;
}

void KeyFocusRule::focusAsByTab (juce::Component& target)
{
    springboard.target = &target;
    springboard.moveKeyboardFocusToSibling (true);
    springboard.target = nullptr;
}

void KeyFocusRule::watchWindows()
{
    watched.removeIf ([] (const auto& window) { return window == nullptr; });
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);
        if (window == nullptr || std::any_of (watched.begin(), watched.end(), [&] (const auto& w) { return w.getComponent() == window; }))
            continue;
        window->addKeyListener (this);
        window->addComponentListener (this);
        if (isMenu (window))
            menus.add (window);
        // Every click inside the window, heard after its own listeners'. Not a global mouse listener: while one is
        // registered, JUCE asks the system for the pointer's position ten times a second, also when nothing moves.
        window->addMouseListener (this, true);
        watched.add (window);
    }
}

void KeyFocusRule::stopWatching (juce::Component& window)
{
    menus.removeIf ([&] (const auto& m) { return m == nullptr || m.getComponent() == &window; });
    window.removeKeyListener (this);
    window.removeComponentListener (this);
    window.removeMouseListener (this);
    watched.removeIf ([&] (const auto& w) { return w.getComponent() == &window; });
}

void KeyFocusRule::componentVisibilityChanged (juce::Component& window)
{
    if (! window.isVisible() && holdsTheKeyboard (window))
        windowWithTheKeyboardGone();
    if (! window.isVisible() && menus.contains (&window))
        postMenuGone();
}

void KeyFocusRule::componentParentHierarchyChanged (juce::Component& window)
{
    if (! window.isOnDesktop() && holdsTheKeyboard (window))
        windowWithTheKeyboardGone();
    if (! window.isOnDesktop() && menus.contains (&window))
        postMenuGone();
}

void KeyFocusRule::componentBeingDeleted (juce::Component& window)
{
    if (holdsTheKeyboard (window))
        windowWithTheKeyboardGone();
    if (menus.contains (&window))
        postMenuGone();
    stopWatching (window);
}

void KeyFocusRule::postMenuGone()
{
    if (beforeMenu.window == nullptr)
        return;
    // Posted: the menu is off the screen by then, and what its chosen item ran has run or opened its window.
    juce::MessageManager::callAsync ([self = juce::WeakReference<KeyFocusRule> (this)]
                                     {
                                         if (auto* rule = self.get())
                                             rule->menuGone();
                                     });
}

void KeyFocusRule::noteMenuOpener (juce::Component& barWindow)
{
    // Told before JUCE's news of the focus the click moved: the latest record is where the keyboard was.
    if (beforeMenu.window != nullptr)
        return;
    // Unless the news of a change made just before the click (a Tab, on a busy machine) is still on its way too. The
    // click moves JUCE's focus only into the menu bar's window (a window manager focuses it first), so a focus in
    // another window is where the keyboard was.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && focused->isShowing())
        if (auto* window = focused->getTopLevelComponent(); window != &barWindow && ! isMenu (window))
            recordFocus (*window, focused);
    if (keyboardWindows.empty())
        return;
    const auto& latest = keyboardWindows.back();
    if (latest.window == nullptr || isMenu (latest.window.getComponent()))
        return;
    beforeMenu = latest;
    menuBarWindow = &barWindow;
    const auto bar = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == &barWindow; });
    menuBarWindowFocus = bar != keyboardWindows.end() ? *bar : WindowFocus {};
}

void KeyFocusRule::menuGone()
{
    for (auto& menu : menus)
        if (menu != nullptr && menu->isVisible() && menu->isOnDesktop())
            return; // the next title's menu: its going hands the keyboard back

    auto opener = std::exchange (beforeMenu, {});
    auto* window = opener.window.getComponent();
    if (! takesTheKeyboard (window))
        return;

    // The window holding the keyboard now, if any.
    juce::Component* holder = nullptr;
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && focused->isShowing())
        holder = focused->getTopLevelComponent();
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0 && holder == nullptr;)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused() && peer->getComponent().isShowing())
            holder = &peer->getComponent();

    keyboardWindows.erase (std::remove_if (keyboardWindows.begin(), keyboardWindows.end(),
                                           [&] (const auto& w) { return w.window == nullptr || w.window == window; }),
                           keyboardWindows.end());

    // The menu bar's window keeps what held its focus before the click (the control that opened the window the
    // opener is), which the news of the click's focus replaced with nothing.
    auto barFocus = std::exchange (menuBarWindowFocus, {});
    if (barFocus.window != nullptr && barFocus.window != window)
    {
        const auto bar = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == barFocus.window; });
        if (bar != keyboardWindows.end() && std::none_of (bar->holders.begin(), bar->holders.end(), [] (const auto& h) { return h != nullptr; }))
            bar->holders = barFocus.holders;
    }

    // The item chosen opened a window that took the keyboard (a box, a chooser, About): it keeps it, and hands it to
    // the opener's window when it goes.
    if (holder != nullptr && holder != window && holder != menuBarWindow.getComponent() && ! isMenu (holder))
    {
        const auto at = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == holder; });
        keyboardWindows.insert (at, std::move (opener));
        return;
    }
    keyboardWindows.push_back (opener);

    // Already back on the control that had it (JUCE hands it back to a control the click left it on).
    const auto& held = opener.holders;
    if (focused != nullptr && ! held.empty() && held.front() != nullptr
        && (focused == held.front().getComponent() || held.front()->isParentOf (focused)) && window->getPeer()->isFocused())
        return;

    // The click on the title brought the menu bar's window in front: the opener's comes back over it.
    if (window != menuBarWindow.getComponent())
        window->toFront (false);
    giveTheKeyboardBack (*window);
}

bool KeyFocusRule::holdsTheKeyboard (juce::Component& window) const
{
    if (&window == keyboardWindow.getComponent())
        return true;
    auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr;
    return peer != nullptr && peer->isFocused();
}

void KeyFocusRule::windowWithTheKeyboardGone()
{
    keyboardWindow = nullptr;
    // Where the keyboard was in each window as this one went: a window manager's focus coming back to the window
    // under it may be read first, and JUCE then focuses that window itself, which would replace its record.
    if (! handingOn)
    {
        handingOn = true;
        clicksAtGoing = clicks;
        recordsAtGoing = keyboardWindows;
    }
    // Posted, so it runs after the window has been taken from the screen: the X server carries out requests in the
    // order they were made, the window's going before the focus's handing on, however long either takes.
    juce::MessageManager::callAsync ([self = juce::WeakReference<KeyFocusRule> (this)]
                                     {
                                         if (auto* rule = self.get())
                                             rule->handTheKeyboardOn();
                                     });
}

void KeyFocusRule::handTheKeyboardOn()
{
    // A window manager may have given one of the application's windows the system's focus already.
    juce::Component* window = nullptr;
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0 && window == nullptr;)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused() && peer->getComponent().isShowing())
            window = &peer->getComponent();
    if (window == nullptr)
        window = windowUnderTheOneGone();
    if (window == nullptr)
        return;

    // A control in it that a click gave the focus keeps it. One that the window system's news of the focus gave it
    // (JUCE's choice: the window itself, or what held the focus when the window lost it) does not: the keyboard goes
    // back to what held it as the window on top went.
    const bool snapshot = std::exchange (handingOn, false);
    const bool clicked = ! snapshot || clicks != clicksAtGoing;
    const auto recorded = std::exchange (recordsAtGoing, {});
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* peer = window->getPeer();
    if (focused != nullptr && window->isParentOf (focused) && (clicked || peer == nullptr || focused != peer->getLastFocusedSubcomponent()))
        return;
    if (! clicked)
    {
        const auto before = std::find_if (recorded.begin(), recorded.end(), [&] (const auto& w) { return w.window == window; });
        const auto now = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == window; });
        if (before != recorded.end() && now != keyboardWindows.end())
            now->holders = before->holders;
    }
    giveTheKeyboardBack (*window);
}

juce::Component* KeyFocusRule::windowUnderTheOneGone() const
{
    // The modal window still up, else the one that held the keyboard before, else the main window, else the one shown last.
    if (auto* modal = juce::Component::getCurrentlyModalComponent(); takesTheKeyboard (modal != nullptr ? modal->getTopLevelComponent() : nullptr))
        return modal->getTopLevelComponent();
    for (auto w = keyboardWindows.rbegin(); w != keyboardWindows.rend(); ++w)
        if (takesTheKeyboard (w->window.getComponent()))
            return w->window.getComponent();
    if (takesTheKeyboard (MainWindowArea::getMainWindow()))
        return MainWindowArea::getMainWindow();
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (takesTheKeyboard (desktop.getComponent (i)))
            return desktop.getComponent (i);
    return nullptr;
}

void KeyFocusRule::giveTheKeyboardBack (juce::Component& window)
{
    // To what held the focus in it, or the nearest of its holders still there, else to the window itself.
    juce::Component* target = window.getWantsKeyboardFocus() ? &window : nullptr;
    const auto record = std::find_if (keyboardWindows.begin(), keyboardWindows.end(), [&] (const auto& w) { return w.window == &window; });
    if (record != keyboardWindows.end())
        for (const auto& holder : record->holders)
            if (holder != nullptr && window.isParentOf (holder) && holder->isShowing() && holder->isEnabled() && holder->getWantsKeyboardFocus())
            {
                target = holder.getComponent();
                break;
            }

    auto* peer = window.getPeer();
    if (target == nullptr)
    {
        peer->grabFocus();
        return;
    }
    target->grabKeyboardFocus(); // the system's focus comes to the window with it
    if (juce::Component::getCurrentlyFocusedComponent() != target)
        return;

    // JUCE gives a window that gets the system's focus back what held its focus when it lost it. This window lost
    // it to the one that opened, which had taken JUCE's focus already, so JUCE noted nothing there, or something
    // older: noted now, the news of the system's focus coming back gives it to the same, however late it is read.
    peer->handleFocusLoss();
    peer->handleFocusGain();
}
} // namespace ferrocast::widgets

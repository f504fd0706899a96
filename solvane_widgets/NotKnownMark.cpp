#include "NotKnownMark.h"

namespace ferrocast::widgets
{
const juce::Identifier NotKnownMark::property ("notKnown");

/** An item chosen from a box's list. The menu calls it before it hands the item's id to the box: where the box is
    marked and already selects that id, it forgets the selection quietly, so that its own choosing is a change and
    its listeners hear of it as of any other choice. */
class NotKnownMark::ListChoice : public juce::PopupMenu::CustomCallback
{
public:
    ListChoice (juce::ComboBox& boxToWatch, int id) : box (&boxToWatch), itemId (id) {}

    bool menuItemTriggered() override
    {
        if (box != nullptr && isSet (*box) && box->getSelectedId() == itemId)
            box->setSelectedId (0, juce::dontSendNotification);
        return true;
    }

private:
    juce::Component::SafePointer<juce::ComboBox> box;
    const int itemId;
};

/** Watches the presses that open a marked box's list (a click, Return, an arrow), so that items a page put in after
    the mark was set take the person's choice as well. One for every box; it keeps nothing of them. */
class NotKnownMark::ListOpening : private juce::MouseListener,
                                  private juce::KeyListener
{
public:
    static void watch (juce::ComboBox& box)
    {
        static ListOpening one;
        box.addMouseListener (&one, true);
        box.addKeyListener (&one);
    }

private:
    void mouseDown (const juce::MouseEvent& e) override
    {
        auto* box = dynamic_cast<juce::ComboBox*> (e.eventComponent);
        if (box == nullptr && e.eventComponent != nullptr)
            box = e.eventComponent->findParentComponentOfClass<juce::ComboBox>();
        if (box != nullptr)
            takeEveryChoice (*box);
    }

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override
    {
        auto* box = dynamic_cast<juce::ComboBox*> (origin);
        if (box == nullptr)
            return false;

        // An arrow would step from the item the box holds unseen, a value nobody read or chose: while the box is
        // marked, it opens the list instead, where the person picks an item whole.
        const bool arrow = key == juce::KeyPress::upKey || key == juce::KeyPress::downKey || key == juce::KeyPress::leftKey
                           || key == juce::KeyPress::rightKey;
        if (key == juce::KeyPress::returnKey || (arrow && isSet (*box)))
            takeEveryChoice (*box);
        if (arrow && isSet (*box))
            return box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        return false; // the box opens its list itself
    }
};

void NotKnownMark::takeEveryChoice (juce::ComboBox& box)
{
    for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
        if (auto& item = items.getItem(); item.itemID != 0 && item.customCallback == nullptr)
            item.customCallback = new ListChoice (box, item.itemID);
}

void NotKnownMark::set (juce::Component& control, bool notKnown)
{
    // Every time, as a page may have filled the box's list since it was last marked.
    if (auto* box = dynamic_cast<juce::ComboBox*> (&control); box != nullptr && notKnown)
    {
        takeEveryChoice (*box);
        ListOpening::watch (*box);
    }

    if (isSet (control) == notKnown)
        return;

    if (notKnown)
        control.getProperties().set (property, true);
    else
        control.getProperties().remove (property);

    // A slider's number box shows no number for a value not known (ClickToWheelSlider), and the value's once known.
    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        slider->updateText();

    control.repaint();
}

bool NotKnownMark::isSet (const juce::Component& control)
{
    return (bool) control.getProperties().getWithDefault (property, false);
}
} // namespace ferrocast::widgets

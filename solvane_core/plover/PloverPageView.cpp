/*
 * Keeps the widgets of one page and the values of the state in step. Binding records a widget
 * under its code in two maps, one for each direction. A change in the state comes in through
 * ploverValueChanged and goes to showValue, which sets the widget without notifying, so it does
 * not come back as an edit. A person's change comes in through the combo box and slider callbacks
 * to widgetChanged, which hands it to the implementation. A derived page attaches its panel once
 * the panel exists and detaches it before the panel is destroyed.
 */
#include "PloverPageView.h"
#include "PloverDeviceImpV010000.h"
#include "PloverWidgetValues.h"
#include "ComboItems.h"

namespace Solvane
{
PloverPageView::PloverPageView (PloverDeviceImpV010000& implementation, int index)
    : imp (implementation),
      pageIndex (index),
      marks (implementation.getDevice())
{
    viewport.setScrollBarsShown (true, true, false, false);
    viewport.setScrollBarPosition (true, false);
    addAndMakeVisible (viewport);
    imp.getState().addListener (this);
}

PloverPageView::~PloverPageView()
{
    // The state holds this page as a listener and would call a dead object if it stayed
    // registered. The implementation therefore has to outlive the page.
    imp.getState().removeListener (this);
    viewport.setViewedComponent (nullptr, false);
}

void PloverPageView::attachPanel (PloverPanel& panelToShow)
{
    panel = &panelToShow;
    viewport.panel = &panelToShow;
    // With false the viewport does not take ownership; the panel stays with whoever made it and is
    // not deleted when another component is viewed.
    viewport.setViewedComponent (&panelToShow, false);
    setSize (600, 400);
}

void PloverPageView::detachPanel()
{
    viewport.setViewedComponent (nullptr, false);
    viewport.panel = nullptr;
    panel = nullptr;
}

void PloverPageView::resized()
{
    viewport.setBounds (getLocalBounds());
}

void PloverPageView::bind (int code, juce::Component* widget)
{
    jassert (widget != nullptr && Plover::findParameter (code) != nullptr);
    widgets[code] = widget;
    codes[widget] = code;

    // The check is repeated because jassert does nothing in release builds.
    if (const auto* p = Plover::findParameter (code); p != nullptr && widget != nullptr)
        marks.add (*widget, p->key);
}

juce::Component* PloverPageView::getWidget (int code) const
{
    const auto found = widgets.find (code);
    return found != widgets.end() ? found->second : nullptr;
}

bool PloverPageView::isSyncing() const
{
    // Without a device no sync can be running, so edits go on to the implementation.
    auto* device = imp.getDevice();
    return device != nullptr && device->getStatus() == DEVICE_SYNCING;
}

//==============================================================================
void PloverPageView::showAll()
{
    for (const auto& [code, widget] : widgets)
        showValue (code);
}

void PloverPageView::showValue (int code)
{
    auto* widget = getWidget (code);
    if (widget == nullptr)
        return;

    const auto& state = imp.getState();

    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
    {
        slider->setValue (state.getValue (code), juce::dontSendNotification);
        return;
    }

    if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
    {
        const auto text = state.getText (code);
        if (const auto index = ferrocast::widgets::ComboItems::indexOf (*combo, text); index >= 0)
        {
            combo->setSelectedItemIndex (index, juce::dontSendNotification);
            return;
        }

        // A value the current choices do not offer (a port of another operating mode): shown as it is.
        combo->setText (text, juce::dontSendNotification);
    }
}

void PloverPageView::setChoices (int code, const juce::StringArray& choices)
{
    if (auto* combo = dynamic_cast<juce::ComboBox*> (getWidget (code)))
    {
        // The new list may lack the value shown until now, so showValue runs afterwards and puts
        // the state's value back, as plain text if need be.
        PloverWidgetValues::setComboChoices (combo, choices.joinIntoString (","), {});
        showValue (code);
    }
}

juce::uint8 PloverPageView::getGuiElemMidiValue (int code) const
{
    if (getWidget (code) == nullptr)
        return 0;

    const int value = imp.getState().getWireValue (code);
    // A negative value is reported as 0, and only the low byte of a larger one is kept: 300
    // becomes 44.
    return (juce::uint8) (value < 0 ? 0 : value & 0xFF);
}

//==============================================================================
void PloverPageView::widgetChanged (juce::Component* widget)
{
    const auto found = codes.find (widget);
    if (found == codes.end() || isSyncing())
        return;

    const int code = found->second;

    // Stays true for an empty combo text, where no edit is tried and nothing has to be put back.
    bool taken = true;
    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
    {
        taken = imp.edit (code, (int) slider->getValue());
    }
    else if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
    {
        const auto text = PloverWidgetValues::selectedText (*combo);
        if (text.isNotEmpty())
            taken = imp.editText (code, text);
    }

    // An edit not made (its message would carry a value not known) leaves the widget showing what the state holds.
    if (! taken)
        showValue (code);

    marks.refresh();
}

void PloverPageView::comboBoxChanged (juce::ComboBox* combo)
{
    widgetChanged (combo);
}

void PloverPageView::sliderValueChanged (juce::Slider* slider)
{
    widgetChanged (slider);
}

void PloverPageView::ploverValueChanged (int code, int, PloverState::Origin)
{
    // Codes that belong to other pages also arrive here; showValue ignores those without a widget.
    showValue (code);
}
} // namespace Solvane

#pragma once

#include "PloverPanel.h"
#include "PloverState.h"
#include "PanelViewport.h"
#include "tabledriven/NotKnownMarks.h"

#include <map>

namespace Solvane
{
class PloverDeviceImpV010000;

/**
    What the Plover's three pages share: a panel in a viewport that shows part of the Plover's
    values. Each widget stands for one value (by its code); the page shows the value whenever
    it changes, from the controller, a file, the defaults or an edit, always without telling the
    widget's listener, so a shown value is never sent back. A person's change of a widget is an
    edit of the value, which the implementation sends. Edits are dropped while a sync runs. A
    widget whose value is not known (never read, loaded or set) carries the not-known mark.
*/
class PloverPageView : public juce::Component,
                       protected PloverPanelListener,
                       protected PloverState::Listener
{
public:
    PloverPageView (PloverDeviceImpV010000& imp, int pageIndex);
    ~PloverPageView() override;

    void resized() override;

    /** The wire value the page shows for a code; 0 for a code without a widget of this page. */
    juce::uint8 getGuiElemMidiValue (int code) const;

    /** The widget that shows a code; nullptr when none of this page does. */
    juce::Component* getWidget (int code) const;

    ferrocast::widgets::PanelViewport& getViewport() noexcept { return viewport; }
    NotKnownMarks& getNotKnownMarks() noexcept { return marks; }
    PloverDeviceImpV010000& getImplementation() noexcept { return imp; }

protected:
    /** Makes the panel shown in the viewport; the derived page calls it from its constructor
        once its panel exists, after binding its widgets. */
    void attachPanel (PloverPanel& panel);

    /** Takes the panel out of the viewport; the derived page calls it before its panel goes. */
    void detachPanel();

    /** Binds a widget to the value with that code. */
    void bind (int code, juce::Component* widget);

    /** Shows every bound value as the state holds it. */
    void showAll();

    /** Shows one value; a port or destination whose text the current choices lack shows its text anyway. */
    virtual void showValue (int code);

    /** Replaces a combo box's choices (a list that another setting governs) and shows its value again. */
    void setChoices (int code, const juce::StringArray& choices);

    /** A person changed a widget: an edit of its value, unless a sync runs. */
    void widgetChanged (juce::Component* widget);

    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;

    void ploverValueChanged (int code, int value, PloverState::Origin origin) override;

    bool isSyncing() const;

    PloverDeviceImpV010000& imp;
    const int pageIndex;
    std::map<int, juce::Component*> widgets;
    std::map<juce::Component*, int> codes;
    ferrocast::widgets::PanelViewport viewport { nullptr };
    PloverPanel* panel = nullptr;
    NotKnownMarks marks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverPageView)
};
} // namespace Solvane

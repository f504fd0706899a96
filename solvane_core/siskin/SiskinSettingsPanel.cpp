/*
 * Builds the widgets of a settings page and carries edits between them and the parameter state.
 * The make functions create a widget, key it by its parameter's number and start it from the
 * state's value. A user's edit comes back through the listener callbacks and goes to the edit
 * object, while the binder listens to the state for the widgets bound to it. Layout runs as
 * beginLayout, then titles and rows, then finishLayout; updateSize afterwards takes over the
 * content size the viewport asks for.
 */
#include "SiskinSettingsPanel.h"
#include "ClickToWheelSlider.h"
#include "common/ChoiceList.h"
#include "common/ResetJob.h"
#include "common/UnreadWriteGuard.h"
#include "common/WorkerThread.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"

namespace Solvane
{
namespace
{
    constexpr int scrollBurstMs = 500;
    const juce::Colour buttonText (0xFFFFB608);
} // namespace

// State and device may be null: without a state nothing is registered and the controls start from
// 0, and without a device the edit gets no values origin.
SiskinSettingsPanel::SiskinSettingsPanel (AppEnvironment* environmentToUse, Device* deviceToUse, Siskin::ParameterState* stateToUse)
    : environment (environmentToUse), device (deviceToUse), state (stateToUse),
      edit (environmentToUse, stateToUse, {}, deviceToUse != nullptr ? &deviceToUse->getValuesOrigin() : nullptr),
      marks (deviceToUse)
{
    if (state != nullptr)
    {
        state->addListener (&binder);
        state->addListener (&coordinator);
    }
}

SiskinSettingsPanel::~SiskinSettingsPanel()
{
    // The state outlives the panel, so both listeners must come off before the members they point
    // to are destroyed.
    if (state != nullptr)
    {
        state->removeListener (&binder);
        state->removeListener (&coordinator);
    }
}

//==============================================================================
void SiskinSettingsPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box != nullptr)
        edit.comboChanged (*box);
    marks.refresh();
}

void SiskinSettingsPanel::sliderValueChanged (juce::Slider* slider)
{
    if (slider != nullptr)
        edit.sliderChanged (*slider);
    marks.refresh();
}

void SiskinSettingsPanel::buttonClicked (juce::Button* button)
{
    // An empty ID would read as 0, the number of PadMidiChannel, so a button without one must stop
    // here.
    if (button == nullptr || button->getComponentID().isEmpty())
        return;

    const auto p = (Siskin::Parameter) (button->getComponentID().getIntValue() & 0xffff);

    // Other buttons have no value of their own and send 0 at once; the factory reset goes on to a
    // question first.
    if (p != Siskin::FactoryReset)
    {
        onParameterChange (p, 0);
        return;
    }

    // Declining returns before a job exists, so nothing is sent.
    if (! WriteQuestion::confirm (device, UserPrompts::Icon::warning, "Reset",
                                  "This will erase all settings on the device, restoring it to factory defaults.\n"
                                  "This action cannot be undone.\n\nProceed? ",
                                  "Factory Reset", "Cancel"))
        return;

    // The Siskin does not answer its reset: its box says it went out, and no more.
    ResetJob::start (std::make_unique<ResetJob> (environment, device, "Factory Reset", juce::String()), false,
                     [this, p] { onParameterChange (p, 0); });
}

void SiskinSettingsPanel::onParameterChange (Siskin::Parameter p, std::uint16_t value)
{
    edit.set (p, value);
}

//==============================================================================
void SiskinSettingsPanel::setComboChoices (juce::ComboBox* box, const juce::String& choices, const juce::String& selected)
{
    if (box == nullptr)
        return;

    const auto items = ChoiceList::split (choices);

    // Item IDs start at 1 because JUCE keeps 0 for "nothing selected": the second choice has index
    // 1 and ID 2.
    for (int i = 0; i < items.size(); ++i)
        box->addItem (items[i], i + 1);

    // indexOf gives -1 when no item matches, and the selection then stays as it was.
    const int index = items.indexOf (selected);

    if (index >= 0)
        box->setSelectedId (index + 1, juce::dontSendNotification);
}

float SiskinSettingsPanel::getRowHeight (juce::FlexBox& row, float width)
{
    return ferrocast::widgets::BandedPanelLayout::getRowHeight (row, width);
}

juce::Component* SiskinSettingsPanel::findControl (Siskin::Parameter p) const
{
    const auto found = controls.find ((int) p);
    return found != controls.end() ? found->second : nullptr;
}

// buttonClicked reads the ID back, while findControl uses the map. emplace leaves an existing
// entry alone, so a second control for the same parameter gets its ID but not the map's place.
void SiskinSettingsPanel::addControl (Siskin::Parameter p, juce::Component& control)
{
    control.setComponentID (juce::String ((int) p));
    controls.emplace ((int) p, &control);
}

//==============================================================================
juce::Label& SiskinSettingsPanel::makeLabel (const juce::String& text, const juce::String& name, bool sectionTitle)
{
    auto* label = own (new juce::Label (name.isNotEmpty() ? name : text, text));

    if (sectionTitle)
        label->setFont (juce::Font (18.0f, juce::Font::plain));

    addAndMakeVisible (label);
    return *label;
}

// The items go in before the value picks one. The listener is already attached by then, so the
// selection is made without notification, or it would count as a user's edit. With bind false the
// box still edits its parameter but is not handed to the binder.
juce::ComboBox& SiskinSettingsPanel::makeComboBox (Siskin::Parameter p, const juce::String& name, const juce::String& choices,
                                                   juce::Label* label, bool bind)
{
    auto* box = own (new juce::ComboBox (name));
    addControl (p, *box);
    box->addListener (this);
    setComboChoices (box, choices, {});
    box->setSelectedItemIndex (Siskin::ParameterUiBinder::comboIndexFor (p, valueOf (p)), juce::dontSendNotification);

    if (label != nullptr)
        label->attachToComponent (box, true);

    addAndMakeVisible (box);

    if (bind)
        binder.bind (p, box);

    marks.add (*box, Siskin::ParamTable[(int) p].name);
    return *box;
}

// The range must come before the value, as a JUCE slider clamps to its current range: with the
// default of 0 to 10, a value of 120 would start at 10.
juce::Slider& SiskinSettingsPanel::makeSlider (Siskin::Parameter p, const juce::String& name, int minimum, int maximum, juce::Label* label)
{
    auto* slider = own (new ferrocast::widgets::ClickToWheelSlider (name));
    addControl (p, *slider);
    slider->setSliderStyle (juce::Slider::Rotary);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    slider->setRange (minimum, maximum, 1);
    slider->setValue (valueOf (p), juce::dontSendNotification);
    slider->addListener (this);

    if (label != nullptr)
        label->attachToComponent (slider, true);

    addAndMakeVisible (slider);
    binder.bind (p, slider);
    marks.add (*slider, Siskin::ParamTable[(int) p].name);
    return *slider;
}

// A button shows no value, so it is neither bound nor given a not-known mark.
juce::TextButton& SiskinSettingsPanel::makeButton (Siskin::Parameter p, const juce::String& text, const juce::String& tooltip)
{
    auto* button = own (new juce::TextButton (text, tooltip));
    addControl (p, *button);
    button->setColour (juce::TextButton::textColourOffId, buttonText);
    button->setColour (juce::TextButton::textColourOnId, buttonText);
    button->addListener (this);
    addAndMakeVisible (button);
    return *button;
}

//==============================================================================
float SiskinSettingsPanel::beginLayout()
{
    // Takes the panel's current width, so the panel must be sized before its layout starts.
    layout.begin (getWidth());
    return layout.getContentWidth();
}

void SiskinSettingsPanel::addTitle (juce::Component& title)
{
    layout.addTitle (title);
}

// Inside this function the parameter controls hides the member map of the same name.
void SiskinSettingsPanel::addRow (juce::Component* rowLabel, const std::vector<Control>& controls, juce::FlexBox::AlignItems align)
{
    std::vector<ferrocast::widgets::BandedPanelLayout::Control> items;
    for (const auto& c : controls)
        items.push_back ({ c.component, (float) c.width, (float) c.height, c.margin });

    layout.addRow (rowLabel, items, align);
}

void SiskinSettingsPanel::finishLayout()
{
    layout.perform (getLocalBounds());
}

// The first call of a burst saves the position and later ones restore it without moving the saved
// time: after a save at 1000 ms, a call at 1500 restores and one at 1501 saves anew. The unsigned
// difference stays right when the millisecond counter wraps.
void SiskinSettingsPanel::keepScrollPosition()
{
    auto* viewport = findParentComponentOfClass<juce::Viewport>();

    if (viewport == nullptr)
        return;

    const auto now = juce::Time::getMillisecondCounter();

    if (now - scrollRememberedAt > (juce::uint32) scrollBurstMs)
    {
        scrollRememberedAt = now;
        rememberedScrollY = viewport->getViewPositionY();
    }

    viewport->setViewPosition (0, rememberedScrollY);
}

//==============================================================================
void SiskinSettingsPanel::updateSize()
{
    // The two content getters return what is stored here, so after a new layout they keep the old
    // size until this runs.
    layout.getContentSize (contentWidth, contentHeight);
}

int SiskinSettingsPanel::getPanelContentWidth()
{
    return contentWidth;
}

int SiskinSettingsPanel::getPanelContentHeight()
{
    return contentHeight;
}

void SiskinSettingsPanel::setPanelSize (int width, int height)
{
    setSize (width, height);
}

void SiskinSettingsPanel::setPanelBounds (juce::Rectangle<int> bounds)
{
    setBounds (bounds);
}

void SiskinSettingsPanel::paint (juce::Graphics& g)
{
    layout.paint (g, getLocalBounds().toFloat());
}
} // namespace Solvane

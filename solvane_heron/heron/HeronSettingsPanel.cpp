/*
 * Builds rows of captioned widgets bound to parameters, keeps them in step with the shared
 * parameter state and lays the rows out. A row comes from addLine() first; the add methods then
 * put widgets into it, and showWhile() ties it to a mode. User edits go out through the edit path,
 * while changes in the state come back through the binder, the coordinator and the panel's own
 * listener. The name button's component ID holds the number of its first character parameter,
 * which the rename methods read back. Hidden rows take no height, so the panel sizes itself to the
 * visible ones.
 */
#include "HeronSettingsPanel.h"
#include "ClickToWheelSlider.h"
#include "HeronControlName.h"
#include "HeronEditNameOptions.h"
#include "common/UserPrompts.h"

namespace Solvane::Heron
{
namespace
{
    constexpr int rowTitleWidth = 120;
    constexpr int rowTitleHeight = 28;
    constexpr int titleHeight = 20;
    constexpr int titleGap = 5;

    // The left margin leaves room for the caption attached to the widget's left side. With margins
    // an item takes 220 by 30, the figures getRowHeight() adds up.
    juce::FlexItem comboItem (juce::Component& c)
    {
        return juce::FlexItem (c).withWidth (100.0f).withHeight (20.0f).withMargin ({ 5.0f, 0.0f, 5.0f, 120.0f });
    }
} // namespace

const juce::String HeronSettingsPanel::channelChoices ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,USER");

const juce::String& HeronSettingsPanel::noteChoices()
{
    static const juce::String choices = []
    {
        static const char* const names[] { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
        juce::StringArray notes;

        // Note 60 gives 60 % 12 = 0 and 60 / 12 - 2 = 3, so "C3"; note 127 gives 7 and 8, so "G8".
        for (int k = 0; k < 128; ++k)
            notes.add (juce::String (names[k % 12]) + juce::String (k / 12 - 2));

        return notes.joinIntoString (",");
    }();

    return choices;
}

HeronSettingsPanel::HeronSettingsPanel (AppEnvironment* environmentToUse, Device* deviceToUse, ParameterState* stateToUse,
                                        juce::String titleText, const HeronReservedBytes* reservedToUse)
    : environment (environmentToUse), device (deviceToUse), parameterState (stateToUse), reserved (reservedToUse),
      edit (makeEdit (environmentToUse, stateToUse, reservedToUse, deviceToUse != nullptr ? &deviceToUse->getValuesOrigin() : nullptr)),
      marks (deviceToUse), title (std::move (titleText))
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    addAndMakeVisible (titleLabel);

    // The binder knows the name button by its first character alone, so the panel listens too, to
    // follow the other characters.
    parameterState->addListener (&binder);
    parameterState->addListener (&coordinator);
    parameterState->addListener (this);
}

HeronSettingsPanel::~HeronSettingsPanel()
{
    // Nothing may reach the widgets through the state once they start to go.
    parameterState->removeListener (this);
    parameterState->removeListener (&binder);
    parameterState->removeListener (&coordinator);
    // The rows' flex items hold plain pointers to the widgets, so the rows go before the widgets
    // are deleted.
    rows.clear();
    components.clear (true);
}

//==============================================================================
LineRow* HeronSettingsPanel::addLine (juce::String text)
{
    // Each row has its own allocation, so the pointer handed out stays valid when the vector
    // grows. The panel keeps ownership.
    auto row = std::make_unique<LineRow>();
    row->label.setText (text, juce::dontSendNotification);
    addAndMakeVisible (row->label);
    rows.push_back (std::move (row));
    return rows.back().get();
}

juce::ComboBox* HeronSettingsPanel::addComboBox (LineRow* row, Parameter p, juce::String label, const juce::String& choices)
{
    auto* caption = new juce::Label (label, label);
    components.add (caption);
    addAndMakeVisible (caption);

    auto* box = new juce::ComboBox (label + "Combo");
    caption->attachToComponent (box, true);
    box->setComponentID (juce::String ((int) p));

    juce::StringArray items;
    items.addTokens (choices, ",", {});

    // Item IDs start at 1 because a combo box reserves 0 for "nothing selected"; the item at index
    // 0 has ID 1.
    for (int i = 0; i < items.size(); ++i)
        box->addItem (items[i], i + 1);

    // The stored value is shown before the panel starts listening, and without a notification, so
    // building a panel does not count as an edit.
    box->setSelectedItemIndex (ParameterUiBinder::comboIndexFor (p, valueOf (p)), juce::dontSendNotification);
    box->addListener (this);
    binder.bind (p, box);
    marks.add (*box, ParamTable[(int) p].name);

    addAndMakeVisible (box);
    // The panel owns the widget through components; the row's flex item merely points at it.
    components.add (box);
    row->box.items.add (comboItem (*box));
    return box;
}

juce::Slider* HeronSettingsPanel::addSlider (LineRow* row, Parameter p, juce::String label, int interval)
{
    auto* caption = new juce::Label (label, label);
    components.add (caption);
    addAndMakeVisible (caption);

    auto* slider = new ferrocast::widgets::ClickToWheelSlider (label + "Slider");
    caption->attachToComponent (slider, true);
    slider->setComponentID (juce::String ((int) p));
    slider->setSliderStyle (juce::Slider::Rotary);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);

    const auto& spec = ParamTable[(int) p];
    // The range comes before the value, because a slider clamps a value to the range it has at
    // that moment. An interval of 0 or less becomes 1, which keeps the steps whole.
    slider->setRange ((double) spec.minValue, (double) spec.maxValue, (double) juce::jmax (1, interval));
    slider->setValue ((double) valueOf (p), juce::dontSendNotification);
    slider->addListener (this);
    binder.bind (p, slider);
    marks.add (*slider, ParamTable[(int) p].name);

    addAndMakeVisible (slider);
    components.add (slider);
    row->box.items.add (juce::FlexItem (*slider).withWidth (100.0f).withHeight (60.0f).withMargin ({ 4.0f, 0.0f, 4.0f, 118.0f }));
    return slider;
}

juce::TextButton* HeronSettingsPanel::addNameButton (LineRow* row, Parameter first, const juce::String& label)
{
    const auto name = asciiToString (first, HeronControlName::length);
    auto* caption = new juce::Label (label, label);
    components.add (caption);
    addAndMakeVisible (caption);

    auto* button = new juce::TextButton (name);
    button->setButtonText (name);
    caption->attachToComponent (button, true);
    button->setComponentID (juce::String ((int) first));
    // The base's buttonClicked() does nothing, so opening the dialog on a click is left to the
    // subclass.
    button->addListener (this);
    binder.bind (first, button);
    marks.add (*button, ParamTable[(int) first].name);

    addAndMakeVisible (button);
    components.add (button);
    row->box.items.add (comboItem (*button));
    // One name button is tracked per panel: after a second call, the dialog and the change
    // listener would follow the later button.
    nameButton = button;
    return button;
}

// The row's label is bound as well because the layout takes its visibility as the row's. The
// widgets are children of the panel, so hiding the label does not hide them and each must be
// passed in; attached captions follow their widget.
void HeronSettingsPanel::showWhile (Parameter mode, std::uint16_t value, LineRow* row, std::initializer_list<juce::Component*> widgets)
{
    const auto current = valueOf (mode);
    coordinator.bindVisible (mode, value, &row->label, current);

    for (auto* w : widgets)
        coordinator.bindVisible (mode, value, w, current);
}

// Gives the first widget bound to the parameter, or null where this panel has none.
juce::Component* HeronSettingsPanel::findControl (Parameter p) const
{
    for (const auto& b : binder.getBindings())
        if (b.parameter == p)
            return b.widget;

    return nullptr;
}

//==============================================================================
void HeronSettingsPanel::setParameterState (Parameter p, std::uint16_t value)
{
    edit.setFromWidget (p, value);
}

void HeronSettingsPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box != nullptr)
        edit.comboChanged (*box);
}

void HeronSettingsPanel::sliderValueChanged (juce::Slider* slider)
{
    if (slider != nullptr)
        edit.sliderChanged (*slider);
}

juce::String HeronSettingsPanel::asciiToString (Parameter first, size_t count) const
{
    juce::String text;

    for (size_t i = 0; i < count; ++i)
    {
        const auto code = valueOf ((Parameter) ((size_t) first + i));

        // Codes 75, 49, 0, 65 give "K1": the 0 ends the text and the 65 is not read. Spaces are
        // kept, so a padded name comes back with its padding.
        if (code < 32 || code > 126)
            break;

        text += juce::String::charToString ((juce::juce_wchar) code);
    }

    return text;
}

//==============================================================================
void HeronSettingsPanel::openNameDialog (const juce::String& dialogTitle)
{
    if (nameButton == nullptr)
        return;

    const auto first = (Parameter) nameButton->getComponentID().getIntValue();
    const auto current = asciiToString (first, HeronControlName::length);
    // Turns null when the panel is deleted, which is what the callback tests before it renames.
    const juce::Component::SafePointer<HeronSettingsPanel> panel (this);

    auto content = std::make_unique<HeronEditNameOptions> (current, [panel, first] (const juce::String& name)
    {
        // The dialog can outlive the panel (the map may have shown another one meanwhile).
        if (auto* p = panel.getComponent())
            p->applyName (first, name);
    });

    UserPrompts::get().showDialogAsync (std::move (content), dialogTitle, "Enter the new name (" + current.trim() + ").", "OK", nullptr);
}

void HeronSettingsPanel::applyName (Parameter first, const juce::String& name)
{
    const auto text = name.trim().toUpperCase();

    // A refused name leaves both the state and the button as they were.
    if (! HeronControlName::isAcceptable (text))
        return;

    bool same = true;

    // Positions past the end of the text are compared as spaces. A stored "K1" followed by zeros
    // therefore differs from a typed "K1" and is stored again.
    for (int i = 0; i < HeronControlName::length; ++i)
        same = same && valueOf ((Parameter) (first + i)) == (std::uint16_t) (i < text.length() ? text[i] : ' ');

    // What the controller already holds is not sent again.
    if (! same)
        HeronControlName::store (*parameterState, first, text, environment, reserved,
                                 device != nullptr ? &device->getValuesOrigin() : nullptr);

    // After the store, whose characters the button followed one by one.
    if (nameButton != nullptr)
        nameButton->setButtonText (text);
}

void HeronSettingsPanel::onParameterChanged (Parameter p, std::uint16_t)
{
    if (nameButton == nullptr)
        return;

    const auto first = (int) nameButton->getComponentID().getIntValue();

    // A change to any one character rereads the whole name, as the new value alone does not give
    // the text.
    if ((int) p >= first && (int) p < first + HeronControlName::length)
        nameButton->setButtonText (asciiToString ((Parameter) first, HeronControlName::length));
}

//==============================================================================
int HeronSettingsPanel::getRowHeight (juce::FlexBox& rowBox, int width)
{
    // The lines must break where the wrapping flex box breaks them, or the reserved height will
    // not fit. Three items of 220 by 30 at width 500 reach 220, 440, then 660: the third starts a
    // new line and the result is 60. An empty row gives 0.
    int x = 0, total = 0, line = 0;

    for (auto& item : rowBox.items)
    {
        const auto w = (int) (item.width + item.margin.left + item.margin.right);
        const auto h = (int) (item.height + item.margin.top + item.margin.bottom);
        x += w;

        if (x <= width)
        {
            line = juce::jmax (line, h);
        }
        else
        {
            total += line;
            line = h;
            x = w;
        }
    }

    return total + line;
}

int HeronSettingsPanel::getContentHeight (int width)
{
    int height = titleHeight + titleGap;

    // Skips the same hidden rows as resized(), so the height matches what is laid out. At width
    // 620 the widgets get 500; two visible rows of 30 make 25 + 60 = 85.
    for (auto& row : rows)
        if (row->label.isVisible())
            height += getRowHeight (row->box, width - rowTitleWidth);

    return height;
}

void HeronSettingsPanel::resized()
{
    auto area = getLocalBounds();
    const auto width = area.getWidth();
    titleLabel.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), titleHeight)));
    area.removeFromTop (juce::jmin (area.getHeight(), titleGap));

    layout.items.clear();
    // A flex item only points at a nested box, so the boxes must outlive this call; laidOutRows
    // keeps them until the next layout replaces them.
    std::vector<std::unique_ptr<juce::FlexBox>> boxes;

    for (auto& row : rows)
    {
        if (! row->label.isVisible())
            continue;

        const auto boxWidth = width - rowTitleWidth;
        const auto height = (float) getRowHeight (row->box, boxWidth);
        // The line itself does not wrap, so extra widgets wrap inside their own box beside the
        // title and not beneath it.
        auto line = std::make_unique<juce::FlexBox> (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::noWrap,
                                                     juce::FlexBox::AlignContent::stretch, juce::FlexBox::AlignItems::center,
                                                     juce::FlexBox::JustifyContent::flexStart);
        line->items.add (juce::FlexItem (row->label).withWidth ((float) rowTitleWidth).withHeight ((float) rowTitleHeight));
        line->items.add (juce::FlexItem (row->box).withWidth ((float) juce::jmax (0, boxWidth)).withHeight (height));
        layout.items.add (juce::FlexItem (*line).withWidth ((float) width).withHeight (height));
        boxes.push_back (std::move (line));
    }

    layout.performLayout (area);
    laidOutRows = std::move (boxes);

    const auto content = getContentHeight (width);

    // Setting a new height runs resized() again at once. The width is unchanged, so the second
    // pass finds the same content height and stops here; an override of getContentHeight() must
    // not depend on the current height.
    if (content != getHeight())
        setSize (width, content);
}

void HeronSettingsPanel::paint (juce::Graphics& g)
{
    // The layout holds visible rows only, so the two stripe colours keep alternating when a mode
    // hides a row between them.
    for (int i = 0; i < layout.items.size(); ++i)
    {
        g.setColour (juce::Colour (i % 2 == 0 ? 0xFF505050 : 0xFF716E6E));
        g.fillRoundedRectangle (layout.items.getReference (i).currentBounds, 5.0f);
    }
}
} // namespace Solvane::Heron

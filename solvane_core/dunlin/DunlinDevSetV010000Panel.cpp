#include "DunlinDevSetV010000Panel.h"
#include "DunlinDeviceSettingsV010000.h"
#include "DunlinParameterTableV010000.h"

namespace Solvane::DunlinDevSetV010000Types
{
namespace
{
    struct RowLayout
    {
        const char* name;
        const char* heading;
        std::vector<int> elements;
    };

    struct GroupLayout
    {
        const char* name;
        const char* heading;
        std::vector<RowLayout> rows;
    };

    // The panel's groups and rows, top to bottom; elements as DunlinDevSetV010000ElemType.
    const std::vector<GroupLayout>& panelLayout()
    {
        static const std::vector<GroupLayout> groups {
            { "seqSteps", "Sequencer steps",
              { { "CHA_row", "Channel A", { 1, 2, 3, 4, 5, 6, 7, 8 } },
                { "CHB_row", "Channel B", { 9, 10, 11, 12, 13, 14, 15, 16 } },
                { "CHC_row", "Channel C", { 17, 18, 19, 20, 21, 22, 23, 24 } } } },
            { "keyBoard_panel", "Output monitor",
              { { "keybed", "MIDI Out notes", { 25 } },
                { "CHA_out", "Voltage output A", { 26 } },
                { "CHB_out", "Voltage output B", { 27 } },
                { "CHC_out", "Voltage output C", { 28 } } } },
            { "rowCSettings", "Row C configuration",
              { { "rowc_settings_mode", "Mode", { 29 } },
                { "rowc_settings_cc_num", "CC Num", { 30 } } } },
            { "midiSettings", "MIDI Settings", { { "midiSettings", "", { 31, 32, 33 } } } },
            { "otherSettings", "Other Settings", { { "otherSettings", "", { 34, 35 } } } },
        };
        return groups;
    }

    constexpr int keyboardMinWidth = 300;
    constexpr int barMinWidth = 200;

    // The widest row: eight knobs, each with room for its number on the left.
    constexpr int minimumGroupWidth = DunlinDevSetV010000Panel::rowHeadingWidth
                                      + 8 * (DunlinDevSetV010000Panel::knobLabelRoom + DunlinDevSetV010000Panel::knobSize);

    const juce::Colour panelColour (0xFF605E5F);
    const juce::Colour darkGroupColour (0xFF505050);
    const juce::Colour lightGroupColour (0xFF716E6E);
} // namespace

DunlinDevSetV010000Panel::DunlinDevSetV010000Panel (DunlinDeviceSettingsV010000& owner)
    : page (owner)
{
    int heading = 0;

    for (auto& group : panelLayout())
    {
        headingLabels[heading++] = &addLabel (juce::String (group.name) + "Label", group.heading);

        for (auto& row : group.rows)
        {
            headingLabels[heading++] = &addLabel (juce::String (group.name) + "_" + row.name + "Label", row.heading);

            for (int element : row.elements)
            {
                const auto& p = *DunlinParameterTableV010000::forElement (element);
                auto& label = addLabel (juce::String (p.componentName) + "Label", p.labelText);

                juce::Component* widget = nullptr;

                switch (p.widget)
                {
                    case DunlinParameterV010000::Widget::stepKnob:
                    {
                        auto* s = sliders.add (new juce::Slider (p.componentName));
                        s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
                        s->setTextBoxStyle (juce::Slider::NoTextBox, false, 40, 24);
                        s->setRange (0.0, 127.0, 0.1);
                        s->setValue (0.0, juce::dontSendNotification);
                        sliderOf[element] = s;
                        widget = s;
                        break;
                    }

                    case DunlinParameterV010000::Widget::voltageBar:
                    {
                        auto* s = sliders.add (new juce::Slider (p.componentName));
                        s->setSliderStyle (juce::Slider::LinearBar);
                        s->setTextBoxStyle (juce::Slider::NoTextBox, false, 40, 24);
                        s->setRange (0.0, 8.0, 0.001);
                        s->setTextValueSuffix (" V");
                        s->setValue (0.0, juce::dontSendNotification);
                        s->setEnabled (false); // display only
                        sliderOf[element] = s;
                        widget = s;
                        break;
                    }

                    case DunlinParameterV010000::Widget::ccNumberBar:
                    {
                        auto* s = sliders.add (new juce::Slider (p.componentName));
                        s->setSliderStyle (juce::Slider::LinearBar);
                        s->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 40, 24);
                        s->setRange (1.0, 127.0, 1.0);
                        s->setTextValueSuffix ({});
                        s->setValue (64.0, juce::dontSendNotification);
                        sliderOf[element] = s;
                        widget = s;
                        break;
                    }

                    case DunlinParameterV010000::Widget::comboBox:
                    {
                        auto* c = combos.add (new juce::ComboBox (p.componentName));
                        DunlinDeviceSettingsV010000::setComboChoices (c, p.choices, "1");
                        comboOf[element] = c;
                        widget = c;
                        break;
                    }

                    case DunlinParameterV010000::Widget::keyboard:
                        keyboard = std::make_unique<juce::MidiKeyboardComponent> (keyboardState,
                                                                                  juce::MidiKeyboardComponent::horizontalKeyboard);
                        widget = keyboard.get();
                        break;
                }

                if (widget != nullptr)
                    addAndMakeVisible (widget);

                if (p.labelAttached && widget != nullptr)
                    label.attachToComponent (widget, true);

                labelOf[element] = &label;
            }
        }
    }
}

DunlinDevSetV010000Panel::~DunlinDevSetV010000Panel()
{
    // Reverse order of construction: widgets, then the keyboard, its state and the layout go with the members.
    layout.items.clear();
    nestedBoxes.clear();

    while (! combos.isEmpty())
        combos.removeLast();

    while (! sliders.isEmpty())
        sliders.removeLast();

    keyboard.reset();

    while (! labels.isEmpty())
        labels.removeLast();
}

juce::Label& DunlinDevSetV010000Panel::addLabel (const juce::String& name, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (name));
    label->setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
    return *label;
}

void DunlinDevSetV010000Panel::addWidgetListener (juce::Slider::Listener& sliderListener, juce::ComboBox::Listener& comboListener)
{
    for (auto* s : sliders)
        s->addListener (&sliderListener);

    for (auto* c : combos)
        c->addListener (&comboListener);
}

juce::Slider* DunlinDevSetV010000Panel::getSlider (int element) const
{
    return juce::isPositiveAndBelow (element, (int) std::size (sliderOf)) ? sliderOf[element] : nullptr;
}

juce::ComboBox* DunlinDevSetV010000Panel::getCombo (int element) const
{
    return juce::isPositiveAndBelow (element, (int) std::size (comboOf)) ? comboOf[element] : nullptr;
}

int DunlinDevSetV010000Panel::elementOf (const juce::Slider* slider) const
{
    for (int e = 1; e < (int) std::size (sliderOf); ++e)
        if (slider != nullptr && sliderOf[e] == slider)
            return e;

    return 0;
}

int DunlinDevSetV010000Panel::elementOf (const juce::ComboBox* combo) const
{
    for (int e = 1; e < (int) std::size (comboOf); ++e)
        if (combo != nullptr && comboOf[e] == combo)
            return e;

    return 0;
}

//==============================================================================
void DunlinDevSetV010000Panel::resized()
{
    layout.items.clear();
    nestedBoxes.clear();

    layout.flexDirection = juce::FlexBox::Direction::column;
    layout.flexWrap = juce::FlexBox::Wrap::noWrap;
    layout.alignItems = juce::FlexBox::AlignItems::flexStart;
    layout.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    const float groupWidth = (float) juce::jmax (getWidth(), minimumGroupWidth);
    int heading = 0;

    for (auto& group : panelLayout())
    {
        auto& groupBox = nestedBoxes.emplace_back();
        groupBox.flexDirection = juce::FlexBox::Direction::column;
        groupBox.alignItems = juce::FlexBox::AlignItems::stretch;
        groupBox.items.add (juce::FlexItem (*headingLabels[heading++]).withHeight ((float) headingHeight)
                                                                      .withMinHeight ((float) headingHeight));

        for (auto& row : group.rows)
        {
            auto& widgetsBox = nestedBoxes.emplace_back();
            widgetsBox.flexDirection = juce::FlexBox::Direction::row;
            widgetsBox.alignItems = juce::FlexBox::AlignItems::center;
            widgetsBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

            for (int element : row.elements)
            {
                const auto& p = *DunlinParameterTableV010000::forElement (element);

                switch (p.widget)
                {
                    case DunlinParameterV010000::Widget::stepKnob:
                        widgetsBox.items.add (juce::FlexItem (*sliderOf[element])
                                                  .withWidth ((float) knobSize).withHeight ((float) knobSize)
                                                  .withMargin ({ 1.0f, 0.0f, 1.0f, (float) knobLabelRoom }));
                        break;

                    case DunlinParameterV010000::Widget::voltageBar:
                    case DunlinParameterV010000::Widget::ccNumberBar:
                        widgetsBox.items.add (juce::FlexItem (*sliderOf[element]).withFlex (1.0f)
                                                  .withMinWidth ((float) barMinWidth).withHeight ((float) barHeight)
                                                  .withMargin ({ 1.0f, 10.0f, 1.0f, 0.0f }));
                        break;

                    case DunlinParameterV010000::Widget::comboBox:
                        widgetsBox.items.add (juce::FlexItem (*comboOf[element])
                                                  .withWidth ((float) comboWidth).withHeight ((float) barHeight)
                                                  .withMargin ({ 1.0f, 0.0f, 1.0f, (float) comboLabelRoom }));
                        break;

                    case DunlinParameterV010000::Widget::keyboard:
                        widgetsBox.items.add (juce::FlexItem (*keyboard).withFlex (1.0f)
                                                  .withMinWidth ((float) keyboardMinWidth).withHeight ((float) knobSize)
                                                  .withMargin ({ 1.0f, 10.0f, 1.0f, 0.0f }));
                        break;
                }

                // Unattached element labels stay without bounds: the row heading names the widget.
                if (! p.labelAttached)
                    labelOf[element]->setBounds ({});
            }

            auto& rowBox = nestedBoxes.emplace_back();
            rowBox.flexDirection = juce::FlexBox::Direction::row;
            rowBox.alignItems = juce::FlexBox::AlignItems::stretch;
            rowBox.items.add (juce::FlexItem (*headingLabels[heading++]).withWidth ((float) rowHeadingWidth)
                                                                        .withMinWidth ((float) rowHeadingWidth));
            rowBox.items.add (juce::FlexItem (widgetsBox).withFlex (1.0f).withMinHeight ((float) rowHeight));

            groupBox.items.add (juce::FlexItem (rowBox).withHeight ((float) rowHeight).withMinHeight ((float) rowHeight));
        }

        const float groupHeight = (float) (headingHeight + rowHeight * (int) group.rows.size());
        layout.items.add (juce::FlexItem (groupBox).withWidth (groupWidth).withHeight (groupHeight));
    }

    layout.performLayout (getLocalBounds());
}

void DunlinDevSetV010000Panel::updateSize()
{
    resized();

    if (layout.items.isEmpty())
        return;

    const auto& last = layout.items.getReference (layout.items.size() - 1);
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);

    float height = 20.0f;
    for (auto& item : layout.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    contentHeight = (int) height;
}

void DunlinDevSetV010000Panel::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    for (int i = 0; i < layout.items.size(); ++i)
    {
        g.setColour (i % 2 == 0 ? darkGroupColour : lightGroupColour);
        g.fillRoundedRectangle (layout.items.getReference (i).currentBounds, 8.0f);
    }

    if (currentStep >= 0)
    {
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillRoundedRectangle ((float) (200 + 90 * currentStep), 30.0f, 70.0f, 10.0f, 3.0f);
    }
}
} // namespace Solvane::DunlinDevSetV010000Types

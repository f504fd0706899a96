/*
 * Builds a calibration form and lays it out as a title and rows of controls. The constructor fills
 * the two combo boxes, registers the panel as listener and makes the controls visible; resized()
 * then passes them row by row to the base class, between beginLayout() and finishLayout().
 */
#include "SiskinCalibrationV010000.h"

namespace Solvane
{
namespace
{
    // Margins run top, right, bottom, left: the 120 on the left leaves room for the label attached
    // to each combo box.
    const juce::FlexItem::Margin comboMargin (4.0f, 0.0f, 4.0f, 120.0f);
    const juce::FlexItem::Margin buttonMargin (4.0f, 20.0f, 4.0f, 0.0f);
} // namespace

SiskinCalibrationV010000::SiskinCalibrationV010000 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                    Siskin::ParameterState* stateToUse)
    : SiskinSettingsPanel (environmentToUse, deviceToUse, stateToUse)
{
    calibration.setFont (juce::Font (18.0f, juce::Font::plain));
    // An attached label places itself to the left of its combo box and follows it, so resized()
    // lists neither label.
    channelLabel.attachToComponent (&channel, true);
    pointLabel.attachToComponent (&point, true);
    setComboChoices (&channel, "KB CV", "KB CV");
    setComboChoices (&point, "1 V,4 V,7 V", "1 V");
    channel.addListener (this);
    point.addListener (this);

    for (auto* b : { &start, &coarseDecrement, &coarseIncrement, &fineDecrement, &fineIncrement, &save, &defaults, &exit })
    {
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFFFB608));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xFFFFB608));
        b->addListener (this);
    }

    // The list type is spelled out because pointers to labels, buttons and combo boxes have no
    // common type to deduce.
    for (auto* c : std::initializer_list<juce::Component*> { &calibration, &step1, &start, &channelLabel, &channel, &pointLabel, &point,
                                                             &step2, &coarse, &coarseDecrement, &coarseIncrement, &fine,
                                                             &fineDecrement, &fineIncrement, &step3, &save, &defaults, &exit })
        addAndMakeVisible (c);
}

SiskinCalibrationV010000::~SiskinCalibrationV010000() = default;

// Looks at direct children only and returns the first match, or null. Coarse and fine buttons
// share the names "Decrement" and "Increment"; the coarse ones were added first, so they come
// before the fine ones.
juce::Component* SiskinCalibrationV010000::findByName (const juce::String& name) const
{
    for (auto* child : getChildren())
        if (child->getName() == name)
            return child;

    return nullptr;
}

void SiskinCalibrationV010000::resized()
{
    beginLayout();
    using Align = juce::FlexBox::AlignItems;

    addTitle (calibration);
    addRow (&step1, { { &start, 100, 28, buttonMargin }, { &channel, 100, 20, comboMargin }, { &point, 100, 20, comboMargin } },
            Align::flexStart);
    addRow (&step2, { { &coarse, 100, 20, buttonMargin }, { &coarseDecrement, 100, 28, buttonMargin }, { &coarseIncrement, 100, 28, buttonMargin } },
            Align::flexStart);
    // Still part of step 2: the null label leaves this row without a step caption of its own.
    addRow (nullptr, { { &fine, 100, 20, buttonMargin }, { &fineDecrement, 100, 28, buttonMargin }, { &fineIncrement, 100, 28, buttonMargin } },
            Align::flexStart);
    addRow (&step3, { { &save, 100, 28, buttonMargin }, { &defaults, 100, 28, buttonMargin }, { &exit, 100, 28, buttonMargin } },
            Align::flexStart);
    finishLayout();
}
} // namespace Solvane

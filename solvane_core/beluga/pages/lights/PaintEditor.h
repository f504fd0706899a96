#pragma once

#include "DeviceEditor.h"
#include "ColorPickerHSV.h"
#include "beluga/lights/Paint.h"

namespace Solvane::Beluga
{
/** The card editor of a Paint: one colour picker on the operator's colour. */
class PaintEditor : public DeviceEditor
{
public:
    explicit PaintEditor (Paint* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 210; }

    void resized() override;

    ColorPickerHSV picker;

private:
    Paint* paint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PaintEditor)
};
} // namespace Solvane::Beluga

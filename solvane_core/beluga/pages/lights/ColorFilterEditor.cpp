/*
 * Builds six labelled sliders from one table of field pointers, so a slider change goes straight
 * into the edited ColorFilter. The table order fixes both the row order and which row gets the hue
 * range.
 */
#include "ColorFilterEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

ColorFilterEditor::ColorFilterEditor (ColorFilter* operatorToEdit) : filter (operatorToEdit)
{
    struct Row
    {
        const char* label;
        double* field;
    };
    const std::array<Row, 6> rows { { { "Hue", &filter->hue },
                                      { "Sat", &filter->saturation },
                                      { "Val", &filter->value },
                                      { "Hue Tol", &filter->hueT },
                                      { "Sat Tol", &filter->satT },
                                      { "Val Tol", &filter->valT } } };

    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The callback copies this pointer because the table ends with the constructor; the filter
        // itself must outlive the sliders.
        auto* field = rows[i].field;
        const bool hue = i == 0;
        initLabel (*this, labels[i], rows[i].label);
        initSlider (*this, sliders[i], hue ? -180.0 : 0.0, hue ? 180.0 : 1.0, hue ? 1.0 : 0.01, *field, 0xFFFFB608, 42,
                    [field] (double value) { *field = value; });
    }
}

void ColorFilterEditor::resized()
{
    auto area = getLocalBounds();
    // At the preferred height of 144 a row is 24 pixels, 22 after the trims.
    const int rowHeight = juce::jmax (1, getHeight() / 6);

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        auto row = area.removeFromTop (rowHeight);
        placeRow (row.withTrimmedTop (1).withTrimmedBottom (1), labels[i], sliders[i], 52);
    }
}
} // namespace Solvane::Beluga

/*
 * Builds five label and slider rows from one table and connects each slider to a field of the
 * Tone. The Tone is not owned and has to outlive the slider callbacks, which hold pointers into
 * it.
 */
#include "ToneEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

ToneEditor::ToneEditor (Tone* operatorToEdit) : tone (operatorToEdit)
{
    struct Row
    {
        const char* label;
        double* field;
        double minimum, interval;
    };
    const std::array<Row, 5> rows { { { "Hue", &tone->hue, -180.0, 1.0 },
                                      { "Sat Hi", &tone->satHigh, 0.0, 0.01 },
                                      { "Sat Lo", &tone->satLow, 0.0, 0.01 },
                                      { "Val Hi", &tone->valHigh, 0.0, 0.01 },
                                      { "Val Lo", &tone->valLow, 0.0, 0.01 } } };

    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The callback captures this pointer by value, since the rows table is gone once the
        // constructor returns.
        auto* field = rows[i].field;
        initLabel (*this, labels[i], rows[i].label);
        // The maximum follows from the minimum: hue starts at -180 and ends at 180, the others run
        // from 0 to 1.
        initSlider (*this, sliders[i], rows[i].minimum, rows[i].minimum < 0.0 ? 180.0 : 1.0, rows[i].interval, *field,
                    0xFFFFB608, 42, [field] (double value) { *field = value; });
    }
}

void ToneEditor::resized()
{
    auto area = getLocalBounds();
    // A height of 120 gives rows of 24, of which 22 are used.
    const int rowHeight = juce::jmax (1, getHeight() / 5);

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        auto row = area.removeFromTop (rowHeight);
        placeRow ({ row.getX(), row.getY() + 1, row.getWidth(), juce::jmax (0, row.getHeight() - 2) }, labels[i], sliders[i], 44);
    }
}
} // namespace Solvane::Beluga

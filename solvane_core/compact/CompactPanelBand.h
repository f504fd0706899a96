#pragma once

#include <vector>

namespace Solvane
{
/**
    One band of a compact settings panel, top to bottom: a section heading, or a
    group: its heading followed by a wrapping row of the group's widgets, which all
    share one shape.
*/
struct CompactPanelBand
{
    enum class Kind
    {
        section,
        group
    };

    enum class Shape
    {
        numbered,   // a control with its number caption in a 30-pixel left margin
        comboBox,   // 100 x 24, with its caption in a 120-pixel left margin
        wideSlider, // as wide as the row allows, 24 high
        keyboard,   // as wide as the row allows, 120 high
        sized       // each widget its own size and left margin (cells)
    };

    /** A widget's size, and the left margin that holds its attached label. */
    struct Cell
    {
        float width, height, leftMargin;
    };

    Kind kind;
    const char* name; // the heading label's component name
    const char* text; // the heading label's text
    std::vector<int> commands {}; // a group's widgets, by their parameters' commands
    Shape shape = Shape::numbered;
    float width = 0.0f, height = 0.0f; // a numbered control's size
    std::vector<Cell> cells {};        // a sized group's widgets, in the order of commands

    static CompactPanelBand section (const char* name, const char* text) { return { Kind::section, name, text }; }

    static CompactPanelBand group (const char* name, const char* text, std::vector<int> commands, Shape shape,
                                   float width = 0.0f, float height = 0.0f)
    {
        return { Kind::group, name, text, std::move (commands), shape, width, height };
    }

    static CompactPanelBand sizedGroup (const char* name, const char* text, std::vector<int> commands, std::vector<Cell> cells)
    {
        return { Kind::group, name, text, std::move (commands), Shape::sized, 0.0f, 0.0f, std::move (cells) };
    }
};
} // namespace Solvane

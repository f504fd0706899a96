#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/**
    The hand-laid settings page of the Lark's first protocol as data: every control with
    its caption, place and choices, each combo box with the wire value of each of its
    choices (one table for both directions, so what the page sends reads back as the same
    choice), and the group labels and headings in the order the page makes them.
*/
struct LarkSettingsTableV010000
{
    enum class Kind
    {
        combo,
        slider,
        valueLabel,
        groupLabel,
        heading,
        plainLabel
    };

    /** A control with its caption, or (kind groupLabel, heading, plainLabel) a label of its own. */
    struct Piece
    {
        Kind kind = Kind::combo;
        int command = 0; // the setting's command; 0x7000 and 0x7004 for the two value labels
        const char* name = "";
        int x = 0, y = 0, width = 100, height = 24;
        const char* caption = "";
        int captionX = 0, captionY = 0;
        float captionPoints = 12.0f;
        const char* captionName = "new label";
        bool controlFirst = false;
        bool hidden = false;
        bool leftJustifiedCaption = false;
        std::vector<juce::String> choices; // combo boxes
        std::vector<int> wireValues;       // combo boxes: the value each choice travels as
        int minimum = 0, maximum = 127;    // sliders
    };

    /** Every piece in the order the page creates it: 48 controls with their captions, 28 labels. */
    static const std::vector<Piece>& pieces();

    /** The piece of a command; null when the page has no control for it. */
    static const Piece* forCommand (int command);

    /** The stored keys of the settings this protocol keeps in files: the fixed velocity only. */
    struct Row
    {
        const char* guiId;
    };
    static const std::vector<Row>& rows();

    static constexpr int syncStatusCode = 0x7000;
    static constexpr int tempoCode = 0x7004;
    static constexpr int pageSize = 1200;
};
} // namespace Solvane

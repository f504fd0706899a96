#pragma once

#include "compact/CompactParameterTable.h"

#include <vector>

namespace Solvane
{
/** One parameter of the Dunlin's settings page: the compact models' parameter, and the Dunlin's kind of widget. */
struct DunlinParameterV010000 : public CompactParameter
{
    enum class Widget
    {
        stepKnob,    // rotary slider, 0 to 127
        voltageBar,  // display-only bar, 0 to 8 V
        ccNumberBar, // bar with a text box, 1 to 127
        comboBox,    // item texts with a parallel list of MIDI values
        keyboard     // display of the notes the controller plays; carries no value
    };

    Widget widget;
};

/** The Dunlin's 35 parameters in element order, and lookups into them. */
class DunlinParameterTableV010000
{
public:
    static const std::vector<DunlinParameterV010000>& parameters();

    /** Null for an identifier or element that is no parameter. */
    static const DunlinParameterV010000* forCommand (int command);
    static const DunlinParameterV010000* forElement (int element);

    /** The parameters that have a value-tree key, in key order (34 of them). */
    static const std::vector<const DunlinParameterV010000*>& stored();

    /** The same parameters as the compact models' page plumbing reads them. */
    static const CompactParameterTable& table();
};
} // namespace Solvane

#pragma once

#include "ParameterListener.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Solvane::TableDriven
{
/**
    Keeps every bound combo box and slider showing the current value of its
    parameter, without notifying the widgets' listeners: a value that comes from
    the controller or a project file is shown and never sent back. Buttons may be
    bound but are left as they are; their panel gives them their text.

    A combo box shows the value's position in the parameter's UI map, or the value
    itself when the parameter has no map or the map lacks the value.
*/
template <typename Model>
class ParameterUiBinder : public ParameterListener<typename Model::Parameter>
{
public:
    using Parameter = typename Model::Parameter;

    enum Kind : std::int32_t
    {
        comboBox = 0,
        slider = 1,
        button = 2
    };

    struct Binding
    {
        Parameter parameter;
        Kind kind;
        juce::Component* widget; // not owned
    };

    void bind (Parameter p, juce::ComboBox* box) { bindings.push_back ({ p, comboBox, box }); }
    void bind (Parameter p, juce::Slider* s) { bindings.push_back ({ p, slider, s }); }
    void bind (Parameter p, juce::Button* b) { bindings.push_back ({ p, button, b }); }

    const std::vector<Binding>& getBindings() const noexcept { return bindings; }

    /** The combo-box index that stands for a value of the parameter. */
    static int comboIndexFor (Parameter p, std::uint16_t value)
    {
        if ((int) p >= 0 && (int) p < Model::numParameters)
        {
            const auto& spec = Model::paramTable()[(int) p];

            for (size_t i = 0; i < spec.uiMapCount; ++i)
                if (spec.uiMap[i] == value)
                    return (int) i;
        }

        return (int) value;
    }

    void onParameterChanged (Parameter p, std::uint16_t value) override
    {
        for (const auto& b : bindings)
        {
            if (b.parameter != p)
                continue;

            if (b.kind == comboBox)
                static_cast<juce::ComboBox*> (b.widget)->setSelectedItemIndex (comboIndexFor (p, value), juce::dontSendNotification);
            else if (b.kind == slider)
                static_cast<juce::Slider*> (b.widget)->setValue ((double) value, juce::dontSendNotification);
        }
    }

private:
    std::vector<Binding> bindings;
};
} // namespace Solvane::TableDriven

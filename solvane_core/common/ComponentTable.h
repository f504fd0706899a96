#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/** Ties one sequencer-page widget to its setting: where it is, how it is keyed and its default. */
struct ComponentTable
{
    enum WidgetType
    {
        comboBox = 0,
        slider = 1
    };

    enum ValueKind
    {
        intValue = 1,
        doubleValue = 2 // any other kind takes the text default
    };

    enum UpdateFlags
    {
        sendSynchronously = 1 << 0,
        updateInProgressValue = 1 << 1
    };

    juce::String componentName; // the page child that shows the setting
    juce::String guiId;         // property name in a sequence's value tree
    juce::String jsonKey;
    int widgetType;
    int comboMapping;
    int valueKind;
    int defaultInt;
    double defaultDouble;
    juce::String defaultString;
    int updateFlags;

    /** The default that valueKind selects. */
    juce::var getDefaultValue() const
    {
        if (valueKind == intValue)
            return defaultInt;

        if (valueKind == doubleValue)
            return defaultDouble;

        return defaultString;
    }
};
} // namespace Solvane

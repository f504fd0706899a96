#pragma once

#include "SequencerSettingsPanel.h"

namespace Solvane
{
/**
    The sections the sequencer models' settings panels share, row for row. A model's panel table
    lists these in its own order, names what differs (a group's title, the groups a section
    starts with, the knobs' channel choices) and adds its own sections.
*/
struct SequencerSettingsSections
{
    using Panel = SequencerSettingsPanel;

    /** MIDI channels, pedal and switch, aftertouch, sliders, velocity and LEDs, after `leadingGroups`. */
    static Panel::SectionRow controller (std::vector<Panel::GroupRow> leadingGroups);

    /** Synchronisation status, the clock group titled `clockTitle`, and tap tempo. */
    static Panel::SectionRow synchronization (const char* clockTitle);

    /** Play, transposition and the hidden random-mode group titled `randomModeTitle`. */
    static Panel::SectionRow sequencer (const char* randomModeTitle);

    static Panel::SectionRow cvSignals();
    static Panel::SectionRow transport();

    /** The four knobs, whose channel combo boxes offer `channelChoices`, after `leadingGroups`. */
    static Panel::SectionRow programmableKnobs (std::vector<Panel::GroupRow> leadingGroups, const juce::String& channelChoices);

    static Panel::SectionRow reset();

    /** A model settings table's choices for a control, for the panel table; empty when it has no row for it. */
    template <typename SettingsTable>
    static juce::String settingChoices (const juce::String& control)
    {
        const auto* setting = SettingsTable::forControl (control);
        return setting != nullptr ? setting->displayList : juce::String();
    }
};
} // namespace Solvane

#pragma once

#include "PloverPageView.h"
#include "PloverTrackloomV010000Panel.h"

namespace Solvane
{
/**
    Page 0 of the Plover: the Trackloom sequencer's synchronisation, scale, quantisation and
    four tracks, and its preset export, import and erase. The port lists follow the operating
    mode; a track's value knob shows while its MIDI control is "CC".
*/
class PloverTrackloomV010000 : public PloverPageView
{
public:
    explicit PloverTrackloomV010000 (PloverDeviceImpV010000& imp);
    ~PloverTrackloomV010000() override;

    void parentHierarchyChanged() override;

    PloverTrackloomV010000Panel& getPanel() noexcept { return trackloomPanel; }

    /** Widget of each value: code, component name ("#" the track number 1 to 4, for track codes). */
    struct Binding
    {
        int code;
        const char* name;
        bool perTrack;
    };
    static const std::vector<Binding>& getBindings();

    /** The export list's items start these jobs, in item order. */
    static const std::array<int, 4>& getExportJobs();

private:
    void buttonClicked (juce::Button*) override;
    void ploverValueChanged (int code, int value, PloverState::Origin origin) override;
    void showPortChoices();
    void showValueKnob (int controlCode);

    PloverTrackloomV010000Panel trackloomPanel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverTrackloomV010000)
};
} // namespace Solvane

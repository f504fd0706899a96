/*
 * Shows the Trackloom page by tying each parameter code to a named widget of the panel and
 * reacting to changes in the shared state. The binding table drives the constructor, which binds
 * first and only then fills in choices, values and knob visibility, as those steps look widgets up
 * by code. Later changes arrive through ploverValueChanged, which also adapts the port lists to
 * the operating mode. Button clicks are handed to the device implementation as import, export or
 * erase jobs.
 */
#include "PloverTrackloomV010000.h"
#include "PloverDeviceImpV010000.h"

namespace Solvane
{
namespace
{
    constexpr int alphaCommand = 0x2C, betaCommand = 0x2D, ccValue = 0;

    bool isMidiControlCode (int code)
    {
        // The knob codes share the command byte but fail the track test: 0x2C10 gives track 16,
        // while 0x2C03 gives track 3 and passes.
        const int command = code >> 8, track = code & 0xFF;
        return (command == alphaCommand || command == betaCommand) && track < Plover::numTracks;
    }
} // namespace

const std::vector<PloverTrackloomV010000::Binding>& PloverTrackloomV010000::getBindings()
{
    // In per-track rows the code is that of the first track and # stands for the track number.
    // Each name must match the panel's widget name exactly, since it is the only link between the
    // two.
    static const std::vector<Binding> bindings {
        { 0x20, "Sync_Mode_ComboBox", false },
        { 0x18, "Sync_output_ComboBox", false },
        { 0x17, "Sync_StartOn_ComboBox", false },
        { 0x21, "Sync_port_ComboBox", false },
        { 0x23, "Scale_Scale_ComboBox", false },
        { 0x24, "Scale_ScaleBase_ComboBox", false },
        { 0x25, "Transpose_Mode_ComboBox", false },
        { 0x26, "Trigger_Mode_ComboBox", false },
        { 0x27, "Quantization_Mode_ComboBox", false },
        { 0x28, "Quantization_Mixer_ComboBox", false },
        { 0x2900, "Track#_Mode_ComboBox", true },
        { 0x2A00, "Track#_Port_ComboBox", true },
        { 0x2B00, "Track#_Channel_ComboBox", true },
        { 0x2C00, "Track#_MidiCtrlAlpha_ComboBox", true },
        { 0x2C10, "Track#_MidiCtrlAlpha_Slider", true },
        { 0x2D00, "Track#_MidiCtrlBeta_ComboBox", true },
        { 0x2D10, "Track#_MidiCtrlBeta_Slider", true },
    };
    return bindings;
}

const std::array<int, 4>& PloverTrackloomV010000::getExportJobs()
{
    // "Current Preset,All Preset,Current Pages,Global Data": the list's order is not the jobs'.
    static const std::array<int, 4> jobs { trackloomCurrentPreset, trackloomAllPreset, trackloomCurrentPage, trackloomGlobalData };
    return jobs;
}

PloverTrackloomV010000::PloverTrackloomV010000 (PloverDeviceImpV010000& implementation)
    : PloverPageView (implementation, Plover::trackloomPage)
{
    setName ("Trackloom");

    for (const auto& b : getBindings())
    {
        for (int track = 0; track < (b.perTrack ? Plover::numTracks : 1); ++track)
        {
            // Names count tracks from 1 and codes from 0: the 0x2900 row at index 2 binds
            // "Track3_Mode_ComboBox" to 0x2902.
            const auto name = juce::String (b.name).replace ("#", juce::String (track + 1));
            // The table does not say which kind of widget a row names, so a name that is no combo
            // box is looked up as a slider.
            juce::Component* widget = trackloomPanel.getCombo (name);
            if (widget == nullptr)
                widget = trackloomPanel.getSlider (name);
            bind (b.code + track, widget);
        }
    }

    showPortChoices();
    showAll();
    for (int track = 0; track < Plover::numTracks; ++track)
    {
        showValueKnob (Plover::trackCode (alphaCommand, track));
        showValueKnob (Plover::trackCode (betaCommand, track));
    }
    attachPanel (trackloomPanel);
}

PloverTrackloomV010000::~PloverTrackloomV010000()
{
    // Done in the destructor body, which runs before any member or base of the page is destroyed.
    detachPanel();
}

void PloverTrackloomV010000::parentHierarchyChanged()
{
    auto* device = imp.getDevice();
    // JUCE calls this on removal as well as on adding, and also when a component further up moves.
    // The parent test keeps a removed page from sending its mode, and the status test holds it
    // back unless the device is ready.
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY)
        imp.sendPageMode (pageIndex);
}

void PloverTrackloomV010000::showPortChoices()
{
    // The clock output and all four track ports depend on the mode, so they are refreshed
    // together.
    const int mode = imp.getState().getValue (Plover::operatingMode);
    setChoices (Plover::clockOutPort, Plover::clockOutPortChoicesForMode (mode));
    for (int track = 0; track < Plover::numTracks; ++track)
        setChoices (Plover::trackCode (Plover::trackPort, track), Plover::trackPortChoicesForMode (mode));
}

void PloverTrackloomV010000::showValueKnob (int controlCode)
{
    // The knob sits 0x10 above its control: 0x2C01 at 0 shows the widget of 0x2C11, and any other
    // choice hides it. This matches the sync job, which sends the knob's value only when the
    // choice is 0.
    if (auto* knob = getWidget (controlCode + Plover::sliderOffset))
        knob->setVisible (imp.getState().getValue (controlCode) == ccValue);
}

void PloverTrackloomV010000::ploverValueChanged (int code, int value, PloverState::Origin origin)
{
    // The mode has no widget in this page's bindings; it only changes which ports are offered, so
    // the base class is not called for it.
    if (code == Plover::operatingMode)
    {
        showPortChoices();
        return;
    }

    PloverPageView::ploverValueChanged (code, value, origin);

    // The knob follows what the controller and files say; a person's choice alone does not show it.
    if (isMidiControlCode (code) && origin != PloverState::Origin::person)
        showValueKnob (code);
}

void PloverTrackloomV010000::buttonClicked (juce::Button* button)
{
    if (button == trackloomPanel.getButton ("Import"))
    {
        imp.startImport (pageIndex);
    }
    else if (button == trackloomPanel.getButton ("Export"))
    {
        const int item = trackloomPanel.getCombo ("Export_ComboBox")->getSelectedItemIndex();
        // With nothing selected JUCE gives index -1, so the click does nothing. The upper bound
        // guards the array should the list hold more items than there are jobs.
        if (item >= 0 && item < (int) getExportJobs().size())
            imp.startExport ((ImportExportStatus) getExportJobs()[(size_t) item]);
    }
    else if (button == trackloomPanel.getButton ("Erase"))
    {
        const int item = trackloomPanel.getCombo ("Erase_ComboBox")->getSelectedItemIndex();
        // Only the first two items erase anything; no selection, or any further item, is ignored.
        if (item == 0)
            imp.erase (PloverDeviceImpV010000::EraseTarget::trackloomAllPages);
        else if (item == 1)
            imp.erase (PloverDeviceImpV010000::EraseTarget::trackloomGlobal);
    }
}
} // namespace Solvane

/*
 * Gives every kind of settings panel one common maker signature and lists the makers by hotspot
 * number, so a caller can build a panel without knowing its class.
 */
#include "HeronSettingsPanelFactory.h"
#include "DawButtonSettingsPanel.h"
#include "FaderSettingsPanel.h"
#include "GateSettingsPanel.h"
#include "KBCVSettingsPanel.h"
#include "KeyBoardSettingsPanel.h"
#include "KnobSettingsPanel.h"
#include "ModCVSettingsPanel.h"
#include "PadSettingsPanel.h"
#include "PartSettingsPanel.h"
#include "PedalSettingsPanel.h"
#include "RibbonSettingsPanel.h"

namespace Solvane::Heron
{
namespace
{
    // A panel class used here needs a constructor taking these five arguments in this order.
    template <typename Panel>
    HeronSettingsPanel* make (int index, AppEnvironment* environment, Device* device, ParameterState* state,
                              const HeronReservedBytes* reserved)
    {
        return new Panel (index, environment, device, state, reserved);
    }

    constexpr auto knob = make<KnobSettingsPanel>;
    constexpr auto fader = make<FaderSettingsPanel>;
    constexpr auto part = make<PartSettingsPanel>;
    constexpr auto pad = make<PadSettingsPanel>;
} // namespace

// Position decides the panel: knobs take 0 to 8, faders 9 to 17, parts 18 to 21, pads 22 to 37,
// and the single panels follow from 38. A list shorter than numHotspots would still compile and
// leave null makers at its end.
const SettingsPanelMaker settingsPanelFactory[numHotspots] {
    knob, knob, knob, knob, knob, knob, knob, knob, knob,
    fader, fader, fader, fader, fader, fader, fader, fader, fader,
    part, part, part, part,
    pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad, pad,
    make<RibbonSettingsPanel>,
    make<DawButtonSettingsPanel>,
    make<KeyBoardSettingsPanel>,
    make<ModCVSettingsPanel>,
    make<GateSettingsPanel>,
    make<KBCVSettingsPanel>,
    make<PedalSettingsPanel>,
};
} // namespace Solvane::Heron

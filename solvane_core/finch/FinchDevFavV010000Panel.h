#pragma once

#include "FinchDevFavV010000Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class FinchDeviceFavsV010000;

namespace FinchDevFavV010000Types
{
/**
    The widgets of the Finch's "Fav settings" page: the favourite selector and, for
    each of the sixteen pads, its note, control-change number, program-change
    number and pad mode, in captioned sections that wrap with the panel's width.
*/
class FinchDevFavV010000Panel : public CompactSettingsPanel
{
public:
    explicit FinchDevFavV010000Panel (FinchDeviceFavsV010000& owner);

    /** The panel's bands, top to bottom. */
    static const std::vector<CompactPanelBand>& bands();

    FinchDeviceFavsV010000& getPage() noexcept { return page; }

private:
    FinchDeviceFavsV010000& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDevFavV010000Panel)
};
} // namespace FinchDevFavV010000Types
} // namespace Solvane

/*
 * Declares a settings panel that is set up wholly in its constructor.
 */
#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The keyboard's channel and transposition. */
class KeyBoardSettingsPanel : public HeronSettingsPanel
{
public:
    // The definition leaves index unused, as its parameters are fixed.
    KeyBoardSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                           const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron

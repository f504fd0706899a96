#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/lark/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Lark's logo and device picture: a keybed under its knobs, sequencer buttons and CV sockets.
inline const ModelArt larkArt { "lark", "lark_logo_1.png", "lark_keys_1.png", "Lark", "HARLUN", 0xfff2b134, 0xff3a2f1c, 700, 400,
    { { K::display, 0.0f, 0.0f, 0.2f, 0.26f }, { K::knobs, 0.24f, 0.0f, 0.48f, 0.26f, 1, 6 },
      { K::jacks, 0.76f, 0.0f, 0.24f, 0.26f, 2, 3 }, { K::buttons, 0.0f, 0.32f, 1.0f, 0.12f, 1, 16 },
      { K::keys, 0.0f, 0.5f, 1.0f, 0.5f, 1, 18 } } };
} // namespace Solvane::Art

#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/gannet/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Gannet's logo and device picture.
inline const ModelArt gannetArt { "gannet", "Asset_App_Logo_Harlun_Gannet.png", "Asset_App_Image_Harlun_Gannet.png", "Gannet", "HARLUN", 0xff4a90ff, 0xff1f2a40, 660, 420,
    { { K::knobs, 0.0f, 0.0f, 1.0f, 0.24f, 1, 8 }, { K::knobs, 0.0f, 0.28f, 0.12f, 0.72f, 5, 1 }, { K::knobs, 0.88f, 0.28f, 0.12f, 0.72f, 5, 1 },
      { K::faders, 0.16f, 0.3f, 0.56f, 0.7f, 1, 8 }, { K::faders, 0.74f, 0.3f, 0.1f, 0.7f, 1, 1 } } };
} // namespace Solvane::Art

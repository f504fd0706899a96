#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/beluga/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Beluga's logo and device picture: eight top buttons, the 8 x 8 pads and a side button per row.
inline const ModelArt belugaArt { "beluga", "Asset_App_Logo_Harlun_BELUGA.png", "Asset_App_Image_harlun_BELUGA.png", "Beluga", "HARLUN", 0xff5ad1e6, 0xff1c2a33, 640, 520,
    { { K::buttons, 0.0f, 0.0f, 0.86f, 0.08f, 1, 8 }, { K::pads, 0.0f, 0.12f, 0.86f, 0.88f, 8, 8 },
      { K::buttons, 0.9f, 0.12f, 0.1f, 0.88f, 8, 1 } } };
} // namespace Solvane::Art

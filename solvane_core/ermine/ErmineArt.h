#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/ermine/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Ermine's logo and device picture.
inline const ModelArt ermineArt { "ermine", "Asset_App_Logo_Harlun_ERMINE.png", "Asset_App_Image_Harlun_ERMINE.png", "Ermine", "HARLUN", 0xff5fd068, 0xff20382a, 660, 420,
    { { K::knobs, 0.0f, 0.0f, 0.62f, 0.4f, 2, 6 }, { K::display, 0.68f, 0.0f, 0.32f, 0.3f },
      { K::pads, 0.0f, 0.46f, 1.0f, 0.38f, 2, 8 }, { K::buttons, 0.0f, 0.88f, 1.0f, 0.12f, 1, 12 } } };
} // namespace Solvane::Art

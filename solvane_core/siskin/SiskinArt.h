#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/siskin/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Siskin's logo and device picture.
inline const ModelArt siskinArt { "siskin", "Asset_App_Logo_Harlun_SISKIN.png", "Asset_App_Image_harlun_SISKIN.png", "Siskin", "HARLUN", 0xffffd23f, 0xff3a3420, 660, 360,
    { { K::knobs, 0.0f, 0.0f, 1.0f, 0.7f, 2, 8 }, { K::buttons, 0.0f, 0.78f, 1.0f, 0.22f, 1, 8 } } };
} // namespace Solvane::Art

#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/petrel/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Petrel's logo and device picture.
inline const ModelArt petrelArt { "petrel", "Asset_App_Logo_Harlun_Petrel.png", "Asset_App_Image_Harlun_Petrel.png", "Petrel", "HARLUN", 0xffff6b4a, 0xff3f2722, 660, 400,
    { { K::faders, 0.0f, 0.0f, 0.8f, 0.52f, 1, 16 }, { K::jacks, 0.84f, 0.0f, 0.16f, 0.52f, 2, 2 }, { K::keys, 0.0f, 0.6f, 1.0f, 0.4f, 1, 22 } } };
} // namespace Solvane::Art

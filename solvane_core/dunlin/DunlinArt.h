#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/dunlin/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Dunlin's logo and device picture.
inline const ModelArt dunlinArt { "dunlin", "Asset_App_Logo_Harlun_Dunlin.png", "Asset_App_Image_Harlun_Dunlin.png", "Dunlin", "HARLUN", 0xff2ec4b6, 0xff1f3a38, 660, 400,
    { { K::knobs, 0.0f, 0.0f, 0.78f, 1.0f, 3, 8 }, { K::display, 0.82f, 0.0f, 0.18f, 0.2f }, { K::jacks, 0.84f, 0.3f, 0.14f, 0.7f, 3, 1 } } };
} // namespace Solvane::Art

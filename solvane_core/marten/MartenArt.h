#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/marten/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Marten's logo and device picture.
inline const ModelArt martenArt { "marten", "Asset_App_Logo_Harlun_MARTEN.png", "Asset_App_Image_Harlun_MARTEN.png", "Marten", "HARLUN", 0xffa066ff, 0xff2c2340, 660, 420,
    { { K::display, 0.0f, 0.0f, 0.32f, 0.3f }, { K::knobs, 0.36f, 0.0f, 0.64f, 0.36f, 1, 8 },
      { K::pads, 0.0f, 0.42f, 1.0f, 0.42f, 2, 8 }, { K::buttons, 0.0f, 0.88f, 1.0f, 0.12f, 1, 10 } } };
} // namespace Solvane::Art

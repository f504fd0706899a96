#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/plover/ from this row.
#include "ModelArt.h"

namespace Solvane::Art
{
// The Plover's logo and device picture.
inline const ModelArt ploverArt { "plover", "Asset_App_Logo_Harlun_Plover.png", "Asset_App_Image_Harlun_Plover.png", "Plover", "HARLUN", 0xffff9f1c, 0xff3d2e1a, 660, 400,
    { { K::buttons, 0.0f, 0.0f, 0.5f, 0.46f, 2, 8 }, { K::knobs, 0.54f, 0.0f, 0.46f, 0.46f, 4, 8 },
      { K::display, 0.0f, 0.54f, 0.3f, 0.3f }, { K::jacks, 0.86f, 0.54f, 0.14f, 0.46f, 2, 1 } } };
} // namespace Solvane::Art

# The Plover's logo and device picture (Resources/images/models/plover/), drawn from PloverArt.h.
solvane_add_model_pictures(solvane_pictures_plover PloverDeviceBinaryData plover
    Asset_App_Logo_Harlun_Plover.png Asset_App_Image_Harlun_Plover.png)
solvane_add_model_art(PloverArt.h)

# The Beluga's logo and device picture (Resources/images/models/beluga/), drawn from BelugaArt.h.
solvane_add_model_pictures(solvane_pictures_beluga BelugaBinaryData beluga
    Asset_App_Logo_Harlun_BELUGA.png Asset_App_Image_harlun_BELUGA.png)
solvane_add_model_art(BelugaArt.h)

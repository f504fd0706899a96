# The Marten's logo and device picture (Resources/images/models/marten/), drawn from MartenArt.h.
solvane_add_model_pictures(solvane_pictures_marten MartenDeviceBinaryData marten
    Asset_App_Logo_Harlun_MARTEN.png Asset_App_Image_Harlun_MARTEN.png)
solvane_add_model_art(MartenArt.h)

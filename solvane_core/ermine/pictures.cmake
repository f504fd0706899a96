# The Ermine's logo and device picture (Resources/images/models/ermine/), drawn from ErmineArt.h.
solvane_add_model_pictures(solvane_pictures_ermine ErmineDeviceBinaryData ermine
    Asset_App_Logo_Harlun_ERMINE.png Asset_App_Image_Harlun_ERMINE.png)
solvane_add_model_art(ErmineArt.h)

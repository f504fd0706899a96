# The Siskin's logo and device picture (Resources/images/models/siskin/), drawn from SiskinArt.h.
solvane_add_model_pictures(solvane_pictures_siskin SiskinBinaryData siskin
    Asset_App_Logo_Harlun_SISKIN.png Asset_App_Image_harlun_SISKIN.png)
solvane_add_model_art(SiskinArt.h)

# The Dunlin's logo and device picture (Resources/images/models/dunlin/), drawn from DunlinArt.h.
solvane_add_model_pictures(solvane_pictures_dunlin DunlinDeviceBinaryData dunlin
    Asset_App_Logo_Harlun_Dunlin.png Asset_App_Image_Harlun_Dunlin.png)
solvane_add_model_art(DunlinArt.h)

# The Petrel's logo and device picture (Resources/images/models/petrel/), drawn from PetrelArt.h.
solvane_add_model_pictures(solvane_pictures_petrel PetrelDeviceBinaryData petrel
    Asset_App_Logo_Harlun_Petrel.png Asset_App_Image_Harlun_Petrel.png)
solvane_add_model_art(PetrelArt.h)

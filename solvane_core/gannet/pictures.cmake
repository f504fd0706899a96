# The Gannet's logo and device picture (Resources/images/models/gannet/), drawn from GannetArt.h.
solvane_add_model_pictures(solvane_pictures_gannet GannetDeviceBinaryData gannet
    Asset_App_Logo_Harlun_Gannet.png Asset_App_Image_Harlun_Gannet.png)
solvane_add_model_art(GannetArt.h)

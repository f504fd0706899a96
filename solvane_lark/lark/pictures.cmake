# The Lark's logo and device picture (Resources/images/models/lark/), drawn from LarkArt.h.
solvane_add_model_pictures(solvane_pictures_lark LarkDeviceBinaryData lark lark_logo_1.png lark_keys_1.png)
solvane_add_model_art(LarkArt.h)

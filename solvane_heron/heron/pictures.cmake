# The Heron's logo, device picture and Device Map keyboard (Resources/images/models/heron/),
# drawn from HeronArt.h; the Device Map is drawn on the editor's hotspot table, so the tool
# compiles that table too.
solvane_add_model_pictures(solvane_pictures_heron HeronBinaryData heron
    Asset_App_Logo_Harlun_Heron.png Asset_App_PlaceHolder_Harlun_Heron.png
    Asset_App_Device_Map_Heron.png)
solvane_add_model_art(HeronArt.h HeronHotspots.cpp)

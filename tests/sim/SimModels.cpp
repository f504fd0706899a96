#include "SimModels.h"

const std::vector<SimModel>& getSimModels()
{
    static const std::vector<SimModel> models {
        { "Lark",              "Harlun Lark",   -1,     false },
        { "Dunlin",            "Harlun Dunlin", -1,     false },
        { "Petrel",            "Harlun Petrel", -1,     false },
        { "Gannet",            "Harlun Gannet", -1,     false },
        { "Finch",             "Harlun Finch",  -1,     false },
        { "MARTEN",            "MARTEN",        0x128f, false },
        { "MARTEN",            "MARTEN",        0x128e, true },
        { "ERMINE",            "Harlun ERMINE", 0x1291, false },
        { "ERMINE_BOOTLOADER", "Harlun ERMINE", 0x1290, true },
        { "Harlun Plover",     "Harlun Plover", 0x12cf, false },
        { "Harlun Plover",     "Harlun Plover", 0x12ce, true },
        { "SISKIN",            "SISKIN",        0x129a, false },
        { "SISKIN",            "SISKIN",        0x1299, true },
        { "HERON",             "VESTRA HERON",  0x12db, false },
        { "HERON",             "VESTRA HERON",  0x12da, true },
        { "BELUGA",            "BELUGA",        0x12e0, false },
        { "BELUGABoot",        "BELUGABoot",    0x12e1, true },
    };

    return models;
}

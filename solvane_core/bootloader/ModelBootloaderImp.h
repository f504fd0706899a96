#pragma once

#include "TableBootloaderImp.h"
#include "common/ModelDescriptor.h"

namespace Solvane
{
/**
    A model's bootloader-mode implementation: the table-driven one on the bootloader row of
    the model's descriptor. Models whose bootloaders differ only in that row are this,
    named in the model's folder.
*/
template <typename Interface, int protocolVersion, const ModelDescriptor& (*descriptor)()>
class ModelBootloaderImp : public TableBootloaderImp<Interface, protocolVersion>
{
public:
    explicit ModelBootloaderImp (AppEnvironment* environment)
        : TableBootloaderImp<Interface, protocolVersion> (*descriptor().bootloaderRow, environment)
    {
    }
};
} // namespace Solvane

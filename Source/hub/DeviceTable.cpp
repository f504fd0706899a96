/*
 * Holds the fixed list of models and builds the devices from it. Both create overloads end in the
 * one taking a function, which walks models() and asks each descriptor for its devices, so the
 * order of that list decides the order of the result.
 */
#include "DeviceTable.h"

#include "beluga/BelugaDescriptor.h"
#include "dunlin/DunlinDescriptor.h"
#include "ermine/ErmineDescriptor.h"
#include "finch/FinchDescriptor.h"
#include "gannet/GannetDescriptor.h"
#include "heron/HeronDescriptor.h"
#include "lark/LarkDescriptor.h"
#include "marten/MartenDescriptor.h"
#include "petrel/PetrelDescriptor.h"
#include "plover/PloverDescriptor.h"
#include "siskin/SiskinDescriptor.h"

namespace Solvane
{
const std::vector<const ModelDescriptor*>& DeviceTable::models()
{
    // Gathered on first use: each descriptor is built on its own first use.
    static const std::vector<const ModelDescriptor*> table {
        &larkDescriptor(),
        &dunlinDescriptor(),
        &petrelDescriptor(),
        &gannetDescriptor(),
        &finchDescriptor(),
        &martenDescriptor(),
        &ermineDescriptor(),
        &ploverDescriptor(),
        &siskinDescriptor(),
        &heronDescriptor(),
        &belugaDescriptor(),
    };
    return table;
}

std::pair<juce::String, juce::String> DeviceTable::updateServiceNames (const juce::String& deviceName, const juce::String& familyName)
{
    // Either mode's name leads to the application's pair. A name that no model has comes back
    // unchanged with the family name given.
    for (const auto* model : models())
        if (model->application.name == deviceName || (model->bootloader != nullptr && model->bootloader->name == deviceName))
            return { model->application.name, model->application.familyName };
    return { deviceName, familyName };
}

std::vector<std::unique_ptr<Device>> DeviceTable::create (AppEnvironment* environment)
{
    // Every device gets the same environment pointer this way.
    return create ([environment] { return environment; });
}

std::vector<std::unique_ptr<Device>> DeviceTable::create (const std::function<AppEnvironment* ()>& environmentForNext)
{
    std::vector<std::unique_ptr<Device>> table;
    // Two per model is the upper limit; a model without a bootloader device adds one entry, so
    // some of the space can stay unused.
    table.reserve (2 * models().size());

    for (auto* model : models())
    {
        table.push_back (model->makeDevice (environmentForNext()));
        if (model->makeBootloaderDevice != nullptr)
            table.push_back (model->makeBootloaderDevice (environmentForNext()));
    }

    return table;
}
} // namespace Solvane

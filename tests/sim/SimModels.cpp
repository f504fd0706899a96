/*
 * Flattens the application's device table into one list of simulator entries, built on first use,
 * and finds an entry's index by model name and mode.
 */
#include "SimModels.h"
#include "hub/DeviceTable.h"

namespace
{
/** "pid_128f" -> 0x128f; no product id -> -1. */
int productIdOf (const juce::String& pid)
{
    return pid.startsWith ("pid_") ? pid.substring (4).getHexValue32() : -1;
}

SimModel entryOf (const juce::String& model, const Solvane::ModelIdentity& identity, bool bootloader)
{
    return { model, identity.name, identity.midiInPortPrefix, productIdOf (identity.midiInPID), bootloader };
}
} // namespace

const std::vector<SimModel>& getSimModels()
{
    // Initialised once by the lambda, so the returned reference stays valid and indexes keep their
    // meaning.
    static const auto models = []
    {
        std::vector<SimModel> entries;
        for (auto* descriptor : Solvane::DeviceTable::models())
        {
            const auto model = descriptor->application.familyName.toLowerCase();
            entries.push_back (entryOf (model, descriptor->application, false));
            // A model without a bootloader adds a single entry, so an index cannot be worked out
            // as twice the model's position; getSimModelIndex() searches instead.
            if (descriptor->bootloader != nullptr)
                entries.push_back (entryOf (model, *descriptor->bootloader, true));
        }
        return entries;
    }();

    return models;
}

int getSimModelIndex (const juce::String& model, bool bootloader)
{
    const auto& models = getSimModels();
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].model.equalsIgnoreCase (model) && models[i].bootloader == bootloader)
            return (int) i;
    return -1;
}

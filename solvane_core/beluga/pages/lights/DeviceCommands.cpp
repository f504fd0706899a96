/*
 * Carries out the edit commands on a chain's devices: insert, remove, cut, duplicate, paste,
 * replace, wrap, and export or import as a file. The chain owns its devices, so they are moved in
 * or cloned, never shared. Commands that change the device list directly call reroute()
 * afterwards; the others hand the device to the chain's insert(). A bad index or an empty
 * clipboard leaves the chain as it was.
 */
#include "DeviceCommands.h"

#include "../../lights/Chain.h"
#include "../../lights/Choke.h"
#include "../../lights/LightFiles.h"
#include "../../lights/Multi.h"
#include "LightFileDialogs.h"

namespace Solvane::Beluga
{
namespace
{
    constexpr PurposeType intoChain = PurposeType::Duplicate, toClipboard = PurposeType::Clipboard;

    bool inRange (const Chain* chain, int index)
    {
        return chain != nullptr && index >= 0 && index < (int) chain->devices.size();
    }

    int afterIndex (const Chain* chain, int index)
    {
        // In a chain of four, index 1 gives 2, while index 3 or more gives 4, the end.
        return juce::jmin ((int) chain->devices.size(), index + 1);
    }
} // namespace

// One clipboard serves all chains. It is returned by reference so callers can replace its content,
// and it is null until something is put there.
std::unique_ptr<Device>& deviceClipboard()
{
    static std::unique_ptr<Device> clip;
    return clip;
}

bool insertDeviceByName (Chain* chain, int index, const juce::String& name)
{
    if (chain == nullptr)
        return false;
    auto op = makeDeviceByName (name);
    if (op == nullptr)
        return false;
    chain->insert (juce::jlimit (0, (int) chain->devices.size(), index), std::move (op));
    return true;
}

bool removeDevice (Chain* chain, int index)
{
    if (! inRange (chain, index))
        return false;
    chain->devices.erase (chain->devices.begin() + index);
    chain->reroute();
    return true;
}

void cutDevice (Chain* chain, int index)
{
    if (! inRange (chain, index))
        return;
    // The clone must be taken before the erase destroys the device.
    deviceClipboard() = chain->devices[(size_t) index]->clone (toClipboard);
    chain->devices.erase (chain->devices.begin() + index);
    chain->reroute();
}

void duplicateDevice (Chain* chain, int index)
{
    if (! inRange (chain, index))
        return;
    chain->insert (afterIndex (chain, index), chain->devices[(size_t) index]->clone (intoChain));
}

void pasteDeviceAfter (Chain* chain, int index)
{
    if (chain == nullptr || index < 0 || deviceClipboard() == nullptr)
        return;
    // A fresh clone goes in and the clipboard keeps its own, so the same device can be pasted
    // again.
    chain->insert (afterIndex (chain, index), deviceClipboard()->clone (intoChain));
}

void replaceDeviceWithClipboard (Chain* chain, int index)
{
    if (! inRange (chain, index) || deviceClipboard() == nullptr)
        return;
    auto copy = deviceClipboard()->clone (intoChain);
    // The copy goes straight into the slot rather than through insert(), so its runtime is set
    // here and the chain rerouted below.
    copy->runtime = chain->runtime;
    chain->devices[(size_t) index] = std::move (copy);
    chain->reroute();
}

void wrapDeviceInContainer (Chain* chain, int index, const juce::String& kind)
{
    if (! inRange (chain, index))
        return;

    auto op = std::move (chain->devices[(size_t) index]);
    // The move above left a null entry, which has to go before the chain is used again.
    chain->devices.erase (chain->devices.begin() + index);
    // The device leaves its old chain, so its links to that chain and runtime are cleared before
    // it joins the inner one.
    op->runtime = nullptr;
    op->chain = nullptr;

    auto inner = std::make_unique<Chain>();
    inner->devices.push_back (std::move (op));
    inner->reroute();

    std::unique_ptr<Device> container;
    if (kind == "choke")
    {
        container = std::make_unique<Choke> (1, std::move (inner));
    }
    else
    {
        // Any kind other than "choke" or "multi" gives a plain Group. The explicit pointer type
        // gives both branches the same type.
        auto group = kind == "multi" ? std::unique_ptr<Group> (std::make_unique<Multi>()) : std::make_unique<Group>();
        group->chains.push_back (std::move (inner));
        group->rewire();
        container = std::move (group);
    }
    chain->insert (index, std::move (container));
}

void exportDeviceToFile (const Device* op)
{
    if (op != nullptr)
        LightFileDialogs::saveValue ("Export Effect", ".belugadev", serializeDevice (op), op->displayName);
}

std::unique_ptr<Device> deviceFromFileValue (const juce::var& value, juce::String& error)
{
    if (! value.isObject())
    {
        error = "The file holds no effect.";
        return nullptr;
    }
    auto op = deserializeDevice (value, error);
    // A reason already given by deserializeDevice() is kept; the guesses below only fill an empty
    // one.
    if (op == nullptr && error.isEmpty())
    {
        const auto type = value.getProperty ("type", {}).toString();
        if (type.isNotEmpty())
            error = "The file names no known effect type (\"" + type + "\").";
        else if (value.hasProperty ("pads"))
            error = "The file holds a Custom Mode preset, not an effect: import it with Import on the Custom Mode page.";
        else if (value.hasProperty ("tracks"))
            error = "The file holds a light-effect project, not an effect: import it with Import on the Light Effects page.";
        else
            error = "The file holds no effect: it names no effect type.";
    }
    return op;
}

std::unique_ptr<Device> importDeviceFromFile()
{
    auto value = LightFileDialogs::loadValue ("Import Effect", ".belugadev");
    // A void value ends the import without showing a refusal.
    if (value.isVoid())
        return nullptr;
    juce::String error;
    auto op = deviceFromFileValue (value, error);
    if (op == nullptr)
        LightFileDialogs::showRefusal ("Import Effect", error);
    return op;
}
} // namespace Solvane::Beluga

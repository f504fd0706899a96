#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Solvane::Beluga
{
class Chain;
class Device;

/* The structural edits of a chain's operators, shared by the page and the chain editors inside
   containers. Each does nothing for a null chain or a negative index, and reroutes what it changed. */

/** The operator clipboard: at most one operator, shared by every chain view, alive until exit. */
std::unique_ptr<Device>& deviceClipboard();

/** A new operator by display name (`makeDeviceByName`) inserted at index, clamped to the chain;
    false (nothing changed) for an unknown name. */
bool insertDeviceByName (Chain* chain, int index, const juce::String& name);
/** Removes and deletes the operator at index; false when there is none. */
bool removeDevice (Chain* chain, int index);
void cutDevice (Chain* chain, int index);
void duplicateDevice (Chain* chain, int index);
void pasteDeviceAfter (Chain* chain, int index);
void replaceDeviceWithClipboard (Chain* chain, int index);
/** Puts the operator into a new container ("group", "multi" or "choke") in its place. */
void wrapDeviceInContainer (Chain* chain, int index, const juce::String& kind);

/** Asks for a ".belugadev" file and writes the operator to it. */
void exportDeviceToFile (const Device* op);
/** Asks for a ".belugadev" file and reads an operator from it; none when cancelled or refused
    (a refusal is shown with its reason). */
std::unique_ptr<Device> importDeviceFromFile();

/** An operator from a file's JSON value, or none with the reason in `error`. */
std::unique_ptr<Device> deviceFromFileValue (const juce::var& value, juce::String& error);
} // namespace Solvane::Beluga

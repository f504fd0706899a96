/*
 * Keeps one entry per controller, from add until forget or the destructor. Lookups go through
 * keyOf, which lets a device in bootloader mode find the entry its controller began. resume writes
 * the bytes that add read to a temporary copy and returns its path, and remove gives up what an
 * entry owns on disk.
 */
#include "UpgradeFirmwareFiles.h"

UpgradeFirmwareFiles::~UpgradeFirmwareFiles()
{
    for (auto& [name, entry] : entries)
        remove (entry);
}

void UpgradeFirmwareFiles::add (const juce::String& controller, const juce::File& file, bool downloaded)
{
    // An earlier upgrade of the same controller ends here, which also deletes its downloaded file
    // and its copy.
    forget (controller);

    auto& entry = entries[controller];
    entry.file = file;
    entry.downloaded = downloaded;
    // Read once, before anything is sent; a file that cannot be read is the device's to report, with its own path.
    if (! file.existsAsFile() || ! file.loadFileAsData (entry.data))
        entry.data.reset();
}

juce::String UpgradeFirmwareFiles::pathOf (const juce::String& controller) const
{
    const auto* entry = find (controller);
    return entry != nullptr ? entry->file.getFullPathName() : juce::String();
}

juce::String UpgradeFirmwareFiles::resume (const juce::String& controller)
{
    const auto found = entries.find (keyOf (controller));
    if (found == entries.end())
        return {};

    auto& entry = found->second;
    // Set before the copy is tried, so a resume that falls back to the original file counts as
    // resumed too.
    entry.resumed = true;
    if (entry.data.isEmpty())
        return entry.file.getFullPathName();

    // TemporaryFile picks an unused name beside the given one and keeps its extension. Resuming
    // again replaces the object, which deletes the former copy.
    entry.copy = std::make_unique<juce::TemporaryFile> (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                            .getChildFile (entry.file.getFileName()));
    if (! entry.copy->getFile().replaceWithData (entry.data.getData(), entry.data.getSize()))
        return entry.file.getFullPathName();

    return entry.copy->getFile().getFullPathName();
}

juce::String UpgradeFirmwareFiles::keyOf (const juce::String& deviceName) const
{
    if (entries.count (deviceName) > 0)
        return deviceName;

    // An exact name has been tried first; now "BELUGABoot" finds the entry "BELUGA". An empty key
    // is passed over because every name starts with it.
    for (const auto& [key, entry] : entries)
        if (key.isNotEmpty() && deviceName.startsWith (key))
            return key;

    return {};
}

const UpgradeFirmwareFiles::Entry* UpgradeFirmwareFiles::find (const juce::String& deviceName) const
{
    const auto found = entries.find (keyOf (deviceName));
    return found != entries.end() ? &found->second : nullptr;
}

juce::String UpgradeFirmwareFiles::copyPathOf (const juce::String& deviceName) const
{
    const auto* entry = find (deviceName);
    return entry != nullptr && entry->copy != nullptr ? entry->copy->getFile().getFullPathName() : juce::String();
}

juce::String UpgradeFirmwareFiles::endingPathOf (const juce::String& deviceName) const
{
    const auto* entry = find (deviceName);
    return entry != nullptr ? entry->file.getFullPathName() : juce::String();
}

bool UpgradeFirmwareFiles::wasResumed (const juce::String& deviceName) const
{
    const auto* entry = find (deviceName);
    return entry != nullptr && entry->resumed;
}

juce::StringArray UpgradeFirmwareFiles::ownedPathsOf (const juce::String& deviceName) const
{
    juce::StringArray paths;
    if (const auto* entry = find (deviceName))
    {
        if (entry->downloaded)
            paths.add (entry->file.getFullPathName());
        if (entry->copy != nullptr)
            paths.add (entry->copy->getFile().getFullPathName());
    }
    return paths;
}

void UpgradeFirmwareFiles::forget (const juce::String& deviceName)
{
    const auto found = entries.find (keyOf (deviceName));
    if (found == entries.end())
        return;

    remove (found->second);
    entries.erase (found);
}

void UpgradeFirmwareFiles::remove (Entry& entry)
{
    entry.copy.reset(); // the temporary copy deletes itself
    // A file the person picked stays where it is; only a downloaded one is deleted.
    if (entry.downloaded)
        entry.file.deleteFile();
}

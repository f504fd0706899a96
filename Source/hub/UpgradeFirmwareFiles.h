#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <memory>

/**
    The firmware file each controller's upgrade under way began with, one per controller until that
    upgrade ends: a file the person picked or one downloaded for it. Its bytes are read once, before
    anything is sent, so an upgrade that resumes after the controller restarted into its bootloader
    sends those bytes (from a copy of its own) whatever became of the file meanwhile, with no second
    question or download. A downloaded file is the hub's own: it goes when its upgrade ends.
*/
class UpgradeFirmwareFiles
{
public:
    UpgradeFirmwareFiles() = default;
    ~UpgradeFirmwareFiles();

    /** The controller's upgrade begins with a file the person picked, or one downloaded for it. */
    void picked (const juce::String& controller, const juce::File& file) { add (controller, file, false); }
    void downloaded (const juce::String& controller, const juce::File& file) { add (controller, file, true); }

    /** Only the controller's own: a resume never takes another controller's file. A bootloader-mode device's name
        begins with its controller's ("ERMINE_BOOTLOADER", "BELUGABoot"): the upgrade its controller began is its own. */
    bool has (const juce::String& controller) const { return find (controller) != nullptr; }

    /** The file as the person knows it; empty when the controller's upgrade has none. */
    juce::String pathOf (const juce::String& controller) const;

    /** The upload resumed after the restart: a copy of the bytes as read (the file itself when it could
        not be read). The upgrade's endings then say that the controller waits in its bootloader. */
    juce::String resume (const juce::String& controller);

    /** What an ending reports of the controller's upgrade: its copy's path (which the ending names as the
        file), the file, and whether it was resumed. A bootloader-mode device's name begins with its
        controller's, so its ending finds the upgrade that controller began. */
    juce::String copyPathOf (const juce::String& deviceName) const;
    juce::String endingPathOf (const juce::String& deviceName) const;
    bool wasResumed (const juce::String& deviceName) const;

    /** The files of the controller's upgrade that are the hub's own (its download, its copy), which go when it ends. */
    juce::StringArray ownedPathsOf (const juce::String& deviceName) const;

    /** The upgrade has ended: its file is given up, and a downloaded one removed. */
    void forget (const juce::String& deviceName);

private:
    struct Entry
    {
        juce::File file;
        juce::MemoryBlock data;
        bool downloaded = false, resumed = false;
        std::unique_ptr<juce::TemporaryFile> copy;
    };

    void add (const juce::String& controller, const juce::File& file, bool downloaded);
    /** The controller whose upgrade the device's ending belongs to (empty: none). */
    juce::String keyOf (const juce::String& deviceName) const;
    const Entry* find (const juce::String& deviceName) const;
    static void remove (Entry&);

    std::map<juce::String, Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (UpgradeFirmwareFiles)
};

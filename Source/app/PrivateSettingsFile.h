#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Keeps the application's settings file readable and writable by its owner only
    (mode 0600): it holds the update service's client key. The framework would write
    it with the default permissions, so it is told never to save by itself and every
    save goes through here, with files created owner-only from the start.
*/
class PrivateSettingsFile : private juce::ChangeListener
{
public:
    /** Watches the file's changes and saves each one; makes an existing file owner-only. */
    explicit PrivateSettingsFile (juce::PropertiesFile& file);
    ~PrivateSettingsFile() override;

    /** Writes the file if it has unsaved changes. */
    static bool saveIfNeeded (juce::PropertiesFile& file);

    /** Writes the file owner-only. */
    static bool save (juce::PropertiesFile& file);

    /** Makes a file owner-only; true when it now is (or does not exist). */
    static bool restrictToOwner (const juce::File& file);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::PropertiesFile& settings;

    JUCE_DECLARE_NON_COPYABLE (PrivateSettingsFile)
};

#include "PrivateSettingsFile.h"

#include <sys/stat.h>

PrivateSettingsFile::PrivateSettingsFile (juce::PropertiesFile& file) : settings (file)
{
    restrictToOwner (settings.getFile());
    settings.addChangeListener (this);
}

PrivateSettingsFile::~PrivateSettingsFile()
{
    settings.removeChangeListener (this);
    saveIfNeeded (settings);
}

bool PrivateSettingsFile::saveIfNeeded (juce::PropertiesFile& file)
{
    return ! file.needsToBeSaved() || save (file);
}

bool PrivateSettingsFile::save (juce::PropertiesFile& file)
{
    // The framework writes a temporary file and renames it over the old one: created
    // under this mask it is owner-only from its first byte.
    const auto previousMask = ::umask (S_IRWXG | S_IRWXO);
    const bool saved = file.save();
    ::umask (previousMask);

    return restrictToOwner (file.getFile()) && saved;
}

bool PrivateSettingsFile::restrictToOwner (const juce::File& file)
{
    if (! file.existsAsFile())
        return true;

    return ::chmod (file.getFullPathName().toRawUTF8(), S_IRUSR | S_IWUSR) == 0;
}

void PrivateSettingsFile::changeListenerCallback (juce::ChangeBroadcaster*)
{
    saveIfNeeded (settings);
}

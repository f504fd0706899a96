#pragma once

#include <juce_core/juce_core.h>
#include <sys/stat.h>

/** A fresh folder on another file system than the temporary folder's (a tmpfs, /dev/shm), removed
    with the object. Where there is no such place, get() is a default File. */
class OtherFileSystemFolder
{
public:
    OtherFileSystemFolder()
    {
        const juce::File shm ("/dev/shm");
        struct stat there {}, here {};
        if (::stat (shm.getFullPathName().toRawUTF8(), &there) == 0 && S_ISDIR (there.st_mode)
            && ::stat (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName().toRawUTF8(), &here) == 0
            && there.st_dev != here.st_dev)
        {
            folder = shm.getChildFile ("solvane-test-" + juce::Uuid().toString());
            if (! folder.createDirectory())
                folder = juce::File();
        }
    }

    ~OtherFileSystemFolder()
    {
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    const juce::File& get() const { return folder; }

private:
    juce::File folder;

    OtherFileSystemFolder (const OtherFileSystemFolder&) = delete;
    OtherFileSystemFolder& operator= (const OtherFileSystemFolder&) = delete;
};

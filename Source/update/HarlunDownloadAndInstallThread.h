#pragma once

#include "HarlunDownloadThread.h"

/** Downloads the application package, into the folder the user chose; a ZIP archive is unpacked there. */
class HarlunDownloadAndInstallThread : public HarlunDownloadThread
{
public:
    /** mayReplace: the person agreed that the download replaces a file of its name in the folder. */
    HarlunDownloadAndInstallThread (const HarlunUtils::ResourceData& resource, const juce::File& targetFolder,
                                    std::function<void()> completion, bool mayReplace = false)
        : HarlunDownloadThread (HarlunDownloadJob::Kind::application, resource, targetFolder, std::move (completion), {},
                                mayReplace)
    {
    }
};

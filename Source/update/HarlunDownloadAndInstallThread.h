#pragma once

#include "HarlunDownloadThread.h"

/** Downloads the application package, into the folder the user chose; a ZIP archive is unpacked there. */
class HarlunDownloadAndInstallThread : public HarlunDownloadThread
{
public:
    HarlunDownloadAndInstallThread (const HarlunUtils::ResourceData& resource, const juce::File& targetFolder, std::function<void()> completion)
        : HarlunDownloadThread (HarlunDownloadJob::Kind::application, resource, targetFolder, std::move (completion))
    {
    }
};

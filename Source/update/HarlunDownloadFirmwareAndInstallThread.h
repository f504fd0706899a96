/*
 * Fixes the download's kind to firmware and passes everything else on to HarlunDownloadThread,
 * without saying whether an existing file may be replaced.
 */
#pragma once

#include "HarlunDownloadThread.h"

/** Downloads a controller's firmware, into the given file. */
class HarlunDownloadFirmwareAndInstallThread : public HarlunDownloadThread
{
public:
    HarlunDownloadFirmwareAndInstallThread (const HarlunUtils::ResourceData& resource, const juce::File& targetFile,
                                            std::function<void()> completion, FailureHandler onFailure = {})
        : HarlunDownloadThread (HarlunDownloadJob::Kind::firmware, resource, targetFile, std::move (completion),
                                std::move (onFailure))
    {
    }
};

#include "HarlunDownloadJob.h"

namespace
{
const HarlunDownloadJob::KindTexts kindTexts[] = {
    { "Downloading New Version", "The downloaded file was not a valid Solvane file!" },
    { "Downloading New Firmware", "The downloaded file was not a valid firmware file!" },
};

constexpr juce::uint32 ownerExecuteBit = 1u << 22; // octal 100 of the Unix mode in the upper half

/** A relative path whose every piece is a plain name ("a/b/", not "/a", "a/../b" or "C:x"). */
bool isContainedPath (juce::String path)
{
    path = path.replaceCharacter ('\\', '/');
    if (path.isEmpty() || path.startsWithChar ('/'))
        return false;

    if (path.endsWithChar ('/'))
        path = path.dropLastCharacters (1);

    for (auto& piece : juce::StringArray::fromTokens (path, "/", {}))
        if (! HarlunUtils::isPlainFileName (piece))
            return false;

    return true;
}

/** The unpack folder inside the target folder, removed with everything in it on leaving. */
class ScopedDownloadFolder
{
public:
    explicit ScopedDownloadFolder (const juce::File& targetFolder)
        : folder (targetFolder.getNonexistentChildFile (targetFolder.getFileNameWithoutExtension() + "_download", {}, true))
    {
        folder.createDirectory();
    }

    ~ScopedDownloadFolder() { folder.deleteRecursively (false); }

    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedDownloadFolder)
};
} // namespace

const HarlunDownloadJob::KindTexts& HarlunDownloadJob::textsFor (Kind k)
{
    return kindTexts[k == Kind::application ? 0 : 1];
}

HarlunDownloadJob::HarlunDownloadJob (Kind k, const HarlunUtils::ResourceData& r, const juce::File& t, bool replace)
    : kind (k), resource (r), target (t), mayReplace (replace)
{
}

juce::Result HarlunDownloadJob::perform (UpdateProgress& progress)
{
    progress.setProgress (-1.0);

    auto record = resource;
    juce::File file = target;

    if (kind == Kind::application)
    {
        if (! HarlunUtils::isPlainFileName (resource.filename))
            return juce::Result::fail ("The update server offered a file with an unusable name");

        if (! target.isDirectory())
            return juce::Result::fail ("The chosen folder does not exist");

        file = target.getChildFile (resource.filename);
    }

    // A link in its place would carry the download somewhere else.
    if (file.isSymbolicLink())
        return juce::Result::fail ("A link named " + file.getFileName() + " is in the way of the download");

    record.filename = file.getFullPathName();

    const bool isZip = kind == Kind::application && file.getFileExtension() == ".zip";
    const auto result = HarlunUtils::downloadResource (record, &progress, mayReplace);
    if (result.failed())
        return result;

    // A cancel that comes after the last byte still counts: nothing is installed or handed on.
    if (progress.shouldExit())
        return juce::Result::fail ({});

    if (kind == Kind::firmware)
    {
        resultPath = file.getFullPathName();
        resultCode = 1;
        return juce::Result::ok();
    }

    if (isZip)
        return installFromZip (file, target, progress, resultPath, textsFor (kind).invalidArchiveText);

    resultPath = file.getFullPathName();
    return juce::Result::ok();
}

juce::Result HarlunDownloadJob::checkEntries (juce::ZipFile& archive)
{
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);
        const auto unsafe = juce::Result::fail ("The downloaded archive holds an entry outside its folder: " + entry->filename);

        if (! isContainedPath (entry->filename))
            return unsafe;

        if (entry->isSymbolicLink)
        {
            std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (i));
            if (in == nullptr)
                return unsafe;

            // Links may point only within the archive's own tree, downwards or sideways.
            const auto linkTarget = in->readEntireStreamAsString();
            if (! isContainedPath (linkTarget))
                return unsafe;
        }
    }

    return juce::Result::ok();
}

juce::Result HarlunDownloadJob::installFromZip (const juce::File& archiveFile, const juce::File& targetFolder,
                                                UpdateProgress& progress, juce::String& resultPath,
                                                const juce::String& invalidArchiveText)
{
    progress.setStatusMessage ("Installing...");

    juce::ZipFile archive (archiveFile);
    if (archive.getNumEntries() == 0)
        return juce::Result::fail (invalidArchiveText);

    const auto safe = checkEntries (archive);
    if (safe.failed())
        return safe;

    juce::int64 unpackedSize = 0;
    for (int i = 0; i < archive.getNumEntries(); ++i)
        unpackedSize += juce::jmax ((juce::int64) 0, archive.getEntry (i)->uncompressedSize);
    if (unpackedSize > HarlunUtils::getSettings().maxDownloadBytes)
        return juce::Result::fail (tooLargeArchiveText);

    const auto firstItem = archive.getEntry (0)->filename.replaceCharacter ('\\', '/').upToFirstOccurrenceOf ("/", false, false);

    ScopedDownloadFolder unpack (targetFolder);

    const auto unpacked = archive.uncompressTo (unpack.folder, true);
    if (unpacked.failed())
        return unpacked;

    if (progress.shouldExit())
        return juce::Result::fail (cancelledText);

    const auto permissions = setFilePermissions (unpack.folder, archive);
    if (permissions.failed())
        return permissions;

    if (progress.shouldExit())
        return juce::Result::fail (cancelledText);

    const auto destination = targetFolder.getChildFile (firstItem);
    if (! unpack.folder.getChildFile (firstItem).moveFileTo (destination))
        return juce::Result::fail (moveFailedText);

    resultPath = destination.getFullPathName();
    return juce::Result::ok();
}

juce::Result HarlunDownloadJob::setFilePermissions (const juce::File& folder, juce::ZipFile& archive)
{
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);

        // Links are skipped: changing one would change what it points to.
        if ((entry->externalFileAttributes & ownerExecuteBit) == 0 || entry->filename.endsWithChar ('/')
            || entry->isSymbolicLink)
            continue;

        const auto file = folder.getChildFile (entry->filename.replaceCharacter ('\\', '/'));
        if (! file.exists())
            return juce::Result::fail ("Failed to find executable file when setting permissions " + file.getFileName());

        if (! file.setExecutePermission (true))
            return juce::Result::fail ("Failed to set executable file permission for " + file.getFileName());
    }

    return juce::Result::ok();
}

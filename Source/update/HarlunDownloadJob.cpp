/*
 * Downloads a firmware file or an application package and installs the package if it is a ZIP
 * archive. perform settles the path, downloads, and is then done unless there is an archive;
 * installFromZip checks every entry, unpacks into a temporary folder, sets execute permissions and
 * moves the first top-level item into the target folder. An item already of that name stays and is
 * reported through itemInTheWay, and replaceExisting is the separate step that swaps the two. A
 * failed juce::Result ends the chain at once.
 */
#include "HarlunDownloadJob.h"

namespace
{
// textsFor picks by position: the application's texts come first, the firmware's second.
const HarlunDownloadJob::KindTexts kindTexts[] = {
    { "Downloading New Version", "The downloaded file was not a valid Solvane file!" },
    { "Downloading New Firmware", "The downloaded file was not a valid firmware file!" },
};

// Octal 100 is bit 6, and 16 + 6 = 22. A mode of 755 has it, 644 does not.
constexpr juce::uint32 ownerExecuteBit = 1u << 22; // octal 100 of the Unix mode in the upper half

/** A relative path whose every piece is a plain name ("a/b/", not "/a", "a/../b" or "C:x"). */
bool isContainedPath (juce::String path)
{
    // Backslashes count as separators too, so "a\..\b" is split and judged like "a/../b".
    path = path.replaceCharacter ('\\', '/');
    if (path.isEmpty() || path.startsWithChar ('/'))
        return false;

    // The slash that marks a folder entry would otherwise leave an empty last piece.
    if (path.endsWithChar ('/'))
        path = path.dropLastCharacters (1);

    for (auto& piece : juce::StringArray::fromTokens (path, "/", {}))
        if (! HarlunUtils::isPlainFileName (piece))
            return false;

    return true;
}

/** A link entry's target, read no further than a path can be long: an entry may declare
    a small size and inflate to far more. False for a longer or unreadable one. */
bool readLinkTarget (juce::ZipFile& archive, int index, juce::String& target)
{
    std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (index));
    if (in == nullptr)
        return false;

    juce::MemoryOutputStream text;
    // One byte more than allowed is asked for: a target of exactly the limit passes, and a longer
    // one gives itself away by the count.
    const auto copied = text.writeFromInputStream (*in, HarlunDownloadJob::maxLinkTargetLength + 1);
    if (copied > HarlunDownloadJob::maxLinkTargetLength)
        return false;

    target = text.toUTF8();
    return true;
}

/** True when a folder between the unpack folder and the file is a link. */
bool leadsThroughLink (const juce::File& folder, const juce::File& file)
{
    // The walk starts at the parent, so a link in the file's own place is not reported;
    // unpackEntries deletes that one before it writes.
    for (auto f = file.getParentDirectory(); f != folder && f.isAChildOf (folder); f = f.getParentDirectory())
        if (f.isSymbolicLink())
            return true;
    return false;
}

/** The unpack folder inside the target folder, removed with everything in it on leaving. */
class ScopedDownloadFolder
{
public:
    // A free name is chosen, so the recursive delete at the end cannot hit a folder that was there
    // before. For the target "Apps" it is "Apps_download", or a numbered name if that is taken.
    explicit ScopedDownloadFolder (const juce::File& targetFolder)
        : folder (targetFolder.getNonexistentChildFile (targetFolder.getFileNameWithoutExtension() + "_download", {}, true))
    {
        folder.createDirectory();
    }

    // The false keeps the deletion from following links out of the folder.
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

// The target is a folder for an application and the file itself for firmware. resultPath is set
// only on success.
juce::Result HarlunDownloadJob::perform (UpdateProgress& progress)
{
    progress.setProgress (-1.0);

    // A copy, because its file name becomes a full path below while resource keeps the name as
    // offered.
    auto record = resource;
    juce::File file = target;

    if (kind == Kind::application)
    {
        // The name comes from the server, and getChildFile would resolve ".." or an absolute path
        // to a place outside the chosen folder.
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

    // A cancel that comes after the last byte still counts: nothing is installed or handed on, and firmware nobody
    // will upload is not left in the temporary folder.
    if (progress.shouldExit())
    {
        if (kind == Kind::firmware)
            file.deleteFile();
        return juce::Result::fail ({});
    }

    if (kind == Kind::firmware)
    {
        resultPath = file.getFullPathName();
        resultCode = 1;
        return juce::Result::ok();
    }

    if (isZip)
        return installFromZip (file, target, progress, resultPath, textsFor (kind).invalidArchiveText, itemInTheWay);

    resultPath = file.getFullPathName();
    return juce::Result::ok();
}

// Goes through the whole archive before anything is written, so one bad entry refuses all of it. A
// link to "lib/current" passes, one to "../x" does not.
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
            // Links may point only within the archive's own tree, downwards or sideways.
            juce::String linkTarget;
            if (! readLinkTarget (archive, i, linkTarget) || ! isContainedPath (linkTarget))
                return unsafe;
        }
    }

    return juce::Result::ok();
}

juce::Result HarlunDownloadJob::installFromZip (const juce::File& archiveFile, const juce::File& targetFolder,
                                                UpdateProgress& progress, juce::String& resultPath,
                                                const juce::String& invalidArchiveText, juce::String& itemInTheWay)
{
    progress.setStatusMessage ("Installing...");

    juce::ZipFile archive (archiveFile);
    // A file that cannot be read as a ZIP archive also shows up as one without entries.
    if (archive.getNumEntries() == 0)
        return juce::Result::fail (invalidArchiveText);

    const auto safe = checkEntries (archive);
    if (safe.failed())
        return safe;

    // The declared sizes allow a refusal before anything is unpacked; unpackEntries holds the real
    // bytes to the same limit. Negative sizes count as 0, so they cannot offset the others: -50
    // and 100 make 100.
    juce::int64 unpackedSize = 0;
    for (int i = 0; i < archive.getNumEntries(); ++i)
        unpackedSize += juce::jmax ((juce::int64) 0, archive.getEntry (i)->uncompressedSize);
    if (unpackedSize > HarlunUtils::getSettings().maxDownloadBytes)
        return juce::Result::fail (tooLargeArchiveText);

    // "Solvane/bin/run" gives "Solvane", and a name without a slash is taken whole. Only this item
    // is installed; anything else at the top level goes away with the unpack folder.
    const auto firstItem = archive.getEntry (0)->filename.replaceCharacter ('\\', '/').upToFirstOccurrenceOf ("/", false, false);

    // From here on every return removes the unpack folder. It lies in the target folder, so the
    // final move normally stays on one file system.
    ScopedDownloadFolder unpack (targetFolder);

    const auto unpacked = unpackEntries (archive, unpack.folder, HarlunUtils::getSettings().maxDownloadBytes, progress);
    if (unpacked.failed())
        return unpacked;

    if (progress.shouldExit())
        return juce::Result::fail (cancelledText);

    // Done before the move, so the item arrives in the target folder ready to run.
    const auto permissions = setFilePermissions (unpack.folder, archive);
    if (permissions.failed())
        return permissions;

    if (progress.shouldExit())
        return juce::Result::fail (cancelledText);

    // Something of the item's name already there is never replaced here: the new item waits
    // beside it until the person has been asked.
    auto destination = targetFolder.getChildFile (firstItem);
    // exists() follows links and is false for one whose target is gone, hence the second test.
    if (destination.exists() || destination.isSymbolicLink())
    {
        itemInTheWay = destination.getFullPathName();
        destination = targetFolder.getNonexistentChildFile (destination.getFileNameWithoutExtension(),
                                                            destination.getFileExtension(), true);
    }

    if (! unpack.folder.getChildFile (firstItem).moveFileTo (destination))
    {
        // A filled itemInTheWay means that a new item waits beside the old one; after a failed
        // move there is none.
        itemInTheWay.clear();
        return juce::Result::fail (moveFailedText);
    }

    resultPath = destination.getFullPathName();
    return juce::Result::ok();
}

juce::Result HarlunDownloadJob::replaceExisting (const juce::File& newItem, const juce::File& existing)
{
    // The old item steps aside first, so that a failed move leaves it where it was.
    const auto aside = existing.getParentDirectory().getNonexistentChildFile (existing.getFileNameWithoutExtension() + "_old",
                                                                              existing.getFileExtension(), true);
    // Noted before the item goes, since the path cannot tell afterwards. A link is deleted instead
    // of moved aside, which leaves what it points to untouched.
    const bool isLink = existing.isSymbolicLink();
    if (isLink ? ! existing.deleteFile() : ! existing.moveFileTo (aside))
        return juce::Result::fail (moveFailedText);

    if (! newItem.moveFileTo (existing))
    {
        if (! isLink)
            aside.moveFileTo (existing);
        return juce::Result::fail (moveFailedText);
    }

    // The new item is in place by now, so a failure to remove the old one does not change the
    // result.
    if (! isLink)
        aside.deleteRecursively (false);
    return juce::Result::ok();
}

// The limit covers all entries together, not each one. What was written before a failure stays in
// the folder, and the caller's ScopedDownloadFolder removes it.
juce::Result HarlunDownloadJob::unpackEntries (juce::ZipFile& archive, const juce::File& folder, juce::int64 limit,
                                                UpdateProgress& progress)
{
    juce::int64 written = 0;
    juce::HeapBlock<char> buffer (unpackChunkSize);

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);
        const auto path = entry->filename.replaceCharacter ('\\', '/');
        if (path.isEmpty())
            continue;

        const auto file = folder.getChildFile (path);
        // checkEntries judges each name alone. Only here does it show that "a/b" would pass
        // through an "a" that an earlier entry unpacked as a link.
        if (! file.isAChildOf (folder) || leadsThroughLink (folder, file))
            return juce::Result::fail ("The downloaded archive holds an entry outside its folder: " + entry->filename);

        if (path.endsWithChar ('/'))
        {
            const auto made = file.createDirectory();
            if (made.failed())
                return made;
            continue;
        }

        // An earlier entry may have used the same path. FileOutputStream would append to its file,
        // or write through its link, so the later entry starts afresh.
        if ((file.exists() || file.isSymbolicLink()) && ! file.deleteFile())
            return juce::Result::fail ("Failed to write to target file: " + file.getFullPathName());

        // An archive need not list a folder before the files in it.
        const auto parent = file.getParentDirectory().createDirectory();
        if (parent.failed())
            return parent;

        if (entry->isSymbolicLink)
        {
            juce::String linkTarget;
            if (! readLinkTarget (archive, i, linkTarget) || ! juce::File::createSymbolicLink (file, linkTarget, true))
                return juce::Result::fail ("Failed to create symbolic link: " + linkTarget);
        }
        else
        {
            std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (i));
            if (in == nullptr)
                return juce::Result::fail ("Failed to open the zip file for reading");

            juce::FileOutputStream out (file);
            if (out.failedToOpen())
                return juce::Result::fail ("Failed to write to target file: " + file.getFullPathName());

            // What an entry declares is not trusted: the bytes really written are counted.
            for (;;)
            {
                // Asked for every chunk, so that a cancel does not have to wait for the end of a
                // large entry.
                if (progress.shouldExit())
                    return juce::Result::fail (cancelledText);

                const auto n = in->read (buffer.get(), unpackChunkSize);
                if (n <= 0)
                    break;

                // Counted before the write, so the chunk that crosses the limit never reaches the
                // disk: with a limit of 100 and 60 written, a chunk of 50 makes 110 and stops.
                written += n;
                if (written > limit)
                    return juce::Result::fail (tooLargeArchiveText);

                if (! out.write (buffer.get(), (size_t) n))
                    return juce::Result::fail ("Failed to write to target file: " + file.getFullPathName());
            }

            // The stream buffers, so a full disk may only show in the status after the flush.
            out.flush();
            if (out.getStatus().failed())
                return juce::Result::fail ("Failed to write to target file: " + file.getFullPathName());
        }

        // Set once the stream is closed, because a later write would change the modification time
        // again. Folder entries have already moved on to the next entry.
        file.setCreationTime (entry->fileTime);
        file.setLastModificationTime (entry->fileTime);
        file.setLastAccessTime (entry->fileTime);
    }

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

        // The same slash conversion as in unpackEntries, so that the entry leads to the file
        // written there.
        const auto file = folder.getChildFile (entry->filename.replaceCharacter ('\\', '/'));
        if (! file.exists())
            return juce::Result::fail ("Failed to find executable file when setting permissions " + file.getFileName());

        // Only the execute right is taken over; the other bits of the stored mode are not applied.
        if (! file.setExecutePermission (true))
            return juce::Result::fail ("Failed to set executable file permission for " + file.getFileName());
    }

    return juce::Result::ok();
}

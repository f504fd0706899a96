#pragma once

#include "HarlunUtils.h"

/**
    The work behind a download window, kept apart from the window so that it can be
    run and cancelled step by step: download one resource with its checksum check and,
    for the application, unpack a ZIP archive into the chosen folder.

    Names from the server are used only as plain names, so nothing is written outside
    the target folder; an archive with an entry that would leave it is refused whole.
*/
class HarlunDownloadJob
{
public:
    enum class Kind
    {
        application, // target is the folder the user chose
        firmware     // target is the file to write
    };

    /** What differs between the two kinds of download. */
    struct KindTexts
    {
        const char* windowTitle;
        const char* invalidArchiveText;
    };

    static const KindTexts& textsFor (Kind kind);

    /** mayReplace: the person agreed that the download replaces a file of its name. */
    HarlunDownloadJob (Kind kind, const HarlunUtils::ResourceData& resource, const juce::File& target, bool mayReplace = false);

    /** Runs the whole job on the calling (worker) thread. */
    juce::Result perform (UpdateProgress& progress);

    /** Unpacks the archive into a scratch folder inside targetFolder and moves its first
        entry's top-level item into targetFolder; resultPath then names that item. When an item
        of that name is already there, it is kept: the new one goes beside it under the next
        free name and itemInTheWay names the old one. An archive that declares, or really
        inflates to, more than the update settings' download limit is refused. */
    static juce::Result installFromZip (const juce::File& archive, const juce::File& targetFolder,
                                        UpdateProgress& progress, juce::String& resultPath,
                                        const juce::String& invalidArchiveText, juce::String& itemInTheWay);

    /** Writes every entry into folder, counting the bytes really written (an entry may declare
        a small size and inflate to far more): past limit it stops and fails, leaving the
        removal of what was written to the caller. */
    static juce::Result unpackEntries (juce::ZipFile& archive, const juce::File& folder, juce::int64 limit,
                                       UpdateProgress& progress);

    /** Puts newItem in the place of existing, which is removed only once the move succeeded. */
    static juce::Result replaceExisting (const juce::File& newItem, const juce::File& existing);

    /** Sets the execute permission of every unpacked file whose archive entry is marked
        owner-executable. */
    static juce::Result setFilePermissions (const juce::File& folder, juce::ZipFile& archive);

    /** Fails for an archive whose entries or links would reach outside the unpack folder. */
    static juce::Result checkEntries (juce::ZipFile& archive);

    const Kind kind;
    const HarlunUtils::ResourceData resource;
    const juce::File target;
    const bool mayReplace;

    juce::String resultPath; // empty until a success
    juce::String itemInTheWay; // the item an unpacked one would replace; resultPath then lies beside it
    int resultCode = 0;      // 1 after a successful firmware download

    static constexpr int unpackChunkSize = 65536;
    static constexpr int maxLinkTargetLength = 4096;

    static constexpr const char* cancelledText = "Cancelled";
    static constexpr const char* tooLargeArchiveText = "The downloaded archive would unpack to more than is allowed";
    static constexpr const char* moveFailedText =
        "Could not overwrite the existing folder!\n\nThis may happen if you are trying to download into a directory that "
        "requires administrator privileges to modify.\nPlease select a folder that is writable by the current user.";
};

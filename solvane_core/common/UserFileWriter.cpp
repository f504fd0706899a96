#include "UserFileWriter.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Solvane
{
namespace
{
    std::atomic<UserFileWriter::Rename> renameInUse { nullptr };

    int renameOver (int fromFolder, const char* fromName, int toFolder, const char* toName)
    {
        if (auto* rename = renameInUse.load())
            return rename (fromFolder, fromName, toFolder, toName);
        return ::renameat (fromFolder, fromName, toFolder, toName);
    }

    juce::String quoted (const juce::File& file)
    {
        return "\"" + file.getFullPathName() + "\"";
    }

    juce::String systemReason (int error)
    {
        if (error == ENOSPC || error == EDQUOT)
            return "the disk is full";
        return juce::String (std::strerror (error)).toLowerCase();
    }

    // The caller's sentence names the chosen file already: a clause names it again only as "it", and
    // quotes only what the caller cannot know (where a link leads), so a long path shows once.

    /** A file a link leads to: by its name where it lies beside the link, else by its path. */
    juce::String named (const juce::File& file, const juce::File& chosen)
    {
        if (file.getParentDirectory() == chosen.getParentDirectory())
            return "\"" + file.getFileName() + "\"";
        return quoted (file);
    }

    /** The subject of a clause about the file written: "it", or where a link leads. */
    juce::String subject (const juce::File& target, const juce::File& chosen)
    {
        return target == chosen ? juce::String ("it") : named (target, chosen);
    }

    juce::Result folderRefused (const juce::File& folder, const juce::File& chosen, int error)
    {
        const auto which = folder == chosen.getParentDirectory() ? juce::String ("its folder") : "the folder " + quoted (folder);
        if (error == EACCES || error == EPERM || error == EROFS)
            return juce::Result::fail (which + " cannot be written to");
        return juce::Result::fail ("no file can be made in " + which + " (" + systemReason (error) + ")");
    }

    /** For the effective user, who does the writing (access() would ask about the real one). */
    bool mayUse (const juce::File& file, int how)
    {
        return ::faccessat (AT_FDCWD, file.getFullPathName().toRawUTF8(), how, AT_EACCESS) == 0;
    }

    juce::File linkTarget (const juce::File& link)
    {
        juce::HeapBlock<char> buffer (PATH_MAX + 1);
        const auto n = ::readlink (link.getFullPathName().toRawUTF8(), buffer.get(), PATH_MAX);
        if (n <= 0)
            return {};
        const juce::String text (juce::CharPointer_UTF8 (buffer.get()), (size_t) n);
        return juce::File::isAbsolutePath (text) ? juce::File (text) : link.getParentDirectory().getChildFile (text);
    }

    bool writeAll (int fd, const void* bytes, size_t size, off_t offset)
    {
        auto* data = static_cast<const char*> (bytes);
        while (size > 0)
        {
            const auto n = ::pwrite (fd, data, size, offset);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                if (n == 0)
                    errno = EIO;
                return false;
            }
            data += n;
            offset += n;
            size -= (size_t) n;
        }
        return true;
    }

    bool readAll (int fd, juce::MemoryBlock& into)
    {
        char buffer[65536];
        for (off_t offset = 0;;)
        {
            const auto n = ::pread (fd, buffer, sizeof (buffer), offset);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            into.append (buffer, (size_t) n);
            offset += n;
        }
    }

    /** The folder a file is written in, held open: every name in it is then short, whatever its path. */
    struct Folder
    {
        explicit Folder (const juce::File& f)
            : file (f)
        {
           #ifdef O_PATH
            fd = ::open (f.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);
           #else
            fd = ::open (f.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
           #endif
        }

        ~Folder()
        {
            if (fd >= 0)
                ::close (fd);
        }

        juce::File file;
        int fd = -1;
        JUCE_DECLARE_NON_COPYABLE (Folder)
    };

    struct OpenFile
    {
        explicit OpenFile (int descriptor) : fd (descriptor) {}

        ~OpenFile()
        {
            if (fd >= 0)
                ::close (fd);
        }

        const int fd;
        JUCE_DECLARE_NON_COPYABLE (OpenFile)
    };

    /** A new file of a fixed-length random name in the folder; removed when it goes unless kept. */
    struct Temporary
    {
        explicit Temporary (const Folder& f)
            : folder (f)
        {
        }

        ~Temporary()
        {
            closeFile();
            if (name.isNotEmpty() && ! kept)
                ::unlinkat (folder.fd, name.toRawUTF8(), 0);
        }

        /** False with errno set when the folder takes no new file. */
        bool make (mode_t mode)
        {
            static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
            juce::Random random;
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                juce::String candidate (".");
                for (int i = 0; i < UserFileWriter::temporaryNameLength - 5; ++i)
                    candidate << letters[random.nextInt ((int) sizeof (letters) - 1)];
                candidate << ".tmp";

                fd = ::openat (folder.fd, candidate.toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (fd >= 0)
                {
                    name = candidate;
                    return true;
                }
                if (errno != EEXIST)
                    return false;
            }
            errno = EEXIST;
            return false;
        }

        bool closeFile()
        {
            if (fd < 0)
                return true;
            const auto closed = ::close (fd);
            fd = -1;
            return closed == 0;
        }

        juce::File file() const { return folder.file.getChildFile (name); }

        const Folder& folder;
        juce::String name;
        int fd = -1;
        bool kept = false;
        JUCE_DECLARE_NON_COPYABLE (Temporary)
    };

    /** Gives the new file the old one's owner and group; false where the writer may not. */
    bool takeOwnership (int fd, const struct stat& old)
    {
        struct stat now;
        if (::fstat (fd, &now) != 0)
            return false;
        return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) || ::fchown (fd, old.st_uid, old.st_gid) == 0;
    }

    /** Writes over the file's own bytes: every name it has and its owner stay. The old bytes are
        copied beside it first, put back if the new ones cannot all be written, and kept there if
        even that fails. */
    juce::Result writeInPlace (const Folder& folder, const juce::File& chosen, const juce::File& target, const struct stat& old,
                               const void* data, size_t size)
    {
        const auto what = subject (target, chosen);
        const OpenFile file (::openat (folder.fd, target.getFileName().toRawUTF8(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        const auto fd = file.fd;
        if (fd < 0)
            return juce::Result::fail (what + " cannot be written (" + systemReason (errno) + ")");

        struct stat now;
        if (::fstat (fd, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
            return juce::Result::fail (what + " was replaced by another program while it was being saved");

        juce::MemoryBlock earlier;
        if (! readAll (fd, earlier))
            return juce::Result::fail (what + " cannot be read to be kept while it is saved (" + systemReason (errno) + ")");

        Temporary backup (folder);
        if (! backup.make (0600))
            return folderRefused (folder.file, chosen, errno);
        if (! writeAll (backup.fd, earlier.getData(), earlier.getSize(), 0) || ::fsync (backup.fd) != 0 || ! backup.closeFile())
            return juce::Result::fail ("writing failed (" + systemReason (errno) + ")");

       #if JUCE_LINUX
        // A full disk is found before a byte of the file has changed.
        if (size > 0 && ::fallocate (fd, FALLOC_FL_KEEP_SIZE, 0, (off_t) size) != 0 && (errno == ENOSPC || errno == EDQUOT))
            return juce::Result::fail ("writing failed (" + systemReason (errno) + ")");
       #endif

        if (writeAll (fd, data, size, 0) && ::ftruncate (fd, (off_t) size) == 0 && ::fsync (fd) == 0)
            return juce::Result::ok();

        const auto error = errno;
        if (writeAll (fd, earlier.getData(), earlier.getSize(), 0) && ::ftruncate (fd, (off_t) earlier.getSize()) == 0
            && ::fsync (fd) == 0)
            return juce::Result::fail ("writing failed (" + systemReason (error) + ")");

        backup.kept = true;
        return juce::Result::fail ("writing failed (" + systemReason (error) + "); what the file held before is kept in "
                                   + quoted (backup.file()));
    }

    juce::Result readOnly (const juce::File& chosen, const juce::File& target)
    {
        if (target == chosen)
            return juce::Result::fail ("it is read-only");
        return juce::Result::fail ("it is a link to " + named (target, chosen) + ", which is read-only");
    }
} // namespace

juce::Result UserFileWriter::resolve (const juce::File& chosen, juce::File& target)
{
    if (chosen == juce::File())
        return juce::Result::fail ("no file was chosen");

    auto current = chosen;
    for (int links = 0;; ++links)
    {
        struct stat info;
        if (::lstat (current.getFullPathName().toRawUTF8(), &info) != 0)
        {
            const auto error = errno;
            if (error != ENOENT)
                return juce::Result::fail ((current == chosen ? juce::String ("it") : "it leads to " + named (current, chosen) + ", which")
                                           + " cannot be reached (" + systemReason (error) + ")");

            // Writing through a link to nothing would make a file the person never named.
            if (links > 0)
                return juce::Result::fail ("it is a link to " + named (current, chosen) + ", which does not exist");

            if (! current.getParentDirectory().isDirectory())
                return juce::Result::fail ("its folder does not exist");

            target = current;
            return juce::Result::ok();
        }

        if (S_ISLNK (info.st_mode))
        {
            const auto next = linkTarget (current);
            if (links >= maxLinks || next == juce::File())
                return juce::Result::fail ("it is a link that leads round in a circle");
            current = next;
            continue;
        }

        if (S_ISDIR (info.st_mode))
            return juce::Result::fail ((current == chosen ? juce::String ("it") : "it is a link to " + named (current, chosen) + ", which")
                                       + " is a folder, not a file");

        if (! S_ISREG (info.st_mode))
            return juce::Result::fail ((current == chosen ? juce::String ("it") : "it is a link to " + named (current, chosen) + ", which")
                                       + " is not a plain file");

        target = current;
        return juce::Result::ok();
    }
}

juce::Result UserFileWriter::check (const juce::File& chosen)
{
    juce::File target;
    if (auto resolved = resolve (chosen, target); resolved.failed())
        return resolved;

    if (target.existsAsFile() && ! mayUse (target, W_OK))
        return readOnly (chosen, target);

    const auto folder = target.getParentDirectory();
    if (! mayUse (folder, W_OK | X_OK))
        return folderRefused (folder, chosen, errno);

    return juce::Result::ok();
}

juce::Result UserFileWriter::write (const juce::File& chosen, const void* data, size_t size)
{
    juce::File target;
    if (auto resolved = resolve (chosen, target); resolved.failed())
        return resolved;

    struct stat old;
    const bool replacing = ::stat (target.getFullPathName().toRawUTF8(), &old) == 0;

    // A read-only file says it is not to be changed, though its folder would let it be replaced.
    if (replacing && ! mayUse (target, W_OK))
        return readOnly (chosen, target);

    // Beside the target, so the rename stays on its disk and never copies.
    const Folder folder (target.getParentDirectory());
    if (folder.fd < 0)
        return folderRefused (folder.file, chosen, errno);

    // A new file would carry the saved work under this one name only.
    if (replacing && old.st_nlink > 1)
        return writeInPlace (folder, chosen, target, old, data, size);

    Temporary temporary (folder);
    if (! temporary.make (0666))
        return folderRefused (folder.file, chosen, errno);

    if (replacing)
    {
        if (! takeOwnership (temporary.fd, old))
        {
            temporary.closeFile();
            return writeInPlace (folder, chosen, target, old, data, size);
        }

        if (::fchmod (temporary.fd, old.st_mode & 07777) != 0)
            return juce::Result::fail ((target == chosen ? juce::String ("its permissions") : "the permissions of " + named (target, chosen))
                                       + " could not be kept (" + systemReason (errno) + ")");
    }

    if (! writeAll (temporary.fd, data, size, 0) || ::fsync (temporary.fd) != 0 || ! temporary.closeFile())
        return juce::Result::fail ("writing failed (" + systemReason (errno) + ")");

    if (renameOver (temporary.folder.fd, temporary.name.toRawUTF8(), folder.fd, target.getFileName().toRawUTF8()) != 0)
        return juce::Result::fail (subject (target, chosen) + " cannot be replaced (" + systemReason (errno) + ")");

    temporary.kept = true;
    return juce::Result::ok();
}

void UserFileWriter::setRename (Rename rename)
{
    renameInUse.store (rename);
}

juce::Result UserFileWriter::write (const juce::File& chosen, const juce::MemoryBlock& data)
{
    return write (chosen, data.getData(), data.getSize());
}

juce::Result UserFileWriter::writeText (const juce::File& chosen, const juce::String& text, const char* lineEndings)
{
    juce::MemoryOutputStream out;
    out.writeText (text, false, false, lineEndings);
    return write (chosen, out.getData(), out.getDataSize());
}
} // namespace Solvane

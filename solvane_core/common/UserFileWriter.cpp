#include "UserFileWriter.h"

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

    juce::Result folderRefused (const juce::File& folder, int error)
    {
        if (error == EACCES || error == EPERM || error == EROFS)
            return juce::Result::fail ("the folder " + quoted (folder) + " cannot be written to");
        return juce::Result::fail ("no file can be made in the folder " + quoted (folder) + " (" + systemReason (error) + ")");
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

    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto n = ::write (fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= (size_t) n;
        }
        return true;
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
                return juce::Result::fail (quoted (current) + " cannot be reached (" + systemReason (error) + ")");

            // Writing through a link to nothing would make a file the person never named.
            if (links > 0)
                return juce::Result::fail (quoted (chosen) + " is a link to " + quoted (current) + ", which does not exist");

            if (! current.getParentDirectory().isDirectory())
                return juce::Result::fail ("the folder " + quoted (current.getParentDirectory()) + " does not exist");

            target = current;
            return juce::Result::ok();
        }

        if (S_ISLNK (info.st_mode))
        {
            const auto next = linkTarget (current);
            if (links >= maxLinks || next == juce::File())
                return juce::Result::fail (quoted (chosen) + " is a link that leads round in a circle");
            current = next;
            continue;
        }

        if (S_ISDIR (info.st_mode))
            return juce::Result::fail (quoted (current) + " is a folder, not a file");

        if (! S_ISREG (info.st_mode))
            return juce::Result::fail (quoted (current) + " is not a plain file");

        target = current;
        return juce::Result::ok();
    }
}

juce::Result UserFileWriter::check (const juce::File& chosen)
{
    juce::File target;
    if (auto resolved = resolve (chosen, target); resolved.failed())
        return resolved;

    if (target.existsAsFile() && ::access (target.getFullPathName().toRawUTF8(), W_OK) != 0)
        return juce::Result::fail (quoted (target) + " is read-only");

    const auto folder = target.getParentDirectory();
    if (::access (folder.getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
        return folderRefused (folder, errno);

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
    if (replacing && ::access (target.getFullPathName().toRawUTF8(), W_OK) != 0)
        return juce::Result::fail (quoted (target) + " is read-only");

    // Beside the target, so the rename stays on its disk and never copies.
    const auto folder = target.getParentDirectory();
    juce::File temporary;
    int fd = -1;
    juce::Random random;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt)
    {
        temporary = folder.getChildFile ("." + target.getFileName() + "." + juce::String::toHexString (random.nextInt()) + ".part");
        fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return folderRefused (folder, errno);
    }
    if (fd < 0)
        return folderRefused (folder, EEXIST);

    const auto fail = [&] (const juce::String& why)
    {
        if (fd >= 0)
            ::close (fd);
        ::unlink (temporary.getFullPathName().toRawUTF8());
        return juce::Result::fail (why);
    };

    if (replacing)
    {
        // Kept as the old file had them; a group the person is not in cannot be given, and stays theirs.
        const auto groupKept = old.st_gid == ::getegid() || ::fchown (fd, (uid_t) -1, old.st_gid) == 0;
        juce::ignoreUnused (groupKept);
        if (::fchmod (fd, old.st_mode & 07777) != 0)
            return fail ("the permissions of " + quoted (target) + " could not be kept (" + systemReason (errno) + ")");
    }

    if (! writeAll (fd, static_cast<const char*> (data), size))
        return fail ("writing failed (" + systemReason (errno) + ")");

    if (::fsync (fd) != 0)
        return fail ("writing failed (" + systemReason (errno) + ")");

    const auto closed = ::close (fd);
    fd = -1;
    if (closed != 0)
        return fail ("writing failed (" + systemReason (errno) + ")");

    if (::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return fail (quoted (target) + " cannot be replaced (" + systemReason (errno) + ")");

    return juce::Result::ok();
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

#pragma once

#include <atomic>

namespace Solvane
{
/**
    Where the values a device's pages show come from: read from the controller, loaded from a file
    onto it, or not read (the defaults shown when it was found, nothing read since). Each device owns
    one; the hub, the syncs and File > Load set it, and every path that shows, writes or saves the
    values asks it (UnreadWriteGuard). Any thread.
*/
class ValuesOrigin
{
public:
    enum class Source
    {
        notRead,
        read,
        loaded
    };

    /** The pages were set to their defaults: nothing on them is read from the controller. */
    void defaultsShown() noexcept;

    /** A read took an answer: the pages hold a value read from the controller. */
    void valueRead() noexcept;

    /** A file's values were written to the controller. */
    void loaded() noexcept;

    /** A read of the controller began: the model is one whose pages stand for what its controller holds,
        so until something is read they stand for nothing. Kept for the run. */
    void readBegins() noexcept;

    /** The controller does not answer its status check (the hub found it silent), until it answers or is unplugged. */
    void setSilent (bool isSilent) noexcept { silent = isSilent; }
    bool isSilent() const noexcept { return silent; }

    Source getSource() const noexcept { return source; }
    bool readsItsController() const noexcept { return reads; }

    /** Whether the values shown stand for nothing the controller holds: its model reads it, and
        nothing has been read since the defaults were shown. */
    bool isUnread() const noexcept { return reads && source == Source::notRead; }

private:
    std::atomic<Source> source { Source::notRead };
    std::atomic<bool> reads { false }, silent { false };
};
} // namespace Solvane

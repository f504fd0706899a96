/*
 * Runs a simulated MIDI port as a Unix stream socket named after the port, with an optional
 * directory that stands in for its USB device. replug opens the socket and starts the server
 * thread; run polls it and the connections, parses the bytes, records the messages and passes them
 * to handleMessage, whose answers come back through reply. operationLock serialises replug, unplug
 * from other threads and die; filesLock guards the USB entry, lock the connections and received
 * messages, unansweredLock the test's predicates. Derived classes have to unplug before their own
 * parts are destroyed, since the server thread calls into them.
 */
#include "SimController.h"
#include "midi/MidiStreamParser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int sendTimeoutMs = 1000;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

bool makeAddress (const juce::File& file, sockaddr_un& address)
{
    const auto path = file.getFullPathName().toStdString();
    // The terminating zero has to fit as well: on Linux sun_path has 108 bytes, so a path of 107
    // bytes is accepted and one of 108 is refused.
    if (path.size() >= sizeof (address.sun_path))
        return false;

    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool someoneListensAt (const sockaddr_un& address)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;

    const bool connected = ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    ::close (fd);
    return connected;
}

bool sendAll (int fd, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);

    while (size > 0)
    {
        // MSG_NOSIGNAL keeps a closed peer from ending the process with SIGPIPE, and MSG_DONTWAIT
        // turns a full buffer into EAGAIN, so that the wait below has a limit.
        const auto sent = ::send (fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);

        if (sent > 0)
        {
            bytes += sent;
            size -= (size_t) sent;
        }
        else if (sent < 0 && errno == EINTR)
        {
            continue;
        }
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            pollfd waitFd { fd, POLLOUT, 0 };
            // After a timeout poll returns 0 and errno still holds EAGAIN from send, so this gives
            // up; an interrupted wait tries again.
            if (::poll (&waitFd, 1, sendTimeoutMs) <= 0 && errno != EINTR)
                return false;
        }
        else
        {
            return false;
        }
    }

    return true;
}
} // namespace

SimController::SimController (const juce::File& folder, const juce::String& name, int productId)
    : portFolder (folder), portName (name), usbProductId (productId)
{
}

SimController::~SimController()
{
    // Derived classes unplug in their destructors; this only catches omissions.
    jassert (! server.joinable() || ! plugged);
    // The timer thread goes first, or it could plug the port in again after the unplug.
    stopReplugging();
    unplug();
}

void SimController::replugAfter (int delayMs, std::function<void()> first)
{
    // A restart that is still waiting is cancelled, one already under way is waited for. The
    // callback must not call replugAfter, which would make its thread join itself.
    stopReplugging();
    {
        const std::lock_guard<std::mutex> guard (replugLock);
        replugStopped = false;
    }

    // Set before the thread starts, so the caller sees the restart as pending as soon as this
    // returns.
    restarting = true;
    replugThread = std::thread ([this, delayMs, first = std::move (first)]
    {
        {
            std::unique_lock<std::mutex> guard (replugLock);
            // True means stopped during the delay, and the port stays as it is; false means the
            // delay has passed. A negative delay counts as 0.
            if (replugWake.wait_for (guard, std::chrono::milliseconds (std::max (0, delayMs)), [this] { return replugStopped; }))
            {
                restarting = false;
                return;
            }
        }
        if (first)
            first();
        replug();
        restarting = false;
    });
}

void SimController::stopReplugging()
{
    {
        const std::lock_guard<std::mutex> guard (replugLock);
        // The flag stays set until the next replugAfter, so a thread that has not begun its wait
        // yet stops as well.
        replugStopped = true;
    }
    replugWake.notify_all();
    if (replugThread.joinable())
        replugThread.join();
}

juce::File SimController::getSocketFile() const
{
    return portFolder.getChildFile (portName + ".sock");
}

//==============================================================================
void SimController::setUsbProductId (int productId)
{
    const std::lock_guard<std::mutex> guard (filesLock);
    // Worked out with the old id, to tell a default name from one the caller chose, which is kept.
    // Port "My Port" with id 0x1a2 gives usb-My_Port-1a2.
    const auto oldDefaultName = "usb-" + portName.replaceCharacter (' ', '_') + "-" + juce::String::toHexString (usbProductId.load());
    usbProductId = productId;

    if (usbEntryName == oldDefaultName)
        usbEntryName = "usb-" + portName.replaceCharacter (' ', '_') + "-" + juce::String::toHexString (productId);

    // An existing entry keeps its directory name and gets a new id file, padded to four digits:
    // 0x1a2 becomes 01a2.
    if (usbEntry != juce::File())
        usbEntry.getChildFile ("idProduct").replaceWithText (juce::String::toHexString (productId).paddedLeft ('0', 4) + "\n", false, false, "\n");
}

void SimController::setUsbRoot (const juce::File& root, const juce::String& productString, const juce::String& entryName)
{
    {
        const std::lock_guard<std::mutex> guard (filesLock);

        if (usbEntry != juce::File())
            usbEntry.deleteRecursively();

        usbEntry = juce::File();
        usbRoot = root;
        usbProductString = productString.isNotEmpty() ? productString : portName;
        usbEntryName = entryName.isNotEmpty() ? entryName
                                              : "usb-" + portName.replaceCharacter (' ', '_') + "-" + juce::String::toHexString (usbProductId.load());
    }

    // createUsbEntry takes filesLock itself, so the block above has to release it first. While
    // unplugged, the entry waits for replug.
    if (plugged)
        createUsbEntry();
}

juce::File SimController::getUsbEntry() const
{
    const std::lock_guard<std::mutex> guard (filesLock);
    return usbEntry;
}

juce::File SimController::getUsbRoot() const
{
    const std::lock_guard<std::mutex> guard (filesLock);
    return usbRoot;
}

void SimController::createUsbEntry()
{
    const std::lock_guard<std::mutex> guard (filesLock);

    if (usbProductId < 0 || usbRoot == juce::File())
        return;

    auto entry = usbRoot.getChildFile (usbEntryName);
    if (! entry.createDirectory())
        return;

    entry.getChildFile ("product").replaceWithText (usbProductString + "\n", false, false, "\n");
    entry.getChildFile ("idProduct").replaceWithText (juce::String::toHexString (usbProductId.load()).paddedLeft ('0', 4) + "\n", false, false, "\n");
    usbEntry = entry;
}

void SimController::removeFiles()
{
    ::unlink (getSocketFile().getFullPathName().toRawUTF8());

    const std::lock_guard<std::mutex> guard (filesLock);

    if (usbEntry != juce::File())
        usbEntry.deleteRecursively();

    usbEntry = juce::File();
}

//==============================================================================
bool SimController::makeListener()
{
    sockaddr_un address;
    if (! makeAddress (getSocketFile(), address))
        return false;

    portFolder.createDirectory();

    // A stale file from a program that died is taken over; a live one is not.
    if (someoneListensAt (address))
        return false;

    ::unlink (address.sun_path);

    // Non-blocking, so accept cannot hold up the server thread when a client has left between poll
    // and accept.
    listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd < 0)
        return false;

    if (::bind (listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (listenFd, 8) != 0)
    {
        ::close (listenFd);
        listenFd = -1;
        return false;
    }

    return true;
}

bool SimController::replug()
{
    jassert (std::this_thread::get_id() != server.get_id());
    const std::lock_guard<std::mutex> guard (operationLock);

    if (plugged)
        return true;

    joinServer(); // one left by an unplug from the server thread

    wakeFd = ::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0)
        return false;

    if (! makeListener())
    {
        ::close (wakeFd);
        wakeFd = -1;
        return false;
    }

    // Both flags are set before the thread starts, as run ends at once when stopRequested is set.
    // The socket already listens, so a client that connects before run starts waits in the
    // backlog.
    stopRequested = false;
    plugged = true;
    createUsbEntry();
    listed = true;
    server = std::thread ([this] { run(); });
    return true;
}

void SimController::unplug()
{
    // The server thread cannot take operationLock here: another thread may hold it in joinServer,
    // waiting for this one to end. The finished thread is joined by a later replug, unplug or die.
    if (std::this_thread::get_id() == server.get_id())
    {
        // From handleMessage: the server loop ends after the message and closes everything.
        if (plugged.exchange (false))
            unlist();

        stopRequested = true;
        return;
    }

    const std::lock_guard<std::mutex> guard (operationLock);

    // Only files this controller made are removed; another server may own the name.
    if (plugged.exchange (false))
        unlist();

    joinServer();
}

void SimController::joinServer()
{
    if (server.joinable())
    {
        // The flag goes before the wake; the other way round the server could drain the wake, see
        // no stop and sleep in poll again.
        stopRequested = true;
        wake();
        server.join();
    }

    // Closed only here, once the server has ended: closed by the server itself, a wake sent meanwhile from
    // another thread would go to whatever took the descriptor's number next (a connection of the hub, say).
    if (wakeFd >= 0)
    {
        ::close (wakeFd);
        wakeFd = -1;
    }
}

void SimController::unlist()
{
    // Said unplugged only once the port has left the folder: a test that sees it unplugged and ticks the hub
    // then has the hub find it gone, however long this thread is held up between the two.
    removeFiles();
    ++unplugCount;
    listed = false;
}

void SimController::die()
{
    jassert (std::this_thread::get_id() != server.get_id());
    const std::lock_guard<std::mutex> guard (operationLock);

    // The files stay: whoever reads the folder finds a socket that nobody serves.
    if (plugged.exchange (false))
    {
        // As in unlist, but without removing files; a later replug finds that nobody listens and
        // takes the socket over.
        ++unplugCount;
        listed = false;
    }

    joinServer();
}

void SimController::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write (wakeFd, &one, sizeof (one));
}

//==============================================================================
double SimController::clockMs() const
{
    return steppedClock ? steppedNowMs.load() : nowMs();
}

void SimController::useSteppedClock (bool stepped)
{
    steppedClock = stepped;
}

void SimController::advanceClock (double milliseconds)
{
    // The time moves before the request number, so a pass that sees the number also sees the time.
    // With a reply due at 500, advancing from 0 by 300 sends nothing, and another 200 sends it
    // before the pass is reported as served.
    steppedNowMs = steppedNowMs.load() + milliseconds;
    const int wanted = ++clockRequested;

    std::unique_lock<std::mutex> guard (lock);
    wake();
    changed.wait_for (guard, std::chrono::seconds (60), [&] { return clockServed >= wanted || ! plugged; });
}

void SimController::run()
{
    // One parser per connection, so a message split over several reads is put together without
    // bytes from another client.
    std::map<int, MidiStreamParser> parsers;
    std::vector<pollfd> fds;

    while (! stopRequested)
    {
        fds.clear();
        fds.push_back ({ wakeFd, POLLIN, 0 });
        fds.push_back ({ listenFd, POLLIN, 0 });

        {
            const std::lock_guard<std::mutex> guard (lock);
            for (auto fd : clients)
                fds.push_back ({ fd, POLLIN, 0 });
        }

        int timeout = -1;
        // Rounded up, so that poll does not return just short of the due time: 2.3 ms left waits
        // 3. An overdue reply gives 0, and with the stepped clock a queued reply sets no limit.
        if (! delayedReplies.empty() && ! steppedClock)
            timeout = juce::jmax (0, (int) std::ceil (delayedReplies.front().due - nowMs()));

        if (::poll (fds.data(), (nfds_t) fds.size(), timeout) < 0 && errno != EINTR)
            break;

        // Woken to stop, or because the stepped clock moved.
        if (fds[0].revents != 0)
        {
            uint64_t drained = 0;
            [[maybe_unused]] const auto read = ::read (wakeFd, &drained, sizeof (drained));
            if (stopRequested)
                break;
        }

        // Taken before the work of the pass, so an advance that arrives midway is left for the
        // next one and not reported as served too early.
        const int clockSeen = clockRequested;

        // Until the pass ends, what it takes from the connections counts as waiting (hasInputWaiting).
        reading = true;

        if (fds[1].revents != 0)
            acceptClient();

        for (size_t i = 2; i < fds.size() && ! stopRequested; ++i)
        {
            if (fds[i].revents == 0)
                continue;

            const int fd = fds[i].fd;
            char buffer[4096];
            const auto count = ::recv (fd, buffer, sizeof (buffer), MSG_DONTWAIT);

            if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;

            if (count <= 0)
            {
                const std::lock_guard<std::mutex> guard (lock);
                // The parser goes with the connection, because the system may give the same
                // descriptor number to the next client.
                clients.erase (std::remove (clients.begin(), clients.end(), fd), clients.end());
                ::close (fd);
                parsers.erase (fd);
                changed.notify_all();
                continue;
            }

            bool hangUp = false;
            parsers[fd].feed (buffer, (size_t) count, nowMs() * 0.001, [this, &hangUp] (const juce::MidiMessage& message)
            {
                // What came after the last message it took is lost with the connection.
                if (hangUp)
                    return;

                {
                    const std::lock_guard<std::mutex> guard (lock);
                    // Recorded before the checks below, so a dropped message counts as received
                    // too, and so does one that follows a stop in the same read.
                    received.push_back (message);
                    changed.notify_all();
                }

                bool lost = false;
                {
                    const std::lock_guard<std::mutex> guard (unansweredLock);
                    // The lock is released before handleMessage, since reply takes it too. The
                    // predicate itself must not call the setters that lock it.
                    lost = dropped != nullptr && dropped (message);
                }

                if (! stopRequested && ! lost)
                    handleMessage (message);

                {
                    const std::lock_guard<std::mutex> guard (unansweredLock);
                    // Asked after the handler, so an immediate answer to the last message still
                    // goes out.
                    hangUp = hangUpAfter != nullptr && hangUpAfter (message);
                }

                ++handledCount;
            });

            if (hangUp)
            {
                // Every connection goes at once, and the polled descriptors with them: the pass ends here.
                parsers.clear();
                // Counted like an unplug, although the port stays listed and keeps listening, so
                // clients can connect again.
                ++unplugCount;
                closeAllClients();
                break;
            }
        }

        reading = false;

        while (! delayedReplies.empty() && delayedReplies.front().due <= clockMs() && ! stopRequested)
        {
            const std::lock_guard<std::mutex> guard (lock);
            sendLocked (delayedReplies.front().bytes.getData(), delayedReplies.front().bytes.getSize());
            delayedReplies.erase (delayedReplies.begin());
        }

        {
            const std::lock_guard<std::mutex> guard (lock);
            clockServed = clockSeen;
            changed.notify_all();
        }
    }

    reading = false;
    delayedReplies.clear();
    closeAllClients();
    ::close (listenFd);
    listenFd = -1;
}

void SimController::acceptClient()
{
    const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;

    const std::lock_guard<std::mutex> guard (lock);
    clients.push_back (fd);
    ++accepted;
    changed.notify_all();
}

void SimController::closeAllClients()
{
    const std::lock_guard<std::mutex> guard (lock);

    for (auto fd : clients)
        ::close (fd);

    clients.clear();
    changed.notify_all();
}

//==============================================================================
void SimController::setHangUpAfter (std::function<bool (const juce::MidiMessage&)> isLast)
{
    const std::lock_guard<std::mutex> guard (unansweredLock);
    hangUpAfter = std::move (isLast);
}

void SimController::setDropped (std::function<bool (const juce::MidiMessage&)> isDropped)
{
    const std::lock_guard<std::mutex> guard (unansweredLock);
    dropped = std::move (isDropped);
}

void SimController::setUnanswered (std::function<bool (const juce::MidiMessage&)> isUnanswered)
{
    const std::lock_guard<std::mutex> guard (unansweredLock);
    unanswered = std::move (isUnanswered);
}

void SimController::reply (const juce::MidiMessage& request, const juce::MidiMessage& answer)
{
    {
        // The handler has already acted, so its changes stay and just the answer is missing; a
        // message matched by setDropped does not reach the handler at all.
        const std::lock_guard<std::mutex> guard (unansweredLock);
        if (unanswered && unanswered (request))
            return;
    }

    switch (behaviour.load())
    {
        case Behaviour::silent:
            return;

        case Behaviour::slow:
        {
            // The queue has no lock, so reply belongs on the server thread.
            const auto due = clockMs() + slowDelayMs;
            delayedReplies.push_back ({ due, juce::MemoryBlock (answer.getRawData(), (size_t) answer.getRawDataSize()) });
            std::stable_sort (delayedReplies.begin(), delayedReplies.end(),
                              [] (const auto& a, const auto& b) { return a.due < b.due; });
            return;
        }

        case Behaviour::wrong:
            send (makeWrongAnswer (answer));
            return;

        case Behaviour::refusing:
            send (makeRefusal (request, answer));
            return;

        case Behaviour::normal:
            send (answer);
            return;
    }
}

juce::MidiMessage SimController::makeWrongAnswer (const juce::MidiMessage& answer) const
{
    juce::MemoryBlock bytes (answer.getRawData(), (size_t) answer.getRawDataSize());
    const auto size = bytes.getSize();

    // The byte before F7 goes, which keeps the message a complete SysEx: F0 10 20 30 F7 becomes F0
    // 10 20 F7. Other messages lose their last byte: 90 3C 40 becomes 90 3C.
    if (answer.isSysEx() && size > 2)
        bytes.removeSection (size - 2, 1);
    else if (size > 1)
        bytes.removeSection (size - 1, 1);

    return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
}

juce::MidiMessage SimController::makeRefusal (const juce::MidiMessage&, const juce::MidiMessage& answer) const
{
    return makeWrongAnswer (answer);
}

//==============================================================================
std::vector<juce::MidiMessage> SimController::getReceived() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

int SimController::getNumReceived() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return (int) received.size();
}

void SimController::clearReceived()
{
    const std::lock_guard<std::mutex> guard (lock);
    received.clear();
}

bool SimController::waitForReceived (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return (int) received.size() >= count; });
}

bool SimController::hasInputWaiting() const
{
    // Unread bytes first, then the server's pass: bytes it has taken count until the pass has handled them.
    {
        const std::lock_guard<std::mutex> guard (lock);
        for (auto fd : clients)
        {
            int unread = 0;
            if (::ioctl (fd, FIONREAD, &unread) == 0 && unread > 0)
                return true;
        }
    }

    // Asked the other way round, the server could take the bytes between the two checks and the
    // input would be missed.
    return reading;
}

int SimController::getNumConnections() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return (int) clients.size();
}

int SimController::getNumAccepted() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return accepted;
}

bool SimController::waitForConnections (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    // An exact match, unlike waitForReceived, so a test can also wait for 0 connections.
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return (int) clients.size() == count; });
}

bool SimController::send (const juce::MidiMessage& message)
{
    return sendRaw (message.getRawData(), (size_t) message.getRawDataSize());
}

bool SimController::sendRaw (const void* data, size_t size)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Holding the lock for the whole message keeps two senders from mixing their bytes on a
    // connection, and keeps the connections open meanwhile.
    return sendLocked (data, size);
}

bool SimController::sendLocked (const void* data, size_t size)
{
    bool anyTookAll = false;

    // sendAll stands left of the ||, so the remaining clients are served after one has taken the
    // message.
    for (auto fd : clients)
        anyTookAll = sendAll (fd, data, size) || anyTookAll;

    if (anyTookAll)
        ++sentCount;
    return anyTookAll;
}

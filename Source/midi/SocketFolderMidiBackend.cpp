#include "SocketFolderMidiBackend.h"
#include "MidiStreamParser.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/sysmacros.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const std::string socketSuffix (".sock");

// A send that cannot go on for this long means the peer stopped reading; the
// connection is given up rather than blocking the caller (often the message thread).
constexpr int sendTimeoutMs = 1000;

bool fitsSocketAddress (const std::string& path)
{
    return ! path.empty() && path.size() < sizeof (sockaddr_un::sun_path);
}

bool isSocketFile (const std::string& path)
{
    struct stat info;
    return ::lstat (path.c_str(), &info) == 0 && S_ISSOCK (info.st_mode);
}

bool isPortFileName (const std::string& name)
{
    return name.size() > socketSuffix.size()
        && name.compare (name.size() - socketSuffix.size(), socketSuffix.size(), socketSuffix) == 0
        && name.find ('/') == std::string::npos
        && juce::CharPointer_UTF8::isValidString (name.c_str(), (int) name.size());
}

double now()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

SocketFolderMidiBackend::FileIdentity identityOf (const std::string& path)
{
    return SocketFolderMidiBackend::FileIdentity::of (path);
}

// Whether nobody listens at the path: the connection is refused at once.
bool refusesConnection (const std::string& path)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ! fitsSocketAddress (path))
    {
        if (fd >= 0)
            ::close (fd);
        return false;
    }

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    const bool refused = ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0 && errno == ECONNREFUSED;
    ::close (fd);
    return refused;
}
/** The files (device, inode) that a listening socket is bound to, as the kernel lists them (the socket diagnostics
    ss uses): whether a socket file is served, found without connecting to anyone. Nothing where the kernel cannot be
    asked. */
std::optional<std::set<std::pair<unsigned long long, unsigned long long>>> listeningSocketFiles()
{
    const int fd = ::socket (AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return std::nullopt;

    struct
    {
        nlmsghdr header;
        unix_diag_req request;
    } ask {};
    ask.header.nlmsg_len = sizeof (ask);
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = 1u << 10; // listening sockets only (TCP_LISTEN)
    ask.request.udiag_show = UDIAG_SHOW_VFS;

    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    std::set<std::pair<unsigned long long, unsigned long long>> files;
    bool complete = ::sendto (fd, &ask, sizeof (ask), 0, reinterpret_cast<const sockaddr*> (&kernel), sizeof (kernel)) >= 0;

    for (bool done = ! complete; ! done;)
    {
        alignas (nlmsghdr) char buffer[16384];
        const auto received = ::recv (fd, buffer, sizeof (buffer), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
        {
            complete = false;
            break;
        }

        int left = (int) received;
        for (auto* header = reinterpret_cast<nlmsghdr*> (buffer); NLMSG_OK (header, (unsigned) left); header = NLMSG_NEXT (header, left))
        {
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR)
            {
                complete = header->nlmsg_type == NLMSG_DONE;
                done = true;
                break;
            }
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY)
                continue;

            auto* socketInfo = static_cast<unix_diag_msg*> (NLMSG_DATA (header));
            int attributesLeft = (int) header->nlmsg_len - (int) NLMSG_LENGTH (sizeof (*socketInfo));
            for (auto* attribute = reinterpret_cast<rtattr*> (socketInfo + 1); RTA_OK (attribute, attributesLeft);
                 attribute = RTA_NEXT (attribute, attributesLeft))
            {
                if (attribute->rta_type != UNIX_DIAG_VFS || RTA_PAYLOAD (attribute) < sizeof (unix_diag_vfs))
                    continue;
                const auto* vfs = static_cast<const unix_diag_vfs*> (RTA_DATA (attribute));
                // The kernel names the device in its own numbering (a 20-bit minor below the major); stat() in the user's.
                const auto device = (unsigned long long) makedev (vfs->udiag_vfs_dev >> 20, vfs->udiag_vfs_dev & 0xfffff);
                files.insert ({ device, (unsigned long long) vfs->udiag_vfs_ino });
            }
        }
    }

    ::close (fd);
    return complete ? std::optional (std::move (files)) : std::nullopt;
}
} // namespace

// A socket file made afresh (a controller that came back) differs from the one before in one of these.
SocketFolderMidiBackend::FileIdentity SocketFolderMidiBackend::FileIdentity::of (const std::string& path)
{
    struct stat info;
    if (::lstat (path.c_str(), &info) != 0)
        return {};
    return { (unsigned long long) info.st_dev, (unsigned long long) info.st_ino, (long long) info.st_ctim.tv_sec,
             (long long) info.st_ctim.tv_nsec };
}

//==============================================================================
class SocketFolderMidiBackend::Connection
{
public:
    /** Input ports attached to the connection; guarded by the connection's input lock. */
    struct Listener
    {
        juce::MidiInputCallback* callback = nullptr;
        bool started = false;
    };

    /** refused: set when nobody listens at the path. */
    static std::shared_ptr<Connection> open (const std::string& path, bool& refused)
    {
        refused = false;

        if (! fitsSocketAddress (path))
            return nullptr;

        const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return nullptr;

        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);

        // Non-blocking: a listener that does not accept (full backlog) fails at once.
        if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
        {
            refused = errno == ECONNREFUSED;
            ::close (fd);
            return nullptr;
        }

        const auto identity = identityOf (path);

        const int wakeFd = ::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wakeFd < 0)
        {
            ::close (fd);
            return nullptr;
        }

        std::shared_ptr<Connection> connection (new Connection (path, fd, wakeFd, identity));

        try
        {
            connection->reader = std::thread ([c = connection.get()] { c->run(); });
        }
        catch (const std::system_error&)
        {
            return nullptr;
        }

        return connection;
    }

    ~Connection()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (wakeFd, &one, sizeof (one));

        if (reader.joinable())
        {
            // Destroying the last port from within its own callback cannot wait for the reader.
            jassert (std::this_thread::get_id() != reader.get_id());
            reader.join();
        }

        ::close (fd);
        ::close (wakeFd);
    }

    /** The connection failed or its peer hung up. The hang-up is asked of the socket itself, so a poll right
        after a controller closed its end sees it, however late the reader thread runs. */
    bool isBroken() const noexcept
    {
        if (broken)
            return true;
        pollfd waitFd { fd, POLLRDHUP, 0 };
        return ::poll (&waitFd, 1, 0) > 0 && (waitFd.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    /** Another socket file is now at the path: the controller this connection reached has been replaced. */
    bool isReplaced() const
    {
        const auto now = identityOf (path);
        return ! (now == FileIdentity {}) && ! (now == identity);
    }

    /** The socket file this connection was made to. */
    const FileIdentity& getIdentity() const noexcept { return identity; }

    void addListener (Listener* listener)
    {
        const std::lock_guard<std::recursive_mutex> lock (listenersLock);
        listeners.push_back (listener);
    }

    /** After this returns, the listener's callback is not running and is never called again. */
    void removeListener (Listener* listener)
    {
        const std::lock_guard<std::recursive_mutex> lock (listenersLock);
        listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
    }

    void setStarted (Listener* listener, bool shouldRun)
    {
        const std::lock_guard<std::recursive_mutex> lock (listenersLock);
        listener->started = shouldRun;
    }

    /** Sends the whole buffer or gives up quietly; a failed send breaks the connection. */
    bool send (const void* data, size_t size)
    {
        const std::lock_guard<std::mutex> lock (sendLock);

        auto* bytes = static_cast<const char*> (data);

        while (size > 0 && ! broken)
        {
            const auto sent = ::send (fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);

            if (sent > 0)
            {
                bytes += sent;
                size -= (size_t) sent;
                continue;
            }

            if (sent < 0 && errno == EINTR)
                continue;

            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                pollfd waitFd { fd, POLLOUT, 0 };
                const int ready = ::poll (&waitFd, 1, sendTimeoutMs);

                if (ready > 0 || (ready < 0 && errno == EINTR))
                    continue;
            }

            // A message sent in part has spoilt the stream for everything after it.
            broken = true;
        }

        return size == 0;
    }

    /** Reads, on the calling thread, what the socket holds until it is empty or closed, and delivers it. */
    void drain()
    {
        const std::lock_guard<std::mutex> lock (readLock);
        while (readOnce() > 0)
        {
        }
    }

private:
    Connection (std::string socketPath, int socketFd, int wakeEventFd, FileIdentity fileIdentity)
        : path (std::move (socketPath)), fd (socketFd), wakeFd (wakeEventFd), identity (fileIdentity) {}

    void deliver (const juce::MidiMessage& message)
    {
        const std::lock_guard<std::recursive_mutex> lock (listenersLock);

        for (auto* listener : listeners)
            if (listener->started && listener->callback != nullptr)
                listener->callback->handleIncomingMidiMessage (nullptr, message);
    }

    /** One read without waiting, under the read lock: the bytes read, 0 when nothing waits, -1 once the peer
        closed the connection or it failed. */
    ssize_t readOnce()
    {
        if (broken)
            return -1;

        const auto received = ::recv (fd, buffer.data(), buffer.size(), MSG_DONTWAIT);

        if (received > 0)
        {
            parser.feed (buffer.data(), (size_t) received, now(), [this] (const juce::MidiMessage& m) { deliver (m); });
            return received;
        }

        if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;

        // The peer closed the connection or it failed: the input simply falls silent.
        broken = true;
        return -1;
    }

    void run()
    {
        for (;;)
        {
            pollfd fds[] = { { fd, POLLIN, 0 }, { wakeFd, POLLIN, 0 } };

            if (::poll (fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                break;
            }

            if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL) != 0)
                break;

            if (fds[0].revents == 0)
                continue;

            // The hub may be draining the socket itself (a controller going): one reader at a time, in order.
            const std::lock_guard<std::mutex> lock (readLock);
            if (readOnce() < 0)
                break;
        }
    }

    const std::string path;
    const int fd;
    const int wakeFd;
    const FileIdentity identity;
    std::thread reader;
    std::atomic<bool> broken { false };

    std::mutex readLock; // the socket's reads and the parser they feed
    MidiStreamParser parser;
    std::vector<uint8_t> buffer = std::vector<uint8_t> (4096);

    std::recursive_mutex listenersLock; // recursive: a callback may stop its own input
    std::vector<Listener*> listeners;

    std::mutex sendLock; // whole messages, even from several threads
};

//==============================================================================
namespace
{
class SocketInput : public MidiInputPort
{
public:
    SocketInput (std::shared_ptr<SocketFolderMidiBackend::Connection> c, juce::MidiInputCallback* callback)
        : connection (std::move (c))
    {
        listener.callback = callback;
        connection->addListener (&listener);
    }

    ~SocketInput() override
    {
        connection->removeListener (&listener);
    }

    void start() override { connection->setStarted (&listener, true); }
    void stop() override { connection->setStarted (&listener, false); }
    bool isReplaced() const override { return connection->isReplaced(); }
    void deliverWhatCame() override { connection->drain(); }

private:
    std::shared_ptr<SocketFolderMidiBackend::Connection> connection;
    SocketFolderMidiBackend::Connection::Listener listener;
};

class SocketOutput : public MidiOutputPort
{
public:
    explicit SocketOutput (std::shared_ptr<SocketFolderMidiBackend::Connection> c)
        : connection (std::move (c)) {}

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        connection->send (message.getRawData(), (size_t) message.getRawDataSize());
    }

    bool isReplaced() const override { return connection->isReplaced(); }

private:
    std::shared_ptr<SocketFolderMidiBackend::Connection> connection;
};
} // namespace

//==============================================================================
SocketFolderMidiBackend::SocketFolderMidiBackend (juce::File portFolder)
    : folder (std::move (portFolder))
{
}

SocketFolderMidiBackend::~SocketFolderMidiBackend() = default;

bool SocketFolderMidiBackend::isDead (const std::string& path, const Listening& listening)
{
    const auto identity = identityOf (path);
    const std::lock_guard<std::mutex> lock (connectionsLock);

    if (auto dead = deadPorts.find (path); dead != deadPorts.end())
    {
        if (dead->second == identity)
            return true;
        deadPorts.erase (dead); // a new socket in its place: a controller that came back
    }

    // The peer of an open port hung up: if the same file now refuses every connection, its controller died
    // without closing it. Either way the port is gone for now; the hub drops it and finds it again later.
    const auto identifier = juce::String::fromUTF8 (path.c_str());
    if (auto it = connections.find (identifier); it != connections.end())
        if (auto connection = it->second.lock(); connection != nullptr && connection->isBroken() && connection->getIdentity() == identity)
        {
            if (refusesConnection (path))
                deadPorts[path] = identity;
            return true;
        }
        else if (connection != nullptr && ! connection->isBroken())
        {
            return false; // open and served
        }

    // No connection to it: a file nobody listens at any more (its process was killed) refuses the connection, and is
    // unplugged from this listing on, not only once the person clicks its controller. Asked of the kernel where it can
    // say, so that a served socket is not connected to at every listing; confirmed by the refusal itself.
    const bool listened = listening.has_value() && listening->count ({ identity.device, identity.inode }) > 0;
    if (! listened && refusesConnection (path))
    {
        deadPorts[path] = identity;
        return true;
    }

    return false;
}

juce::Array<juce::MidiDeviceInfo> SocketFolderMidiBackend::listPorts()
{
    juce::Array<juce::MidiDeviceInfo> ports;
    const std::string folderPath = folder.getFullPathName().toStdString();

    DIR* dir = ::opendir (folderPath.c_str());
    if (dir == nullptr)
        return ports;

    std::vector<std::string> names;
    const auto listening = listeningSocketFiles();

    while (auto* entry = ::readdir (dir))
    {
        const std::string name (entry->d_name);
        if (! isPortFileName (name))
            continue;

        const auto path = folderPath + "/" + name;
        if (fitsSocketAddress (path) && isSocketFile (path) && ! isDead (path, listening))
            names.push_back (name);
    }

    ::closedir (dir);
    std::sort (names.begin(), names.end()); // std::string compares byte-wise

    for (const auto& name : names)
    {
        const auto portName = name.substr (0, name.size() - socketSuffix.size());
        ports.add (juce::MidiDeviceInfo (juce::String::fromUTF8 (portName.data(), (int) portName.size()),
                                         juce::String::fromUTF8 ((folderPath + "/" + name).c_str())));
    }

    return ports;
}

juce::Array<juce::MidiDeviceInfo> SocketFolderMidiBackend::getAvailableInputs()
{
    return listPorts();
}

juce::Array<juce::MidiDeviceInfo> SocketFolderMidiBackend::getAvailableOutputs()
{
    return listPorts();
}

std::shared_ptr<SocketFolderMidiBackend::Connection> SocketFolderMidiBackend::connectionFor (const juce::String& identifier)
{
    // Only sockets of this folder are ports; any other path is refused.
    const auto folderPath = folder.getFullPathName().toStdString() + "/";
    const auto path = identifier.toStdString();

    if (path.compare (0, folderPath.size(), folderPath) != 0
        || ! isPortFileName (path.substr (folderPath.size()))
        || ! isSocketFile (path))
        return nullptr;

    const std::lock_guard<std::mutex> lock (connectionsLock);

    for (auto it = connections.begin(); it != connections.end();)
        it = it->second.expired() ? connections.erase (it) : std::next (it);

    // A port opened afresh after its controller was replaced reaches the new one, not the old connection.
    if (auto existing = connections[identifier].lock())
        if (! existing->isBroken() && ! existing->isReplaced())
            return existing;

    bool refused = false;
    auto fresh = Connection::open (path, refused);
    if (fresh != nullptr)
        connections[identifier] = fresh;
    else
        connections.erase (identifier);

    // Nobody serves this socket file: until another takes its place the port counts as gone.
    if (refused)
        deadPorts[path] = identityOf (path);

    return fresh;
}

std::unique_ptr<MidiInputPort> SocketFolderMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (auto connection = connectionFor (identifier))
        return std::make_unique<SocketInput> (std::move (connection), callback);
    return nullptr;
}

std::unique_ptr<MidiOutputPort> SocketFolderMidiBackend::openOutput (const juce::String& identifier)
{
    if (auto connection = connectionFor (identifier))
        return std::make_unique<SocketOutput> (std::move (connection));
    return nullptr;
}

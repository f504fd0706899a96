#pragma once

#include "MidiPortBackend.h"
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

/**
    MIDI ports served as UNIX-domain stream sockets in one folder (SOLVANE_MIDI_DIR).

    Every socket "<name>.sock" directly in the folder is one input and one output
    named <name>, identified by the socket's full path, listed in byte-wise name
    order. The folder is read afresh on every listing, so a port exists while its
    socket file does and someone serves it: a socket file left behind by a process
    that died (it refuses connections, or the open connection was hung up) is not
    listed from the next listing on, opened or not, until a new socket file takes
    its place. Whether anyone listens at a file not connected to is asked of the
    kernel (its socket diagnostics), so a served socket sees no connection made to
    it by a listing; only where the kernel cannot say is the file tried. A socket file made afresh under the same name while a
    connection to the old one is open (a controller replaced between two listings) is listed, and the ports
    open on the old connection say they were replaced (isReplaced). Sockets whose path is too long for a
    socket address (or whose name is not UTF-8) cannot be reached and are not listed.

    Input and output of one port share one connection, made when the first of the
    two opens and closed when both have closed. The bytes on it are whole MIDI
    messages in both directions; a reader thread per connection splits them and
    hands them to the started inputs, as JUCE's MIDI input thread would, with a
    null source. An input's callback must not destroy ports of its own connection.
*/
class SocketFolderMidiBackend : public MidiPortBackend
{
public:
    explicit SocketFolderMidiBackend (juce::File folder);
    ~SocketFolderMidiBackend() override;

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

    const juce::File& getFolder() const noexcept { return folder; }

    class Connection;

    /** Tells one socket file from another made later under the same name: a file system may hand the
        old file's inode to the new one, whose change time then tells them apart. */
    struct FileIdentity
    {
        unsigned long long device = 0, inode = 0;
        long long changedSeconds = 0, changedNanoseconds = 0;

        /** The identity of the file at the path (not followed if a link); all zero where there is none. */
        static FileIdentity of (const std::string& path);

        bool operator== (const FileIdentity& other) const noexcept
        {
            return device == other.device && inode == other.inode && changedSeconds == other.changedSeconds
                && changedNanoseconds == other.changedNanoseconds;
        }
    };

private:
    /** The socket files (device, inode) something listens at, where the kernel says; none where it cannot. */
    using Listening = std::optional<std::set<std::pair<unsigned long long, unsigned long long>>>;

    juce::Array<juce::MidiDeviceInfo> listPorts();
    bool isDead (const std::string& path, const Listening& listening);
    std::shared_ptr<Connection> connectionFor (const juce::String& identifier);

    const juce::File folder;
    std::mutex connectionsLock;
    std::map<juce::String, std::weak_ptr<Connection>> connections;
    std::map<std::string, FileIdentity> deadPorts; // socket files that refused a connection, as they were then
};

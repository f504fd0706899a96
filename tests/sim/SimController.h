#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/**
    A simulated MIDI controller served as "<port name>.sock" in a port folder (the
    folder the application reads through SOLVANE_MIDI_DIR).

    A server thread accepts the application's connections (again after a
    disconnect), splits what it reads into messages, records each one and hands it
    to handleMessage(), where a model answers through reply(). How replies go out
    follows the behaviour, which tests may switch at any time.

    Derived classes call replug() at the end of their constructor and unplug() at
    the start of their destructor, so the server thread never sees a half-built or
    half-destroyed model.
*/
class SimController
{
public:
    enum class Behaviour
    {
        normal,   // answer at once
        silent,   // receive, never answer
        slow,     // answer after the slow delay
        wrong,    // answer with wrong bytes
        refusing  // answer with the model's refusal
    };

    /** usbProductId < 0: the model has no USB product id. */
    SimController (const juce::File& portFolder, const juce::String& portName, int usbProductId = -1);
    virtual ~SimController();

    const juce::String& getPortName() const noexcept { return portName; }
    juce::File getSocketFile() const;
    int getUsbProductId() const noexcept { return usbProductId; }

    /** A controller that restarts into its bootloader comes back with another product id; the
        fake sysfs entry follows at once when plugged, and a default-named entry is renamed at the
        next replug. */
    void setUsbProductId (int productId);

    //==============================================================================
    void setBehaviour (Behaviour newBehaviour) noexcept { behaviour = newBehaviour; }
    Behaviour getBehaviour() const noexcept { return behaviour; }
    void setSlowDelay (int milliseconds) noexcept { slowDelayMs = milliseconds; }

    /** A controller that drops one kind of request: every request this says yes to (re-sends
        included) is received but never answered, whatever the behaviour; empty: none. */
    void setUnanswered (std::function<bool (const juce::MidiMessage& request)> isUnanswered);

    /** A line that loses some messages: every message this says yes to is taken off the connection and
        counted as handled, but the model never sees it (a write it never applies, a request it never
        answers). Asked on the server thread; empty: none. */
    void setDropped (std::function<bool (const juce::MidiMessage& message)> isDropped);

    /** With the stepped clock, slow replies fall due by a clock the test moves instead of the wall
        clock, so how late an answer comes is counted, not timed. */
    void useSteppedClock (bool stepped);
    /** Moves the stepped clock on; returns once every reply due by then has been sent. */
    void advanceClock (double milliseconds);

    /** Messages sent to the application (replies and unprompted messages alike). */
    int getNumSent() const noexcept { return sentCount; }
    /** Messages received and handled (answered or queued), as opposed to merely received. */
    int getNumHandled() const noexcept { return handledCount; }

    //==============================================================================
    /** Gives the model a fake sysfs entry under usbRoot (a folder with "product" and
        "idProduct"), present while plugged. The product string defaults to the port
        name; the folder name defaults to one made of port name and product id. */
    void setUsbRoot (const juce::File& usbRoot, const juce::String& productString = {}, const juce::String& entryName = {});
    juce::File getUsbEntry() const;
    juce::File getUsbRoot() const;

    /** Removes the socket file and the sysfs entry and drops every connection, also
        in the middle of an exchange; unanswered slow replies are lost. May be called
        from handleMessage. */
    void unplug();

    /** Stops as a controller process killed mid-run would: the listener and every connection
        close, but the socket file and the sysfs entry stay behind, with nobody listening.
        replug() takes the stale file over. Not from handleMessage. */
    void die();

    /** Serves the socket (and sysfs entry) again; false if the socket cannot be made. */
    bool replug();

    /** Closes its side of every connection right after it has taken a message this says yes to, as a
        controller whose end of the link goes: what follows on that connection is never taken, while the
        socket stays served and a new connection is taken as usual. Counts as an unplug for what was on its
        way. Asked on the server thread for each message taken, before it counts as handled (a test holding the
        application once a chosen message is taken finds it counted here first); empty: never. */
    void setHangUpAfter (std::function<bool (const juce::MidiMessage& taken)> isLast);

    /** A controller of a model with a bootloader device of its own leaves it once the upload's end is taken and comes
        back as its application, as the real one does; with this set it stays in its bootloader instead (a controller
        whose new firmware did not start). */
    void setStaysInBootloader (bool stays) noexcept { staysInBootloader = stays; }
    bool staysInBootloaderAfterUpload() const noexcept { return staysInBootloader; }

    /** Gone to restart and not back yet, as its application or its bootloader: a test lets the application's
        waits (counted in its ticks) run on only once the controller is back, however long the machine takes. */
    bool isRestarting() const noexcept { return restarting; }

    /** Its port and sysfs entry are there (it has been plugged in and not unplugged or died since). */
    bool isPlugged() const noexcept { return listed; }

    /** How many times it was unplugged or died: what was on its way to or from it then was lost. A connection
        merely not accepted yet loses nothing. */
    int getNumUnplugs() const noexcept { return unplugCount; }

    //==============================================================================
    /** Every message received from the application since the last clear. */
    std::vector<juce::MidiMessage> getReceived() const;
    int getNumReceived() const;
    void clearReceived();
    bool waitForReceived (int count, int timeoutMs) const;

    int getNumConnections() const;
    /** Bytes from the application on their way in or being handled: what it has sent is not all handled yet. */
    bool hasInputWaiting() const;
    /** Connections accepted since construction. */
    int getNumAccepted() const;
    bool waitForConnections (int count, int timeoutMs) const;

    /** Sends to every connected application; false if none took the whole message. */
    bool send (const juce::MidiMessage& message);
    bool sendRaw (const void* data, size_t size);

protected:
    /** Called on the server thread for each whole message from the application. */
    virtual void handleMessage (const juce::MidiMessage& message) = 0;

    /** Answers a request the way the current behaviour says. Server thread only. */
    void reply (const juce::MidiMessage& request, const juce::MidiMessage& answer);

    /** The answer with its last byte before F7 (or its last byte) left out. */
    virtual juce::MidiMessage makeWrongAnswer (const juce::MidiMessage& answer) const;

    /** What the model sends instead of refusing; by default the wrong answer. */
    virtual juce::MidiMessage makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const;

    /** Comes back delayMs later (after unplug()), as a controller restarting does: on a thread of its own, which a
        later call ends first; there it runs first (the mode it comes back in), then serves its port again, unless
        stopped meanwhile. May be called from handleMessage. */
    void replugAfter (int delayMs, std::function<void()> first = {});
    /** Ends a return under way at once; derived destructors call it before they unplug. */
    void stopReplugging();
    /** For a model whose restart is its own (a bootloader that is a controller of its own comes). */
    void setRestarting (bool isGone) noexcept { restarting = isGone; }

private:
    struct DelayedReply
    {
        double due;
        juce::MemoryBlock bytes;
    };

    void run();
    void acceptClient();
    bool readClient (int fd);
    void closeAllClients();
    bool sendLocked (const void* data, size_t size);
    bool makeListener();
    void createUsbEntry();
    void removeFiles();
    void unlist();
    void wake();
    void joinServer(); // from outside the server thread, under operationLock
    double clockMs() const;

    const juce::File portFolder;
    const juce::String portName;
    std::atomic<int> usbProductId;

    std::atomic<Behaviour> behaviour { Behaviour::normal };
    std::atomic<bool> staysInBootloader { false };
    std::atomic<int> slowDelayMs { 500 };
    std::atomic<bool> plugged { false }; // claimed by plugging, released by the first unplug
    std::atomic<bool> listed { false };  // what isPlugged says: set once the files are made, cleared once they are gone
    std::atomic<bool> reading { false }; // the server is taking and handling what came in
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> steppedClock { false };
    std::atomic<double> steppedNowMs { 0.0 };
    std::atomic<int> clockRequested { 0 }, clockServed { 0 };
    std::atomic<int> sentCount { 0 }, handledCount { 0 }, unplugCount { 0 };

    mutable std::mutex unansweredLock;
    std::function<bool (const juce::MidiMessage&)> unanswered;
    std::function<bool (const juce::MidiMessage&)> hangUpAfter; // under unansweredLock
    std::function<bool (const juce::MidiMessage&)> dropped;     // under unansweredLock

    std::mutex operationLock; // serialises replug and unplug from outside the server thread

    std::mutex replugLock;
    std::condition_variable replugWake;
    bool replugStopped = false; // under replugLock
    std::atomic<bool> restarting { false };
    std::thread replugThread;
    std::thread server;
    int listenFd = -1;
    int wakeFd = -1;
    std::vector<DelayedReply> delayedReplies; // server thread only

    mutable std::mutex filesLock;
    juce::File usbRoot, usbEntry;
    juce::String usbProductString, usbEntryName;

    mutable std::mutex lock; // clients, received messages, counters
    mutable std::condition_variable changed;
    std::vector<int> clients;
    std::vector<juce::MidiMessage> received;
    int accepted = 0;
};

#pragma once

#include "NotKnownMark.h"

#include "AppEnvironment.h"
#include "MidiGridItem.h"
#include "PianoGridNote.h"
#include "common/UserPrompts.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// One step of the message loop; with true it returns at once when nothing is pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Silences the reply handler's log lines, which would drown the fuzzer's output. */
class NullLogger : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** What the fuzz targets share: JUCE's runtime and a silent log, set up once for the process. A model
    without pages is built afresh for every input; one with pages (their widgets cost far more than the
    handler under test) is built once and reset before every later input (runReused). Either way an
    input that fails does so again when replayed alone. */
namespace fuzz
{
inline juce::ScopedJuceInitialiser_GUI*& runtime()
{
    static juce::ScopedJuceInitialiser_GUI* instance = nullptr;
    return instance;
}

inline void startRuntime()
{
    static NullLogger logger;
    if (runtime() == nullptr)
        runtime() = new juce::ScopedJuceInitialiser_GUI();
    juce::Logger::setCurrentLogger (&logger);
}

/** Delivers the notifications that are pending, so what one input posted does not reach the next.
    Bounded: a widget that posts again from its own callback would otherwise keep it busy. */
inline void deliverPending()
{
    for (int i = 0; i < 64 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Shuts JUCE down at exit, before the framework's own statics that the first input brought into
    being are destroyed (left to a static of its own, it would go after them). */
inline void shutDownRuntimeAtExit()
{
    static const bool registered = std::atexit ([]
                                                {
                                                    juce::Logger::setCurrentLogger (nullptr);
                                                    delete runtime();
                                                    runtime() = nullptr;
                                                })
                                   == 0;
    juce::ignoreUnused (registered);
}

/** A fixture's first member: the runtime on the way in; on the way out, after the model is gone, what
    its destruction posted. */
struct InputScope
{
    InputScope()
    {
        startRuntime();
        deliverPending();
    }

    ~InputScope()
    {
        deliverPending();
        shutDownRuntimeAtExit();
    }
};

/** Answers every question with no and shows nothing, so no window is needed. */
class QuietPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }
};

/** Puts the process's quiet prompts in place; they stay until the runtime shuts down, so a fixture
    that outlives another still has them. */
inline void useQuietPrompts()
{
    static QuietPrompts prompts;
    Solvane::UserPrompts::setInstance (&prompts);
    static const bool registered = std::atexit ([] { Solvane::UserPrompts::setInstance (nullptr); }) == 0;
    juce::ignoreUnused (registered);
}

//==============================================================================
/** A description of what a component tree holds and shows: each component's kind, name, visibility,
    place and value, the notes of a grid included. Two trees that describe alike look and act alike. */
inline void describe (juce::Component& component, juce::String& out, int depth = 0)
{
    out << juce::String::repeatedString (" ", depth) << typeid (component).name() << " '" << component.getName() << "' "
        << (component.isVisible() ? "v" : "-") << (component.isEnabled() ? "e" : "-") << " " << component.getBounds().toString();

    if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        out << " slider " << slider->getValue() << " [" << slider->getMinimum() << ", " << slider->getMaximum() << "]";
    if (auto* combo = dynamic_cast<juce::ComboBox*> (&component))
        out << " combo " << combo->getSelectedId() << " '" << combo->getText() << "' of " << combo->getNumItems();
    if (auto* button = dynamic_cast<juce::Button*> (&component))
        out << " button " << (int) button->getToggleState() << " '" << button->getButtonText() << "'";
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        out << " label '" << label->getText() << "'";
    if (auto* editor = dynamic_cast<juce::TextEditor*> (&component))
        out << " text '" << editor->getText() << "'";
    if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&component))
        out << " tab " << tabs->getCurrentTabIndex();
    if (auto* viewport = dynamic_cast<juce::Viewport*> (&component))
        out << " view " << viewport->getViewPosition().toString();
    if (auto* item = dynamic_cast<ferrocast::widgets::MidiGridItem*> (&component))
        out << " item " << item->start << (item->isSelected ? " selected" : "");
    if (auto* note = dynamic_cast<ferrocast::widgets::PianoGridNote*> (&component))
        out << " note " << note->row << " " << note->length << " " << note->velocity << " x" << note->ratchet << " a"
            << (int) note->attribute;

    // The not-known mark follows the values' origin when a page next looks (a timer, a hub tick), not a reply
    // the moment it lands: the origin itself is what a reset must restore.
    for (int i = 0; i < component.getProperties().size(); ++i)
        if (component.getProperties().getName (i) != ferrocast::widgets::NotKnownMark::property)
            out << " " << component.getProperties().getName (i).toString() << "=" << component.getProperties().getValueAt (i).toString();

    out << "\n";

    for (auto* child : component.getChildren())
        describe (*child, out, depth + 1);
}

/** What the widgets of a page tree show, taken once and put back without telling anyone: the
    defaults a model sets leave alone what has no default (a choice nothing selected in a new page),
    and a page is where these models keep their values. Values, ranges, choices, texts, visibility,
    what may be used, tabs and scroll positions. */
class WidgetValues
{
public:
    void capture (juce::Component& root)
    {
        entries.clear();
        add (root);
    }

    void restore()
    {
        for (auto& e : entries)
        {
            auto* c = e.component.getComponent();
            if (c == nullptr)
                continue;

            c->setVisible (e.visible);
            // What was taken is whether it could be used, its parent's state included: set only where
            // that differs (parents come first), as a child of a disabled box still has its own flag on.
            if (c->isEnabled() != e.enabled)
                c->setEnabled (e.enabled);
            // A widget shown by an input was laid out then; hidden again, it keeps that place.
            if (c->getBounds() != e.bounds)
                c->setBounds (e.bounds);

            // Only what differs: a box finds an item by walking its whole menu.
            if (auto* slider = dynamic_cast<juce::Slider*> (c))
            {
                if (slider->getMinimum() != e.low || slider->getMaximum() != e.high || slider->getInterval() != e.interval)
                    slider->setRange (e.low, e.high, e.interval);
                if (slider->getValue() != e.number)
                    slider->setValue (e.number, juce::dontSendNotification);
            }
            // A box that holds the id and shows the text it did is as it was; the selected id alone
            // costs a walk through its menu.
            auto* combo = dynamic_cast<juce::ComboBox*> (c);
            if (combo != nullptr && ((int) combo->getSelectedIdAsValue().getValue() != e.rawId || combo->getText() != e.text))
            {
                if (combo->getSelectedId() != (int) e.number || (e.number == 0 && combo->getText().isNotEmpty()))
                {
                    if (e.number == 0)
                        combo->setText ({}, juce::dontSendNotification);
                    else
                        combo->setSelectedId ((int) e.number, juce::dontSendNotification);
                }
            }
            if (auto* button = dynamic_cast<juce::Button*> (c))
                button->setToggleState (e.number != 0, juce::dontSendNotification);
            if (auto* label = dynamic_cast<juce::Label*> (c); label != nullptr && label->getText() != e.text)
                label->setText (e.text, juce::dontSendNotification);
            if (auto* editor = dynamic_cast<juce::TextEditor*> (c); editor != nullptr && editor->getText() != e.text)
                editor->setText (e.text, false);
            if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (c); tabs != nullptr && tabs->getCurrentTabIndex() != (int) e.number)
                tabs->setCurrentTabIndex ((int) e.number, false);
            if (auto* viewport = dynamic_cast<juce::Viewport*> (c); viewport != nullptr && viewport->getViewPosition() != e.position)
                viewport->setViewPosition (e.position);
        }
    }

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> component;
        bool visible = true, enabled = true;
        juce::Rectangle<int> bounds;
        double number = 0, low = 0, high = 0, interval = 0;
        int rawId = 0; // a combo box's id as it holds it, an item's or not
        juce::String text;
        juce::Point<int> position;
    };

    void add (juce::Component& c)
    {
        Entry e;
        e.component = &c;
        e.visible = c.isVisible();
        e.enabled = c.isEnabled();
        e.bounds = c.getBounds();

        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        {
            e.number = slider->getValue();
            e.low = slider->getMinimum();
            e.high = slider->getMaximum();
            e.interval = slider->getInterval();
        }
        if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
        {
            e.number = combo->getSelectedId();
            e.rawId = combo->getSelectedIdAsValue().getValue();
            e.text = combo->getText();
        }
        if (auto* button = dynamic_cast<juce::Button*> (&c))
            e.number = button->getToggleState() ? 1 : 0;
        if (auto* label = dynamic_cast<juce::Label*> (&c))
            e.text = label->getText();
        if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))
            e.text = editor->getText();
        if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&c))
            e.number = tabs->getCurrentTabIndex();
        if (auto* viewport = dynamic_cast<juce::Viewport*> (&c))
            e.position = viewport->getViewPosition();

        entries.push_back (std::move (e));

        for (auto* child : c.getChildren())
            add (*child);
    }

    std::vector<Entry> entries;
};

/** The widget values of every page of a device (made here if they were not). */
inline void captureWidgets (Solvane::Device& device, std::vector<WidgetValues>& pages)
{
    pages.resize ((size_t) juce::jmax (0, device.getNumberOfPages()));
    for (int i = 0; i < device.getNumberOfPages(); ++i)
        if (auto* page = device.getPage (i))
            pages[(size_t) i].capture (*page);
}

inline void restoreWidgets (std::vector<WidgetValues>& pages)
{
    for (auto& page : pages)
        page.restore();
}

/** The end of a fixture's reset: the first (a new fixture's) takes what the widgets show, every later
    one puts that back. */
inline void settleWidgets (Solvane::Device& device, std::vector<WidgetValues>& pages)
{
    deliverPending();
    if (pages.empty())
        captureWidgets (device, pages);
    else
        restoreWidgets (pages);
    deliverPending();
}

/** What a device holds: its status and flags, the values it would save, and its pages (made here if
    they were not, so a fixture describes a device whose pages it made). */
inline juce::String describe (Solvane::Device& device)
{
    juce::String out;
    // The count of requests sent is left out: only the hub reads it, to time each request.
    out << "status " << (int) device.getStatus() << " global " << (int) device.getGlobalStatus() << " synced "
        << (int) device.isSynced() << " updated " << (int) device.isUpdated() << " slot " << device.getSlot() << " firmware "
        << device.getFirmwareVersion() << "\n";

    juce::ValueTree values ("values");
    device.getDeviceValues (values, false);
    out << values.toXmlString() << "\n";
    out << "not known: " << device.getValuesOrigin().getNotKnown().joinIntoString (" ") << "\n";

    for (int i = 0; i < device.getNumberOfPages(); ++i)
        if (auto* page = device.getPage (i))
            describe (*page, out);

    return out;
}

/** Puts what every device keeps back to how a new one starts. */
inline void resetDevice (Solvane::Device& device)
{
    // As the hub finds a controller: nothing its pages show is known until read.
    device.getValuesOrigin().defaultsShown();
    device.setStatus (Solvane::DEVICE_INIT);
    device.setGlobalStatus (Solvane::DEVICE_MODE_UNKNOWN);
    device.setSynced (false);
    device.setUpdated (false);
    device.setSlot (0);
}

/** Hands the device the input's bytes from `from` on as SysEx messages cut at every 0xF7, each
    after `header` (empty: none), then handles them. */
inline void feedCutAtF7 (Solvane::Device& device, const std::vector<juce::uint8>& header, const uint8_t* bytes,
                         size_t from, size_t length)
{
    size_t start = from;
    for (size_t i = from; i <= length; ++i)
    {
        if (i < length && bytes[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body (header);
        body.insert (body.end(), bytes + start, bytes + i);
        body.push_back (0); // a pointer for an empty body; not part of the message
        device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
        start = i + 1;
    }

    device.flushIncomingMidi();
}

/** Whether every input also runs on a fresh fixture (FUZZ_CHECK_RESET set in the environment). */
inline bool checkingReset()
{
    static const bool on = std::getenv ("FUZZ_CHECK_RESET") != nullptr;
    return on;
}

/** Aborts, showing where they part, unless two descriptions are the same. */
inline void requireAlike (const juce::String& fresh, const juce::String& reused, const char* when)
{
    if (fresh == reused)
        return;

    juce::StringArray a, b;
    a.addLines (fresh);
    b.addLines (reused);
    int line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;

    std::fprintf (stderr, "FUZZ_CHECK_RESET: the reused fixture differs from a fresh one %s, at line %d:\n  fresh:  %s\n  reused: %s\n",
                  when, line + 1, a[line].toRawUTF8(), b[line].toRawUTF8());
    std::abort();
}

/** Runs one input on the process's fixture: made for the first input, reset before each later one.
    Fixture() ends as Fixture::reset() does, so the input meets the state a fresh fixture has and a
    failing input fails again when replayed alone. With FUZZ_CHECK_RESET set (the tests run the seeds
    so), a fresh fixture runs the input too, and the two must describe themselves alike
    (Fixture::describe()) before and after it. */
template <typename Fixture, typename Body>
int runReused (const uint8_t* data, size_t size, Body body)
{
    startRuntime();
    deliverPending();

    static Fixture* fixture = nullptr;
    const bool first = fixture == nullptr;
    if (first)
        fixture = new Fixture();
    else
        fixture->reset();
    deliverPending();

    if (checkingReset())
    {
        auto fresh = std::make_unique<Fixture>();
        deliverPending();
        requireAlike (fresh->describe(), fixture->describe(), "before the input");

        body (*fresh, data, size);
        deliverPending();
        body (*fixture, data, size);
        deliverPending();
        requireAlike (fresh->describe(), fixture->describe(), "after the input");

        fresh.reset();
    }
    else
    {
        body (*fixture, data, size);
    }
    deliverPending();

    // After the framework's statics that the first input brought into being: at exit the fixture goes
    // first, then the runtime, then those statics.
    if (first)
    {
        shutDownRuntimeAtExit();
        std::atexit ([]
                     {
                         delete fixture;
                         fixture = nullptr;
                         deliverPending();
                     });
    }

    return 0;
}
} // namespace fuzz

/** A hub that only counts. */
class FuzzEnvironment : public Solvane::AppEnvironment
{
public:
    void setDeviceFirmwareVersion (int, int) override { ++reports; }
    juce::StringArray* getSupportedDeviceInfo (int) override { return nullptr; }
    void foundConnectedDevice (int, const juce::MidiDeviceInfo*, const juce::MidiDeviceInfo*) override {}
    void disconnectedDevice (int) override {}
    void checkConnectedDevices() override {}
    void triggerEndBackgroundUpdate() override {}
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String&) override { sentBytes += (size_t) message.getRawDataSize(); }
    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override {}

    size_t sentBytes = 0;
    int reports = 0;
};

/** A Dunlin with its page: made once, reset before every input (the replies and files reach the page,
    which costs far more to make than an input costs to handle). */
struct FuzzDunlin
{
    FuzzDunlin()
    {
        device.getPage (0);
        reset();
    }

    ~FuzzDunlin() { fuzz::deliverPending(); }

    /** As a device just connected: its flags and its page at their defaults. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*device.getImplementation());
    }

    /** Delivers the widget notifications the input caused. */
    void settle() { fuzz::deliverPending(); }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::DunlinDevice device { new Solvane::DunlinDeviceImpV010000 (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
};

// The engine, binder and coordinator on a small model of their own: what a second model (one with
// UI maps, no three-byte values and relayouts of the viewed component) gets from the templates.
#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "tabledriven/ParameterEdit.h"
#include "tabledriven/ParameterEngine.h"
#include "tabledriven/ParameterUiBinder.h"
#include "tabledriven/ParameterUiCoordinator.h"

#include <gtest/gtest.h>

using namespace Solvane::TableDriven;

namespace
{
enum ToyParameter : std::uint16_t
{
    Channel = 0,
    Mode = 1,
    Level = 2
};

constexpr std::uint16_t channelMap[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };
constexpr PayloadItem channelPayload[] { { Constant, 0x05 }, { ParameterValue, Channel }, { ParameterValue, Mode } };
constexpr PayloadItem levelPayload[] { { ParameterValue, Level } };

const ParamSpec toyParams[] { { "Channel", 1, 1, 17, channelMap, 17 }, { "Mode", 0, 0, 2, nullptr, 0 }, { "Level", 9, 0, 127, nullptr, 0 } };
const CommandSpec toyCommands[] { { 0x20, channelPayload, 3 }, { 0x20, channelPayload, 3 }, { 0x21, levelPayload, 1 } };

struct ToyModel
{
    using Parameter = ToyParameter;
    static constexpr std::uint8_t header[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
    static constexpr int numParameters = 3;
    static constexpr int numSlots = 8;
    static constexpr int numResolverRows = 2;
    static constexpr int numWideParameters = 0;
    static constexpr bool relayoutViewedComponent = true;
    static constexpr int storedOnlyParameter = -1;

    static const ParamSpec* paramTable() { return toyParams; }
    static const CommandSpec* commandTable() { return toyCommands; }
    static const CommandSpec* resolverTable() { return toyCommands + 1; }
    static const WideParameter* wideParameters() { return nullptr; }
};

using State = ParameterState<ToyModel>;
using Engine = ParameterEngine<ToyModel>;

/** The same model with Mode kept but never sent on its own. */
struct ToyModelKeepingMode : ToyModel
{
    static constexpr int storedOnlyParameter = Mode;
};

std::vector<int> bytes (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** Counts its relayouts. */
struct CountingContent : public juce::Component
{
    void resized() override { ++relayouts; }
    int relayouts = 0;
};
} // namespace

TEST (TableDrivenEngine, WorksOnAnotherModelsTables)
{
    State state;
    EXPECT_EQ (state.getValue (Channel), 1);
    EXPECT_EQ (state.getValue (Level), 9);

    state.setValue (Mode, 2);
    EXPECT_EQ (bytes (Engine::makeParamCommand (Channel, &state, false)),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x20, 0x05, 0x01, 0x02, 0xF7 }));
    EXPECT_EQ (bytes (Engine::makeParamCommand (Mode, &state, true)),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x20, 0x05, 0xF7 }));

    const std::uint8_t reply[] { 0x05, 0x11, 0x01 };
    EXPECT_FALSE (Engine::resolveCommand (0x20, reply, 3, state));
    EXPECT_EQ (state.getValue (Channel), 17);
    EXPECT_EQ (state.getValue (Mode), 1);

    // With no three-byte parameters a three-byte reply goes to the table like any other.
    const std::uint8_t level[] { 0x30, 0x00, 0x00 };
    EXPECT_FALSE (Engine::resolveCommand (0x21, level, 3, state));
    EXPECT_EQ (state.getValue (Level), 0x30);
}

TEST (TableDrivenBinder, CombosShowTheMapPositionButtonsStayAsTheyAre)
{
    State state;
    ParameterUiBinder<ToyModel> binder;
    juce::ComboBox box;
    for (int i = 1; i <= 17; ++i)
        box.addItem (juce::String (i), i);
    juce::TextButton button ("name");
    juce::Slider slider;
    slider.setRange (0, 127, 1);

    binder.bind (Channel, &box);
    binder.bind (Channel, &button);
    binder.bind (Level, &slider);
    state.addListener (&binder);

    // Channel starts at 1: every case is a change.
    const std::pair<int, int> cases[] { { 17, 16 }, { 5, 4 }, { 1, 0 }, { 0, 0 } };
    for (auto [value, index] : cases)
    {
        state.setValue (Channel, (std::uint16_t) value);
        EXPECT_EQ (box.getSelectedItemIndex(), index) << value;
    }

    EXPECT_EQ (button.getButtonText(), "name");
    state.setValue (Level, 77);
    EXPECT_EQ (slider.getValue(), 77.0);
    state.removeListener (&binder);
}

TEST (TableDrivenCoordinator, RulesShowEnableAndRelayoutOnce)
{
    State state;
    ParameterUiCoordinator<ToyModel> coordinator;
    state.addListener (&coordinator);

    juce::Viewport viewport;
    auto* content = new CountingContent();
    viewport.setViewedComponent (content, true);
    juce::Component zero, one, enabled;
    for (auto* c : { &zero, &one, &enabled })
        content->addAndMakeVisible (c);

    coordinator.bindVisible (Mode, 0, &zero, state.getValue (Mode));
    coordinator.bindVisible (Mode, 1, &one, state.getValue (Mode));
    coordinator.bindEnabled (Mode, 2, &enabled, state.getValue (Mode));
    EXPECT_TRUE (zero.isVisible());
    EXPECT_FALSE (one.isVisible()) << "hidden at once by its current value";
    EXPECT_FALSE (enabled.isEnabled());

    // Timers are late on a loaded machine: wait for the relayout itself, not a fixed time.
    EXPECT_TRUE (pumpUntil ([&] { return ! coordinator.isRelayoutPending() && content->relayouts >= 1; }));
    const int afterBinding = content->relayouts;
    EXPECT_GE (afterBinding, 1) << "the viewed component was re-laid out";

    state.setValue (Mode, 1);
    state.setValue (Mode, 0);
    state.setValue (Mode, 1);
    EXPECT_TRUE (one.isVisible());
    EXPECT_FALSE (zero.isVisible());
    EXPECT_EQ (content->relayouts, afterBinding) << "not before 100 ms";
    EXPECT_TRUE (pumpUntil ([&] { return ! coordinator.isRelayoutPending() && content->relayouts > afterBinding; }));
    pumpMessages (20); // time for a second relayout, were one coming
    EXPECT_EQ (content->relayouts, afterBinding + 1) << "one relayout for the burst";

    state.setValue (Mode, 2);
    EXPECT_TRUE (pumpUntil ([&] { return ! coordinator.isRelayoutPending(); }));
    EXPECT_FALSE (zero.isVisible());
    EXPECT_FALSE (one.isVisible());
    EXPECT_TRUE (enabled.isEnabled());

    // Already in the wanted state: no timer, no relayout.
    const int before = content->relayouts;
    coordinator.onParameterChanged (Mode, 2);
    EXPECT_FALSE (coordinator.isRelayoutPending());
    pumpMessages (150);
    EXPECT_EQ (content->relayouts, before);

    state.removeListener (&coordinator);
}

// The one edit path on a model of its own: each row a widget's edit and what it stores and sends.
TEST (TableDrivenEdit, AWidgetsValueIsMappedKeptWithinAByteStoredAndSent)
{
    enum Widget { combo, slider };

    struct Case
    {
        const char* what;
        Widget widget;
        ToyParameter parameter;
        int widgetValue; // a combo's item index, or a slider's value
        int stored;      // -1: the state keeps its default
        std::vector<int> sent;
    };

    const Case cases[] {
        { "the channel map's first item", combo, Channel, 0, 1, { 0x20, 0x05, 0x01, 0x00 } },
        { "the channel map's last item", combo, Channel, 16, 17, { 0x20, 0x05, 0x11, 0x00 } },
        { "beyond the map: the index itself", combo, Channel, 40, 40, { 0x20, 0x05, 0x28, 0x00 } },
        { "no map: the index", combo, Mode, 2, 2, { 0x20, 0x05, 0x01, 0x02 } },
        { "no item: nothing", combo, Mode, -1, -1, {} },
        { "a slider's value", slider, Level, 100, 100, { 0x21, 0x64 } },
        { "above a byte: its largest", slider, Level, 300, 0x7F, { 0x21, 0x7F } },
        { "below zero: zero", slider, Level, -4, 0, { 0x21, 0x00 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FakeAppEnvironment environment;
        State state;
        ParameterEdit<ToyModel> edit (&environment, &state);

        juce::ComboBox box;
        juce::Slider knob;
        knob.setRange (-10.0, 400.0, 1.0);
        juce::Component& widget = c.widget == combo ? (juce::Component&) box : (juce::Component&) knob;
        widget.setComponentID (juce::String ((int) c.parameter));

        if (c.widget == combo)
        {
            for (int i = 0; i < 50; ++i)
                box.addItem (juce::String (i), i + 1);
            box.setSelectedItemIndex (c.widgetValue, juce::dontSendNotification);
            edit.comboChanged (box);
        }
        else
        {
            knob.setValue (c.widgetValue, juce::dontSendNotification);
            edit.sliderChanged (knob);
        }

        EXPECT_EQ (state.getValue (c.parameter), c.stored >= 0 ? c.stored : toyParams[c.parameter].defaultValue);
        ASSERT_EQ (environment.sent.size(), c.sent.empty() ? 0u : 1u);

        if (! c.sent.empty())
        {
            auto expected = std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
            expected.insert (expected.end(), c.sent.begin(), c.sent.end());
            expected.push_back (0xF7);
            EXPECT_EQ (bytes (environment.sent[0].message), expected);
            EXPECT_TRUE (environment.sent[0].description.isEmpty());
        }
    }
}

TEST (TableDrivenEdit, WidgetsWithoutAKnownParameterAndTheStoredOnlyOneSendNothing)
{
    FakeAppEnvironment environment;
    ParameterState<ToyModelKeepingMode> state;
    ParameterEdit<ToyModelKeepingMode> edit (&environment, &state);

    juce::Slider knob;
    knob.setRange (0.0, 127.0, 1.0);
    knob.setValue (50.0, juce::dontSendNotification);

    for (const auto* id : { "", "3", "-1", "65536", "Level", "2x" })
    {
        knob.setComponentID (id);
        edit.sliderChanged (knob);
    }

    EXPECT_TRUE (environment.sent.empty()) << "no parameter of the table";

    edit.set (Mode, 2);
    EXPECT_EQ (state.getValue (Mode), 2);
    EXPECT_TRUE (environment.sent.empty()) << "kept, never sent on its own";

    // The same edit again sends again: a value already shown is still the person's choice.
    edit.set (Level, 30);
    edit.set (Level, 30);
    EXPECT_EQ (environment.sent.size(), 2u);

    ParameterEdit<ToyModelKeepingMode> noState (&environment, nullptr);
    noState.set (Level, 40);
    EXPECT_EQ (environment.sent.size(), 2u) << "without a state nothing is stored or sent";
}

// A pending relayout done at once is the one the timer would have done, and the timer does not repeat it.
TEST (TableDrivenCoordinator, RelayoutNowDoesThePendingRelayoutOnce)
{
    State state;
    ParameterUiCoordinator<ToyModel> coordinator;
    state.addListener (&coordinator);

    juce::Viewport viewport;
    auto* content = new CountingContent();
    viewport.setViewedComponent (content, true);
    juce::Component one;
    content->addAndMakeVisible (one);
    coordinator.bindVisible (Mode, 1, &one, state.getValue (Mode));

    coordinator.relayoutNow();
    EXPECT_FALSE (coordinator.isRelayoutPending());
    const int afterBinding = content->relayouts;
    EXPECT_GE (afterBinding, 1);

    coordinator.relayoutNow();
    EXPECT_EQ (content->relayouts, afterBinding) << "nothing pending, nothing done";

    state.setValue (Mode, 1);
    EXPECT_TRUE (coordinator.isRelayoutPending());
    coordinator.relayoutNow();
    EXPECT_FALSE (coordinator.isRelayoutPending());
    EXPECT_EQ (content->relayouts, afterBinding + 1);

    pumpMessages (150);
    EXPECT_EQ (content->relayouts, afterBinding + 1) << "the timer was stopped";

    state.removeListener (&coordinator);
}

// With the device's values origin: an edit counts as the person's, and its message goes only when every value it
// carries is known. Channel and Mode travel together: an edit of one while the other was never read sends nothing
// (the default in its place would replace what the controller holds); once it is read, or set, the edit goes. A
// reply reports each value it gave, so each is marked read on its own.
TEST (TableDrivenEdit, AMessageCarryingAValueNeverReadIsNotSent)
{
    FakeAppEnvironment environment;
    State state;
    Solvane::ValuesOrigin origin;
    origin.readBegins();
    origin.track ({ "Channel", "Mode", "Level" });
    ParameterEdit<ToyModel> edit (&environment, &state, {}, &origin);

    edit.set (Level, 5);
    EXPECT_EQ (environment.sent.size(), 1u) << "Level travels alone";
    EXPECT_EQ (origin.of ("Level"), Solvane::ValuesOrigin::Source::set);

    environment.sent.clear();
    auto& prompts = ScriptedPrompts::current();
    prompts.reset();
    edit.set (Channel, 3);
    edit.set (Channel, 4); // a drag's next step
    EXPECT_TRUE (environment.sent.empty()) << "Mode was never read";
    EXPECT_EQ (state.getValue (Channel), 4) << "kept as the person's choice";
    EXPECT_EQ (prompts.countUp ("Change Not Sent"), 1) << "the person is told once that the change did not go";
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().message,
               "This change was not sent: its message also carries 1 setting not read from the controller, which it "
               "would overwrite with values nobody chose. Choose Device > Sync to read it, then make the change again.");
    EXPECT_EQ (origin.of ("Channel"), Solvane::ValuesOrigin::Source::set);

    // A reply one byte short of the row (05 Channel, without Mode) marks nothing read, not even the Channel it carried.
    std::vector<ToyParameter> cutTaken;
    const std::uint8_t cut[] { 0x05, 0x02 };
    Engine::resolveCommand (0x20, cut, 2, state, &cutTaken);
    KnownValues<ToyModel>::markRead (origin, 0x20, 2, cutTaken);
    EXPECT_EQ (origin.of ("Channel"), Solvane::ValuesOrigin::Source::set);
    EXPECT_FALSE (origin.isKnown ("Mode"));

    // The controller reports Channel and Mode in one reply: both read.
    std::vector<ToyParameter> taken;
    const std::uint8_t reply[] { 0x05, 0x02, 0x01 };
    Engine::resolveCommand (0x20, reply, 3, state, &taken);
    EXPECT_EQ (taken, (std::vector<ToyParameter> { Channel, Mode }));
    KnownValues<ToyModel>::markRead (origin, 0x20, 3, taken);
    EXPECT_TRUE (origin.getNotKnown().isEmpty());

    edit.set (Channel, 4);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (prompts.countUp ("Change Not Sent"), 1) << "nothing more to tell once it went";
    EXPECT_EQ (bytes (environment.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x20, 0x05, 0x04, 0x01, 0xF7 }));
}

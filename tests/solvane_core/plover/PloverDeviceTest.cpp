/*
 * Runs a controller's device object without hardware: replies are fed in with deliver, outgoing
 * messages collect in environment.sent, and questions to the user are answered from a scripted
 * queue. Values live in one shared state keyed by code, and the origin given with a change decides
 * whether it is sent on. The tests follow both directions of the wire format, the text keys of a
 * project file, page switching, and the erase, reset and firmware steps. Messages pile up until
 * they are cleared or taken, so a check that counts them depends on the calls before it.
 */
#include "PloverFixture.h"
#include "plover/PloverFactoryResetJob.h"
#include "plover/PloverParameters.h"
#include "plover/PloverTransferJob.h"

using namespace Solvane;
using Origin = PloverState::Origin;

using PloverDeviceTest = PloverFixture;

namespace
{
/** A listener that records what it heard. */
struct Heard : PloverState::Listener
{
    void ploverValueChanged (int code, int value, Origin origin) override { values.push_back ({ code, value, origin }); }
    void ploverControlValueChanged (int control, int command, int value, Origin origin) override
    {
        controls.push_back ({ control, command, value, origin });
    }

    struct Value { int code, value; Origin origin; };
    struct Control { int control, command, value; Origin origin; };
    std::vector<Value> values;
    std::vector<Control> controls;
};
} // namespace

//==============================================================================
TEST_F (PloverDeviceTest, RepliesSetTheValuesWithoutSendingAndSettleAWaitingSync)
{
    struct Row
    {
        const char* what;
        juce::MidiMessage reply;
        std::vector<std::pair<int, int>> values; // code, value after
    };
    // A per-track code has the command in its high byte and the track, counted from 0, in its low
    // byte: 0x2A for track 3 becomes 0x2A03. Alpha and beta also have a slider, at the track plus
    // 0x10. When the third byte is 0 the fourth is the slider's value, so 2C 1 0 5 sets the choice
    // 0x2C01 to 0 and the slider 0x2C11 to 5. With a 3 there, the fourth byte is the choice
    // itself, 125 for 0x2D02.
    const Row rows[] = {
        { "foot switch", ploverMessage ({ 0x1B, 1 }), { { 0x1B, 1 } } },
        { "operating mode", ploverMessage ({ 0x1F, 2 }), { { 0x1F, 2 } } },
        { "luminosity", ploverMessage ({ 0x40, 7 }), { { 0x40, 7 } } },
        { "output port", ploverMessage ({ 0x30, 6 }), { { 0x30, 6 } } },
        { "scale user", ploverMessage ({ 0x23, 127 }), { { 0x23, 127 } } },
        { "track port", ploverMessage ({ 0x2A, 3, 7 }), { { 0x2A03, 7 } } },
        { "alpha CC with value", ploverMessage ({ 0x2C, 1, 0, 5 }), { { 0x2C01, 0 }, { 0x2C11, 5 } } },
        { "beta own choice", ploverMessage ({ 0x2D, 2, 3, 125 }), { { 0x2D02, 125 } } },
        { "byte 3 not examined", juce::MidiMessage::createSysExMessage (std::array<juce::uint8, 7> { 0x00, 0x6A, 0x3C, 0x00, 0x64, 0x28, 0x01 }.data(), 7),
          { { 0x28, 1 } } },
    };

    for (auto& row : rows)
    {
        // Put back for each row, since the reply before it left the status at syncing; otherwise a
        // reply that settles nothing would still pass the check below.
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (row.reply);
        for (auto& [code, value] : row.values)
            EXPECT_EQ (state().getValue (code), value) << row.what;
        EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << row.what;
    }

    EXPECT_TRUE (environment.sent.empty()) << "replies are never echoed";
}

TEST_F (PloverDeviceTest, MalformedOrForeignRepliesChangeNothing)
{
    // Several rows below aim at these two values, so a reply wrongly accepted would overwrite a
    // known 4 or 1. They are set before the listener joins, or its lists would not start empty.
    state().setValue (0x2A00, 4, Origin::defaults);
    state().setValue (0x1E, 1, Origin::defaults);
    Heard heard;
    state().addListener (&heard);

    // Tracks run from 0 to 3 and controls from 0 to 49, so 4 and 50 are the first numbers to be
    // refused.
    const juce::MidiMessage rows[] = {
        ploverMessage ({ 0x2A }),                 // no track
        ploverMessage ({ 0x2A, 0 }),              // no value
        ploverMessage ({ 0x2A, 4, 1 }),           // no such track
        ploverMessage ({ 0x2C, 0, 0 }),           // alpha without its value
        ploverMessage ({ 0x1E, 9 }),              // a source the controller has not
        ploverMessage ({ 0x2A, 0, 9 }),           // a port value no list has
        ploverMessage ({ 0x31, 50, 2 }),          // no such control
        ploverMessage ({ 0x33, 3, 0, 1 }),        // a 16-bit value cut short
        ploverMessage ({ 0x00, 1, 0, 0 }),        // product information cut short
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x65, 0x1E, 2 }), // another model
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x1E }),    // too short
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
    };

    for (auto& m : rows)
        deliver (m);

    // A refused reply that changed a value and then restored it would pass the value checks, but
    // it would be heard here.
    EXPECT_TRUE (heard.values.empty());
    EXPECT_TRUE (heard.controls.empty());
    EXPECT_EQ (state().getValue (0x2A00), 4);
    EXPECT_EQ (state().getValue (0x1E), 1);
    EXPECT_TRUE (environment.firmwareReports.empty());
    EXPECT_TRUE (environment.sent.empty());
    // The listener is a local and the state outlives it, so it has to be taken off before the test
    // returns.
    state().removeListener (&heard);
}

TEST_F (PloverDeviceTest, ControlRepliesCarryTheirControlAndSignedValues)
{
    Heard heard;
    state().addListener (&heard);

    deliver (ploverMessage ({ 0x31, 16, 2 }));
    deliver (ploverMessage ({ 0x33, 16, 0x01, 0x7F, 0x38 }));
    deliver (ploverMessage ({ 0x35, 16, 0x03, 0x7F, 0x7F }));
    deliver (ploverMessage ({ 0x36, 49, 2 }));

    ASSERT_EQ (heard.controls.size(), 4u);
    EXPECT_EQ (heard.controls[0].control, 16);
    EXPECT_EQ (state().getControlValue (16, 0x31), 2);
    EXPECT_EQ (state().getControlValue (16, 0x33), -200);
    EXPECT_EQ (state().getControlValue (16, 0x35), -1);
    EXPECT_EQ (state().getControlValue (49, 0x36), 2);
    EXPECT_EQ (heard.controls[3].origin, Origin::controller);
    state().removeListener (&heard);
}

TEST_F (PloverDeviceTest, ProductInformationReportsBothVersions)
{
    // Six bytes follow the command: three for the bootloader, then three for the firmware, highest
    // first, so 1 2 3 packs into 0x010203.
    deliver (ploverMessage ({ 0x00, 1, 2, 3, 4, 5, 6 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x040506);
}

//==============================================================================
TEST_F (PloverDeviceTest, EditsSendTheirExactBytesAndDescriptions)
{
    device.setStatus (DEVICE_READY);
    // Gives the alpha slider of track index 2 a value, which the later row that chooses 0 for
    // 0x2C02 has to send along: its fourth byte is 33. The controller origin keeps this
    // preparation from being sent itself.
    state().setValue (0x2C12, 33, Origin::controller);

    struct Row
    {
        int code, value;
        std::vector<int> bytes;
        const char* description;
    };
    // The order matters: the through source is set to 2 before the destination, because with the
    // source OFF the destination would go out as 0 and not 9. Per-track messages end in an extra 0
    // that the plain ones lack. For alpha and beta the byte after the track is 1 when a choice of
    // its own follows, such as 125, and 0 when the slider's value does, as in the edit of slider
    // 0x2D11 to 64.
    const Row rows[] = {
        { 0x1B, 1, ploverBytes ({ 0x1B, 1 }), "Foot Switch1" },
        { 0x1E, 2, ploverBytes ({ 0x1E, 2 }), "MIDI Through Source" },
        { 0x1D, 9, ploverBytes ({ 0x1D, 9 }), "MIDI Through Destination" },
        { 0x40, 12, ploverBytes ({ 0x40, 12 }), "Luminosity" },
        { 0x30, 5, ploverBytes ({ 0x30, 5 }), "MIDI Output Port" },
        { 0x18, 4, ploverBytes ({ 0x18, 4 }), "Synchronization Output" },
        { 0x23, 127, ploverBytes ({ 0x23, 127 }), "Scale" },
        { 0x2903, 1, ploverBytes ({ 0x29, 3, 1, 0 }), "Track4 Mode" },
        { 0x2B00, 15, ploverBytes ({ 0x2B, 0, 15, 0 }), "Track1 Channel" },
        { 0x2C02, 125, ploverBytes ({ 0x2C, 2, 1, 125, 0 }), "Track3 MIDI Control Alpha" },
        { 0x2C02, 0, ploverBytes ({ 0x2C, 2, 0, 33, 0 }), "Track3 MIDI Control Alpha" },
        { 0x2D11, 64, ploverBytes ({ 0x2D, 1, 0, 64, 0 }), "Track2 MIDI Control Beta Slider" },
    };

    markEveryValueRead();
    for (auto& row : rows)
    {
        ASSERT_TRUE (imp().edit (row.code, row.value)) << row.description;
        ASSERT_EQ (environment.sent.size(), 1u) << row.description;
        EXPECT_EQ (bytesOf (environment.sent[0].message), row.bytes) << row.description;
        EXPECT_EQ (environment.sent[0].description, juce::String (row.description));
        environment.sent.clear();
    }

    // The thru destination goes out as OFF while the source is OFF.
    imp().edit (0x1E, 0);
    // Turning the source off sends a message of its own, which is dropped so that the
    // destination's is the only one left to compare.
    environment.sent.clear();
    imp().edit (0x1D, 10);
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x1D, 0 }) }));
}

TEST_F (PloverDeviceTest, NothingIsSentWhileSyncingOrForControllerFileOrDefaultChanges)
{
    device.setStatus (DEVICE_SYNCING);
    imp().edit (0x1B, 1);
    device.setStatus (DEVICE_READY);
    // Two different values, so that at least one of them is a real change whatever the state held
    // before.
    state().setValue (0x1C, 1, Origin::controller);
    state().setValue (0x1C, 0, Origin::file);
    imp().setDefaultValues();
    EXPECT_TRUE (environment.sent.empty());

    EXPECT_FALSE (imp().edit (0x2A00, 9)) << "no such port";
    EXPECT_FALSE (imp().edit (0x19, 1)) << "no page has the input clock";
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PloverDeviceTest, ControlEditsSendTheDialogsBytes)
{
    // Negative values go out in the same three-byte form as in replies: -200 is 0xFF38 and becomes
    // 01 7F 38, with a 0 to close the message. Settings of one byte, such as 0x31, carry just the
    // value and that 0.
    imp().editControl (16, 0x31, 2);
    imp().editControl (16, 0x33, -200);
    imp().editControl (3, 0x35, -1);
    imp().editControl (49, 0x38, 1);
    imp().editControl (50, 0x31, 2); // no such control

    const auto descriptions = juce::StringArray ({ "Controller Type", "Controller Parameter", "Controller Value 2", "Controller Display" });
    // The whole list is compared, so this also shows that the fifth call, for control 50, sent
    // nothing.
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> {
                               ploverBytes ({ 0x31, 16, 2, 0 }),
                               ploverBytes ({ 0x33, 16, 0x01, 0x7F, 0x38, 0 }),
                               ploverBytes ({ 0x35, 3, 0x03, 0x7F, 0x7F, 0 }),
                               ploverBytes ({ 0x38, 49, 1, 0 }),
                           }));
}

//==============================================================================
TEST_F (PloverDeviceTest, ProjectValuesRoundTripEveryKey)
{
    // A value of every key that is not its default, extended port choices and a thru destination included.
    const std::vector<std::pair<const char*, juce::var>> keys {
        { "PLOVER-0017", "CLOCK" }, { "PLOVER-0018", "48 PPQ" }, { "PLOVER-0020", "USB IN" }, { "PLOVER-0021", "U AB" },
        { "PLOVER-0023", "USER" }, { "PLOVER-0024", "Bb" }, { "PLOVER-0025", "CH: 13-16" }, { "PLOVER-0026", "CH 16" },
        { "PLOVER-0027", "4bar" }, { "PLOVER-0028", "ON" },
        { "PLOVER-0029-1", "DRUM" }, { "PLOVER-0029-4", "DRUM" }, { "PLOVER-002A-1", "U A" }, { "PLOVER-002A-2", "IN" },
        { "PLOVER-002A-3", "AB" }, { "PLOVER-002A-4", "U AB" }, { "PLOVER-002B-2", "CH 9" }, { "PLOVER-002B-4", "CH 16" },
        { "PLOVER-002C-1", "CC" }, { "PLOVER-002C-1-S", 64.0 }, { "PLOVER-002C-3", "PITCH BEND" }, { "PLOVER-002D-2", "DELAY" },
        { "PLOVER-002D-4", "CC" }, { "PLOVER-002D-4-S", 127.0 },
        { "PLOVER-0030", "U B" },
        { "PLOVER-001B", "TQX" }, { "PLOVER-001C", "TQX" }, { "PLOVER-001F", "MIXED" }, { "PLOVER-001E", "USB IN" },
        { "PLOVER-001D", "F AB" }, { "PLOVER-0040", 3.0 },
    };

    // A key is the code in hexadecimal; a per-track key adds the track counted from 1, and a
    // slider adds -S. PLOVER-002A-1 is therefore 0x2A00, and PLOVER-002C-1-S is 0x2C10.
    juce::ValueTree saved ("root");
    for (auto& [key, value] : keys)
        saved.setProperty (key, value, nullptr);

    ASSERT_TRUE (imp().setDeviceValues (&saved));
    EXPECT_TRUE (environment.sent.empty()) << "loading writes nothing itself: the update that follows does";

    juce::ValueTree written ("root");
    imp().getDeviceValues (written, false);
    // 45 is 17 plain keys, 20 for five settings on four tracks, and 8 for two sliders on four
    // tracks. The file above holds fewer, so the keys it left out have to be written too.
    EXPECT_EQ (written.getNumProperties(), 45);
    for (auto& [key, value] : keys)
        EXPECT_EQ (written.getProperty (key).toString(), value.toString()) << key;
    EXPECT_EQ (written.getProperty ("PLOVER-0029-2").toString(), "CHORD");

    // The values the sync writes follow the file.
    EXPECT_EQ ((int) imp().getGuiElementVal (0, 0x2A00, false), 5);
    EXPECT_EQ ((int) imp().getGuiElementVal (2, 0x1D, false), 3);
    EXPECT_EQ ((int) imp().getGuiElementVal (1, 0x30, false), 6);
    EXPECT_EQ ((int) imp().getGuiElementVal (0, 0x23, false), 127);
    EXPECT_EQ ((int) imp().getGuiElementVal (0, 0x2C10, false), 64);
    // No page holds 0x19, and on a page that exists this reads as 0. Page 3 does not exist, and
    // there the answer is a void var and not a 0.
    EXPECT_EQ ((int) imp().getGuiElementVal (0, 0x19, false), 0);
    EXPECT_TRUE (imp().getGuiElementVal (3, 0x1B, false).isVoid());
}

TEST_F (PloverDeviceTest, MissingOrUnknownKeysLeaveValuesAsTheyAre)
{
    // Each value guards against a different mishap: 9 is lost if unreadable text is taken as a
    // number, 50 if an absent key is read as 0, and 1 if an unknown choice falls back to 0.
    state().setValue (0x40, 9, Origin::controller);
    state().setValue (0x2C10, 50, Origin::controller);
    state().setValue (0x1F, 1, Origin::controller);

    juce::ValueTree tree ("root");
    tree.setProperty ("PLOVER-001F", "SOMETHING", nullptr);
    tree.setProperty ("PLOVER-0018", "1 PPQ", nullptr);
    tree.setProperty ("PLOVER-0040", "bright", nullptr);
    // The load succeeds although none of the three values can be used: a bad value is passed over
    // by itself and does not make the project a foreign one.
    ASSERT_TRUE (imp().setDeviceValues (&tree));

    EXPECT_EQ (state().getValue (0x40), 9);
    EXPECT_EQ (state().getValue (0x2C10), 50) << "a missing slider key is no 0";
    EXPECT_EQ (state().getValue (0x1F), 1);
    EXPECT_EQ (state().getValue (0x18), 0);

    juce::ValueTree foreign ("root");
    foreign.setProperty ("DUNLIN-0001", 3, nullptr);
    EXPECT_FALSE (imp().setDeviceValues (&foreign)) << "a project of another model is refused";
    EXPECT_FALSE (imp().setDeviceValues (nullptr));
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PloverDeviceTest, OneDefaultSetForResetsAndDefaultFiles)
{
    imp().edit (0x18, 0);
    imp().setDefaultValues();

    juce::ValueTree fromState ("root"), defaults ("root");
    // False writes the current values and true the default set. After setDefaultValues the two
    // have to agree in every key, so a default changed in one place alone fails here.
    imp().getDeviceValues (fromState, false);
    imp().getDeviceValues (defaults, true);
    EXPECT_TRUE (fromState.isEquivalentTo (defaults));
    EXPECT_EQ (defaults.getProperty ("PLOVER-0018").toString(), "24 PPQ");
    EXPECT_EQ (defaults.getProperty ("PLOVER-002A-3").toString(), "U");
    EXPECT_EQ (defaults.getProperty ("PLOVER-002B-3").toString(), "CH 1");
    EXPECT_EQ (defaults.getProperty ("PLOVER-0027").toString(), "2");
    EXPECT_EQ (defaults.getProperty ("PLOVER-0030").toString(), "U");
    EXPECT_EQ ((double) defaults.getProperty ("PLOVER-0040"), 15.0);
}

//==============================================================================
TEST_F (PloverDeviceTest, PagesAndTheDeviceSettingsWarning)
{
    EXPECT_EQ (imp().getNumberOfPages(), 3);
    EXPECT_EQ (imp().getPageName (0), "Trackloom");
    EXPECT_EQ (imp().getPageName (2), "Device Settings");
    EXPECT_EQ (imp().getPageName (3), "");
    EXPECT_EQ (imp().getPage (3), nullptr);

    // Getting a page never asks, however quickly or slowly the pages are asked for.
    device.setStatus (DEVICE_READY);
    juce::Component parent;
    parent.addAndMakeVisible (imp().getPage (0));
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x0B }) })) << "shown, the Trackloom page switches the controller to it";
    auto* settings = imp().getPage (2);
    EXPECT_NE (settings, nullptr);
    for (int i = 0; i < 3; ++i)
        imp().getPage (i);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty());
    EXPECT_TRUE (takeSent().empty());

    // Not ready: a switch does not ask.
    device.setStatus (DEVICE_SYNCING);
    // The return value is the index of the page to show, which can differ from the one asked for,
    // as after Cancel below.
    EXPECT_EQ (imp().pageAboutToBeShown (2), 2);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty());

    // Ready, from the Trackloom on screen: OK stops the Trackloom and shows the settings.
    device.setStatus (DEVICE_READY);
    EXPECT_EQ (imp().pageAboutToBeShown (1), 1) << "only the Device Settings ask";
    ScriptedPrompts::current().okAnswers.push_back (true);
    EXPECT_EQ (imp().pageAboutToBeShown (2), 2);
    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    EXPECT_TRUE (ScriptedPrompts::current().shown[0].message.endsWith ("Please stop trackloom in order to modify the device settings"));
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x16 }) }));

    ScriptedPrompts::current().okAnswers.push_back (false);
    EXPECT_EQ (imp().pageAboutToBeShown (2), 0) << "Cancel shows the Trackloom";
    // Checked before the bytes, because takeSent empties the list.
    EXPECT_EQ (environment.sent[0].description, "Trackloom Mode");
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x0B }) }));

    // Shown already: no question again.
    parent.removeChildComponent (imp().getPage (0));
    parent.addAndMakeVisible (settings);
    ScriptedPrompts::current().reset();
    EXPECT_EQ (imp().pageAboutToBeShown (2), 2);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty());
    parent.removeChildComponent (settings);
}

TEST_F (PloverDeviceTest, StoreCommandIsReturnedNotSent)
{
    EXPECT_EQ (bytesOf (device.getDeviceStorePrmCmd()), ploverBytes ({ 0x72, 0x00 }));
    EXPECT_TRUE (environment.sent.empty());
}

//==============================================================================
TEST_F (PloverDeviceTest, EraseAsksFirst)
{
    using T = PloverDeviceImpV010000::EraseTarget;
    const struct { T target; const char* question; int command; const char* description; } rows[] = {
        { T::trackloomAllPages, "Are you sure you want to erase all pages?", 0x12, "Earse All Pages" },
        { T::trackloomGlobal, "Are you sure you want to erase global data?", 0x10, "Earse Global" },
        { T::controllerAllPreset, "Are you sure you want to erase all preset?", 0x15, "Earse All Preset" },
    };

    for (auto& row : rows)
    {
        // Each target starts with empty prompts, so an answer left over from the row before cannot
        // decide this one.
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().okAnswers.push_back (false);
        imp().erase (row.target);
        EXPECT_TRUE (environment.sent.empty()) << "Cancel sends nothing";

        ScriptedPrompts::current().okAnswers.push_back (true);
        imp().erase (row.target);
        ASSERT_EQ (environment.sent.size(), 1u);
        EXPECT_EQ (environment.sent[0].description, juce::String (row.description));
        EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ row.command }) }));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.endsWith (row.question));
    }
}

TEST_F (PloverDeviceTest, FactoryResetAsksSendsTheGuardAndEndsOnTheAnswer)
{
    ScriptedPrompts::current().okAnswers.push_back (false);
    imp().factoryReset();
    EXPECT_TRUE (environment.sent.empty());
    // A cancelled reset must leave nothing waiting, since no request went out that could be
    // answered.
    EXPECT_EQ (imp().getFactoryResetThread(), nullptr);

    ScriptedPrompts::current().okAnswers.push_back (true);
    imp().factoryReset();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (environment.sent[0].description, "Factory Reset");
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x7A, 0x52, 0x53, 0x54, 0x00 }) }));
    auto* job = imp().getFactoryResetJob();
    ASSERT_NE (job, nullptr);
    EXPECT_TRUE (job->tick());

    // Set to ready first, so that the syncing status at the end can only come from the answer and
    // the tick that sees it.
    device.setStatus (DEVICE_READY);
    deliver (ploverMessage ({ 0x7A, 0x00 }));
    EXPECT_FALSE (job->tick()) << "the answer ends the window";
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << "and reads the reset settings";
}

TEST_F (PloverDeviceTest, AFactoryResetNeverAnsweredEndsWithAMessage)
{
    // The job is built and ticked by hand, so the time-out is reached in a loop without waiting
    // for real time to pass.
    PloverFactoryResetJob job (&environment, &device);
    int ticks = 0;
    while (job.tick())
        ++ticks;
    // The loop counts the ticks that returned true; the one that gave up returned false and is
    // missing from the count, hence the plus one. With a limit of 10, ticks would stop at 9.
    EXPECT_EQ (ticks + 1, PloverFactoryResetJob::timeoutTicks);
    EXPECT_TRUE (job.hasTimedOut());
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Factory Reset"));
}

TEST_F (PloverDeviceTest, AFirmwareFileThatCannotBeUploadedIsRefusedBeforeTheRestart)
{
    TempFolder folder;
    const auto empty = folder / "empty.bin";
    empty.create();

    for (auto path : { (folder / "missing.bin").getFullPathName(), empty.getFullPathName(), juce::String ("relative.bin") })
    {
        // A refusal leaves the status at failed. Without this line the second and third paths
        // would pass on the first one's result.
        device.setStatus (DEVICE_READY);
        device.updateDeviceFirmwareFromFile (path);
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << path;
        EXPECT_EQ (imp().getBootloaderThread(), nullptr);
        // No message and no bootloader thread together mean that the controller was left running
        // as it was.
        EXPECT_TRUE (environment.sent.empty());
    }
}

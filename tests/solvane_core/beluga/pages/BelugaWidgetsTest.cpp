#include "PageTestSupport.h"
#include "PeerMouse.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaColorOptions.h"
#include "beluga/pages/BelugaColourButton.h"
#include "beluga/pages/BelugaNumberSpinner.h"
#include "beluga/pages/KeyEditor.h"

#include <gtest/gtest.h>

using namespace Solvane;
using belugatest::mouseAt;

namespace
{
struct SpinnerProbe
{
    SpinnerProbe (int minimum, int maximum, int value)
    {
        spinner.minimum = minimum;
        spinner.maximum = maximum;
        spinner.value = value;
        spinner.showValue (value);
        spinner.setSize (80, 20);
        spinner.onValueChange = [this] (int v) { told.push_back (v); };
    }

    void click (bool up) { spinner.mouseDown (mouseAt (spinner, { 75, up ? 3 : 17 })); spinner.mouseUp (mouseAt (spinner, { 75, 3 })); }
    /** Replaces the text as typing would (the field's restrictions apply), then lets its change message arrive. */
    void type (const juce::String& text)
    {
        auto& field = spinner.getTextField();
        field.selectAll();
        if (text.isEmpty())
            field.deleteForwards (false);
        else
            field.insertTextAtCaret (text);
        EXPECT_TRUE (handlePostedMessages());
    }

    BelugaNumberSpinner spinner;
    std::vector<int> told;
};
} // namespace

TEST (BelugaNumberSpinnerTest, ArrowsStepClampAndAlwaysTellAndTheWheelPassesByUnlessItIsInUse)
{
    SpinnerProbe p (0, 100, 99);
    p.click (true);
    p.click (true); // at the maximum it still tells, with the same value
    p.click (false);
    EXPECT_EQ (p.told, (std::vector<int> { 100, 100, 99 }));
    EXPECT_EQ (p.spinner.getTextField().getText(), "99");

    // Not focused (the panel scrolls past it): the wheel goes to the parent and changes nothing.
    juce::Component panel;
    panel.addAndMakeVisible (p.spinner);
    juce::MouseWheelDetails wheel {};
    for (float delta : { -0.5f, 0.5f, 0.0f })
    {
        wheel.deltaY = delta;
        p.spinner.mouseWheelMove (mouseAt (p.spinner, { 10, 10 }), wheel);
    }
    EXPECT_EQ (p.told.size(), 3u);
    EXPECT_EQ (p.spinner.value, 99);
    EXPECT_TRUE (p.spinner.getWantsKeyboardFocus()) << "a click makes it the control in use";

    // A click on the text part is no arrow.
    p.spinner.mouseDown (mouseAt (p.spinner, { 10, 3 }));
    EXPECT_EQ (p.told.size(), 3u);
}

// A window brought to the front hands the focus to its first control: that is no click, and the wheel
// turned over the field then still scrolls what holds it, up and down alike.
TEST (BelugaNumberSpinnerTest, TheFocusAloneDoesNotLetTheWheelStepItOnlyAClickDoes)
{
    SpinnerProbe p (0, 100, 50);
    juce::Component window;
    window.setSize (200, 100);
    window.setWantsKeyboardFocus (true);
    window.addAndMakeVisible (p.spinner);
    window.addToDesktop (0);
    window.setVisible (true);

    p.spinner.getTextField().grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return p.spinner.hasKeyboardFocus (true); }, 60000));
    juce::MouseWheelDetails wheel {};
    for (float delta : { 0.5f, -0.5f })
    {
        wheel.deltaY = delta;
        p.spinner.mouseWheelMove (mouseAt (p.spinner, { 10, 10 }), wheel);
        EXPECT_EQ (p.spinner.value, 50) << "turned " << delta << " with the focus but no click";
    }
    EXPECT_TRUE (p.told.empty());

    // A person's click in the digits (the text field gets it, not the spinner) makes it the control in use,
    // and the wheel over the digits steps it.
    auto& digits = p.spinner.getTextField();
    PeerMouse::click (digits, digits.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&] { return digits.hasKeyboardFocus (false); }, 60000));
    PeerMouse::wheel (digits, digits.getLocalBounds().getCentre(), 0.5f);
    EXPECT_EQ (p.spinner.value, 51) << "clicked in the digits, takes no wheel";
    wheel.deltaY = 0.5f;

    // Once it has lost the focus it waits for a click again.
    window.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return ! p.spinner.hasKeyboardFocus (true); }, 60000));
    p.spinner.getTextField().grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return p.spinner.hasKeyboardFocus (true); }, 60000));
    p.spinner.mouseWheelMove (mouseAt (p.spinner, { 10, 10 }), wheel);
    EXPECT_EQ (p.spinner.value, 51);
    window.removeFromDesktop();
}

TEST (BelugaNumberSpinnerTest, TypedDigitsCountOnceWhenCommittedClampedAndRewritten)
{
    struct Case
    {
        const char* name;
        juce::String typed;
        bool byReturn; // else by leaving the field
        std::vector<int> told;
        const char* shown;
    };

    const Case cases[] {
        { "250 by Return", "250", true, { 100 }, "100" },
        { "250 by leaving", "250", false, { 100 }, "100" },
        { "7", "7", true, { 7 }, "7" },
        { "the value it had", "50", true, {}, "50" },
        { "emptied, it keeps its value", "", true, {}, "50" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SpinnerProbe p (0, 100, 50);
        // Typed digit by digit, as a person does: nothing counts before the commit.
        for (int n = 1; n <= c.typed.length(); ++n)
            p.type (c.typed.substring (0, n));
        if (c.typed.isEmpty())
            p.type ("");
        EXPECT_TRUE (p.told.empty());
        EXPECT_EQ (p.spinner.value, 50);

        // The field tells of its Return or its loss of focus through a message: the commit comes with it.
        if (c.byReturn)
            p.spinner.getTextField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        else
            p.spinner.getTextField().focusLost (juce::Component::focusChangedByMouseClick);
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_EQ (p.told, c.told);
        EXPECT_EQ (p.spinner.getTextField().getText(), c.shown);

        // Return and then leaving the field commit once.
        p.spinner.getTextField().focusLost (juce::Component::focusChangedByMouseClick);
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_EQ (p.told, c.told);
    }

    SpinnerProbe p (0, 100, 50);
    p.type ("12345x");
    EXPECT_LE (p.spinner.getTextField().getText().length(), 4) << "four digits at most";
}

namespace
{
int usageOf (const juce::KeyPress& key, juce::uint8* modifiersOut = nullptr)
{
    KeyEditor editor;
    editor.keyPressed (key);
    if (modifiersOut != nullptr)
        *modifiersOut = editor.modifiers;
    return editor.hidUsage;
}
} // namespace

TEST (KeyEditorTest, KeysOfThisPlatformMapToTheirUsages)
{
    using K = juce::KeyPress;
    struct Case { int keyCode; int usage; const char* name; };
    const Case cases[] = {
        { 'a', 4, "A" }, { 'Z', 29, "Z" }, { '1', 30, "1" }, { '9', 38, "9" }, { '0', 39, "0" },
        { K::returnKey, 40, "Enter" }, { K::escapeKey, 41, "Esc" }, { K::backspaceKey, 42, "Backspace" },
        { K::tabKey, 43, "Tab" }, { K::spaceKey, 44, "Space" }, { '-', 45, "-" }, { '=', 46, "=" }, { '[', 47, "[" },
        { ']', 48, "]" }, { '\\', 49, "\\" }, { ';', 51, ";" }, { '\'', 52, "'" }, { '`', 53, "`" }, { ',', 54, "," },
        { '.', 55, "." }, { '/', 56, "/" },
        { K::F1Key, 58, "F1" }, { K::F5Key, 62, "F5" }, { K::F12Key, 69, "F12" },
        { K::insertKey, 73, "Insert" }, { K::homeKey, 74, "Home" }, { K::pageUpKey, 75, "PgUp" },
        { K::deleteKey, 76, "Delete" }, { K::endKey, 77, "End" }, { K::pageDownKey, 78, "PgDn" },
        { K::rightKey, 79, "\xe2\x86\x92" }, { K::leftKey, 80, "\xe2\x86\x90" }, { K::downKey, 81, "\xe2\x86\x93" },
        { K::upKey, 82, "\xe2\x86\x91" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (usageOf (K (c.keyCode)), c.usage) << "key code " << c.keyCode;
        EXPECT_EQ (KeyEditor::hidToName (c.usage), juce::String::fromUTF8 (c.name)) << c.usage;
    }
}

TEST (KeyEditorTest, ModifiersAreRecordedWithTheKeyAndNeverAlone)
{
    using K = juce::KeyPress;
    KeyEditor editor;
    std::vector<std::pair<int, int>> told;
    editor.onKeyChanged = [&] (int usage, juce::uint8 mods) { told.push_back ({ usage, mods }); };

    // Ctrl pressed alone: nothing the pad could hold (its usage field is 7 bits), so nothing is recorded.
    editor.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (editor.hidUsage, 0);
    EXPECT_TRUE (told.empty());

    // Ctrl+C as a control character, then Ctrl+Shift+C, then Alt+F5.
    editor.keyPressed (K (3, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), 3));
    EXPECT_EQ (editor.buildDisplayText(), "Ctrl+C");
    editor.keyPressed (K ('c', juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier), 0));
    EXPECT_EQ (editor.buildDisplayText(), "Ctrl+Shift+C");
    editor.keyPressed (K (K::F5Key, juce::ModifierKeys (juce::ModifierKeys::altModifier), 0));
    EXPECT_EQ (editor.buildDisplayText(), "Alt+F5");
    EXPECT_EQ (told, (std::vector<std::pair<int, int>> { { 6, 1 }, { 6, 3 }, { 62, 4 } }));

    // A key without a usage changes nothing.
    EXPECT_TRUE (editor.keyPressed (K (K::F13Key)));
    EXPECT_EQ (editor.hidUsage, 62);
    EXPECT_EQ (told.size(), 3u);

    for (auto& t : told)
        EXPECT_LT (t.first, 0x80) << "only usages that fit a data byte";
}

TEST (KeyEditorTest, StoredUsagesWithoutANameShowInHexAndRightHandModifiersLikeLeft)
{
    EXPECT_EQ (KeyEditor::hidToName (50), "0x32");
    EXPECT_EQ (KeyEditor::hidToName (231), "0xE7");
    EXPECT_EQ (KeyEditor::hidToName (224), "Ctrl");
    KeyEditor editor;
    editor.hidUsage = 4;
    editor.modifiers = 0x70;
    EXPECT_EQ (editor.buildDisplayText(), "Ctrl+Shift+Alt+A");
    editor.hidUsage = 0;
    EXPECT_EQ (editor.buildDisplayText(), "");
}

TEST (BelugaColorOptionsTest, CellsSelectByIndexGapsDoNotAndConfirmReports)
{
    std::vector<int> confirmed;
    Beluga::BelugaColorOptions options (nullptr, [&] (int i) { confirmed.push_back (i); }, 300);
    EXPECT_EQ (options.selectedIndex, 127) << "the initial index is clamped";
    EXPECT_EQ (options.getWidth(), 454);
    EXPECT_EQ (options.getHeight(), 294);

    struct Case { int x, y, selected; };
    const Case cases[] = {
        { 20, 20, 0 }, { 20 + 26 * 15 + 5, 20 + 26 * 7 + 5, 127 }, { 20 + 26 + 3, 20, 1 },
        { 44, 30, 1 },   // the 2-pixel gap after cell 0: unchanged
        { 19, 30, 1 },   // left of the cells
        { 30, 228, 1 },  // below the last row
        { 20 + 26 * 2, 20 + 26, 18 },
    };
    for (auto& c : cases)
    {
        options.mouseDown (mouseAt (options, { c.x, c.y }));
        EXPECT_EQ (options.selectedIndex, c.selected) << c.x << "," << c.y;
    }
    EXPECT_TRUE (confirmed.empty()) << "a click only selects";
    options.confirmButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // the click comes as a message
    EXPECT_EQ (confirmed, (std::vector<int> { 18 }));
}

TEST (BelugaColorOptionsTest, SevenBitIndicesMakeTheirColours)
{
    struct Case { int index; juce::uint8 r, g, b; };
    for (auto c : { Case { 0, 0, 0, 0 }, Case { 127, 255, 255, 255 }, Case { 0x40, 145, 0, 0 }, Case { 0x0C, 0, 255, 0 },
                    Case { 0x10, 36, 0, 0 }, Case { 0x03, 0, 0, 255 }, Case { 0x65, 218, 85, 85 } })
        EXPECT_EQ (Beluga::BelugaColorOptions::colourForIndex (c.index), juce::Colour (c.r, c.g, c.b)) << c.index;
}

TEST (BelugaColourButtonTest, SwatchesJoinOneRadioGroupAndToggle)
{
    BelugaColourButton a (3, false), b (17, true);
    EXPECT_EQ (a.getComponentID(), "3");
    EXPECT_EQ (a.getRadioGroupId(), 808);
    EXPECT_TRUE (a.getClickingTogglesState());
    EXPECT_TRUE (b.crossed);
    EXPECT_EQ (a.getButtonText(), "");
}

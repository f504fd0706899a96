/*
 * Captures a key press as a USB HID usage with a modifier byte and shows it as text. keyPressed
 * translates the key code through juceToHID, stores the result and calls onKeyChanged; paint
 * builds its text from the stored pair with hidToName. Modifiers held at the moment are kept apart
 * in lastModifiers, which affects the drawing alone.
 */
#include "KeyEditor.h"

namespace Solvane
{
namespace
{
const juce::Colour amber (0xFFFFB608);

/** Keys without a character, by this platform's JUCE constants. */
struct NamedKey
{
    int keyCode;
    int usage;
};

const std::vector<NamedKey>& namedKeys()
{
    using K = juce::KeyPress;
    static const std::vector<NamedKey> keys {
        { K::returnKey, 40 }, { K::escapeKey, 41 }, { K::backspaceKey, 42 }, { K::tabKey, 43 }, { K::spaceKey, 44 },
        { K::F1Key, 58 }, { K::F2Key, 59 }, { K::F3Key, 60 }, { K::F4Key, 61 }, { K::F5Key, 62 }, { K::F6Key, 63 },
        { K::F7Key, 64 }, { K::F8Key, 65 }, { K::F9Key, 66 }, { K::F10Key, 67 }, { K::F11Key, 68 }, { K::F12Key, 69 },
        { K::insertKey, 73 }, { K::homeKey, 74 }, { K::pageUpKey, 75 }, { K::deleteKey, 76 }, { K::endKey, 77 },
        { K::pageDownKey, 78 }, { K::rightKey, 79 }, { K::leftKey, 80 }, { K::downKey, 81 }, { K::upKey, 82 },
    };
    return keys;
}

// The position in this string is the usage less 45, so '/' at 11 is usage 56. The NUL at 5 holds
// the place of usage 50 and keeps the later characters aligned.
const char* const punctuation = "-=[]\\\0;'`,./";
} // namespace

KeyEditor::KeyEditor()
{
    setWantsKeyboardFocus (true);
}

int KeyEditor::juceToHID (int keyCode)
{
    for (auto& k : namedKeys())
        if (k.keyCode == keyCode)
            return k.usage;

    // Both cases of a letter give the same usage: 'c' and 'C' are 6. Shift is recorded in the
    // modifier byte instead.
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 4;
    if (keyCode >= 'A' && keyCode <= 'Z')
        return keyCode - 'A' + 4;
    // The usages run from 1 to 9 and then 0, so '1' is 30, '9' is 38 and '0' needs its own case.
    if (keyCode >= '1' && keyCode <= '9')
        return keyCode - '1' + 30;
    if (keyCode == '0')
        return 39;
    // 45..56 in the order of the usage table; 50 (a non-US key) has no character here.
    for (int i = 0; i < 12; ++i)
        if (i != 5 && keyCode == punctuation[i])
            return 45 + i;
    if (keyCode == 127)
        return 42; // the macOS backspace code, which no other key here uses
    return 0;
}

juce::String KeyEditor::hidToName (int usage)
{
    // The reverse of juceToHID for letters: 6 gives 'C'.
    if (usage >= 4 && usage <= 29)
        return juce::String::charToString ((juce::juce_wchar) ('A' + usage - 4));
    if (usage >= 30 && usage <= 38)
        return juce::String (usage - 29);
    if (usage >= 58 && usage <= 69)
        return "F" + juce::String (usage - 57);
    if (usage >= 45 && usage <= 56 && usage != 50)
        return juce::String::charToString ((juce::juce_wchar) punctuation[usage - 45]);

    switch (usage)
    {
        case 39: return "0";
        case 40: return "Enter";
        case 41: return "Esc";
        case 42: return "Backspace";
        case 43: return "Tab";
        case 44: return "Space";
        case 57: return "CapsLock";
        case 73: return "Insert";
        case 74: return "Home";
        case 75: return "PgUp";
        case 76: return "Delete";
        case 77: return "End";
        case 78: return "PgDn";
        case 79: return juce::String::charToString ((juce::juce_wchar) 0x2192);
        case 80: return juce::String::charToString ((juce::juce_wchar) 0x2190);
        case 81: return juce::String::charToString ((juce::juce_wchar) 0x2193);
        case 82: return juce::String::charToString ((juce::juce_wchar) 0x2191);
        case 224: case 228: return "Ctrl";
        case 225: case 229: return "Shift";
        case 226: case 230: return "Alt";
        case 227: return "Command";
        default: break;
    }
    // A usage without a name here is shown in hex: 100 gives "0x64".
    return "0x" + juce::String::toHexString (usage).toUpperCase();
}

bool KeyEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    int usage = 0;
    juce::uint8 bits = 0;

    // With Ctrl held a letter can arrive as a control character from 1 to 26. Ctrl+C as 3 becomes
    // usage 6, the same as juceToHID gives for 'C'.
    if (mods.isCtrlDown() && code >= 1 && code <= 26)
    {
        usage = code + 3;
        bits = (juce::uint8) (1 | (mods.isShiftDown() ? 2 : 0));
    }
    else
    {
        usage = juceToHID (code);
        // A key without a usage leaves the stored key as it was and calls no handler, but still
        // counts as handled.
        if (usage == 0)
            return true;
        bits = (juce::uint8) ((mods.isCtrlDown() ? 1 : 0) | (mods.isShiftDown() ? 2 : 0));
    }

    if (mods.isAltDown())
        bits |= 4;

    // Both fields are set before the callback, so a handler that reads them finds the new key.
    hidUsage = usage;
    modifiers = bits;
    if (onKeyChanged != nullptr)
        onKeyChanged (hidUsage, modifiers);
    repaint();
    // Returning true keeps the key from the parents, and keeps Tab from moving the focus, so that
    // such keys can be captured too.
    return true;
}

void KeyEditor::modifierKeysChanged (const juce::ModifierKeys& now)
{
    // A modifier alone has no usage the pad can hold; it only shows while held (see paint).
    lastModifiers = now;
    repaint();
}

juce::String KeyEditor::buildDisplayText() const
{
    // Usage 0 means that no key is set; the text is then empty, whatever the modifiers hold.
    if (hidUsage == 0)
        return {};

    juce::String text;
    // Bits 4 to 6 share the names of bits 0 to 2 through bit % 4: bit 5 gives "Shift+". Modifiers
    // 3 with usage 6 read "Ctrl+Shift+C".
    const char* names[] = { "Ctrl+", "Shift+", "Alt+" };
    for (int bit : { 0, 1, 2, 4, 5, 6 })
        if ((modifiers & (1 << bit)) != 0)
            text << names[bit % 4];
    return text + hidToName (hidUsage);
}

void KeyEditor::mouseDown (const juce::MouseEvent&)
{
    grabKeyboardFocus();
    repaint();
}

void KeyEditor::paint (juce::Graphics& g)
{
    const bool focused = hasKeyboardFocus (false);
    g.fillAll (juce::Colour (0xFF2A2A2A));
    g.setColour (focused ? amber : juce::Colour (0xFF585858));
    g.drawRect (getLocalBounds(), 1);
    g.setFont (13.0f);

    const auto area = getLocalBounds().reduced (5, 0);
    auto text = buildDisplayText();
    // Held modifiers hide the stored key while the editor has the focus, but do not change it.
    if (focused && (lastModifiers.isCtrlDown() || lastModifiers.isShiftDown() || lastModifiers.isAltDown()))
    {
        // While modifiers are held the next key is shown with them.
        juce::String held;
        if (lastModifiers.isCtrlDown()) held << "Ctrl+";
        if (lastModifiers.isShiftDown()) held << "Shift+";
        if (lastModifiers.isAltDown()) held << "Alt+";
        text = held + "...";
    }

    if (text.isNotEmpty())
    {
        g.setColour (focused ? amber : juce::Colours::white);
        g.drawText (text, area, juce::Justification::centredLeft, true);
    }
    else
    {
        g.setColour (juce::Colour (0x60FFFFFF));
        g.drawText (focused ? "Press a key..." : "--", area, juce::Justification::centredLeft, true);
    }
}
} // namespace Solvane

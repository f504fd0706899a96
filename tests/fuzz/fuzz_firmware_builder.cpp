// Feeds the upgrade-file builder's text inputs: the key text, the version text and a properties file.
// Nothing may crash; a key is given only for 32 digits or more, and a packed version always fits 24 bits.
#include "FuzzSupport.h"
#include "firmware/FirmwareUpgradeBuilder.h"
#include "firmware/FirmwareVersionText.h"
#include "firmware/SpeckKeyText.h"
#include "UserPrompts.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
// A refused file is told in a message box, which nobody is there to close.
class SilentPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }
};

/** A builder window's contents and its properties file, for one input. */
struct FuzzBuilder
{
    FuzzBuilder() { Solvane::UserPrompts::setInstance (&prompts); }

    ~FuzzBuilder()
    {
        properties.deleteFile();
        fuzz::deliverPending();
        Solvane::UserPrompts::setInstance (nullptr);
    }

    fuzz::InputScope scope;
    SilentPrompts prompts;
    Solvane::FirmwareUpgradeBuilder builder { nullptr };
    // One file for the process, written and removed by each input.
    juce::File properties = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("fuzz_firmware_builder_" + juce::String ((int) getpid()) + ".xml");
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    fuzz::startRuntime();

    if (size < 1)
        return 0;

    // The text fields hand over valid UTF-8 only; JUCE's own strings assume it.
    const auto* chars = reinterpret_cast<const char*> (data + 1);
    if (data[0] % 3 != 2 && ! juce::CharPointer_UTF8::isValidString (chars, (int) size - 1))
        return 0;
    const juce::String text = juce::String::fromUTF8 (chars, (int) size - 1);

    switch (data[0] % 3)
    {
        case 0:
        {
            uint8_t key[16] = {};
            const int digits = Solvane::Firmware::SpeckKeyText::parseHexDigits (text.toRawUTF8(), key, sizeof (key));
            if (digits > 32 || Solvane::Firmware::SpeckKeyText::parse (text).has_value() != (digits == 32))
                std::abort();
            break;
        }
        case 1:
        {
            const auto version = Solvane::Firmware::FirmwareVersionText::parse (text);
            if (version.has_value() && (*version < 0 || *version > 0xFFFFFF))
                std::abort();
            break;
        }
        default:
        {
            FuzzBuilder input;
            input.properties.replaceWithData (data + 1, size - 1);
            input.builder.loadProperties (input.properties);
            break;
        }
    }
    return 0;
}

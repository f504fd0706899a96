#pragma once

#include "UpgradeFileWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/**
    The tool window that wraps a firmware image into an upgrade file: image, output file,
    firmware and product versions, and an optional Speck64/128 key. Its fields can be saved to
    and loaded from a small XML properties file.
*/
class FirmwareUpgradeBuilder : public juce::Component,
                               private juce::Button::Listener
{
public:
    /** settings may be null; its "FirmwareBuilderSpeckKey" replaces the shipped default key. */
    explicit FirmwareUpgradeBuilder (juce::PropertiesFile* settings);
    ~FirmwareUpgradeBuilder() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Called by "Exit"; the host closes the window. */
    std::function<void()> onExit;

    /** The key text the window starts with and falls back to. */
    static juce::String defaultKeyText (juce::PropertiesFile* settings);
    static constexpr const char* keySettingName = "FirmwareBuilderSpeckKey";

    void loadProperties (const juce::File& file);
    void saveProperties (const juce::File& file);

    /** Builds the upgrade file; a failure is shown and returned. */
    Firmware::UpgradeFileWriter::Result build();

    juce::TextButton chooseFirmwareButton { "new button" }, loadPropertiesButton { "new button" },
        setFileDestButton { "new button" }, buildButton { "new button" }, exitButton { "new button" },
        savePropertiesButton { "new button" };
    juce::TextEditor firmwareFileEditor { "new text editor" }, outputFileEditor { "new text editor" },
        firmwareVersionEditor, productVersionEditor, speckKeyEditor { "new text editor" };
    juce::ToggleButton useSpeckToggle { "new toggle button" };

private:
    void buttonClicked (juce::Button*) override;

    juce::String defaultKey;
    juce::String propertiesFilePath;

    juce::GroupComponent speckGroup { "new group" };
    juce::Label firmwareVersionLabel { "Firmware Version", "Firmware Version" },
        productVersionLabel { "Product Version", "Product Version" }, speckKeyLabel { "new label" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeBuilder)
};
} // namespace Solvane

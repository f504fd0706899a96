#include "FirmwareUpgradeBuilder.h"
#include "SpeckKeyText.h"
#include "common/SaveFileChooser.h"
#include "common/UserFileWriter.h"
#include "common/UserPrompts.h"
#include "common/XmlTextCheck.h"

namespace Solvane
{
namespace
{
    const char* const firmwareFileKey = "FirmwareFile";
    const char* const outputFileKey = "FirmwareBuildOutputFile";
    const char* const useSpeckKey = "UseSpeck";
    const char* const speckKeyKey = "SpeckKey";
    // What juce::PropertiesFile names its root, so either reads the other's files.
    const char* const propertiesTag = "PROPERTIES";

    void setUpTextField (juce::TextEditor& editor)
    {
        editor.setMultiLine (false);
        editor.setReturnKeyStartsNewLine (false);
        editor.setReadOnly (false);
        editor.setScrollbarsShown (true);
        editor.setCaretVisible (true);
        editor.setPopupMenuEnabled (true);
    }

    // JUCE's XML reader runs past the end of text that is not UTF-8, and some text keeps it busy for ever;
    // such a file is never handed to it. Empty when the file may be read, otherwise why not.
    juce::String whyUnreadable (const juce::File& file)
    {
        if (! file.existsAsFile())
            return {};

        juce::MemoryBlock data;
        if (! file.loadFileAsData (data))
            return TRANS ("it cannot be read");

        return XmlTextCheck::check (data.getData(), data.getSize()).getErrorMessage();
    }

    void refuseUnreadable (const juce::String& title, const juce::File& file, const juce::String& why)
    {
        UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, title,
                                           file.getFullPathName() + TRANS (" is not a properties file: ") + why + ".", TRANS ("OK"));
    }
} // namespace

juce::String FirmwareUpgradeBuilder::defaultKeyText (juce::PropertiesFile* settings)
{
    const juce::String shipped (Firmware::SpeckKeyText::defaultKey);
    return settings != nullptr ? settings->getValue (keySettingName, shipped) : shipped;
}

FirmwareUpgradeBuilder::FirmwareUpgradeBuilder (juce::PropertiesFile* settings)
    : defaultKey (defaultKeyText (settings))
{
    speckGroup.setText (TRANS ("Speck"));
    addAndMakeVisible (speckGroup);
    speckGroup.setBounds (184, 128, 416, 184);

    const auto addButton = [this] (juce::Button& button, const char* text, juce::Rectangle<int> bounds)
    {
        button.setButtonText (TRANS (text));
        button.addListener (this);
        addAndMakeVisible (button);
        button.setBounds (bounds);
    };
    const auto addField = [this] (juce::TextEditor& editor, juce::Rectangle<int> bounds)
    {
        setUpTextField (editor);
        addAndMakeVisible (editor);
        editor.setBounds (bounds);
    };

    addButton (chooseFirmwareButton, "Choose Firmware File", { 24, 24, 150, 24 });
    addField (firmwareFileEditor, { 200, 24, 400, 24 });
    addButton (loadPropertiesButton, "Load Properties", { 24, 336, 120, 24 });
    addButton (setFileDestButton, "Set File Dest", { 24, 80, 150, 24 });
    addField (outputFileEditor, { 200, 80, 400, 24 });
    addButton (buildButton, "Build", { 240, 336, 150, 24 });
    addButton (exitButton, "Exit", { 424, 336, 150, 24 });

    addAndMakeVisible (firmwareVersionLabel);
    // The last row keeps a margin above the bottom edge: nothing of it is cut.
    firmwareVersionLabel.setBounds (160, 368, 80, 24);
    addField (firmwareVersionEditor, { 240, 368, 150, 24 });
    addAndMakeVisible (productVersionLabel);
    productVersionLabel.setBounds (410, 368, 80, 24);
    addField (productVersionEditor, { 500, 368, 150, 24 });

    addButton (useSpeckToggle, "Use Speck Cipher", { 24, 136, 150, 24 });

    speckKeyLabel.setText (TRANS ("Key (16 Bytes)"), juce::dontSendNotification);
    speckKeyLabel.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    speckKeyLabel.setJustificationType (juce::Justification::centredLeft);
    speckKeyLabel.setEditable (false, false, false);
    speckKeyLabel.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    speckKeyLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    addAndMakeVisible (speckKeyLabel);
    speckKeyLabel.setBounds (200, 152, 150, 24);

    addField (speckKeyEditor, { 200, 184, 384, 24 });
    speckKeyEditor.setText (defaultKey, false);

    addButton (savePropertiesButton, "Save Properties", { 24, 368, 120, 24 });

    // Narrower than the 800-pixel main window, so that its window, frame and all, fits inside it.
    setSize (720, 400);
}

FirmwareUpgradeBuilder::~FirmwareUpgradeBuilder() = default;

void FirmwareUpgradeBuilder::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF323E44));
}

void FirmwareUpgradeBuilder::resized()
{
}

void FirmwareUpgradeBuilder::buttonClicked (juce::Button* button)
{
    auto& prompts = UserPrompts::get();
    const auto start = juce::File::getCurrentWorkingDirectory();

    if (button == &chooseFirmwareButton)
    {
        const auto file = prompts.chooseFileToOpen ("Choose a file to open...", start, "*.bin");
        if (file != juce::File())
            firmwareFileEditor.setText (file.getFullPathName(), false);
    }
    else if (button == &loadPropertiesButton)
    {
        const auto file = prompts.chooseFileToOpen ("Choose a file to open...", start, "*.xml");
        if (file != juce::File())
            loadProperties (file);
    }
    else if (button == &setFileDestButton)
    {
        // The output is written, not read: a save dialog that warns before replacing a file.
        const auto file = SaveFileChooser::choose ("Choose a file to save...", start, ".bin", SaveFileChooser::Naming::addWhenNone);
        if (file != juce::File())
            outputFileEditor.setText (file.getFullPathName(), false);
    }
    else if (button == &buildButton)
    {
        build();
    }
    else if (button == &exitButton)
    {
        if (onExit)
            onExit();
    }
    else if (button == &savePropertiesButton)
    {
        const auto file = SaveFileChooser::choose ("Choose a file to save...", start, ".xml", SaveFileChooser::Naming::addWhenNone);
        if (file != juce::File())
            saveProperties (file);
    }
}

void FirmwareUpgradeBuilder::loadProperties (const juce::File& file)
{
    propertiesFilePath = file.getFullPathName();
    if (const auto why = whyUnreadable (file); why.isNotEmpty())
    {
        refuseUnreadable (TRANS ("Load Properties"), file, why);
        return;
    }

    juce::PropertiesFile properties (file, juce::PropertiesFile::Options());

    firmwareFileEditor.setText (properties.getValue (firmwareFileKey), false);
    outputFileEditor.setText (properties.getValue (outputFileKey), false);
    useSpeckToggle.setToggleState (properties.getValue (useSpeckKey).getIntValue() != 0, juce::dontSendNotification);
    speckKeyEditor.setText (properties.getValue (speckKeyKey, defaultKey), false);
}

void FirmwareUpgradeBuilder::saveProperties (const juce::File& file)
{
    propertiesFilePath = file.getFullPathName();
    if (const auto why = whyUnreadable (file); why.isNotEmpty())
    {
        // Its entries could not be kept, so it is not overwritten either.
        refuseUnreadable (TRANS ("Save Properties"), file, why);
        return;
    }

    // The file's other entries are kept; a PropertiesFile would write it again itself when it goes.
    juce::PropertySet properties;
    if (file.existsAsFile())
        if (const auto xml = juce::parseXML (file); xml != nullptr && xml->hasTagName (propertiesTag))
            properties.restoreFromXml (*xml);

    properties.setValue (firmwareFileKey, firmwareFileEditor.getText());
    properties.setValue (outputFileKey, outputFileEditor.getText());
    properties.setValue (useSpeckKey, useSpeckToggle.getToggleState() ? "1" : "0");
    properties.setValue (speckKeyKey, speckKeyEditor.getText());

    const auto written = UserFileWriter::writeText (file, properties.createXml (propertiesTag)->toString ({}));
    if (written.failed())
        UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, TRANS ("Save Properties"),
                                           TRANS ("The properties cannot be saved to ") + file.getFullPathName() + ": "
                                               + written.getErrorMessage() + ".",
                                           TRANS ("OK"));
}

Firmware::UpgradeFileWriter::Result FirmwareUpgradeBuilder::build()
{
    Firmware::UpgradeFileWriter::Request request;
    request.imagePath = firmwareFileEditor.getText();
    request.outputPath = outputFileEditor.getText();
    request.firmwareVersion = firmwareVersionEditor.getText();
    request.productVersion = productVersionEditor.getText();
    request.useCipher = useSpeckToggle.getToggleState();
    request.keyText = speckKeyEditor.getText();

    // Every file the build would replace is replaced only once the person agrees (Cancel, the default, keeps it):
    // the destination shown after a Build, or chosen with Set File Dest some Builds ago, is no longer the person's
    // fresh choice, and the encrypted copy beside the image is written too. Asked only of a build that can be done.
    const auto image = juce::File::isAbsolutePath (request.imagePath) ? juce::File (request.imagePath)
                                                                       : juce::File::getCurrentWorkingDirectory().getChildFile (request.imagePath);
    if (Firmware::UpgradeFileWriter::check (request).wasOk())
    {
        juce::Array<juce::File> written { Firmware::UpgradeFileWriter::outputFileFor (request) };
        if (request.useCipher)
            written.add (Firmware::UpgradeFileWriter::encryptedFileFor (image));
        for (const auto& file : written)
        {
            if (SaveFileChooser::confirm (file) == juce::File())
            {
                Firmware::UpgradeFileWriter::Result kept;
                kept.error = TRANS ("Nothing was built: the file there was kept.");
                return kept;
            }
        }
        request.outputPath = written.getFirst().getFullPathName();
    }

    auto result = Firmware::UpgradeFileWriter::build (request);
    if (! result.ok)
    {
        UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, TRANS ("Build"), result.error, TRANS ("OK"));
        return result;
    }

    // Where the file went is said, and shown where the destination is set.
    outputFileEditor.setText (result.output.getFullPathName(), false);
    auto said = TRANS ("The upgrade file was written to ") + result.output.getFullPathName() + " ("
                + juce::String (result.output.getSize()) + TRANS (" bytes).");
    if (result.payloadEncrypted)
        said << TRANS ("\n\nThe encrypted firmware was also written beside the firmware file: ")
             << Firmware::UpgradeFileWriter::encryptedFileFor (image).getFullPathName() << ".";
    UserPrompts::get().showMessageBox (UserPrompts::Icon::info, TRANS ("Build"), said, TRANS ("OK"));
    return result;
}
} // namespace Solvane

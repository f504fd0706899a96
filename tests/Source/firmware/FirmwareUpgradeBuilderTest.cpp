/*
 * Runs a real FirmwareUpgradeBuilder component without a person: the tests fill its editors, click
 * its buttons or call its methods, then check the fields, the files on disk and the prompts it
 * raised. Dialogs go through the shared ScriptedPrompts::current() object, which takes answers
 * queued beforehand and records what was shown, so answers must be set before the step that asks.
 * Button clicks arrive as posted messages and need the message queue pumped, while build(),
 * loadProperties() and saveProperties() are called directly. Each test works in its own temporary
 * folder.
 */
#include "PostedMessages.h"
#include "firmware/FirmwareUpgradeBuilder.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <set>

using namespace Solvane;

namespace
{
// The prompt record outlives a single test, so it is reset on both sides of one; otherwise a
// queued answer or a recorded box would leak into the next.
struct BuilderFixture : ::testing::Test
{
    // Supplies only a unique path; SetUp makes a directory there. The directory must be removed
    // with its contents in TearDown, because TemporaryFile deletes a plain file or an empty folder
    // but not a full one.
    juce::TemporaryFile folderFile;
    juce::File folder;
    std::unique_ptr<FirmwareUpgradeBuilder> builder;

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        folder = folderFile.getFile();
        folder.createDirectory();
        // With no settings object the key field falls back to the built-in key, which later tests
        // rely on for a usable cipher key.
        builder = std::make_unique<FirmwareUpgradeBuilder> (nullptr);
    }

    void TearDown() override
    {
        // The component goes first, while the folder and the prompts it may still refer to are in
        // a known state.
        builder.reset();
        folder.deleteRecursively();
        ScriptedPrompts::current().reset();
    }

    juce::File file (const juce::String& name, const juce::String& content)
    {
        auto f = folder.getChildFile (name);
        f.replaceWithText (content);
        return f;
    }
};

// Spelled out here so that a change of the built-in key fails a test.
const juce::String shippedKey = "4E 7A 2D C5 93 6F 5B D8 37 A2 5C E1 48 F4 9B 66";
} // namespace

TEST_F (BuilderFixture, StartsWithTheShippedKeyUnlessTheSettingsHaveOne)
{
    EXPECT_EQ (builder->speckKeyEditor.getText(), shippedKey);
    EXPECT_EQ (builder->getWidth(), 720);
    EXPECT_EQ (builder->getHeight(), 400);
    EXPECT_FALSE (builder->useSpeckToggle.getToggleState());

    juce::PropertiesFile::Options options;
    // Declared before the second builder, so it is destroyed after it. Any save it makes on
    // destruction lands in the test folder, which still exists then.
    juce::PropertiesFile settings (folder.getChildFile ("app.settings"), options);
    EXPECT_EQ (FirmwareUpgradeBuilder::defaultKeyText (&settings), shippedKey);
    // Two bytes are too few for a real key, yet the text must appear unchanged: the constructor
    // shows the stored entry without judging it.
    settings.setValue ("FirmwareBuilderSpeckKey", "00 11");
    FirmwareUpgradeBuilder other (&settings);
    EXPECT_EQ (other.speckKeyEditor.getText(), "00 11");
}

TEST_F (BuilderFixture, PropertiesRoundTripAndKeepOtherEntries)
{
    // The file already holds an entry the builder does not know, so saving has to merge into it
    // and not write a fresh document.
    const auto props = file ("b.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<PROPERTIES><VALUE name=\"Other\" val=\"kept\"/></PROPERTIES>\n");
    builder->firmwareFileEditor.setText ("/a/fw.bin");
    builder->outputFileEditor.setText ("/a/out.bin");
    builder->useSpeckToggle.setToggleState (true, juce::dontSendNotification);
    builder->speckKeyEditor.setText ("00 01");
    // Set only to prove it is not saved: the expected map below has no version entry.
    builder->firmwareVersionEditor.setText ("1.2.3");
    builder->saveProperties (props);

    const auto xml = juce::parseXML (props);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    // Collecting into a map makes the comparison independent of the order of the VALUE elements,
    // while a missing or additional name still fails.
    std::map<juce::String, juce::String> values;
    for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
        values[e->getStringAttribute ("name")] = e->getStringAttribute ("val");
    const std::map<juce::String, juce::String> expected {
        { "Other", "kept" }, { "FirmwareFile", "/a/fw.bin" }, { "FirmwareBuildOutputFile", "/a/out.bin" },
        { "UseSpeck", "1" }, { "SpeckKey", "00 01" },
    };
    EXPECT_EQ (values, expected);

    FirmwareUpgradeBuilder loaded (nullptr);
    // Differs from the 1.2.3 in the saved builder, so the last check can tell a field left alone
    // from one that was cleared or loaded.
    loaded.firmwareVersionEditor.setText ("9.9");
    loaded.loadProperties (props);
    EXPECT_EQ (loaded.firmwareFileEditor.getText(), "/a/fw.bin");
    EXPECT_EQ (loaded.outputFileEditor.getText(), "/a/out.bin");
    EXPECT_TRUE (loaded.useSpeckToggle.getToggleState());
    EXPECT_EQ (loaded.speckKeyEditor.getText(), "00 01");
    EXPECT_EQ (loaded.firmwareVersionEditor.getText(), "9.9") << "versions are not part of the properties";
}

TEST_F (BuilderFixture, MissingKeysGiveDefaults)
{
    // Only an entry of "1" is known to turn the cipher on; the word "true" counts as off. Text
    // that is no XML at all gives the same defaults as an empty document.
    const struct { const char* content; } rows[] = {
        { "<PROPERTIES/>" },
        { "<PROPERTIES><VALUE name=\"UseSpeck\" val=\"true\"/></PROPERTIES>" },
        { "not xml at all" },
    };
    for (auto& row : rows)
    {
        // Every field starts with a value that differs from its default, so a load that skips a
        // missing key would leave it behind and fail.
        builder->firmwareFileEditor.setText ("x");
        builder->outputFileEditor.setText ("y");
        builder->useSpeckToggle.setToggleState (true, juce::dontSendNotification);
        builder->speckKeyEditor.setText ("z");
        builder->loadProperties (file ("p.xml", row.content));
        EXPECT_EQ (builder->firmwareFileEditor.getText(), "") << row.content;
        EXPECT_EQ (builder->outputFileEditor.getText(), "") << row.content;
        EXPECT_FALSE (builder->useSpeckToggle.getToggleState()) << row.content;
        EXPECT_EQ (builder->speckKeyEditor.getText(), shippedKey) << row.content;
    }
}

TEST_F (BuilderFixture, AFileJucesReaderCannotTakeIsRefusedWithAMessageAndKept)
{
    // The bytes are kept as std::string because the first row is not valid text: 0xEA opens a
    // three-byte UTF-8 sequence and nothing follows it. The last row is 30000 bytes, 10000 opening
    // tags that are never closed.
    const struct { const char* name; std::string bytes; } rows[] = {
        { "not UTF-8", "<PROPERTIES><VALUE name=\"FirmwareFile\" val=\"\xEA" },
        // JUCE's reader loops for ever on text after an instruction inside an element.
        { "instruction in an element", "<?xml version=\"1.0\"?><PROPERTIES><?x?>text</PROPERTIES>" },
        { "instruction after the root", "<PROPERTIES/><?x?>" },
        // Its entities would be expanded without a bound.
        { "a document type", "<!DOCTYPE PROPERTIES [<!ENTITY a \"&a;&a;\">]><PROPERTIES>&a;</PROPERTIES>" },
        { "nesting past what the reader may descend", juce::String::repeatedString ("<P>", 10000).toStdString() },
    };
    for (auto& row : rows)
    {
        auto bad = folder.getChildFile ("bad.xml");
        // Written as raw bytes, since a text write would go through a juce::String and could alter
        // the malformed row.
        bad.replaceWithData (row.bytes.data(), row.bytes.size());
        // Without this, the boxes recorded for the previous row would satisfy the checks of this
        // one.
        ScriptedPrompts::current().shown.clear();

        builder->firmwareFileEditor.setText ("kept");
        builder->loadProperties (bad);
        EXPECT_EQ (builder->firmwareFileEditor.getText(), "kept") << row.name;
        EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Load Properties")) << row.name;

        // Saving keeps the entries already in a file, so it must read the file first; one it
        // cannot read is left as it is instead of being replaced.
        builder->saveProperties (bad);
        EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Save Properties")) << row.name;
        EXPECT_EQ (bad.getSize(), (juce::int64) row.bytes.size()) << row.name << ": not overwritten";
    }
}

TEST_F (BuilderFixture, ButtonsAskThroughThePromptsAndBuildNextToTheImage)
{
    auto& prompts = ScriptedPrompts::current();
    const auto image = file ("fw.bin", "123456789");

    // Queued before the click, because the dialog takes its answer when it opens.
    prompts.fileAnswers.push_back (image);
    builder->chooseFirmwareButton.triggerClick();
    // triggerClick only posts a message, so the field changes later, once the queue has been run.
    ASSERT_TRUE (pumpUntil ([&] { return builder->firmwareFileEditor.getText() == image.getFullPathName(); }, 60000));
    EXPECT_EQ (builder->firmwareFileEditor.getText(), image.getFullPathName());

    // The destination is asked with a save dialog; cancelling changes nothing.
    builder->setFileDestButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! prompts.shown.empty(); }, 60000)) << "no save dialog";
    // Runs what is still queued after the dialog was recorded, so that a late change to the
    // destination field would be seen by the check below.
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().kind, "save");
    EXPECT_EQ (builder->outputFileEditor.getText(), "");

    builder->firmwareVersionEditor.setText ("1.2.3");
    builder->productVersionEditor.setText ("4.5");
    const auto result = builder->build();
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.output, folder.getChildFile ("fw.bin.out.bin"));
    // A 16-byte header plus the nine bytes of the image.
    EXPECT_EQ (result.output.getSize(), 25);

    // A failed build says why.
    builder->productVersionEditor.setText ("");
    EXPECT_FALSE (builder->build().ok);
    EXPECT_TRUE (prompts.wasShown ("Build"));

    bool exited = false;
    // The callback refers to a local variable while the builder lives on until TearDown, so
    // nothing may trigger an exit after the test body ends.
    builder->onExit = [&] { exited = true; };
    builder->exitButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return exited; }, 60000));
    EXPECT_TRUE (exited);
}

// Build with no destination set writes beside the image, and says where: one box names the file and its size (and
// the encrypted copy beside the image, with the cipher on), and the destination field shows it. Built again with the
// field emptied, the file there is replaced only once the person agrees: Cancel keeps it and writes nothing.
TEST_F (BuilderFixture, BuildSaysWhereTheFileWentShowsItAndAsksBeforeReplacingOne)
{
    auto& prompts = ScriptedPrompts::current();
    const auto image = file ("fw.bin", "123456789");
    const auto output = folder.getChildFile ("fw.bin.out.bin");
    builder->firmwareFileEditor.setText (image.getFullPathName());
    builder->firmwareVersionEditor.setText ("1.2.3");
    builder->productVersionEditor.setText ("4.5");

    builder->buildButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! prompts.shown.empty(); }, 60000)) << "the build said nothing";
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (output.existsAsFile());
    // Exactly one box: nothing existed at the destination yet, so there was nothing to ask about
    // before the report.
    ASSERT_EQ (prompts.shown.size(), 1u);
    EXPECT_EQ (prompts.shown.back().title, "Build");
    EXPECT_EQ (prompts.shown.back().message, "The upgrade file was written to " + output.getFullPathName() + " (25 bytes).");
    EXPECT_EQ (builder->outputFileEditor.getText(), output.getFullPathName());

    // Emptied again: the file beside the image is there, and Cancel keeps it.
    ASSERT_TRUE (output.replaceWithText ("kept"));
    // The first build filled this field with the path it used. Emptying it makes the next build
    // work out the path beside the image again, which is the case that asks before replacing.
    builder->outputFileEditor.setText ({});
    prompts.shown.clear();
    prompts.okAnswers = { false };
    EXPECT_FALSE (builder->build().ok);
    // The question alone: after Cancel no second box reports a failure, although build() returns
    // not ok.
    ASSERT_EQ (prompts.shown.size(), 1u);
    EXPECT_EQ (prompts.shown.back().title, "File already exists");
    EXPECT_EQ (output.loadFileAsString(), "kept");
    EXPECT_EQ (builder->outputFileEditor.getText(), "");

    // Replace, with the cipher on: both files are named.
    builder->useSpeckToggle.setToggleState (true, juce::dontSendNotification);
    prompts.shown.clear();
    prompts.okAnswers = { true };
    ASSERT_TRUE (builder->build().ok);
    // First the question about the existing file, then the report, which is therefore the last
    // entry.
    ASSERT_EQ (prompts.shown.size(), 2u);
    EXPECT_EQ (prompts.shown.back().title, "Build");
    EXPECT_EQ (prompts.shown.back().message, "The upgrade file was written to " + output.getFullPathName()
                                                 + " (32 bytes).\n\nThe encrypted firmware was also written beside the firmware file: "
                                                 + image.getFullPathName() + ".speck.");
    // The cipher works in blocks of eight bytes, so nine bytes are padded to 16, and the 16-byte
    // header makes 32.
    EXPECT_EQ (output.getSize(), 32);
    EXPECT_EQ (builder->outputFileEditor.getText(), output.getFullPathName());
}

TEST_F (BuilderFixture, Screenshot)
{
    const auto shot = builder->createComponentSnapshot (builder->getLocalBounds());
    // The picture is saved only when this variable names a folder; the checks on the pixels run
    // either way.
    if (auto* dir = std::getenv ("BOOTLOADER_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("firmware-builder.png"));
        // FileOutputStream opens an existing file at its end, so the position goes back to zero
        // and the old content is cut before the new picture is written.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }

    // Ten pixels from the right edge and near the top, where only the plain background is
    // expected.
    EXPECT_EQ (shot.getPixelAt (710, 5), juce::Colour (0xFF323E44));
    std::set<juce::uint32> colours;
    // Every second pixel in both directions is enough here: 360 by 200 samples for a 720 by 400
    // snapshot.
    for (int y = 0; y < shot.getHeight(); y += 2)
        for (int x = 0; x < shot.getWidth(); x += 2)
            colours.insert (shot.getPixelAt (x, y).getARGB());
    // A blank or barely painted component would have only a few colours, while smoothed text alone
    // brings many shades.
    EXPECT_GT (colours.size(), 10u);
}

// Every field, label and button lies whole inside the builder, with a margin to its edges: the last row (the
// versions and Save Properties) was cut at the bottom edge.
TEST_F (BuilderFixture, EveryControlLiesWholeInside)
{
    // At 720 by 400 this leaves the area from 4 to 716 across and 4 to 396 down, and a child must
    // fit in it completely.
    const auto inside = builder->getLocalBounds().reduced (4);
    for (auto* child : builder->getChildren())
        EXPECT_TRUE (inside.contains (child->getBounds())) << child->getName() << " \"" << child->getTitle() << "\" at "
                                                           << child->getBounds().toString();

    struct Row
    {
        juce::Component* control;
        const char* name;
    };
    // The bottom row is checked again control by control, against the same limit of 396, so a
    // failure names the control directly.
    for (const auto& row : { Row { &builder->firmwareVersionEditor, "Firmware Version" },
                             Row { &builder->productVersionEditor, "Product Version" },
                             Row { &builder->savePropertiesButton, "Save Properties" } })
        EXPECT_LE (row.control->getBottom(), builder->getHeight() - 4) << row.name;
}

#include "FakeMidiBackend.h"
#include "app/MainWindow.h"
#include "app/SolvaneApp.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
/** Counts the pixels that differ from the image's top-left colour. */
int pixelsDifferingFromCorner (const juce::Image& image)
{
    const auto corner = image.getPixelAt (0, 0);
    int n = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            n += image.getPixelAt (x, y) != corner ? 1 : 0;
    return n;
}
} // namespace

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log and settings go to a temporary home; no controller is present.
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        (home / "midi").createDirectory();
        setenv ("SOLVANE_MIDI_DIR", (home / "midi").getFullPathName().toRawUTF8(), 1);
        auto options = SolvaneApp::settingsOptions();
        settings = std::make_unique<juce::PropertiesFile> (home / "Solvane.settings", options);
    }

    void TearDown() override { unsetenv ("SOLVANE_MIDI_DIR"); }

    TempFolder home;
    std::unique_ptr<juce::PropertiesFile> settings;
};

TEST_F (MainWindowTest, OpensAtDefaultSizeShowingTheNoDevicePage)
{
    MainWindow window ("Solvane", settings.get());
    pumpMessages (200);

    EXPECT_EQ (window.getName(), "Solvane");
    EXPECT_TRUE (window.isOnDesktop());
    auto& main = window.getMainComponent();
    EXPECT_EQ (main.getWidth(), 800);
    EXPECT_EQ (main.getHeight(), 600);

    auto& hub = main.getHub();
    EXPECT_TRUE (hub.getNoDevicePage().isShowing());
    EXPECT_EQ (hub.getNoDevicePage().getTitle(), "No device detected.");

    // Rendered, not blank.
    const auto shot = window.createComponentSnapshot (window.getLocalBounds());
    EXPECT_GT (pixelsDifferingFromCorner (shot), 1000);
}

TEST_F (MainWindowTest, SizeComesFromTheSettings)
{
    settings->setValue ("AppWidth", 1000);
    settings->setValue ("AppHeigth", 700);
    MainWindow window ("Solvane", settings.get());
    EXPECT_EQ (window.getMainComponent().getWidth(), 1000);
    EXPECT_EQ (window.getMainComponent().getHeight(), 700);
}

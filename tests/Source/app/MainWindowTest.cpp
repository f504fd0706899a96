#include "ClosedWindowPicture.h"
#include "FakeMidiBackend.h"
#include "app/MainWindow.h"
#include "app/SolvaneApp.h"
#include "PostedMessages.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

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
    ASSERT_TRUE (pumpUntil ([&] { return window.getMainComponent().getHub().getNoDevicePage().isShowing(); }, 60000))
        << "the no-device page never showed";
    ASSERT_TRUE (handleWhatCameAndPosted());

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

namespace
{
/** Counts the sizes the window takes. */
struct ResizeCounter : juce::ComponentListener
{
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override { resizes += wasResized ? 1 : 0; }
    int resizes = 0;
};
} // namespace

// The window never gets smaller than 800 x 600, the size every page and window is laid out for: a stored smaller
// size opens at it, and a smaller size another program asks of the X server (no window manager holds the limits)
// is taken back at once.
TEST_F (MainWindowTest, KeepsItsMinimumSizeWhenMadeSmaller)
{
    settings->setValue ("AppWidth", 640);
    settings->setValue ("AppHeigth", 480);
    MainWindow window ("Solvane", settings.get());
    // The window system's news of the window handled: a size it took back would show now.
    ASSERT_TRUE (handleWhatCameAndPosted());
    EXPECT_EQ (window.getMainComponent().getWidth(), MainWindow::minimumWidth);
    EXPECT_EQ (window.getMainComponent().getHeight(), MainWindow::minimumHeight);

    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    ResizeCounter counter;
    window.addComponentListener (&counter);
    XResizeWindow (display, (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle(), 640, 480);
    XSync (display, False);
    // Once the window has heard of the new size, it has grown back.
    ASSERT_TRUE (pumpUntil ([&] { return counter.resizes > 0; }, 60000));
    EXPECT_EQ (window.getWidth(), MainWindow::minimumWidth);
    EXPECT_EQ (window.getHeight(), MainWindow::minimumHeight);
    EXPECT_EQ (window.getMainComponent().getWidth(), MainWindow::minimumWidth);
    EXPECT_EQ (window.getMainComponent().getHeight(), MainWindow::minimumHeight);

    // And so the X server shows it.
    const auto shownSize = [&]
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle(), &attributes);
        return juce::Point<int> (attributes.width, attributes.height);
    };
    EXPECT_TRUE (pumpUntil ([&] { return shownSize() == juce::Point<int> (MainWindow::minimumWidth, MainWindow::minimumHeight); }, 60000))
        << shownSize().toString();

    // Larger stays larger.
    window.setSize (1000, 700);
    EXPECT_EQ (window.getWidth(), 1000);
    window.removeComponentListener (&counter);
    XCloseDisplay (display);
}

// Without a window manager the X server tells the main window at once what a closed window uncovered; the news can
// come in with the answer to a round trip of the application's (JUCE syncs as it destroys a window, which for
// Preferences happens in a message after Escape, not as the key is read). The main window is painted there all the
// same, the pointer left where it was.
TEST_F (MainWindowTest, AWindowClosedWithEscapeLeavesNoPicture)
{
    MainWindow window ("Solvane", settings.get());
    for (const auto& c : ClosedWindowPicture::windowsEscapeCloses())
        ClosedWindowPicture::check (window, c, [] (unsigned long) { return [] { return true; }; });
}

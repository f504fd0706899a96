#include "HeronSimFixture.h"
#include "ScreenGrab.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronDeviceSettingsV010000.h"
#include "heron/HeronEditNameOptions.h"
#include "heron/HeronSettingsPanel.h"
#include "PictureChecks.h"

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "HERON_SCREENSHOT_DIR", name); }

/** Pixels of the area that are the colour, give or take a little in each channel. */
int countPixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += std::abs (p.getRed() - colour.getRed()) < 40 && std::abs (p.getGreen() - colour.getGreen()) < 40
                         && std::abs (p.getBlue() - colour.getBlue()) < 40
                     ? 1
                     : 0;
        }
    return n;
}

/** Scripted prompts that show the real dialog windows. */
class WindowedDialogs : public ScriptedPrompts
{
public:
    WindowedDialogs() : previous (UserPrompts::getInstance()) { UserPrompts::setInstance (this); }
    ~WindowedDialogs() override { UserPrompts::setInstance (previous); }

    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle, const juce::String& summary,
                          const juce::String& okText, std::function<void (int)> onResult) override
    {
        shown.push_back ({ Icon::question, "dialog", windowTitle, summary });
        windows.showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
    }

private:
    UserPrompts* previous;
    JuceUserPrompts windows;
};

/** The dialog window on the desktop whose content is the name editor, if one is there. */
juce::DialogWindow* findNameDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)))
            if (window->isVisible() && dynamic_cast<HeronEditNameOptions*> (window->getContentComponent()) != nullptr)
                return window;
    return nullptr;
}
} // namespace

/** The Heron's pages as the application shows them: its menus act on them. */
class HeronPagesTest : public HeronShellFixture
{
protected:
    void SetUp() override
    {
        HeronShellFixture::SetUp();
        sim->resetValues();
        sim->setGroupByte (0x42, 0, 3, 1); // preset M 1, so the map opens the knobs' panels
        ASSERT_TRUE (connectAndSync());
    }

    HeronDeviceMapV010000& map() { return dynamic_cast<HeronDeviceMapV010000&> (*imp().getPage (0)); }
    HeronSettingsPanel* shown() { return dynamic_cast<HeronSettingsPanel*> (map().getViewport().getViewedComponent()); }
    juce::String nameShown() { return shown()->getNameButton()->getButtonText(); }

    void setKnob1Name (const char* name)
    {
        for (size_t i = 0; i < 8; ++i)
            sim->setGroupByte (0x36, 0, 2 + i, (uint8_t) (i < strlen (name) ? name[i] : ' '));
    }
};

TEST_F (HeronPagesTest, TheOpenPanelsNameButtonFollowsEveryChangeOfTheStoredName)
{
    map().openHotspot (0);
    ASSERT_NE (shown(), nullptr);
    ASSERT_EQ (shown()->getTitle(), "Knob 1 Settings");

    ScriptedPrompts::current().dialogScripts.push_back ([] (juce::Component& content)
    {
        auto& options = dynamic_cast<HeronEditNameOptions&> (content);
        options.getNameEditor().setText ("bass 1", false);
        options.buttonClicked (&options.getOkButton());
        return 1;
    });
    shown()->buttonClicked (shown()->getNameButton());
    ASSERT_TRUE (pumpUntil ([&] { return sim->getWrites().size() == 1; }, 60000));
    EXPECT_EQ (nameShown(), "BASS 1");

    // File > New: the default name, eight spaces.
    ASSERT_TRUE (invoke (MainComponent::newCmd));
    EXPECT_EQ (nameShown(), "        ");

    // Device > Sync reads the name back as the controller keeps it, padded with spaces.
    ASSERT_TRUE (invoke (MainComponent::syncCmd));
    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (nameShown(), "BASS 1  ");

    // Renamed on the controller, which reports the group of its own accord.
    setKnob1Name ("LEAD");
    ASSERT_TRUE (sim->sendGroup (0x36, 0));
    EXPECT_TRUE (pumpUntil ([&] { return nameShown() == "LEAD    "; }, 60000)) << nameShown();
    EXPECT_EQ (sim->getWrites().size(), 1u) << "nothing of it is sent back";
}

TEST_F (HeronPagesTest, DeviceSettingsShowsWholeInTheFirstWindowSize)
{
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&shell->getMain(), true);
    ASSERT_EQ (window.getContentComponent()->getBounds().getWidth(), 800);
    ASSERT_EQ (window.getContentComponent()->getBounds().getHeight(), 600);
    window.setTopLeftPosition (40, 40);
    window.setVisible (true);

    auto& panel = hub->getPanel();
    ASSERT_EQ (panel.getNumPageButtons(), 2);
    panel.getPageButton (1)->triggerClick();
    auto& page = dynamic_cast<HeronDeviceSettingsV010000&> (*imp().getPage (1));
    ASSERT_TRUE (pumpUntil ([&] { return page.isShowing(); }, 60000));
    pumpMessages (200);

    juce::Label* title = nullptr;
    for (auto* child : page.getChildren())
        if (child->getName() == "GlobalSettings")
            title = dynamic_cast<juce::Label*> (child);
    ASSERT_NE (title, nullptr);
    auto& reset = page.getResetButton();

    // Nothing of the page is cut off: the title keeps its height and the Reset button lies inside.
    const auto pageInWindow = window.getLocalArea (&page, page.getLocalBounds());
    EXPECT_TRUE (window.getLocalBounds().contains (pageInWindow));
    EXPECT_EQ (title->getHeight(), 28);
    EXPECT_TRUE (page.getLocalBounds().contains (title->getBounds()));
    EXPECT_TRUE (page.getLocalBounds().contains (reset.getBounds())) << reset.getBounds().toString();
    EXPECT_LE (page.getPanelContentHeight(), page.getHeight());
    for (auto* child : page.getChildren())
        if (child->isVisible())
            EXPECT_TRUE (page.getLocalBounds().contains (child->getBounds())) << child->getName();

    // What the screen shows: the title's letters and the Reset button's orange text.
    // Waited for, not slept for: a loaded machine may take a while to paint the window.
    const auto titleOnScreen = window.getLocalArea (title, title->getLocalBounds());
    const auto resetOnScreen = window.getLocalArea (&reset, reset.getLocalBounds());
    const auto titleLetters = [&] (const juce::Image& shown)
    { return titleOnScreen.getWidth() * titleOnScreen.getHeight() - countPixelsOf (shown, titleOnScreen, juce::Colour (0xFF505050)); };
    juce::Image shown;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                shown = screen::grab (window);
                                return shown.isValid() && titleLetters (shown) > 40
                                       && countPixelsOf (shown, resetOnScreen, juce::Colour (0xFFFFB608)) > 10;
                            }, 60000))
        << "the title's text on its band, and the Reset button's text";
    keepScreenshot (shown, "heron-device-settings-800x600.png");

    window.clearContentComponent();
}

TEST_F (HeronPagesTest, TheNameDialogTypesAtOnceAndEscapeClosesItEvenAfterAClickIntoTheField)
{
    const WindowedDialogs prompts;
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&shell->getMain(), true);
    window.setVisible (true);

    map().openHotspot (0);
    ASSERT_NE (shown(), nullptr);

    for (const bool clickFirst : { false, true })
    {
        SCOPED_TRACE (clickFirst ? "after a click into the field" : "as it opens");
        shown()->getNameButton()->triggerClick();
        juce::DialogWindow* dialog = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (dialog = findNameDialog()) != nullptr; }, 60000));
        auto& options = dynamic_cast<HeronEditNameOptions&> (*dialog->getContentComponent());
        auto& editor = options.getNameEditor();
        auto* peer = dialog->getPeer();
        ASSERT_NE (peer, nullptr);

        EXPECT_TRUE (pumpUntil ([&] { return editor.hasKeyboardFocus (false); }, 60000)) << "the field has the focus";

        if (clickFirst)
        {
            // A click into the field, as the window receives it.
            const auto at = dialog->getLocalPoint (&editor, editor.getLocalBounds().getCentre()).toFloat();
            const auto now = juce::Time::getMillisecondCounter();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                    juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, now);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 1);
            // Without a window manager the X server's focus events for the closed and the new dialog
            // can still be on their way: they may take the focus away for a moment and hand it back.
            ASSERT_TRUE (pumpUntil ([&] { return editor.hasKeyboardFocus (false); }, 60000));
        }

        if (! clickFirst)
        {
            // Typed keys reach the field without a click first; the name it showed is selected.
            peer->handleKeyPress (juce::KeyPress ('x', juce::ModifierKeys(), 'x'));
            EXPECT_EQ (editor.getText(), "x");
        }

        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (pumpUntil ([] { return findNameDialog() == nullptr; }, 60000)) << "Escape closes the dialog";
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    }

    EXPECT_EQ (nameShown(), "        ");
    EXPECT_TRUE (sim->getWrites().empty()) << "Escape changes nothing";
    window.clearContentComponent();
}

// The name dialog says what it takes and takes only that: letters, numbers, spaces and "_" reach the field as typed,
// anything else is refused as it is typed, and Return stores the name as OK does.
TEST_F (HeronPagesTest, TheNameDialogTakesWhatItsHintSaysAndReturnIsOk)
{
    const WindowedDialogs prompts;
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&shell->getMain(), true);
    window.setVisible (true);

    map().openHotspot (0);
    ASSERT_NE (shown(), nullptr);
    shown()->getNameButton()->triggerClick();
    juce::DialogWindow* dialog = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (dialog = findNameDialog()) != nullptr; }, 60000));
    auto& options = dynamic_cast<HeronEditNameOptions&> (*dialog->getContentComponent());
    auto& editor = options.getNameEditor();
    auto* peer = dialog->getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return editor.hasKeyboardFocus (false); }, 60000));

    EXPECT_EQ (options.getHintLabel().getText(), "Only letters, numbers, spaces and _ are allowed");
    auto* close = dialog->getCloseButton();
    ASSERT_NE (close, nullptr) << "the dialog has no close button of its own";
    EXPECT_TRUE (close->isShowing());

    for (const auto c : juce::String ("b!a-s s.1_#x/"))
        peer->handleKeyPress (juce::KeyPress (0, juce::ModifierKeys(), c));
    EXPECT_EQ (editor.getText(), "bas s1_x") << "refused as typed: ! - . # /";
    EXPECT_FALSE (prompts.wasShown ("Invalid Characters"));
    keepScreenshot (dialog->createComponentSnapshot (dialog->getLocalBounds()), "heron-name-dialog.png");

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([] { return findNameDialog() == nullptr; }, 60000)) << "Return does not close the dialog";
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->getWrites().empty(); }, 60000)) << "Return stored nothing";
    EXPECT_EQ (nameShown(), "BAS S1_X");
    EXPECT_FALSE (prompts.wasShown ("Invalid Characters"));
    window.clearContentComponent();
}

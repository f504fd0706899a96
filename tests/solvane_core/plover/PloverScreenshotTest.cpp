#include "PloverPagesFixture.h"
#include "PictureChecks.h"

#include <set>

using namespace Solvane;

namespace
{
/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "PLOVER_SCREENSHOT_DIR", name); }

using pictures::countColours;

/** Whether some pixel inside the area has the colour: text and widgets drawn where they should be. */
bool shows (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;
    return false;
}

/** Whether the area holds more than one colour: something is drawn in it. */
bool drawnIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    const auto first = image.getPixelAt (area.getX(), area.getY());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != first)
                return true;
    return false;
}
} // namespace

class PloverScreens : public PloverPagesFixture
{
protected:
    /** The page in a window of the editor's size, as the person sees it. */
    juce::Image shoot (juce::Component& page, int width, int height)
    {
        window.setSize (width, height);
        window.addAndMakeVisible (page);
        page.setBounds (window.getLocalBounds());
        settle();
        auto image = page.createComponentSnapshot (page.getLocalBounds());
        window.removeChildComponent (&page);
        return image;
    }

    /** Where a widget of the panel lies within the page's image (the viewport sits at its top left). */
    static juce::Rectangle<int> onPage (juce::Component& page, juce::Component& widget)
    {
        return page.getLocalArea (&widget, widget.getLocalBounds());
    }

    juce::Component window;
};

TEST_F (PloverScreens, TrackloomPage)
{
    deliver (plover ({ 0x1F, 0x02 }));
    deliver (plover ({ 0x2C, 0x00, 0x00, 0x40 })); // track 1 Alpha "CC" at 64: its knob shows
    auto& page = trackloom();
    const auto image = shoot (page, 1000, 700);
    keepScreenshot (image, "plover-trackloom-page.png");

    EXPECT_GT (countColours (image), 20);
    EXPECT_EQ (page.getPanel().getWidth(), 1000 - page.getViewport().getScrollBarThickness());

    auto& p = page.getPanel();
    EXPECT_TRUE (shows (image, onPage (page, *p.getButton ("Import")), juce::Colour (0xFFFFB608)));
    EXPECT_TRUE (drawnIn (image, onPage (page, *p.getCombo ("Sync_Mode_ComboBox"))));
    EXPECT_TRUE (drawnIn (image, onPage (page, *p.getLabel ("Synchronization"))));
    EXPECT_TRUE (drawnIn (image, onPage (page, *p.getSlider ("Track1_MidiCtrlAlpha_Slider"))));
    EXPECT_TRUE (p.getSlider ("Track1_MidiCtrlAlpha_Slider")->isVisible());
    EXPECT_FALSE (p.getSlider ("Track1_MidiCtrlBeta_Slider")->isVisible());

    // Bands: the first title dark, the import row light.
    const auto& bands = p.getLayout().items;
    const auto band = [&] (int i) { return page.getLocalArea (&p, bands.getReference (i).currentBounds.toNearestInt()); };
    EXPECT_EQ (image.getPixelAt (band (0).getX() + 300, band (0).getY() + 2), juce::Colour (0xFF505050));
    EXPECT_EQ (image.getPixelAt (band (1).getX() + 300, band (1).getY() + 2), juce::Colour (0xFF716E6E));

    // The whole content scrolls: 980 by 1164 at this width less the scroll bar.
    EXPECT_GT (p.getHeight(), 700);
}

TEST_F (PloverScreens, ControllerPage)
{
    auto& page = controller();
    const auto image = shoot (page, 1000, 700);
    keepScreenshot (image, "plover-controller-page.png");

    EXPECT_GT (countColours (image), 20);
    auto& p = page.getPanel();
    EXPECT_TRUE (shows (image, onPage (page, p.getControllerButton (0)), juce::Colour (0xFFFFB608)));
    EXPECT_TRUE (shows (image, onPage (page, *p.getButton ("Foot Switch 1")), juce::Colour (0xFFFFB608)));

    // An encoder: its dark disc and its amber number, where the viewport shows it.
    const auto scroll = p.getEncoderButton (0).getY() - 20;
    page.getViewport().setViewPosition (0, scroll);
    const auto scrolled = shoot (page, 1000, 700);
    keepScreenshot (scrolled, "plover-controller-encoders.png");
    const auto e = onPage (page, p.getEncoderButton (0));
    EXPECT_TRUE (shows (scrolled, e.reduced (30), EncoderButton::bodyColour));
    EXPECT_TRUE (shows (scrolled, e.reduced (30), juce::Colour (0xFFFFB608)));
}

TEST_F (PloverScreens, DeviceSettingsPage)
{
    deliver (plover ({ 0x1E, 0x02 }));
    deliver (plover ({ 0x1D, 0x0B }));
    auto& page = settings();
    const auto image = shoot (page, 900, 500);
    keepScreenshot (image, "plover-device-settings-page.png");

    EXPECT_GT (countColours (image), 20);
    auto& p = page.getPanel();
    EXPECT_EQ (p.getCombo ("midi_throught_destination")->getText(), "AB");
    EXPECT_TRUE (drawnIn (image, onPage (page, *p.getSlider ("Luminosity"))));
    EXPECT_TRUE (shows (image, onPage (page, *p.getButton ("Factory Reset")), juce::Colour (0xFFFFB608)));
}

TEST_F (PloverScreens, ButtonDialog)
{
    controller().showControllerButtonDialog (16);
    auto* dialog = dynamic_cast<ControllerButtonDialogV010000*> (prompts.shownContent.get());
    ASSERT_NE (dialog, nullptr);
    deliver (plover ({ 0x31, 0x10, 0x02, 0x00 }));
    deliver (plover ({ 0x36, 0x10, 0x02, 0x00 })); // INC: the Option knob shows

    window.setSize (ControllerButtonDialogV010000::width, ControllerButtonDialogV010000::height);
    window.addAndMakeVisible (*dialog);
    settle();
    const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds());
    window.removeChildComponent (dialog);
    keepScreenshot (image, "plover-button-dialog.png");

    EXPECT_EQ (image.getWidth(), 720);
    EXPECT_EQ (image.getHeight(), 140);
    EXPECT_GT (countColours (image), 20);
    auto& o = *dialog->getOptions();
    EXPECT_EQ (image.getPixelAt (66, 2), juce::Colour (0xFF605E5F));
    for (int command = 0x31; command <= 0x38; ++command)
        EXPECT_TRUE (drawnIn (image, dialog->getLocalArea (o.getWidget (command), o.getWidget (command)->getLocalBounds())))
            << command;
}

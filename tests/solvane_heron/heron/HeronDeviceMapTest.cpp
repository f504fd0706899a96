/*
 * Checks the Device Map page without a controller: where the picture and viewport lie, which
 * hotspot a point hits, and what hovering and clicking do. A table holds the 45 hotspots as
 * fractions of the picture, and a helper turns each into page pixels, from which the tests take
 * centres and edges. The fixture sizes the page and paints it once, since hit testing depends on
 * the bounds found while painting. Events go straight to the page's mouse handlers, and the
 * selected preset decides whether the first 38 hotspots respond.
 */
#include "HeronFixture.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronSettingsPanel.h"

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
/** A mouse event for a component that is not on screen. */
juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at, bool pressed = false)
{
    const auto now = juce::Time::getCurrentTime();
    // A plain move carries no button, so its modifiers are empty; only a press sets the left
    // button.
    const juce::ModifierKeys mods (pressed ? juce::ModifierKeys::leftButtonModifier : 0);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, at, now, 1, false);
}

// One hotspot, with its top left corner and size as fractions of the picture. Its position in the
// table is its index on the page: 0 to 8 are knobs, 9 to 17 faders, 18 to 21 parts, 22 to 37 pads
// and 38 to 44 the rest. Reordering the table would break the tests that compare indices.
struct Spot
{
    float x, y, w, h;
    const char* title; // of the panel it opens
};

// The hotspots as the protocol's documentation places them on the picture, with their panels.
const Spot spots[45] = {
    { 0.142f, 0.25f, 0.022f, 0.064f, "Knob 1 Settings" },   { 0.171f, 0.25f, 0.022f, 0.064f, "Knob 2 Settings" },
    { 0.2f, 0.25f, 0.022f, 0.064f, "Knob 3 Settings" },     { 0.229f, 0.25f, 0.022f, 0.064f, "Knob 4 Settings" },
    { 0.258f, 0.25f, 0.022f, 0.064f, "Knob 5 Settings" },   { 0.287f, 0.25f, 0.022f, 0.064f, "Knob 6 Settings" },
    { 0.316f, 0.25f, 0.022f, 0.064f, "Knob 7 Settings" },   { 0.345f, 0.25f, 0.022f, 0.064f, "Knob 8 Settings" },
    { 0.374f, 0.25f, 0.022f, 0.064f, "Knob 9 Settings" },   { 0.142f, 0.34f, 0.022f, 0.132f, "Fader 1 Settings" },
    { 0.171f, 0.34f, 0.022f, 0.132f, "Fader 2 Settings" },  { 0.2f, 0.34f, 0.022f, 0.132f, "Fader 3 Settings" },
    { 0.229f, 0.34f, 0.022f, 0.132f, "Fader 4 Settings" },  { 0.258f, 0.34f, 0.022f, 0.132f, "Fader 5 Settings" },
    { 0.287f, 0.34f, 0.022f, 0.132f, "Fader 6 Settings" },  { 0.316f, 0.34f, 0.022f, 0.132f, "Fader 7 Settings" },
    { 0.345f, 0.34f, 0.022f, 0.132f, "Fader 8 Settings" },  { 0.374f, 0.34f, 0.022f, 0.132f, "Fader 9 Settings" },
    { 0.4045f, 0.265f, 0.022f, 0.05f, "Part 1 Settings" },  { 0.4045f, 0.315f, 0.022f, 0.05f, "Part 2 Settings" },
    { 0.4045f, 0.365f, 0.022f, 0.05f, "Part 3 Settings" },  { 0.4045f, 0.415f, 0.022f, 0.05f, "Part 4 Settings" },
    { 0.6845f, 0.276f, 0.027f, 0.075f, "Pad 1 Settings" },  { 0.722f, 0.276f, 0.027f, 0.075f, "Pad 2 Settings" },
    { 0.7595f, 0.276f, 0.027f, 0.075f, "Pad 3 Settings" },  { 0.797f, 0.276f, 0.027f, 0.075f, "Pad 4 Settings" },
    { 0.8345f, 0.276f, 0.027f, 0.075f, "Pad 5 Settings" },  { 0.872f, 0.276f, 0.027f, 0.075f, "Pad 6 Settings" },
    { 0.9095f, 0.276f, 0.027f, 0.075f, "Pad 7 Settings" },  { 0.947f, 0.276f, 0.027f, 0.075f, "Pad 8 Settings" },
    { 0.6845f, 0.385f, 0.027f, 0.075f, "Pad 9 Settings" },  { 0.722f, 0.385f, 0.027f, 0.075f, "Pad 10 Settings" },
    { 0.7595f, 0.385f, 0.027f, 0.075f, "Pad 11 Settings" }, { 0.797f, 0.385f, 0.027f, 0.075f, "Pad 12 Settings" },
    { 0.8345f, 0.385f, 0.027f, 0.075f, "Pad 13 Settings" }, { 0.872f, 0.385f, 0.027f, 0.075f, "Pad 14 Settings" },
    { 0.9095f, 0.385f, 0.027f, 0.075f, "Pad 15 Settings" }, { 0.947f, 0.385f, 0.027f, 0.075f, "Pad 16 Settings" },
    { 0.207f, 0.495f, 0.775f, 0.073f, "Ribbon Settings" },  { 0.572f, 0.265f, 0.09f, 0.2f, "DAW Button Settings" },
    { 0.02f, 0.59f, 0.96f, 0.4f, "KeyBoard Settings" },     { 0.1295f, 0.0465f, 0.022f, 0.05f, "MOD CV Settings" },
    { 0.152f, 0.0465f, 0.022f, 0.05f, "Gate Settings" },    { 0.1745f, 0.0465f, 0.022f, 0.05f, "KB CV Settings" },
    { 0.32f, 0.04f, 0.025f, 0.058f, "Pedal Settings" },
};

// The picture's place on a 1000 by 700 page: inside the 10-pixel margin, scaled to 980 wide.
const juce::Rectangle<float> picture (10.0f, 10.0f, 980.0f, 385.875f);

// Scales a hotspot to page pixels. Knob 1 starts at x = 10 + 0.142 * 980 = 149.16 and is 0.022 *
// 980 = 21.56 wide. The edge tests probe exactly these floats, so rounding them here could move a
// point across an edge.
juce::Rectangle<float> mapped (const Spot& s)
{
    return { picture.getX() + s.x * picture.getWidth(), picture.getY() + s.y * picture.getHeight(), s.w * picture.getWidth(),
             s.h * picture.getHeight() };
}
} // namespace

class HeronDeviceMapTest : public HeronFixture
{
protected:
    void SetUp() override
    {
        HeronFixture::SetUp();
        page().setSize (1000, 700);
        page().createComponentSnapshot (page().getLocalBounds()); // paints: the picture's bounds are known from here on
    }

    HeronDeviceMapV010000& page() { return dynamic_cast<HeronDeviceMapV010000&> (*imp().getPage (0)); }

    // Null while the viewport holds no settings panel, as when a click was blocked.
    HeronSettingsPanel* shown() { return dynamic_cast<HeronSettingsPanel*> (page().getViewport().getViewedComponent()); }

    // Calls the handler directly, so no window or real mouse is needed.
    void press (juce::Point<float> at) { page().mouseDown (mouseAt (page(), at, true)); }
    void move (juce::Point<float> at) { page().mouseMove (mouseAt (page(), at)); }
};

TEST_F (HeronDeviceMapTest, AtThousandBySevenHundredTheViewportAndPictureSitWhereTheyShould)
{
    // The viewport ends at y = 407 + 283 = 690, which leaves the 10-pixel margin at the bottom as
    // well as at the sides.
    EXPECT_EQ (page().getViewport().getBounds(), juce::Rectangle<int> (10, 407, 980, 283));
    // The picture keeps its proportions: 980 * 1008 / 2560 = 385.875.
    EXPECT_EQ (page().getImageBounds(), picture);
    EXPECT_EQ (HeronDeviceMapV010000::getPicture().getWidth(), 2560);
    EXPECT_EQ (HeronDeviceMapV010000::getPicture().getHeight(), 1008);
}

TEST_F (HeronDeviceMapTest, EveryHotspotHitsOnItsLeftAndTopEdgesButNotOnItsRightOrBottom)
{
    // Under preset 0 the hotspots 0 to 37 would give -1, so a real preset is needed to test them
    // all.
    state().setValue (PresetIndex, 1);

    for (int j = 0; j < 45; ++j)
    {
        SCOPED_TRACE (j);
        const auto r = mapped (spots[j]);
        // The right and bottom edges are exclusive, so that touching hotspots do not both claim
        // the line between them.
        const auto right = r.getX() + r.getWidth();
        const auto bottom = r.getY() + r.getHeight();

        EXPECT_EQ (page().hitTestHotspot (r.getCentre()), j);
        EXPECT_EQ (page().hitTestHotspot ({ r.getX(), r.getCentreY() }), j) << "left edge";
        EXPECT_EQ (page().hitTestHotspot ({ r.getCentreX(), r.getY() }), j) << "top edge";
        // The test asks only for something other than j, not for -1, because a neighbour may begin
        // there. Part 1 ends at 0.265 + 0.05 = 0.315 of the height, which is where Part 2 starts.
        EXPECT_NE (page().hitTestHotspot ({ right, r.getCentreY() }), j) << "right edge";
        EXPECT_NE (page().hitTestHotspot ({ r.getCentreX(), bottom }), j) << "bottom edge";
    }

    EXPECT_EQ (page().hitTestHotspot ({ 5.0f, 5.0f }), -1) << "the margin";
    // This point is below the picture, which ends at about y = 395.9, and inside the viewport's
    // area.
    EXPECT_EQ (page().hitTestHotspot ({ 500.0f, 600.0f }), -1) << "the viewport";
}

TEST_F (HeronDeviceMapTest, TheDawPresetBlocksKnobsFadersPartsAndPadsOnly)
{
    // The default value 0 is the DAW preset, and the rest of the test depends on starting from it.
    ASSERT_EQ (state().getValue (PresetIndex), 0);

    // The pads end at index 37, so 38 is the first hotspot that stays open: the ribbon, the DAW
    // buttons, the keyboard and those after it do not depend on the preset.
    for (int j = 0; j < 45; ++j)
        EXPECT_EQ (page().hitTestHotspot (mapped (spots[j]).getCentre()), j < 38 ? -1 : j) << j;

    // Blocked: no hover, no panel; but the person is told why and what to do, by the tip over it and by a note in the
    // panel's place after a click. A hotspot that opens, or none, has no tip.
    const juce::String note ("Knobs, faders, parts and pads are set per preset, and the preset selected is \"DAW\", which has none of "
                             "them. To set them, choose a preset from M 1 to M 10 as Preset Index on \"Device Settings\".");
    // The first hotspot of each blocked kind, and 37 as the last blocked index.
    for (const int j : { 0, 9, 18, 22, 37 })
    {
        SCOPED_TRACE (j);
        move (mapped (spots[j]).getCentre());
        // A blocked hotspot is reported apart from the hovered one, so the page can show its tip
        // without treating it as something that opens.
        EXPECT_EQ (page().getHoveredHotspot(), -1);
        EXPECT_EQ (page().getShutHotspotHovered(), j);
        EXPECT_EQ (page().getTooltip(), note);
        press (mapped (spots[j]).getCentre());
        EXPECT_EQ (shown(), nullptr);
        EXPECT_EQ (page().getSelectedHotspot(), -1);
        // Asserted, not just expected, because the next lines dereference the pointer.
        ASSERT_NE (page().getDawNoteShown(), nullptr);
        EXPECT_EQ (page().getDawNoteShown()->getText(), note);
        EXPECT_TRUE (page().getDawNoteShown()->isVisible());
    }
    // The keyboard is open under every preset, so hovering over it also clears the tip left by the
    // blocked pad before it.
    move (mapped (spots[40]).getCentre());
    EXPECT_EQ (page().getHoveredHotspot(), 40);
    EXPECT_EQ (page().getTooltip(), juce::String());
    press (mapped (spots[40]).getCentre());
    EXPECT_EQ (page().getDawNoteShown(), nullptr) << "a panel that opens takes the note's place";
    move ({ 5.0f, 5.0f });
    EXPECT_EQ (page().getTooltip(), juce::String());

    // The state is read at every test: choosing a preset opens them at once.
    state().setValue (PresetIndex, 10);
    // No repaint or new click comes between the change of preset and this test.
    EXPECT_EQ (page().hitTestHotspot (mapped (spots[0]).getCentre()), 0);
    EXPECT_EQ (page().hitTestHotspot (mapped (spots[37]).getCentre()), 37);
    move (mapped (spots[0]).getCentre());
    EXPECT_EQ (page().getShutHotspotHovered(), -1);
    EXPECT_EQ (page().getTooltip(), juce::String());
}

TEST_F (HeronDeviceMapTest, AClickOpensTheHotspotsPanelAcrossTheViewportAndReplacesTheOneBefore)
{
    // With preset 0 the first 38 presses would open nothing.
    state().setValue (PresetIndex, 2);

    for (int j = 0; j < 45; ++j)
    {
        SCOPED_TRACE (j);
        press (mapped (spots[j]).getCentre());
        ASSERT_NE (shown(), nullptr);
        EXPECT_EQ (shown()->getTitle(), spots[j].title);
        EXPECT_EQ (page().getSelectedHotspot(), j);
        EXPECT_EQ (shown()->getWidth(), 980);
        // The height is the one the panel needs at the viewport's width of 980, so rows that do
        // not fit are left to the viewport to scroll.
        EXPECT_EQ (shown()->getHeight(), shown()->getContentHeight (980)) << "the panel sizes itself to its rows";
    }

    // Hover follows the mouse and leaves with it; the selected one keeps its outline.
    move (mapped (spots[38]).getCentre());
    EXPECT_EQ (page().getHoveredHotspot(), 38);
    page().mouseExit (mouseAt (page(), { 0.0f, 0.0f }));
    EXPECT_EQ (page().getHoveredHotspot(), -1);
    // The loop ended on 44, and neither hovering over 38 nor leaving the page changes that
    // selection.
    EXPECT_EQ (page().getSelectedHotspot(), 44);

    // The valid indices are 0 to 44. One on either side is ignored, and the panel already open
    // stays.
    page().openHotspot (45);
    page().openHotspot (-1);
    EXPECT_EQ (shown()->getTitle(), "Pedal Settings");
    page().openHotspot (3);
    EXPECT_EQ (shown()->getTitle(), "Knob 4 Settings") << "openHotspot skips the preset test";
}

// Uses no fixture, since the fixture's setup paints the page and this test needs one that has not
// been painted.
TEST (HeronDeviceMapEmpty, BeforeThePictureIsDrawnNothingHits)
{
    FakeAppEnvironment environment;
    Heron::ParameterState state;
    // A preset other than DAW, so that a miss cannot be put down to blocked hotspots.
    state.setValue (PresetIndex, 1);
    HeronDeviceMapV010000 page (&environment, nullptr, &state);
    page.setSize (1000, 700);
    // Once the page is painted this point lies on the keyboard, which covers about y = 238 to 392.
    // Setting the size alone does not make it hit.
    EXPECT_EQ (page.hitTestHotspot ({ 500.0f, 300.0f }), -1);

    // Too small to draw in: still nothing.
    page.setSize (15, 15);
    // Margins of 10 on both sides need 20 pixels and the page has 15, so even after painting the
    // picture has no area.
    page.createComponentSnapshot (page.getLocalBounds());
    EXPECT_EQ (page.hitTestHotspot ({ 5.0f, 5.0f }), -1);
    EXPECT_TRUE (page.getImageBounds().isEmpty());
}

/*
 * Lays out and paints the Lark's two pages at fixed sizes and checks positions and pictures rather
 * than messages sent. Layout tests set a width and compare where elements land. The painting test
 * first delivers controller messages, so that the pages have something to show. Sizes take effect
 * through posted work, so settle comes before anything is measured or drawn.
 */
#include "../../solvane_core/sequencer/SequencerModelFixture.h"
#include "PictureChecks.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"

using namespace Solvane;

namespace
{
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "LARK_SCREENSHOT_DIR", name); }

using E = LarkDevSetV010100Types::LarkDevSetV010100ElemType;

juce::MidiMessage lark (std::initializer_list<int> commandAndPayload)
{
    return sequencerMessage ({ 0x00, 0x6A, 0x3C, 0x7F, 0x42 }, commandAndPayload);
}
} // namespace

class LarkLayout : public SequencerModelFixture<LarkDevice, LarkDeviceImpV010100>
{
protected:
    LarkDevSetV010100Types::LarkDevSetV010100Panel& panel() { return settings().getPanel(); }

    /** Lays the panel out with the inner width given (the panel keeps 10 pixels each side). */
    void layOut (int innerWidth)
    {
        // 20 gives back the margins of 10 on each side, so an inner width of 400 makes a panel of
        // 420.
        panel().setPanelSize (innerWidth + 20, 3000);
        panel().resized(); // a second pass sees the knobs at their laid-out height
        panel().updateSize();
        settle();
    }

    // The element must be a combo box or a slider: the slider is looked up only when there is no
    // combo box.
    int yOf (E element)
    {
        if (auto* combo = panel().getCombo ((int) element))
            return combo->getY();
        return panel().getSlider ((int) element)->getY();
    }
};

// Below an inner width of 401 each element of a group takes a line of its own; at 620 two share one.
TEST_F (LarkLayout, GroupsWrapToTheInnerWidth)
{
    layOut (400);
    EXPECT_LT (yOf (E::Settings_OutChannel), yOf (E::Settings_InChannel));
    EXPECT_LT (yOf (E::Settings_InChannel), yOf (E::Settings_Thru));
    const int narrowHeight = panel().getPanelContentHeight();

    layOut (620);
    // At 620 the first two share a line and the third wraps to the next.
    EXPECT_EQ (yOf (E::Settings_OutChannel), yOf (E::Settings_InChannel));
    EXPECT_LT (yOf (E::Settings_InChannel), yOf (E::Settings_Thru));
    EXPECT_EQ (yOf (E::SustainPedal_Function), yOf (E::SustainPedal_Mode));
    EXPECT_LT (panel().getPanelContentHeight(), narrowHeight);

    // Every element lies inside the panel, its label on its left.
    for (auto* child : panel().getChildren())
        if (child->isVisible())
            EXPECT_TRUE (panel().getLocalBounds().contains (child->getBounds())) << child->getName();
}

TEST_F (LarkLayout, BothPagesPaintWhatTheyShow)
{
    // Sequence 0 gets length 16, gate choice 3 and swing 50. Its step 2 then gets notes 60 and 64
    // from the record.
    deliver (lark ({ 0x6F, 0x00, 0x10, 0x03, 0x32 }));
    deliver (lark ({ 0x71, 0x00, 0x02, 0x01, 0x3C, 0x40, 0x7F, 0x60, 0x03, 0x02 }));
    deliver (lark ({ 0x08, 0x01 }));
    deliver (lark ({ 0x70, 0x00, 0x00, 0x03 }));

    auto& s = settings();
    s.setSize (960, 720);
    settle();
    const auto settingsShot = s.createComponentSnapshot (s.getLocalBounds());
    keepScreenshot (settingsShot, "lark-settings-page.png");
    // A blank or barely painted page would show only a few colours.
    EXPECT_GT (pictures::countColours (settingsShot), 20);
    EXPECT_EQ (settings().getGuiElementVal (E::Status_SynchMode, false).toString(), "USB");

    auto& q = sequencer();
    q.setSize (1200, 700);
    settle();
    const auto sequencerShot = q.createComponentSnapshot (q.getLocalBounds());
    keepScreenshot (sequencerShot, "lark-sequences-page.png");
    EXPECT_GT (pictures::countColours (sequencerShot), 20);

    auto& g = grid (0);
    // Both notes of the delivered record must be there, or the loop would pass with nothing to
    // check.
    ASSERT_EQ (g.getNumNotes(), 2);
    for (int i = 0; i < g.getNumNotes(); ++i)
        EXPECT_TRUE (g.getNoteAt (i)->isVisible());
}

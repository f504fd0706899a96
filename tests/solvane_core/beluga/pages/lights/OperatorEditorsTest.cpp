/*
 * Builds light operators in memory, opens the matching editor on each and drives its controls,
 * then checks the operator's fields, the text the controls show and the operator's file text. Two
 * rules run through the tests: building an editor leaves the stored values as they are, and
 * moving, typing into or clicking a control writes the field it stands for. The editors keep a
 * pointer to their operator, so the operator is created first and outlives them. Changes sent
 * synchronously can be checked at once, while triggerClick is only posted and needs the message
 * loop to run before the result is read.
 */
#include "EditorTestSupport.h"
#include "beluga/lights/Clear.h"
#include "beluga/lights/Copy.h"
#include "beluga/lights/Pattern.h"
#include "beluga/lights/ColorFilter.h"
#include "beluga/lights/Delay.h"
#include "beluga/lights/Fade.h"
#include "beluga/lights/Flip.h"
#include "beluga/lights/Hold.h"
#include "beluga/lights/KeyFilter.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/LayerFilter.h"
#include "beluga/lights/LightRuntime.h"
#include "beluga/lights/Loop.h"
#include "beluga/lights/MacroFilter.h"
#include "beluga/lights/Move.h"
#include "beluga/lights/Output.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Refresh.h"
#include "beluga/lights/Rotate.h"
#include "beluga/lights/Switch.h"
#include "beluga/lights/Tone.h"
#include "beluga/pages/lights/ClearEditor.h"
#include "beluga/pages/lights/CopyEditor.h"
#include "beluga/pages/lights/KeyFilterEditor.h"
#include "beluga/pages/lights/OffsetGridAngle.h"
#include "beluga/pages/lights/ColorFilterEditor.h"
#include "beluga/pages/lights/DelayEditor.h"
#include "beluga/pages/lights/DeviceEditorFactory.h"
#include "beluga/pages/lights/FadeEditor.h"
#include "beluga/pages/lights/FlipEditor.h"
#include "beluga/pages/lights/HoldEditor.h"
#include "beluga/pages/lights/LayerEditor.h"
#include "beluga/pages/lights/LayerFilterEditor.h"
#include "beluga/pages/lights/LoopEditor.h"
#include "beluga/pages/lights/MacroFilterEditor.h"
#include "beluga/pages/lights/MoveEditor.h"
#include "beluga/pages/lights/OutputEditor.h"
#include "beluga/pages/lights/PaintEditor.h"
#include "beluga/pages/lights/RefreshEditor.h"
#include "beluga/pages/lights/RotateEditor.h"
#include "beluga/pages/lights/SwitchEditor.h"
#include "beluga/pages/lights/ToneEditor.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;
using namespace belugatest;

namespace
{
// Takes ownership of a newly made editor and gives it its preferred size, which runs its layout,
// so child bounds can be read straight away. Despite the name nothing is put on the desktop. The
// operator passed to the editor stays with the caller and has to outlive the returned pointer.
template <typename Editor>
std::unique_ptr<Editor> shown (Editor* raw)
{
    std::unique_ptr<Editor> editor (raw);
    editor->setSize (editor->preferredWidth(), editor->preferredHeight());
    return editor;
}
} // namespace

// ---- Timing editors ----------------------------------------------------------------------------

TEST (TimingEditorsTest, BuildingLeavesAFreeTimeFreeAndShowsItsMilliseconds)
{
    // A Delay read from a file with a free time: showing its card must not rewrite the effect.
    Delay delay (Time { 3, false, 350 }, 1.0);
    // The text is taken before the editor exists, so a write made by its constructor or by its
    // first layout would show up as a difference.
    const auto before = fileTextOf (delay);
    auto editor = shown (new DelayEditor (&delay));
    EXPECT_EQ (fileTextOf (delay), before);
    EXPECT_FALSE (delay.time.mode);
    // The stored step 3 is not what the slider shows while the time is free: the text comes from
    // the 350 ms.
    EXPECT_EQ (shownText (editor->durationSlider), "350 ms");

    // Only moving the control makes the time tempo-synced.
    editor->durationSlider.setValue (4.0, juce::sendNotificationSync);
    // The synchronous notification has already reached the editor when setValue returns. Moving to
    // 4 sets the step and the mode, but the free 350 stays stored beside them.
    EXPECT_TRUE (delay.time.mode);
    EXPECT_EQ (delay.time.step, 4);
    EXPECT_EQ (delay.time.free, 350);
    EXPECT_EQ (shownText (editor->durationSlider), "1/8");
}

TEST (TimingEditorsTest, BuildingAnyTimingEditorChangesNothing)
{
    // Each of the three times is free and also holds a step, so an editor that loads its slider
    // with a notification would turn the mode to synced and change the file text.
    Hold hold (Time { 2, false, 900 }, 0.5, HoldType::Minimum, true);
    Loop loop (Time { 8, false, 40 }, 2.0, 7, true);
    Fade fade;
    fade.time = Time { 6, false, 1234 };

    // All three texts are taken before the first editor is built, so each comparison spans the
    // building of all three editors.
    const auto holdText = fileTextOf (hold), loopText = fileTextOf (loop), fadeText = fileTextOf (fade);
    HoldEditor h (&hold);
    LoopEditor l (&loop);
    FadeEditor f (&fade);
    EXPECT_EQ (fileTextOf (hold), holdText);
    EXPECT_EQ (fileTextOf (loop), loopText);
    EXPECT_EQ (fileTextOf (fade), fadeText);
    EXPECT_EQ (shownText (f.durationSlider), "1234 ms");
}

// The typed name is turned into an index into the step list, where each step is twice as long as
// the one before: "1/128" is 0, "1/16" is 3, "1/8" is 4, "1/4" is 5 and "4/1" is 9. Spaces around
// the name are ignored.
TEST (TimingEditorsTest, DurationTextBoxReadsStepNames)
{
    struct Case
    {
        const char* typed;
        int step;
        bool synced;
    };
    // Text that is not a step name, such as "1/3" or "fast", is refused as a whole: the step stays
    // 5 and the time stays free.
    const Case cases[] = {
        { "1/8", 4, true }, { "  1/8 ", 4, true }, { "4/1", 9, true }, { "1/128", 0, true },
        { "1/3", 5, false }, { "fast", 5, false }, { "", 5, false },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own Delay, free and at step 5, a step none of the accepted names
        // stands for, so both an accepted and a refused entry can be told from the starting state.
        Delay delay (Time { 5, false, 700 }, 1.0);
        DelayEditor editor (&delay);
        ASSERT_TRUE (typeInto (editor.durationSlider, c.typed));
        EXPECT_EQ (delay.time.step, c.step) << c.typed;
        EXPECT_EQ (delay.time.mode, c.synced) << c.typed;
    }

    // A typed name that is the stored step is still a choice.
    Delay delay (Time { 5, false, 700 }, 1.0);
    // The slider already stands at step 5, and a JUCE slider reports no change when it is set to
    // the value it holds. The typed "1/4" must still switch the mode, or the time could not be
    // synced to its stored step by typing.
    DelayEditor editor (&delay);
    typeInto (editor.durationSlider, "1/4");
    EXPECT_TRUE (delay.time.mode);
    EXPECT_EQ (shownText (editor.durationSlider), "1/4");
}

// The number is read as a percentage, with or without the sign and spaces, divided by 100 and held
// within 0.01 to 4.0: "250%" gives 2.5, "900" would be 9.0 and becomes 4.0, and "-20%" becomes
// 0.01.
TEST (TimingEditorsTest, GateTextBoxReadsPercentages)
{
    const std::pair<const char*, double> cases[] = {
        { "250%", 2.5 }, { "0", 0.01 }, { "900", 4.0 }, { "50", 0.5 }, { " 75 % ", 0.75 }, { "-20%", 0.01 },
    };

    for (const auto& [typed, gate] : cases)
    {
        Hold hold;
        HoldEditor editor (&hold);
        ASSERT_TRUE (typeInto (editor.gateSlider, typed));
        EXPECT_DOUBLE_EQ (hold.gate, gate) << typed;
    }

    Loop loop;
    // 0.125 has an exact binary form, so the percentage is a true tie at 12.5 and the result
    // depends on the rounding rule alone.
    loop.gate = 0.125;
    LoopEditor editor (&loop);
    EXPECT_EQ (shownText (editor.gateSlider), "13%"); // 12.5 rounds away from zero
}

TEST (TimingEditorsTest, EachControlWritesItsField)
{
    Hold hold;
    HoldEditor h (&hold);
    // The number is the item's id in the box, counted from 1, not the value of the enum.
    choose (h.modeBox, 2);
    EXPECT_EQ (hold.holdMode, HoldType::Minimum);
    click (h.releaseToggle);
    EXPECT_TRUE (hold.release);
    h.gateSlider.setValue (1.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (hold.gate, 1.5);

    Loop loop;
    LoopEditor l (&loop);
    l.repeatsSlider.setValue (17.0, juce::sendNotificationSync);
    EXPECT_EQ (loop.repeats, 17);
    click (l.holdToggle);
    EXPECT_TRUE (loop.hold);
    // The rate follows the same rule as the durations: a move stores the step and makes the time
    // synced.
    l.rateSlider.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (loop.rate.step, 2);
    EXPECT_TRUE (loop.rate.mode);
}

// Checks which controls each mode switches off. For Hold, id 3 disables duration and gate and id 2
// disables the release toggle; for Loop, holding disables the repeats.
TEST (TimingEditorsTest, HoldAndLoopDimming)
{
    struct Case
    {
        int modeId;
        bool slidersOn, releaseOn;
    };
    // Going from id 3 straight to id 2 has to enable the sliders and disable the toggle in one
    // change, so the state must be worked out afresh for each mode and not added to the previous
    // one.
    const Case cases[] = { { 1, true, true }, { 3, false, true }, { 2, true, false } };
    Hold hold;
    HoldEditor h (&hold);
    EXPECT_TRUE (h.durationSlider.isEnabled());
    EXPECT_NEAR (h.durationLabel.getAlpha(), 1.0f, 0.01);

    for (const auto& c : cases)
    {
        choose (h.modeBox, c.modeId);
        EXPECT_EQ (h.durationSlider.isEnabled(), c.slidersOn) << c.modeId;
        EXPECT_EQ (h.gateSlider.isEnabled(), c.slidersOn) << c.modeId;
        EXPECT_NEAR (h.durationLabel.getAlpha(), c.slidersOn ? 1.0f : 0.5f, 0.01);
        EXPECT_NEAR (h.gateLabel.getAlpha(), c.slidersOn ? 1.0f : 0.5f, 0.01);
        // Only the label is faded through its alpha. The disabled slider keeps an alpha of 1,
        // whereas the release toggle, which carries its own text, is faded itself.
        EXPECT_NEAR (h.durationSlider.getAlpha(), 1.0f, 0.01);
        EXPECT_EQ (h.releaseToggle.isEnabled(), c.releaseOn) << c.modeId;
        EXPECT_NEAR (h.releaseToggle.getAlpha(), c.releaseOn ? 1.0f : 0.5f, 0.01);
    }

    // A stored mode without an item leaves the box empty and everything enabled.
    Hold odd;
    // The cast makes a mode that has no item in the box, as a stored number could.
    odd.holdMode = (HoldType) 7;
    HoldEditor o (&odd);
    // JUCE returns 0 from getSelectedId when no item is selected, which is why real item ids start
    // at 1.
    EXPECT_EQ (o.modeBox.getSelectedId(), 0);
    EXPECT_TRUE (o.durationSlider.isEnabled());
    EXPECT_TRUE (o.releaseToggle.isEnabled());
    EXPECT_EQ ((int) odd.holdMode, 7);

    Loop loop;
    LoopEditor l (&loop);
    // The first click turns hold on and dims the repeats; the second must restore both the enabled
    // state and the full alpha.
    click (l.holdToggle);
    EXPECT_FALSE (l.repeatsSlider.isEnabled());
    EXPECT_NEAR (l.repeatsLabel.getAlpha(), 0.5f, 0.01);
    click (l.holdToggle);
    EXPECT_TRUE (l.repeatsSlider.isEnabled());
    EXPECT_NEAR (l.repeatsLabel.getAlpha(), 1.0f, 0.01);
}

TEST (TimingEditorsTest, NewHoldShowsItsDefaults)
{
    Hold hold;
    HoldEditor h (&hold);
    EXPECT_EQ (shownText (h.durationSlider), "1/4");
    EXPECT_EQ (shownText (h.gateSlider), "100%");
    EXPECT_EQ (h.modeBox.getText(), "Trigger");
    EXPECT_FALSE (h.releaseToggle.getToggleState());
}

// ---- Layouts ----------------------------------------------------------------------------------

TEST (OperatorEditorLayoutTest, PreferredSizesAndPlaces)
{
    using R = juce::Rectangle<int>;

    // Operators and editors are declared in pairs, operator first. Locals are destroyed in reverse
    // order, so each editor goes before the operator it points to.
    Delay delay;
    auto d = shown (new DelayEditor (&delay));
    Hold hold;
    auto h = shown (new HoldEditor (&hold));
    Loop loop;
    auto l = shown (new LoopEditor (&loop));
    Output output (0);
    auto o = shown (new OutputEditor (&output));
    Clear clear (ClearType::Lights);
    auto c = shown (new ClearEditor (&clear));
    Refresh refresh;
    auto r = shown (new RefreshEditor (&refresh));
    Paint paint ({ 63, 63, 63 });
    auto p = shown (new PaintEditor (&paint));
    Tone tone;
    auto t = shown (new ToneEditor (&tone));
    Move move;
    auto m = shown (new MoveEditor (&move));
    Flip flip;
    auto f = shown (new FlipEditor (&flip));
    Rotate rotate;
    auto ro = shown (new RotateEditor (&rotate));
    Layer layer;
    auto la = shown (new LayerEditor (&layer));
    Switch sw;
    auto s = shown (new SwitchEditor (&sw));
    ColorFilter colourFilter;
    auto cf = shown (new ColorFilterEditor (&colourFilter));
    LayerFilter layerFilter;
    auto lf = shown (new LayerFilterEditor (&layerFilter));
    MacroFilter macroFilter;
    auto mf = shown (new MacroFilterEditor (&macroFilter));
    Fade fade;
    auto fe = shown (new FadeEditor (&fade));

    // A rectangle made from two numbers lies at the origin, so comparing it with getBounds checks
    // the size and also that the editor has not been moved from (0, 0).
    const std::pair<juce::Component*, R> sizes[] = {
        { d.get(), { 220, 52 } },  { h.get(), { 220, 104 } }, { l.get(), { 220, 102 } },  { o.get(), { 190, 26 } },
        { c.get(), { 180, 26 } },  { r.get(), { 150, 88 } },  { p.get(), { 220, 210 } },  { t.get(), { 220, 120 } },
        { m.get(), { 200, 236 } }, { f.get(), { 160, 56 } },  { ro.get(), { 160, 56 } },   { la.get(), { 220, 80 } },
        { s.get(), { 200, 52 } },  { cf.get(), { 230, 144 } }, { lf.get(), { 220, 52 } }, { mf.get(), { 230, 178 } },
        { fe.get(), { 240, 336 } },
    };
    for (const auto& [editor, size] : sizes)
        EXPECT_EQ (editor->getBounds(), size) << editor->getName();

    // Bounds are relative to the parent. Rows repeat at a fixed pitch, so a late row checks those
    // before it: Tone's fifth slider is at 4 * 24 + 1 = 97 and ColorFilter's sixth at 5 * 24 + 1 =
    // 121. Where a row has a label column, the slider fills the rest of the width: 220 - 56 = 164.
    const std::pair<juce::Component*, R> places[] = {
        { &d->durationSlider, { 56, 0, 164, 24 } },
        { &d->gateSlider, { 56, 28, 164, 24 } },
        { &h->modeBox, { 56, 52, 164, 24 } },
        { &h->releaseToggle, { 0, 78, 220, 22 } },
        { &l->holdToggle, { 0, 78, 220, 22 } },
        { &o->trackLabel, { 0, 0, 48, 26 } },
        { &o->targetSlider, { 48, 0, 142, 26 } },
        { &c->modeBox, { 44, 1, 136, 24 } },
        { &r->macroToggles[0], { 2, 1, 146, 20 } },
        { &r->macroToggles[1], { 2, 23, 146, 20 } },
        { &r->macroToggles[2], { 2, 45, 146, 20 } },
        { &r->macroToggles[3], { 2, 67, 146, 20 } },
        { &p->picker, { 0, 0, 220, 210 } },
        { &t->labels[0], { 0, 1, 44, 22 } },
        { &t->sliders[4], { 44, 97, 176, 22 } },
        { &m->grid, { 16, 0, 168, 168 } },
        { &m->caption, { 0, 172, 200, 20 } },
        { &m->absoluteToggle, { 4, 192, 192, 22 } },
        { &m->gridBox, { 2, 215, 116, 20 } },
        { &m->wrapToggle, { 124, 214, 72, 22 } },
        { &f->modeBox, { 0, 0, 160, 24 } },
        { &f->bypassToggle, { 0, 30, 160, 24 } },
        { &ro->bypassToggle, { 0, 30, 160, 24 } },
        { &la->rangeSlider, { 48, 56, 172, 24 } },
        { &s->valueSlider, { 48, 28, 152, 24 } },
        { &cf->sliders[0], { 52, 1, 178, 22 } },
        { &cf->sliders[5], { 52, 121, 178, 22 } },
        { &lf->rangeSlider, { 48, 28, 172, 24 } },
        { &mf->macroBox, { 42, 0, 50, 24 } },
        { &mf->allButton, { 140, 1, 40, 22 } },
        { &mf->noneButton, { 184, 1, 46, 22 } },
        { &fe->modeBox, { 150, 43, 90, 20 } },
        { &fe->durationSlider, { 60, 70, 180, 22 } },
        { &fe->gateSlider, { 60, 92, 180, 22 } },
        { &fe->picker, { 0, 120, 240, 216 } },
    };
    for (const auto& [control, bounds] : places)
        EXPECT_EQ (control->getBounds(), bounds) << control->getParentComponent()->getName();

    // The area of 230 x 150 holds 10 columns of 23 px and 10 rows of 15 px, the cell size that the
    // stroke test further down counts on.
    EXPECT_EQ (mf->gridArea, R (0, 28, 230, 150));
    EXPECT_EQ (fe->bar, R (6, 16, 228, 24));

    // Narrow rows: a 40 px Refresh has 8 px toggles; a 3 px one has toggles 0 high.
    r->setSize (150, 40);
    // A row is a quarter of the height, less 1 px above and below: 40 / 4 = 10, so the fourth
    // toggle starts at 3 * 10 + 1 = 31 and is 8 high.
    EXPECT_EQ (r->macroToggles[3].getBounds(), R (2, 31, 146, 8));
    r->setSize (150, 3);
    // In whole numbers 3 / 4 is 0, and taking off the two margin pixels would leave -2; the height
    // has to end at 0.
    EXPECT_EQ (r->macroToggles[0].getHeight(), 0);
}

// ---- One-setting, colour, transform and filter editors ------------------------------------------

TEST (OperatorEditorsTest, EachControlWritesItsField)
{
    Output output (3);
    OutputEditor o (&output);
    EXPECT_EQ (o.targetSlider.getValue(), 3.0);
    // -1 is a value the slider accepts, below the track numbers from 0 up.
    o.targetSlider.setValue (-1.0, juce::sendNotificationSync);
    EXPECT_EQ (output.target, -1);

    Clear clear (ClearType::Lights);
    ClearEditor c (&clear);
    EXPECT_EQ (c.modeBox.getText(), "Lights");
    choose (c.modeBox, 3);
    EXPECT_EQ (clear.mode, ClearType::Both);

    Refresh refresh;
    RefreshEditor r (&refresh);
    EXPECT_EQ (r.macroToggles[0].getButtonText(), "Macro 1");
    click (r.macroToggles[2]);
    EXPECT_EQ (refresh.macros, (std::array<bool, 4> { false, false, true, false }));
    // Checks the stored form as well as the field: the macros are written as a plain array of four
    // booleans in macro order, and the untouched ones are written too.
    const auto written = serializeDevice (&refresh)["macros"];
    ASSERT_TRUE (written.isArray());
    EXPECT_EQ (juce::JSON::toString (written, true), "[false, false, true, false]");

    Tone tone;
    ToneEditor t (&tone);
    t.sliders[0].setValue (-180.0, juce::sendNotificationSync);
    // These values go through the text boxes, the hue above through the slider itself, so both
    // ways into the fields are covered.
    typeInto (t.sliders[1], "0.2");
    typeInto (t.sliders[2], "0.8");
    typeInto (t.sliders[3], "0.33");
    t.sliders[4].setValue (0.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (tone.hue, -180.0);
    EXPECT_DOUBLE_EQ (tone.satHigh, 0.2);
    EXPECT_DOUBLE_EQ (tone.satLow, 0.8); // reversed limits are kept as they are
    EXPECT_DOUBLE_EQ (tone.valHigh, 0.33);
    EXPECT_DOUBLE_EQ (tone.valLow, 0.5);
    // Typing beyond the range stores the nearest limit and does not refuse the entry.
    typeInto (t.sliders[0], "500");
    EXPECT_DOUBLE_EQ (tone.hue, 180.0);

    Flip flip;
    FlipEditor f (&flip);
    choose (f.modeBox, 4);
    click (f.bypassToggle);
    EXPECT_EQ (flip.mode, FlipType::DiagonalMinus);
    EXPECT_TRUE (flip.bypass);

    Rotate rotate;
    RotateEditor ro (&rotate);
    choose (ro.modeBox, 3);
    EXPECT_EQ (rotate.mode, RotateType::Rotate270);

    Layer layer;
    LayerEditor la (&layer);
    // A new Layer has a blending mode that makes no use of the range, so the range slider starts
    // disabled with a faded label. Picking Screen has to enable it at once, without rebuilding the
    // editor.
    EXPECT_FALSE (la.rangeSlider.isEnabled());
    EXPECT_NEAR (la.rangeLabel.getAlpha(), 0.5f, 0.01);
    choose (la.blendBox, 2);
    EXPECT_EQ (layer.blending, BlendingType::Screen);
    EXPECT_TRUE (la.rangeSlider.isEnabled());
    EXPECT_NEAR (la.rangeLabel.getAlpha(), 1.0f, 0.01);
    la.targetSlider.setValue (-42.0, juce::sendNotificationSync);
    la.rangeSlider.setValue (9.0, juce::sendNotificationSync);
    EXPECT_EQ (layer.target, -42);
    EXPECT_EQ (layer.range, 9);

    // The stored value 0 lies below the slider's minimum of 1. The slider can only show 1, and
    // that correction must not be written back to the operator.
    Switch sw (1, 0);
    SwitchEditor s (&sw);
    EXPECT_EQ (s.valueSlider.getValue(), 1.0);
    EXPECT_EQ (sw.value, 0); // shown clamped, kept until moved
    choose (s.macroBox, 4);
    s.valueSlider.setValue (55.0, juce::sendNotificationSync);
    EXPECT_EQ (sw.target, 4);
    EXPECT_EQ (sw.value, 55);

    ColorFilter colourFilter;
    ColorFilterEditor cf (&colourFilter);
    // The order of this table is the expected order of the sliders. The values all differ, so one
    // slider's value cannot pass for that of another.
    double* fields[] = { &colourFilter.hue, &colourFilter.saturation, &colourFilter.value, &colourFilter.hueT, &colourFilter.satT, &colourFilter.valT };
    const double values[] = { -90.0, 0.25, 0.5, 0.75, 0.1, 0.9 };
    for (size_t i = 0; i < 6; ++i)
    {
        cf.sliders[i].setValue (values[i], juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ (*fields[i], values[i]) << i;
    }

    LayerFilter layerFilter;
    LayerFilterEditor lf (&layerFilter);
    // 250 is above the slider's maximum and is stored as 200.
    typeInto (lf.rangeSlider, "250");
    lf.targetSlider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (layerFilter.range, 200);
    EXPECT_EQ (layerFilter.target, 12);
}

TEST (OperatorEditorsTest, BuildingAnEditorChangesNothingInItsOperator)
{
    // Operators as files may hold them: free times, values outside the controls' ranges.
    std::vector<std::unique_ptr<Device>> ops;
    // The vector owns the operators through their base class. Many of the values cannot be reached
    // with the controls, for example Switch's 500, Tone's hue of 400 or an enum number without an
    // item, because a slider or box that corrects its input while loading would otherwise go
    // unnoticed.
    ops.push_back (std::make_unique<Output> (37));
    ops.push_back (std::make_unique<Clear> ((ClearType) 9));
    ops.push_back (std::make_unique<Switch> (0, 500));
    ops.push_back (std::make_unique<Layer> (3, BlendingType::Mask, 0));
    auto macroFilter = std::make_unique<MacroFilter>();
    macroFilter->macro = 9;
    ops.push_back (std::move (macroFilter));
    ops.push_back (std::make_unique<Paint> (Color (5, 40, 63)));
    ops.push_back (std::make_unique<Move> (Offset { -3, 2, false, 1, 8 }, (GridType) 5, true));
    ops.push_back (std::make_unique<Tone> (400.0, 2.0, -1.0, 1.0, 0.0));
    ops.push_back (std::make_unique<Hold> (Time { 2, false, 900 }, 0.5, HoldType::Minimum, true));
    ops.push_back (std::make_unique<Loop> (Time { 8, false, 40 }, 2.0, 700, true));
    ops.push_back (std::make_unique<Delay> (Time { 3, false, 350 }, 9.0));
    auto fade = std::make_unique<Fade>();
    fade->time = Time { 6, false, 1234 };
    ops.push_back (std::move (fade));
    // Two offsets come with two angles on purpose: CopyEditor fills up missing angles when it is
    // built, and that would change the file text compared below.
    ops.push_back (std::make_unique<Copy> (Time { 5, false, 500 }, 1.0, 0.0, false, false, false, (CopyType) 8, (GridType) 3, false,
                                           std::vector<Offset> { Offset {}, Offset { 1, 2, true, 3, 4 } }, std::vector<int> { 10, -20 }));
    ops.push_back (std::make_unique<Pattern>());
    ops.push_back (std::make_unique<ColorFilter> (500.0, 2.0, -1.0, 0.5, 0.5, 0.5));
    ops.push_back (std::make_unique<LayerFilter> (-300, 900));
    ops.push_back (std::make_unique<Flip> ((FlipType) 6, true));
    ops.push_back (std::make_unique<Rotate> ((RotateType) 4, true));
    ops.push_back (std::make_unique<Refresh> (std::array<bool, 4> { true, false, true, false }));
    ops.push_back (std::make_unique<KeyFilter>());

    for (const auto& op : ops)
    {
        const auto before = fileTextOf (*op);
        // The factory sees only a Device pointer and has to find the editor from the operator
        // itself. The editor is destroyed at the end of each round, while its operator still lives
        // in the vector.
        auto editor = makeDeviceEditor (op.get());
        ASSERT_NE (editor, nullptr) << op->typeId;
        // Sizing is part of what is checked, as a layout pass could also set a control and so
        // write to the operator.
        editor->setSize (editor->preferredWidth(), editor->preferredHeight());
        EXPECT_EQ (fileTextOf (*op), before) << op->typeId;
    }
}

TEST (OperatorEditorsTest, PaintEditorLoadsAndStoresTheColour)
{
    struct Case
    {
        Color colour;
        double hue, saturation, value;
        const char* hex;
    };
    // Channels run from 0 to 63, and the hex text shows those numbers unscaled: 63 is 3F, so full
    // white reads 3F3F3F and not FFFFFF.
    const Case cases[] = {
        { { 63, 63, 63 }, 0.0, 0.0, 1.0, "3F3F3F" },
        { { 0, 63, 63 }, 180.0, 1.0, 1.0, "003F3F" },
        { { 63, 0, 63 }, 300.0, 1.0, 1.0, "3F003F" },
        { { 0, 0, 0 }, 0.0, 0.0, 0.0, "000000" },
    };
    for (const auto& c : cases)
    {
        Paint paint (c.colour);
        PaintEditor editor (&paint);
        EXPECT_DOUBLE_EQ (editor.picker.hue, c.hue) << c.hex;
        EXPECT_DOUBLE_EQ (editor.picker.saturation, c.saturation) << c.hex;
        EXPECT_DOUBLE_EQ (editor.picker.value, c.value) << c.hex;
        EXPECT_EQ (editor.picker.hexEditor.getText(), c.hex);
        EXPECT_EQ (paint.color, c.colour);
    }

    Paint paint ({ 63, 63, 63 });
    PaintEditor editor (&paint);
    editor.setSize (220, 210);
    // The text is set without a notification, so nothing is stored until parseHex is called on the
    // next line.
    editor.picker.hexEditor.setText ("FF8000", false);
    editor.picker.parseHex();
    // Channels above 63 are cut off, not scaled: FF is 255 and 80 is 128, and both become 63.
    // Scaling would have left the second at about half.
    EXPECT_EQ (paint.color, Color (63, 63, 0));
}

TEST (OperatorEditorsTest, MoveCaptionFollowsGridAndAbsoluteToggle)
{
    Move move;
    MoveEditor editor (&move);
    editor.setSize (200, 236);
    EXPECT_EQ (editor.caption.getText(), "Offset (0, 0)");
    EXPECT_EQ (editor.gridBox.getText(), "Full");
    EXPECT_FALSE (editor.absoluteToggle.getToggleState());

    // The grid's inner area is 152 px from (24, 8): its top-left corner is (-9, -9).
    editor.grid.mouseDown (mouseAt (editor.grid, { 8, 8 }));
    // The mouse position is local to the grid, which lies at (16, 0) in the editor, so (8, 8) here
    // is the point (24, 8).
    EXPECT_EQ (editor.caption.getText(), "Offset (-9, -9)");
    EXPECT_EQ (move.offset.x, -9);

    // The target pair is written directly to the operator, behind the editor's back. The toggle
    // must read it again for the caption, and it is kept apart from x and y, which hold the
    // offset.
    move.offset.ax = 2;
    move.offset.ay = 7;
    click (editor.absoluteToggle);
    EXPECT_TRUE (move.offset.abs);
    EXPECT_EQ (editor.caption.getText(), "Target (2, 7)");

    // The box starts on Full, so Square is chosen first to make the return to id 1 a real change.
    choose (editor.gridBox, 2);
    EXPECT_EQ (move.grid, GridType::Square);
    choose (editor.gridBox, 1);
    EXPECT_EQ (move.grid, GridType::Full);
    click (editor.wrapToggle);
    EXPECT_TRUE (move.wrap);
}

TEST (MacroFilterEditorTest, StrokesToggleEachCellOnceAndButtonsSetAll)
{
    MacroFilter filter;
    LightRuntime runtime;
    // The third macro has the value 37. Once macro 3 is chosen below, this is the value the
    // painted outline has to mark.
    runtime.macros = { 1, 1, 37, 1 };
    filter.runtime = &runtime;
    MacroFilterEditor editor (&filter);
    editor.setSize (230, 178);

    // Cells are 23 x 15 from (0, 28): cell k's centre.
    const auto centre = [] (int k) { return juce::Point<int> ((k % 10) * 23 + 11, 28 + (k / 10) * 15 + 7); };

    // The press toggles the cell under it, and the drag then toggles a cell each time the pointer
    // enters it from another one. Movement inside the same cell must not count, or the cell would
    // flicker with each mouse event.
    editor.mouseDown (mouseAt (editor, centre (0)));
    EXPECT_TRUE (filter.filter[0]);
    editor.mouseDrag (mouseAt (editor, centre (0) + juce::Point<int> (3, 2), centre (0), true)); // within the cell
    EXPECT_TRUE (filter.filter[0]);
    for (int k = 1; k <= 5; ++k)
        editor.mouseDrag (mouseAt (editor, centre (k), centre (0), true));
    editor.mouseDrag (mouseAt (editor, centre (0), centre (0), true)); // back into the first: toggled again
    // Cell 0 was entered twice, by the press and on the way back, so it is off again; cells 1 to 5
    // were entered once and are on.
    std::array<bool, 100> expected {};
    for (int k = 1; k <= 5; ++k)
        expected[(size_t) k] = true;
    EXPECT_EQ (filter.filter, expected);

    editor.mouseDown (mouseAt (editor, centre (99)));
    EXPECT_TRUE (filter.filter[99]);
    editor.mouseDown (mouseAt (editor, { 10, 20 })); // above the grid
    // This is the last pixel inside the grid: 229 / 23 = 9 and (177 - 28) / 15 = 9, so it hits
    // cell 99, switched on above, and turns it off.
    editor.mouseDown (mouseAt (editor, { 229, 177 }));
    EXPECT_FALSE (filter.filter[99]);

    editor.allButton.triggerClick();
    // triggerClick only posts the click. Without running the loop the filter would still hold its
    // old contents when it is counted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 100);
    editor.noneButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 0);

    choose (editor.macroBox, 3);
    EXPECT_EQ (filter.macro, 3);

    // Painting with the outline of the macro's value, and with a stored macro of no such number.
    juce::Image image (juce::Image::ARGB, 230, 178, true);
    juce::Graphics g (image);
    editor.paint (g);
    // Macro values count from 1 and cells from 0, so value 37 belongs to cell 36, in column 6 and
    // row 3. The pixel read is (139, 80), 1 px in from the cell's left edge at mid height, where
    // the outline is drawn.
    EXPECT_EQ (image.getPixelAt (6 * 23 + 1, 28 + 3 * 15 + 7), juce::Colours::white); // value 37, outlined
    // The runtime has four macro values, so macro 9 has none to look up. There is nothing to
    // compare here; the paint call just has to cope with it.
    filter.macro = 9;
    editor.paint (g);
}

TEST (FadeEditorTest, StopsAddMoveAndRemove)
{
    Fade fade;
    FadeEditor editor (&fade);
    editor.setSize (240, 336);
    EXPECT_EQ (editor.modeBox.getText(), "Mono");
    EXPECT_EQ (shownText (editor.durationSlider), "1/4");
    EXPECT_EQ (shownText (editor.gateSlider), "100%");
    EXPECT_EQ (editor.selectedStop, 0);

    // A double-click in the middle of the bar adds a grey stop with a curve entry.
    editor.mouseDoubleClick (mouseAt (editor, { 6 + 114, 30 }));
    // The bar starts at x = 6 and is 228 px wide, so x = 120 is 114 / 228 = 0.5 along it.
    EXPECT_EQ (fade.colors.size(), 3u);
    EXPECT_EQ (fade.colors[1], Color (31, 31, 31));
    EXPECT_DOUBLE_EQ (fade.positions[1], 0.5);
    // There is one type for each gap between neighbouring stops, so three stops have two. Adding
    // or removing a stop has to keep the three arrays in step.
    EXPECT_EQ (fade.types, (std::vector<FadeType> { 0, 0 }));
    EXPECT_EQ (editor.selectedStop, 1);

    // Dragged past a neighbour it stops 0.001 short; the end stops never move.
    editor.mouseDown (mouseAt (editor, { 6 + 114, 5 }));
    // The stops are grabbed at y = 5, above the bar that begins at y = 16. The pointer goes far
    // past the right end at x = 234, but the inner stop must stay between its neighbours at 0 and
    // 1.
    editor.mouseDrag (mouseAt (editor, { 600, 5 }, { 120, 5 }, true));
    EXPECT_DOUBLE_EQ (fade.positions[1], 0.999);
    editor.mouseDrag (mouseAt (editor, { -50, 5 }, { 120, 5 }, true));
    EXPECT_DOUBLE_EQ (fade.positions[1], 0.001);
    // Ends the drag of the inner stop, so the next press can pick up another one.
    editor.mouseUp (mouseAt (editor, { -50, 5 }));
    editor.mouseDown (mouseAt (editor, { 6 + 228, 5 }));
    editor.mouseDrag (mouseAt (editor, { 100, 5 }, { 234, 5 }, true));
    EXPECT_DOUBLE_EQ (fade.positions[2], 1.0);
    editor.mouseUp (mouseAt (editor, { 100, 5 }));

    // The picker colours the selected stop.
    editor.selectStop (2);
    editor.picker.hexEditor.setText ("3F0000", false);
    editor.picker.parseHex();
    EXPECT_EQ (fade.colors[2], Color (63, 0, 0));

    // A right-click on an end stop does nothing; on an inner stop it removes it.
    auto rightClick = [&editor] (juce::Point<int> at) {
        // The event carries the right-button modifier alone and goes straight to mouseDown, so no
        // real pointer or window on screen is needed.
        const auto now = juce::Time::getCurrentTime();
        editor.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                                            juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                            &editor, &editor, now, at.toFloat(), now, 1, false));
    };
    rightClick ({ 6, 5 });
    EXPECT_EQ (fade.colors.size(), 3u);
    rightClick ({ 6 + 0, 5 }); // the inner stop at 0.001 lies within 8 px of the first: the first wins
    EXPECT_EQ (fade.colors.size(), 3u);
    editor.mouseDoubleClick (mouseAt (editor, { 300, 30 })); // beyond the bar: nothing
    EXPECT_EQ (fade.colors.size(), 3u);
    // The drag left the inner stop at 0.001, about a quarter of a pixel from the first. Moving it
    // back to the middle directly in the operator puts it at x = 120, where a click can reach it.
    fade.positions[1] = 0.5;
    rightClick ({ 6 + 114, 5 });
    EXPECT_EQ (fade.colors.size(), 2u);
    EXPECT_EQ (fade.types.size(), 1u);
    // The selection must name a stop that still exists after the removal, since the picker writes
    // to the selected one.
    EXPECT_EQ (editor.selectedStop, 0);
}

TEST (FadeEditorTest, ArraysOfDifferentLengthsAreNeverReadBeyondTheirEnds)
{
    // The reader refuses such files; an operator changed elsewhere must still not lead the editor out.
    struct Case
    {
        std::vector<Color> colors;
        std::vector<double> positions;
        std::vector<FadeType> types;
    };
    // The cases cover more positions than colours, more colours than positions, and no stops at
    // all. In the last one the types are missing although there are two colours to blend between.
    const Case cases[] = {
        { { { 63, 0, 0 } }, { 0.0, 0.5, 1.0 }, {} },
        { { { 63, 0, 0 }, { 0, 63, 0 }, { 0, 0, 63 } }, { 0.0 }, { 0, 0 } },
        { {}, {}, {} },
        { { { 1, 2, 3 }, { 4, 5, 6 } }, { 0.0, 0.4, 1.0 }, {} },
    };

    for (const auto& c : cases)
    {
        // The arrays are filled before the editor is built, so its constructor meets the uneven
        // lengths as well, not just the painting and the mouse handling.
        Fade fade;
        fade.colors = c.colors;
        fade.positions = c.positions;
        fade.types = c.types;
        FadeEditor editor (&fade);
        editor.setSize (240, 336);
        juce::Image image (juce::Image::ARGB, 240, 336, true);
        juce::Graphics g (image);
        editor.paint (g);
        // 57 / 228 puts the new stop at 0.25, between the given positions. The press below then
        // aims at the same place, and the drag has to work with whatever arrays the double-click
        // left.
        editor.mouseDoubleClick (mouseAt (editor, { 6 + 57, 30 }));
        editor.mouseDown (mouseAt (editor, { 6 + 57, 5 }));
        editor.mouseDrag (mouseAt (editor, { 200, 5 }, { 63, 5 }, true));
        editor.picker.hexEditor.setText ("101010", false);
        editor.picker.parseHex();
        // Index 5 is beyond all the arrays, even after one stop has been added to the longest of
        // three. The second paint then has to work with the selection this leaves.
        editor.selectStop (5);
        editor.paint (g);
        // The limit uses the lengths as they are after the edits, taking the longer of the two
        // arrays.
        EXPECT_LE (editor.selectedStop, (int) juce::jmax (fade.colors.size(), fade.positions.size()));
    }
}

// ---- Copy and Key Filter editors ----------------------------------------------------------------

namespace
{
// Gets the offset and angle control inside a card of CopyEditor. The card's editor has to be an
// OffsetGridAngle, as the result of the cast is used directly. The reference belongs to the card,
// so it is fetched anew after cards have been added or closed.
OffsetGridAngle& gridOf (DeviceControl& card)
{
    return *dynamic_cast<OffsetGridAngle*> (card.editor.get());
}
} // namespace

TEST (CopyEditorTest, OffsetCardsGrowTheEditorAndKeepTheirOffsets)
{
    Copy copy;
    const auto before = fileTextOf (copy);
    CopyEditor editor (&copy);
    int sizeChanges = 0;
    editor.onSizeChanged = [&sizeChanges] { ++sizeChanges; };
    editor.setSize (editor.preferredWidth(), editor.preferredHeight());

    // A new Copy: its free 500 ms stays free and shows as such.
    EXPECT_EQ (fileTextOf (copy), before);
    EXPECT_EQ (shownText (editor.rateSlider), "500 ms");
    EXPECT_EQ (editor.modeBox.getText(), "Static");
    EXPECT_EQ (editor.gridBox.getText(), "Full");
    EXPECT_EQ (shownText (editor.gateSlider), "100%");
    EXPECT_EQ (shownText (editor.pinchSlider), "0.00");
    // The width without cards is 254. The first card makes it 436 and the second 610, so a further
    // card adds 174: the card's 166 px and a gap of 8.
    EXPECT_EQ (editor.preferredWidth(), 254);
    EXPECT_EQ (editor.preferredHeight(), 200);
    EXPECT_EQ (editor.addFirstButton.getBounds(), juce::Rectangle<int> (214, 85, 24, 24));
    EXPECT_FALSE (editor.addLastButton.isVisible());

    editor.addFirstButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (editor.offsetCards.size(), 1);
    EXPECT_EQ (editor.preferredWidth(), 436);
    EXPECT_EQ (editor.preferredHeight(), 238);
    // The owner is told once about the new size; it has to lay the card out again because both the
    // width and the height have grown.
    EXPECT_EQ (sizeChanges, 1);
    EXPECT_EQ (editor.offsetCards[0]->getBounds(), juce::Rectangle<int> (230, 4, 166, 228));
    // The second add button stands where the next card would begin: 230 + 166 + 8 = 404.
    EXPECT_EQ (editor.addLastButton.getBounds(), juce::Rectangle<int> (404, 106, 24, 24));
    EXPECT_TRUE (editor.addLastButton.isVisible());
    EXPECT_EQ (gridOf (*editor.offsetCards[0]).coordLabel.getText(), "(0, 0)");

    // Marks the only offset and its angle, so the entries can be followed when another is put in
    // front of them.
    copy.offsets[0].x = 4;
    copy.angles[0] = 30;
    editor.addFirstButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (editor.offsetCards.size(), 2);
    EXPECT_EQ (editor.preferredWidth(), 610);
    EXPECT_EQ (editor.offsetCards[1]->title, "Offset 2");
    // The marked pair has moved to the second card. Inserting at the front of a vector shifts or
    // reallocates its elements, so the cards have to be pointed at the new places; an old pointer
    // would show the wrong entry or freed memory.
    EXPECT_EQ (gridOf (*editor.offsetCards[1]).offset->x, 4);
    EXPECT_EQ (*gridOf (*editor.offsetCards[1]).angle, 30);

    // Angles move only in Interpolate mode.
    EXPECT_FALSE (gridOf (*editor.offsetCards[0]).angleSlider.isEnabled());
    // The cards that are already open must follow the mode at once, not just those made later.
    choose (editor.modeBox, 3);
    EXPECT_EQ (copy.copyMode, CopyType::Interpolate);
    EXPECT_TRUE (gridOf (*editor.offsetCards[0]).angleSlider.isEnabled());

    // Closing the first card removes its offset and angle; the other is renumbered.
    editor.addLastButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (copy.offsets.size(), 3u);
    // Calls the card's close handler directly, so the removal is done when it returns and the loop
    // need not run.
    editor.offsetCards[0]->onClose();
    EXPECT_EQ (copy.offsets.size(), 2u);
    // The angles were 0, 30 and 0 after the two insertions and the append. Removing the first
    // leaves 30 and 0, so offset and angle are taken out at the same index.
    EXPECT_EQ (copy.angles, (std::vector<int> { 30, 0 }));
    EXPECT_EQ (editor.offsetCards[0]->title, "Offset 1");
    EXPECT_EQ (editor.offsetCards[1]->title, "Offset 2");

    // The rate becomes tempo-synced only when moved.
    EXPECT_FALSE (copy.time.mode);
    typeInto (editor.rateSlider, "1/16");
    EXPECT_TRUE (copy.time.mode);
    EXPECT_EQ (copy.time.step, 3);
    typeInto (editor.pinchSlider, "1.23");
    // The typed 1.23 is not a step of the slider and is stored as the nearest one, 1.25.
    EXPECT_DOUBLE_EQ (copy.pinch, 1.25);
}

TEST (CopyEditorTest, StoredArraysAndValuesOutsideTheItems)
{
    // Fewer angles than offsets: the cards never point past the angles.
    Copy shortAngles (Time {}, 1.0, 0.0, false, false, false, CopyType::Interpolate, GridType::Full, false,
                      std::vector<Offset> (3), std::vector<int> { 7 });
    CopyEditor a (&shortAngles);
    // This is the one change that building the editor does make: missing angles are added as zeros
    // until each offset has one, because each card holds a pointer to its own angle.
    EXPECT_EQ (shortAngles.angles, (std::vector<int> { 7, 0, 0 }));
    EXPECT_EQ (a.offsetCards.size(), 3);

    Copy longAngles (Time {}, 1.0, 0.0, false, false, false, (CopyType) 9, (GridType) 4, false, std::vector<Offset> (1), std::vector<int> { 1, 2, 3 });
    CopyEditor b (&longAngles);
    // Surplus angles do no harm to the cards and are kept, so opening the editor loses nothing
    // from the file.
    EXPECT_EQ (longAngles.angles.size(), 3u);
    EXPECT_EQ (b.modeBox.getSelectedId(), 0);
    // The two boxes treat an unknown number differently: the mode box stays empty, while the grid
    // box falls back to Full. Either way the stored number is left alone.
    EXPECT_EQ (b.gridBox.getText(), "Full");
    EXPECT_EQ ((int) longAngles.grid, 4);
    EXPECT_FALSE (gridOf (*b.offsetCards[0]).angleSlider.isEnabled());
    b.offsetCards[0]->onClose();
    EXPECT_TRUE (longAngles.offsets.empty());
    // Closing removes the angle at the card's index and leaves the surplus ones, which move up by
    // one.
    EXPECT_EQ (longAngles.angles, (std::vector<int> { 2, 3 }));
}

TEST (KeyFilterEditorTest, AllNoneAndKeys)
{
    KeyFilter filter;
    KeyFilterEditor editor (&filter);
    editor.setSize (editor.preferredWidth(), editor.preferredHeight());
    EXPECT_EQ (editor.allButton.getBounds(), juce::Rectangle<int> (126, 1, 40, 20));
    EXPECT_EQ (editor.noneButton.getBounds(), juce::Rectangle<int> (170, 1, 46, 20));
    EXPECT_EQ (editor.keyGrid.getBounds(), juce::Rectangle<int> (0, 26, 216, 106));

    editor.allButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // The filter has 101 entries, and All sets each of them.
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 101);

    // The key rectangles are local to the key grid, which is why the event is made for the grid
    // and not for the editor.
    const auto key = editor.keyGrid.keyRects[8].getCentre();
    editor.keyGrid.mouseDown (mouseAt (editor.keyGrid, key));
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 100);
    // A second press on the same key brings the count back to 101, so a press flips the key's
    // entry and does not merely clear it.
    editor.keyGrid.mouseDown (mouseAt (editor.keyGrid, key));
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 101);

    editor.noneButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (std::count (filter.filter.begin(), filter.filter.end(), true), 0);
}

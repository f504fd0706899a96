// Painting and editing cost of the piano-roll note grid.
#include <PianoRollComponent.h>

#include <benchmark/benchmark.h>

using namespace ferrocast::widgets;

namespace
{
// Equals 4 bars x 16 steps x notesPerStep, that is 64 x 8 = 512, so a grid with this many notes
// has every step at its limit.
constexpr int notesPerGrid = 512;
constexpr int notesPerStep = 8;

/** Accepts everything within the limits the sequencer pages apply. */
struct PageLikeListener : public PianoGridListener
{
    explicit PageLikeListener (PianoGrid& g) : grid (g) {}

    bool noteAttribute (PianoNoteAttribute, int, PianoGridNote*) override          { return true; }
    bool noteAdded (int, float, float, float, float, PianoNoteAttribute) override  { return true; }
    bool noteRemoved (int, float, float, PianoNoteAttribute) override              { return true; }
    bool noteMoved (int, float, int, float, float, float, PianoNoteAttribute, int) override { return true; }
    bool noteResized (int, float, float, PianoNoteAttribute) override              { return false; }
    bool allNotesRemoved() override                                                 { return true; }

    bool noteCanBeAdded (PianoGridNote* note) override
    {
        // Both tests are strict: with 511 notes in the grid one more can pass, with 512 it is
        // refused. The limit maxNotes is set in configure().
        return grid.getNoteLenAt (note->start) < notesPerStep && grid.getNumNotes() < grid.maxNotes;
    }

    PianoGrid& grid;
};

/** A sequencer page's roll: 4 bars of 16 steps, 128 rows of 18 pixels. */
void configure (PianoRollComponent& roll, int width, int height)
{
    auto& grid = *roll.grid;
    grid.setTimeDivision (16);
    grid.setSnapQuantize (16);
    // 320 pixels for 16 steps makes 20 pixels a step, the spacing insert512NotesByMouse() uses to
    // aim its clicks; it relies on the 18 pixel rows too.
    grid.setBarWidth (320);
    grid.setNumBars (4);
    grid.setNumRows (128);
    grid.setRowHeight (18);
    grid.rowBackground->rowHeight = 18.0f;
    grid.setHeaderVisible (false);
    grid.showIndicator (false);
    grid.maxNotes = notesPerGrid;
    grid.defaultNoteLength = 0.9f;
    grid.resizeEnabled = false;
    roll.setSize (width, height);
    roll.resized();
}

/** 512 notes spread over all 64 steps, eight per step, around the middle rows. */
void fill (PianoGrid& grid)
{
    // The fixed seed gives the same notes in each run, so timings can be compared.
    juce::Random random (42);

    for (int i = 0; i < notesPerGrid; ++i)
    {
        const auto attribute = (PianoNoteAttribute) (Legato + random.nextInt (5));
        // Rows run from 40 to 87 and lengths from 1 to 4. Taking the step as i % 64 visits each
        // step eight times: notes 0, 64, 128 and so on up to 448 start at step 0.
        grid.addNote (40 + random.nextInt (48), (float) (i % 64), 1 + random.nextInt (4), 0.9f,
                      random.nextFloat(), attribute);
    }
}

// Clears first so that translucent drawing does not build up over the iterations; the clear is
// part of the measured time. The returned juce::Image shares its pixels with the argument, so none
// are copied.
juce::Image paintInto (juce::Component& component, juce::Image& image)
{
    image.clear (image.getBounds());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

void paintWholeGrid (benchmark::State& state)
{
    PianoRollComponent roll;
    configure (roll, 1000, 400);
    fill (*roll.grid);

    auto& grid = *roll.grid;
    juce::Image image (juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);

    for (auto _ : state)
        benchmark::DoNotOptimize (paintInto (grid, image));

    state.counters["notes"] = grid.getNumNotes();
    state.counters["pixels"] = grid.getWidth() * grid.getHeight();
}
BENCHMARK (paintWholeGrid)->Unit (benchmark::kMillisecond);

void paintVisibleRoll (benchmark::State& state)
{
    PianoRollComponent roll;
    configure (roll, 1000, 400);
    fill (*roll.grid);
    // Scrolls down by 40 rows of 18 pixels. This has to follow configure(), because a viewport
    // limits the position to the size its content has at that moment.
    roll.viewport->setViewPosition (0, 40 * 18);

    juce::Image image (juce::Image::ARGB, roll.getWidth(), roll.getHeight(), true);

    for (auto _ : state)
        benchmark::DoNotOptimize (paintInto (roll, image));
}
BENCHMARK (paintVisibleRoll)->Unit (benchmark::kMillisecond);

void paintPageOfEightRolls (benchmark::State& state)
{
    juce::Component page;
    // Declared after page, so the rolls are deleted first and each takes itself off the page as it
    // goes.
    juce::OwnedArray<PianoRollComponent> rolls;
    page.setSize (1000, 8 * 300);

    for (int i = 0; i < 8; ++i)
    {
        auto* roll = rolls.add (new PianoRollComponent());
        configure (*roll, 1000, 300);
        roll->setTopLeftPosition (0, i * 300);
        fill (*roll->grid);
        roll->viewport->setViewPosition (0, 40 * 18);
        page.addAndMakeVisible (roll);
    }

    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);

    for (auto _ : state)
        benchmark::DoNotOptimize (paintInto (page, image));
}
BENCHMARK (paintPageOfEightRolls)->Unit (benchmark::kMillisecond);

void insert512NotesByMouse (benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto roll = std::make_unique<PianoRollComponent>();
        configure (*roll, 1000, 400);
        auto& grid = *roll->grid;
        PageLikeListener listener (grid);
        grid.listener = &listener;
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::ModifierKeys mods (juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier);
        state.ResumeTiming();

        // Command+click on every step of eight rows, as a user fills a sequence.
        for (int i = 0; i < notesPerGrid; ++i)
        {
            // Aims 5 pixels inside a cell: i = 65 is step 1 of row 41, so x = 52 + 20 + 5 = 77 and
            // y = 41 x 18 + 5 = 743.
            const juce::Point<float> at ((float) (52 + (i % 64) * 20 + 5), (float) ((40 + i / 64) * 18 + 5));
            const auto now = juce::Time::getCurrentTime();
            const juce::MouseEvent e (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &grid, &grid, now, at, now, 1, false);
            grid.mouseDown (e);
            grid.mouseUp (e);
        }

        // The clicks go to 512 different cells, eight in each step, so a lower count means some
        // were refused or missed and the time is not that of the full job.
        if (grid.getNumNotes() != notesPerGrid)
            state.SkipWithError ("not every note was inserted");

        state.PauseTiming();
        // The listener is a local declared after the roll, so it would be destroyed first.
        // Detaching it and deleting the roll here keeps the grid from calling it too late, and
        // leaves the teardown untimed.
        grid.listener = nullptr;
        roll.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (insert512NotesByMouse)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    // Lives until the benchmarks are over, since they create components and ask the Desktop for
    // its mouse source without starting JUCE themselves.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Drives ValuesOrigin, a record of where each tracked value came from, through short scripts of
 * steps and checks the state it ends in. The first two tests are tables: a row lists steps to run
 * in order on a fresh record, then the answers the record should give. One table covers the source
 * of each value, the other how being in or out of use changes the counts. The last test instead
 * keeps one record through its whole list of changes and counts the notices a watch gets, so there
 * the order of the cases matters.
 */
#include "common/ValuesOrigin.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <thread>

using Solvane::ValuesOrigin;
using Source = ValuesOrigin::Source;

namespace
{
/** One step of what the hub, a read, the person and File > New / Load do to the record. */
using Step = std::function<void (ValuesOrigin&)>;

// The keys are captured by value because the step runs long after this call returns. The helpers
// taking a const char* capture only the pointer, so they need text that outlives the step, as
// string literals do.
Step track (juce::StringArray keys) { return [keys] (ValuesOrigin& o) { o.track (keys); }; }
Step read (const char* key) { return [key] (ValuesOrigin& o) { o.markRead (key); }; }
Step load (const char* key) { return [key] (ValuesOrigin& o) { o.markLoaded (key); }; }
Step set (const char* key) { return [key] (ValuesOrigin& o) { o.markSet (key); }; }
const Step readBegins = [] (ValuesOrigin& o) { o.readBegins(); };
const Step foundAnew = [] (ValuesOrigin& o) { o.defaultsShown(); };
const Step fileNew = [] (ValuesOrigin& o) { o.allSet(); };
const Step loadedWhole = [] (ValuesOrigin& o) { o.loaded(); };
// Notes that an answer came without naming its key. The row using it expects a, b and c to stay
// not read while "x" turns to read and the record counts as partly unread.
const Step answerTaken = [] (ValuesOrigin& o) { o.valueRead(); };

struct Row
{
    const char* what;
    // Run first to last. By the end of its steps a row must have tracked exactly a, b and c, since
    // the test expects a count of three for all of them.
    std::vector<Step> steps;
    // Expected for the keys "a", "b", "c" and for "x", a key no page tracks.
    Source a, b, c, x;
    const char* notKnown; // getNotKnown(), joined by spaces
    // No row expects unread and partlyUnread together, but both can be false with nothing known:
    // without readBegins there is no read to be unfinished. newProject holds only straight after
    // an allSet that took effect; a later set or read clears it.
    bool unread, partlyUnread, newProject;
};

const auto N = Source::notRead;
const auto R = Source::read;
const auto L = Source::loaded;
const auto S = Source::set;

// The keys are tracked in the order a, b, c: a page's own order, which getNotKnown() keeps.
const std::vector<Row>& rows()
{
    // Take the load onto a partly read controller: read ("a") gives R, N, N; load ("b") makes b L;
    // loadedWhole then turns only the record's own source, seen through "x", to L. So c is still
    // N, is the one key listed as not known, and partlyUnread stays true. With no value read
    // beforehand, the same loadedWhole, like allSet, leaves the record unread.
    static const std::vector<Row> table {
        { "tracked, nothing read yet", { track ({ "a", "b", "c" }), readBegins }, N, N, N, N, "a b c", true, false, false },
        { "a model that does not read keeps no note", { track ({ "a", "b", "c" }) }, N, N, N, N, "a b c", false, false, false },
        { "a read cut after its first value", { track ({ "a", "b", "c" }), readBegins, read ("a") }, R, N, N, R, "b c", false, true, false },
        { "a read cut in the middle", { track ({ "a", "b", "c" }), readBegins, read ("a"), read ("b") }, R, R, N, R, "c", false, true, false },
        { "a whole read", { track ({ "a", "b", "c" }), readBegins, read ("a"), read ("b"), read ("c") }, R, R, R, R, "", false, false, false },
        { "an answer taken but no value shown", { track ({ "a", "b", "c" }), readBegins, answerTaken }, N, N, N, R, "a b c", false, true, false },
        { "found anew after a whole read: none known",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), read ("b"), read ("c"), foundAnew }, N, N, N, N, "a b c", true, false, false },
        { "found anew, then read in part",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), read ("b"), read ("c"), foundAnew, read ("c") }, N, N, R, R, "a b", false, true, false },
        { "File > New on a controller never read changes nothing",
          { track ({ "a", "b", "c" }), readBegins, fileNew }, N, N, N, N, "a b c", true, false, false },
        { "File > New on a controller found anew and silent changes nothing",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), foundAnew, fileNew }, N, N, N, N, "a b c", true, false, false },
        { "File > New after a read cut short: every value the person's",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), fileNew }, S, S, S, R, "", false, false, true },
        { "File > New, then a value set: the new project was written to",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), fileNew, set ("b") }, S, S, S, R, "", false, false, false },
        { "File > New, then read again", { track ({ "a", "b", "c" }), readBegins, read ("a"), fileNew, read ("c") }, S, S, R, R, "", false, false, false },
        { "a load onto a partly read controller: the file's keys loaded, the rest kept",
          { track ({ "a", "b", "c" }), readBegins, read ("a"), load ("b"), loadedWhole }, R, L, N, L, "c", false, true, false },
        { "a load onto a controller never read is no read", { track ({ "a", "b", "c" }), readBegins, loadedWhole }, N, N, N, N, "a b c", true, false, false },
        { "the person sets a value not read", { track ({ "a", "b", "c" }), readBegins, read ("a"), set ("c") }, R, N, S, R, "b", false, true, false },
        { "keys tracked later start not known, the known kept",
          { track ({ "a" }), readBegins, read ("a"), track ({ "a", "b", "c" }) }, R, N, N, R, "b c", false, true, false },
    };
    return table;
}

// Comparing names rather than enum values makes a failed check print words such as "loaded"
// instead of a bare number.
juce::String name (Source s)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a Source is added.
    switch (s)
    {
        case Source::notRead: return "not known";
        case Source::read: return "read";
        case Source::loaded: return "loaded";
        case Source::set: return "set";
    }
    return {};
}
} // namespace

TEST (ValuesOriginTest, EachValueKnowsWhereItCameFrom)
{
    for (const auto& row : rows())
    {
        SCOPED_TRACE (row.what);
        // A new record for each row keeps rows independent, so they can be added or reordered
        // freely.
        ValuesOrigin origin;
        for (const auto& step : row.steps)
            step (origin);

        EXPECT_EQ (name (origin.of ("a")), name (row.a));
        EXPECT_EQ (name (origin.of ("b")), name (row.b));
        EXPECT_EQ (name (origin.of ("c")), name (row.c));
        EXPECT_EQ (name (origin.of ("x")), name (row.x)) << "a key no page tracks has the whole record's source";
        // Joining the keys checks their order as well as which ones are there.
        EXPECT_EQ (origin.getNotKnown().joinIntoString (" "), juce::String (row.notKnown));
        EXPECT_EQ (origin.isUnread(), row.unread);
        EXPECT_EQ (origin.isPartlyUnread(), row.partlyUnread);
        EXPECT_EQ (origin.showsNewProject(), row.newProject);
        // Asking about "x" must not start tracking it, and tracking "a" a second time, as the last
        // row does, must not count it twice.
        EXPECT_EQ (origin.countTracked(), 3);
        // Read, loaded and set all count as known; only notRead does not.
        EXPECT_EQ (origin.isKnown ("a"), row.a != N);
    }
}

namespace
{
// Keys given here start out of use: with a, b and c tracked and b passed to this, countInUse is 2
// while countTracked is 3.
Step trackUsedByChoice (juce::StringArray keys) { return [keys] (ValuesOrigin& o) { o.trackUsedByChoice (keys); }; }
Step inUse (const char* key, bool used) { return [key, used] (ValuesOrigin& o) { o.setInUse (key, used); }; }

struct UseRow
{
    const char* what;
    std::vector<Step> steps;
    const char* notKnown; // getNotKnown(), joined by spaces: what a save leaves out, in use or not
    // countNotKnown takes in only keys that are both not known and in use, so it can be smaller
    // than the list above. Cut after reading a, the list is "b c" but the count is 1, since b is
    // out of use.
    int countNotKnown, countInUse;
    bool partlyUnread;
};
} // namespace

// "b" is a value a choice beside it brings into use (a CC number beside "CC"): out of use it stays as known as it was,
// so a save leaves it out while not known, but no count of settings takes it in, and alone it makes no note.
TEST (ValuesOriginTest, AValueOutOfUseIsLeftOutOfEveryCountButStaysNotKnown)
{
    // The common start of each row: a and c in use, b out of use, and a read begun with no answer
    // yet.
    const auto tracked = [] { return std::vector<Step> { track ({ "a", "b", "c" }), trackUsedByChoice ({ "b" }), readBegins }; };
    const auto with = [&] (std::vector<Step> more)
    {
        auto steps = tracked();
        steps.insert (steps.end(), more.begin(), more.end());
        return steps;
    };

    // Follow b once a and c are read: out of use, it is listed as not known but the count is 0 and
    // partlyUnread is false. Bringing it into use gives 1 not known of 3 in use and partlyUnread
    // true; taking it out again returns to 0 of 2. The row for c shows that a key tracked the
    // plain way can be taken out of use too.
    const UseRow rows[] {
        { "nothing read: the choice beside it not known either", tracked(), "a b c", 2, 2, false },
        { "read whole beside a list item", with ({ read ("a"), read ("c"), inUse ("b", false) }), "b", 0, 2, false },
        { "read whole beside \"CC\"", with ({ read ("a"), inUse ("b", true), read ("b"), read ("c") }), "", 0, 3, false },
        { "cut before its answer", with ({ read ("a") }), "b c", 1, 2, true },
        { "chosen into use, its value not known", with ({ read ("a"), read ("c"), inUse ("b", true) }), "b", 1, 3, true },
        { "into use and out again", with ({ read ("a"), read ("c"), inUse ("b", true), inUse ("b", false) }), "b", 0, 2, false },
        { "a key in use from the start taken out", with ({ read ("a"), inUse ("b", true), read ("b"), inUse ("c", false) }), "c", 0, 2, false },
        { "found anew: out of use again, as its choice is not known",
          with ({ read ("a"), inUse ("b", true), read ("b"), read ("c"), foundAnew }), "a b c", 2, 2, false },
        { "tracked again keeps its use", with ({ read ("a"), read ("c"), inUse ("b", true), trackUsedByChoice ({ "b" }) }), "b", 1, 3, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ValuesOrigin origin;
        for (const auto& step : row.steps)
            step (origin);

        EXPECT_EQ (origin.getNotKnown().joinIntoString (" "), juce::String (row.notKnown));
        EXPECT_EQ (origin.countNotKnown(), row.countNotKnown);
        EXPECT_EQ (origin.countInUse(), row.countInUse);
        EXPECT_EQ (origin.countTracked(), 3) << "every key is tracked, in use or not";
        EXPECT_EQ (origin.isPartlyUnread(), row.partlyUnread);
    }
}

// Whatever changes the record, on whatever thread, its watches hear of it on the message thread, once for the changes
// that came before the loop ran; what changes nothing (an answer for a value read already) tells them nothing, so
// an idle page is never woken.
TEST (ValuesOriginTest, WatchesHearOfEachChangeOnceOnTheMessageThread)
{
    // The record and both variables are declared before the watch, so they are destroyed after it
    // and its callback never refers to something gone.
    ValuesOrigin origin;
    int told = 0;
    bool onMessageThread = true;
    ValuesOrigin::Watch watch (origin, [&]
    {
        ++told;
        // Once false it stays false, so a single notice on the wrong thread in any case fails the
        // check at the end.
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    });

    struct Case
    {
        const char* what;
        std::function<void()> change;
        int notices;
    };
    // Each case starts from what the earlier ones left. Setting "c" again gives 0 notices only
    // because the worker thread case has already set it, and "a" can come back into use only after
    // being taken out. The worker is joined inside its case, so its change is complete before the
    // loop runs.
    const Case cases[] {
        { "keys tracked", [&] { origin.track ({ "a", "b", "c" }); }, 1 },
        { "a read begins and two answers", [&] { origin.readBegins(); origin.markRead ("a"); origin.markRead ("b"); }, 1 },
        { "an answer for a value read already", [&] { origin.markRead ("a"); origin.valueRead(); }, 0 },
        { "a value set on a worker thread", [&] { std::thread ([&] { origin.markSet ("c"); }).join(); }, 1 },
        { "the same value set again", [&] { origin.markSet ("c"); }, 0 },
        { "a file loaded", [&] { origin.markLoaded ("b"); origin.loaded(); }, 1 },
        { "File > New", [&] { origin.allSet(); }, 1 },
        { "silent, then silent still", [&] { origin.setSilent (true); origin.setSilent (true); }, 1 },
        { "a controller found anew", [&] { origin.defaultsShown(); }, 1 },
        { "a value taken out of use, then out still", [&] { origin.setInUse ("a", false); origin.setInUse ("a", false); }, 1 },
        { "a value in use again", [&] { origin.setInUse ("a", true); }, 1 },
        { "a value in use, in use still", [&] { origin.setInUse ("a", true); }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Reset for each case, so the count holds only the notices of this change.
        told = 0;
        c.change();
        // Still zero here even when the change was made on the message thread itself, which shows
        // that notices are not delivered from inside the changing call.
        EXPECT_EQ (told, 0) << "told later, on the message thread";
        // A notice is posted before the loop runs, so one pass of it delivers every one due.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // Where 0 is expected, the time spent in the loop gives an unwanted notice the chance to
        // arrive and be counted.
        EXPECT_EQ (told, c.notices);
    }
    // This would also hold if the callback never ran; the counts checked above are what prove that
    // it did.
    EXPECT_TRUE (onMessageThread);
}

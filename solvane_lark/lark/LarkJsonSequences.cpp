/*
 * Turns one sequence into JSON and back. write() takes the controls from a value tree or, without
 * one, from the page, and the notes from the page's grid. read() checks a parsed object note by
 * note and fills a value tree, returning an empty text on success or the reason for a refusal. The
 * two mirror each other: the JSON has note numbers, velocity bytes and attribute names where the
 * tree has rows counted down from note 127, velocity fractions and attribute numbers.
 */
#include "LarkJsonSequences.h"
#include "PianoGrid.h"

namespace Solvane
{
namespace
{
    // Attribute numbers start at 2, so the number minus 2 is the index: 3 gives Standard, 6 gives
    // TieEnd.
    const char* const attributeNames[] = { "Legato", "Standard", "TieStart", "TieContinue", "TieEnd" };
} // namespace

juce::String LarkJsonSequences::attributeName (int attribute)
{
    return attribute >= 2 && attribute <= 6 ? attributeNames[attribute - 2] : "";
}

int LarkJsonSequences::attributeOf (const juce::String& name)
{
    for (int a = 2; a <= 6; ++a)
        if (name == attributeNames[a - 2])
            return a;

    return 3; // anything else is a plain note
}

// Booleans and texts fail the type test and 12.5 fails the floor test, while 12.0 passes, since a
// whole number may arrive as a double.
bool LarkJsonSequences::isWholeNumber (const juce::var& v, double minimum, double maximum)
{
    if (! (v.isInt() || v.isInt64() || v.isDouble()))
        return false;

    const double d = (double) v;
    return d >= minimum && d <= maximum && d == std::floor (d);
}

juce::var LarkJsonSequences::write (SequencerPage& page, int seq, const juce::ValueTree* child)
{
    const auto& model = page.getModel();
    auto* object = new juce::DynamicObject();
    object->setProperty ("tabindex", seq);

    for (int code : model.controlCodes)
    {
        const auto* row = model.rowOf (code);
        object->setProperty (row->guiId, child != nullptr ? child->getProperty (row->guiId) : page.getCurrentValue (code, seq));
    }

    juce::Array<juce::var> notes;
    auto& grid = page.getGrid (seq);
    for (int i = 0; i < grid.getNumNotes(); ++i)
        if (auto* note = grid.getNoteAt (i))
        {
            auto* n = new juce::DynamicObject();
            // Row 0 is the highest note: row 67 becomes note 60, and read() applies the same
            // subtraction to get back.
            n->setProperty ("note", 127 - note->row);
            n->setProperty ("beat", (double) note->start);
            n->setProperty ("velocity", SequencerMessages::velocityByte (note->velocity));
            n->setProperty ("attribute", attributeName ((int) note->attribute));

            // Without it a loaded note would play once: saving and loading must change nothing.
            if (model.stepsHaveRatchet)
                n->setProperty ("ratchet", note->ratchet);

            notes.add (juce::var (n));
        }

    auto* gridObject = new juce::DynamicObject();
    gridObject->setProperty ("notes", notes);
    object->setProperty ("Grid", juce::var (gridObject));
    return juce::var (object);
}

juce::String LarkJsonSequences::read (const juce::DynamicObject& object, const SequencerModel& model, juce::ValueTree& child)
{
    const auto name = child.getType().toString();

    for (int code : model.controlCodes)
    {
        const auto* row = model.rowOf (code);
        if (object.hasProperty (row->guiId))
            child.setProperty (row->guiId, object.getProperty (row->guiId), nullptr);
    }

    juce::Array<juce::var> notes;
    if (auto* grid = object.getProperty ("Grid").getDynamicObject())
        if (auto* list = grid->getProperty ("notes").getArray())
            for (const auto& entry : *list)
            {
                auto* n = entry.getDynamicObject();
                if (n == nullptr)
                    return name + " holds a note that is no note object.";

                // Missing members take defaults, here note 64, beat 0, velocity 0 and ratchet 1;
                // one that is present but wrong is refused below.
                const auto note = n->hasProperty ("note") ? n->getProperty ("note") : juce::var (64);
                const auto beat = n->hasProperty ("beat") ? n->getProperty ("beat") : juce::var (0);
                const auto velocity = n->hasProperty ("velocity") ? n->getProperty ("velocity") : juce::var (0);
                const auto ratchet = n->hasProperty ("ratchet") ? n->getProperty ("ratchet") : juce::var (1);

                if (! isWholeNumber (note, 0, 127) || ! isWholeNumber (beat, 0, SequencerMessages::maxSteps - 1)
                    || ! isWholeNumber (velocity, 0, 127) || ! isWholeNumber (ratchet, 1, 4))
                    return name + " holds a note the Lark cannot hold.";

                // The values are known by position: note 60 at beat 4 with velocity 127 and no
                // known attribute becomes 67, 4.0, 1.0, 3. The ratchet comes fifth, and only for
                // models that have it.
                juce::Array<juce::var> values { 127 - (int) note, (double) beat, (double) velocity / 127.0,
                                                attributeOf (n->getProperty ("attribute").toString()) };
                if (model.stepsHaveRatchet)
                    values.add ((int) ratchet);

                notes.add (values);
            }

    if (notes.size() > model.maxNotesPerSequence)
        return name + " holds more notes than a sequence can.";

    // Reached only when the notes have passed; an earlier return leaves the child's notes alone,
    // though its controls are already copied.
    child.setProperty ("notes", notes, nullptr);
    return {};
}
} // namespace Solvane

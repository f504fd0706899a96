/*
 * Chooses the editor for an operator by looking up its type id in a fixed table of maker
 * functions. Each maker checks the operator's real class before it builds the matching editor
 * around the pointer. The caller receives ownership of the editor, or null when the operator is
 * null, its id has no row or its class doesn't fit the row.
 */
#include "DeviceEditorFactory.h"

#include "../../lights/Device.h"
#include "ClearEditor.h"
#include "ColorFilterEditor.h"
#include "CopyEditor.h"
#include "DelayEditor.h"
#include "FadeEditor.h"
#include "FlipEditor.h"
#include "HoldEditor.h"
#include "KeyFilterEditor.h"
#include "LayerEditor.h"
#include "LayerFilterEditor.h"
#include "LoopEditor.h"
#include "MacroFilterEditor.h"
#include "MoveEditor.h"
#include "OutputEditor.h"
#include "PaintEditor.h"
#include "PatternEditor.h"
#include "RefreshEditor.h"
#include "RotateEditor.h"
#include "SwitchEditor.h"
#include "ToneEditor.h"
#include "../../lights/Choke.h"
#include "../../lights/Multi.h"
#include "ChokeEditor.h"
#include "GroupEditor.h"
#include "MultiEditor.h"

#include <functional>
#include <map>

namespace Solvane::Beluga
{
namespace
{
    using EditorMaker = std::function<std::unique_ptr<DeviceEditor> (Device*)>;

    /** Builds an editor for an operator of the editor's own operator class (checked, never assumed). */
    template <typename Editor, typename Op>
    EditorMaker editorFor()
    {
        // The lambda captures nothing. Editor and Op are fixed by the template arguments, so each
        // table row gets a maker of its own behind one common function type.
        return [] (Device* op) -> std::unique_ptr<DeviceEditor>
        {
            // An operator whose id names one class while the object is another fails the cast and
            // gets no editor, rather than an editor reading the wrong type.
            if (auto* typed = dynamic_cast<Op*> (op))
                return std::make_unique<Editor> (typed);
            return nullptr;
        };
    }

    /** One line per type id with an editor of its own. */
    const std::map<juce::String, EditorMaker>& editorTable()
    {
        // Built once, on the first call, and shared by later ones. The keys are compared
        // case-sensitively with the operator's typeId, so "colorfilter" must match letter for
        // letter. A new editor type needs a row here that pairs it with its operator class.
        static const std::map<juce::String, EditorMaker> table {
            { "pattern", editorFor<PatternEditor, Pattern>() },
            { "copy", editorFor<CopyEditor, Copy>() },
            { "hold", editorFor<HoldEditor, Hold>() },
            { "loop", editorFor<LoopEditor, Loop>() },
            { "delay", editorFor<DelayEditor, Delay>() },
            { "output", editorFor<OutputEditor, Output>() },
            { "clear", editorFor<ClearEditor, Clear>() },
            { "refresh", editorFor<RefreshEditor, Refresh>() },
            { "paint", editorFor<PaintEditor, Paint>() },
            { "tone", editorFor<ToneEditor, Tone>() },
            { "fade", editorFor<FadeEditor, Fade>() },
            { "colorfilter", editorFor<ColorFilterEditor, ColorFilter>() },
            { "layerfilter", editorFor<LayerFilterEditor, LayerFilter>() },
            { "macrofilter", editorFor<MacroFilterEditor, MacroFilter>() },
            { "move", editorFor<MoveEditor, Move>() },
            { "flip", editorFor<FlipEditor, Flip>() },
            { "rotate", editorFor<RotateEditor, Rotate>() },
            { "layer", editorFor<LayerEditor, Layer>() },
            { "switch", editorFor<SwitchEditor, Switch>() },
            { "keyfilter", editorFor<KeyFilterEditor, KeyFilter>() },
            { "group", editorFor<GroupEditor, Group>() },
            { "multi", editorFor<MultiEditor, Multi>() },
            { "choke", editorFor<ChokeEditor, Choke>() },
        };
        return table;
    }
} // namespace

std::unique_ptr<DeviceEditor> makeDeviceEditor (Device* op)
{
    // Must come before the lookup, which reads typeId through the pointer.
    if (op == nullptr)
        return nullptr;
    const auto& table = editorTable();
    auto found = table.find (op->typeId);
    // An id without a row is a normal result and gives null. The row's maker can also return null,
    // so callers need to check the result in either case.
    return found == table.end() ? nullptr : found->second (op);
}
} // namespace Solvane::Beluga

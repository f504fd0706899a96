/*
 * Decides whether typed text stands for a value, first by its leading digits, then by the field's
 * own wording.
 */
#include "TypedNumber.h"

namespace ferrocast::widgets
{
// Only the start counts: "- 12 dB" passes, "dB 12" does not.
bool TypedNumber::isNumber (const juce::String& typed)
{
    auto t = typed.trim();
    while (t.startsWithChar ('+') || t.startsWithChar ('-'))
        t = t.substring (1).trimStart();

    // "." and "," may lead a fraction (".5"), but alone they are no number.
    return t.initialSectionContainingOnly ("0123456789.,").containsAnyOf ("0123456789");
}

bool TypedNumber::namesValue (const juce::String& typed, double parsed, const std::function<juce::String (double)>& textOf)
{
    if (isNumber (typed))
        return true;

    // "off" passes if textOf gives "OFF" for parsed; blank text fails even if textOf gives blank.
    const auto t = typed.trim();
    return t.isNotEmpty() && textOf != nullptr && textOf (parsed).trim().equalsIgnoreCase (t);
}
} // namespace ferrocast::widgets

/*
 * Keeps one wire value per parameter code in a map, and a row of settings for each control in an
 * array. Text edits, resets and project loads all end in setValue, which checks code and value
 * against the parameter table before it stores anything. Listeners are called straight after the
 * store, with the origin, so a listener that reads the state back sees the new value. Reads of an
 * unknown code or control give -1.
 */
#include "PloverState.h"
#include "PloverMessages.h"

namespace Solvane
{
using namespace Plover;

PloverState::PloverState()
{
    for (auto& p : parameters())
        values[p.code] = p.defaultValue;

    // The array has no initialiser of its own, so without this fill the controls would start with
    // indeterminate numbers instead of -1 for unknown.
    for (auto& c : controls)
        c.fill (-1);
}

int PloverState::getValue (int code) const
{
    const auto it = values.find (code);
    return it != values.end() ? it->second : -1;
}

bool PloverState::setValue (int code, int value, Origin origin)
{
    const auto* p = findParameter (code);
    if (p == nullptr || ! p->isValidValue (value))
        return false;

    values[code] = value;
    listeners.call ([&] (Listener& l) { l.ploverValueChanged (code, value, origin); });
    return true;
}

juce::String PloverState::getText (int code) const
{
    const auto* p = findParameter (code);
    if (p == nullptr)
        return {};
    return p->isNumber() ? juce::String (getValue (code)) : p->textOf (getValue (code));
}

bool PloverState::setText (int code, const juce::String& text, Origin origin)
{
    const auto* p = findParameter (code);
    if (p == nullptr)
        return false;

    if (p->isNumber())
    {
        // Text such as "abc" must be stopped here, because getDoubleValue would turn it into 0 and
        // that could pass as a real value. "64.4" passes and is stored as 64.
        if (! text.trim().containsOnly ("-0123456789.") || text.trim().isEmpty())
            return false;
        return setValue (code, juce::roundToInt (text.getDoubleValue()), origin);
    }

    const int value = p->valueOf (text);
    return value >= 0 && setValue (code, value, origin);
}

int PloverState::getWireValue (int code) const
{
    // Only the outgoing value is forced to 0; the stored destination stays, so it counts again
    // once the source is no longer 0.
    if (code == thruDestination && getValue (thruSource) == 0)
        return 0;
    return getValue (code);
}

void PloverState::resetToDefaults()
{
    for (auto& p : parameters())
        setValue (p.code, p.defaultValue, Origin::defaults);
}

//==============================================================================
int PloverState::getControlValue (int control, int command) const
{
    if (control < 0 || control >= numControls || command < firstControlCommand || command > lastControlCommand)
        return -1;
    return controls[(size_t) control][(size_t) (command - firstControlCommand)];
}

bool PloverState::setControlValue (int control, int command, int value, Origin origin)
{
    if (control < 0 || control >= numControls || command < firstControlCommand || command > lastControlCommand)
        return false;

    // Commands start at 0x31, so 0x31 goes to slot 0 and 0x38 to slot 7.
    controls[(size_t) control][(size_t) (command - firstControlCommand)] = value;
    listeners.call ([&] (Listener& l) { l.ploverControlValueChanged (control, command, value, origin); });
    return true;
}

void PloverState::forgetControl (int control)
{
    // Listeners are not told, so a page goes on showing the old values until new ones are set.
    if (control >= 0 && control < numControls)
        controls[(size_t) control].fill (-1);
}

//==============================================================================
void PloverState::writeTo (juce::ValueTree& tree) const
{
    for (auto& p : parameters())
    {
        if (p.isNumber())
            tree.setProperty (p.key, (double) getValue (p.code), nullptr);
        else
            tree.setProperty (p.key, p.textOf (getValue (p.code)), nullptr);
    }
}

void PloverState::writeDefaultsTo (juce::ValueTree& tree)
{
    for (auto& p : parameters())
    {
        if (p.isNumber())
            tree.setProperty (p.key, (double) p.defaultValue, nullptr);
        else
            tree.setProperty (p.key, p.textOf (p.defaultValue), nullptr);
    }
}

void PloverState::readFrom (const juce::ValueTree& tree)
{
    const auto apply = [&] (const Parameter& p)
    {
        if (! tree.hasProperty (p.key))
            return;

        const auto& v = tree.getProperty (p.key);
        if (p.isNumber())
        {
            // A bool counts as a number here, true giving 1. Whatever the type, setValue still
            // refuses a result outside the parameter's range.
            if (v.isDouble() || v.isInt() || v.isInt64() || v.isBool())
                setValue (p.code, juce::roundToInt ((double) v), Origin::file);
            else if (v.isString())
                setText (p.code, v.toString(), Origin::file);
        }
        else if (v.isString())
        {
            setText (p.code, v.toString(), Origin::file);
        }
    };

    for (const int first : { (int) operatingMode, (int) thruSource })
        if (const auto* p = findParameter (first))
            apply (*p);

    // The two settings applied above are skipped, so listeners hear of each only once per load.
    for (auto& p : parameters())
        if (p.code != operatingMode && p.code != thruSource)
            apply (p);
}

bool PloverState::hasPloverKeys (const juce::ValueTree& tree)
{
    for (auto& p : parameters())
        if (tree.hasProperty (p.key))
            return true;
    return false;
}
} // namespace Solvane

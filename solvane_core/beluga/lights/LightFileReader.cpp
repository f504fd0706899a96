#include "LightFileReader.h"

#include <cmath>

namespace Solvane::Beluga
{
namespace
{
    juce::String show (double v)
    {
        if (v == std::floor (v) && std::abs (v) < 1e15)
            return juce::String ((juce::int64) v);
        return juce::String (v);
    }
} // namespace

bool LightFileReader::fail (const juce::String& key, const juce::String& problem)
{
    if (error.isEmpty())
        error = (subject.isEmpty() ? juce::String() : subject + ": ") + "\"" + key + "\" " + problem;
    return false;
}

bool LightFileReader::enter (const juce::String& key)
{
    if (depth >= kMaxDepth)
    {
        // By now the subject lists every container on the way down; the innermost one says where.
        if (error.isEmpty())
        {
            const auto innermost = subject.fromLastOccurrenceOf (", ", false, false);
            error = (innermost.isEmpty() ? juce::String() : innermost + ": ") + "\"" + key + "\" nests deeper than "
                    + juce::String (kMaxDepth) + " levels of containers";
        }
        return false;
    }
    ++depth;
    return true;
}

bool LightFileReader::numberOf (const juce::var& value, double& number)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        number = (double) value;
        return true;
    }
    return false;
}

bool LightFileReader::readNumber (const juce::var& object, const juce::Identifier& key, double& number)
{
    const auto& value = object[key];
    if (! numberOf (value, number))
        return fail (key.toString(), "is not a number");
    if (! std::isfinite (number))
        return fail (key.toString(), "is not a finite number");
    return true;
}

int LightFileReader::readInt (const juce::var& object, const juce::Identifier& key, int minimum, int maximum, int fallback)
{
    if (! ok() || ! object.hasProperty (key))
        return fallback;
    double number = 0.0;
    if (! readNumber (object, key, number))
        return fallback;
    const double whole = std::trunc (number);
    if (whole < minimum || whole > maximum)
    {
        fail (key.toString(), show (number) + " lies outside " + juce::String (minimum) + ".." + juce::String (maximum));
        return fallback;
    }
    return (int) whole;
}

int LightFileReader::readMendedInt (const juce::var& object, const juce::Identifier& key, int minimum, int maximum, int fallback,
                                    int replacement)
{
    if (! ok() || ! object.hasProperty (key))
        return fallback;
    double number = 0.0;
    if (! readNumber (object, key, number))
        return fallback;
    const double whole = std::trunc (number);
    return whole < minimum || whole > maximum ? replacement : (int) whole;
}

double LightFileReader::readDouble (const juce::var& object, const juce::Identifier& key, double minimum, double maximum, double fallback)
{
    if (! ok() || ! object.hasProperty (key))
        return fallback;
    double number = 0.0;
    if (! readNumber (object, key, number))
        return fallback;
    if (number < minimum || number > maximum)
    {
        fail (key.toString(), show (number) + " lies outside " + show (minimum) + ".." + show (maximum));
        return fallback;
    }
    return number;
}

bool LightFileReader::readBool (const juce::var& object, const juce::Identifier& key, bool fallback)
{
    if (! ok() || ! object.hasProperty (key))
        return fallback;
    const auto& value = object[key];
    if (value.isBool())
        return (bool) value;
    double number = 0.0;
    if (numberOf (value, number) && (number == 0.0 || number == 1.0))
        return number != 0.0;
    fail (key.toString(), "is not true or false");
    return fallback;
}

int LightFileReader::readColourValue (const juce::var& value, const juce::String& key)
{
    if (! ok())
        return 0;
    double number = 0.0;
    if (! numberOf (value, number))
        return fail (key, "is not a colour number"), 0;
    if (! std::isfinite (number) || number < 0.0 || number > (double) 0xFFFFFF)
        return fail (key, show (number) + " is not a colour (0..16777215)"), 0;
    return (int) number;
}

int LightFileReader::readColour (const juce::var& object, const juce::Identifier& key, int fallback)
{
    if (! ok() || ! object.hasProperty (key))
        return fallback;
    const int value = readColourValue (object[key], key.toString());
    return ok() ? value : fallback;
}

const juce::Array<juce::var>* LightFileReader::readArray (const juce::var& object, const juce::Identifier& key, int maxEntries)
{
    if (! ok() || ! object.hasProperty (key))
        return nullptr;
    const auto* array = object[key].getArray();
    if (array == nullptr)
        return fail (key.toString(), "is not a list"), nullptr;
    if (array->size() > maxEntries)
        return fail (key.toString(), "holds " + juce::String (array->size()) + " entries, more than " + juce::String (maxEntries)), nullptr;
    return array;
}
} // namespace Solvane::Beluga

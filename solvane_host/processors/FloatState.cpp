/*
 * Saves and restores float parameters as a bare run of values without names or a count, so both
 * calls must list the same parameters in the same order.
 */
#include "FloatState.h"

#include <cmath>

namespace Solvane::Host::FloatState
{
void write (juce::MemoryBlock& destination, std::initializer_list<const juce::AudioParameterFloat*> parameters)
{
    juce::MemoryOutputStream stream (destination, true);

    for (auto* parameter : parameters)
        stream.writeFloat (parameter->get());
}

// The values are set as normalised ones while write stores real ones; the two agree for parameters
// whose range is 0 to 1.
bool read (const void* data, int sizeInBytes, std::initializer_list<juce::AudioParameterFloat*> parameters)
{
    const auto needed = (int) (sizeof (float) * parameters.size());

    if (data == nullptr || sizeInBytes < needed)
        return false;

    juce::MemoryInputStream stream (data, (size_t) needed, false);
    std::vector<float> values;

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto value = stream.readFloat();

        if (std::isnan (value))
            return false;

        values.push_back (juce::jlimit (0.0f, 1.0f, value));
    }

    // Setting starts only once every value has passed, so a NaN late in the data leaves the
    // earlier parameters alone too.
    auto value = values.begin();

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (*value++);

    return true;
}
} // namespace Solvane::Host::FloatState

#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Host::XmlState
{
/** The XML of a state the framework's copyXmlToBinary wrote, or null. The data comes from a file:
    text that is not valid UTF-8 is refused before the parser sees it. */
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
} // namespace Solvane::Host::XmlState

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** F0, the Heron header, the bytes given, F7. */
inline std::vector<int> heronBytes (std::initializer_list<int> afterHeader)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
    bytes.insert (bytes.end(), afterHeader);
    bytes.push_back (0xF7);
    return bytes;
}

inline std::vector<int> heronRawBytes (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** A Heron message: header, command and payload. */
inline juce::MidiMessage heronMessage (std::vector<int> commandAndPayload)
{
    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/** The 48 requests of a sync in their order, written from the protocol's list. */
inline std::vector<std::vector<int>> heronSyncRequests()
{
    std::vector<std::vector<int>> r;
    for (int k = 0; k < 9; ++k)
        r.push_back (heronBytes ({ 0x36, k }));
    for (int k = 0; k < 9; ++k)
        r.push_back (heronBytes ({ 0x37, k }));
    for (int k = 0; k < 4; ++k)
        r.push_back (heronBytes ({ 0x38, k }));
    for (int k = 0; k < 16; ++k)
        r.push_back (heronBytes ({ 0x39, k }));
    for (int c : { 0x3C, 0x3F, 0x41, 0x40, 0x3E, 0x3D, 0x3A, 0x3B, 0x42, 0x43 })
        r.push_back (heronBytes ({ c, 0 }));
    return r;
}

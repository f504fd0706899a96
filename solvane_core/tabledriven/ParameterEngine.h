#pragma once

#include "ParameterState.h"
#include "TableSpecs.h"
#include "common/SevenInEight.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace Solvane::TableDriven
{
/**
    Turns a parameter into its SysEx request or value message, and a controller's
    reply back into parameter values, from the model's tables alone. Model gives
    the header, the parameter, command and resolver tables and the parameters that
    travel in the three-byte 16-bit form.

    Every body is assembled in a buffer of its own, so the builders may run on any
    thread; the state they read or write belongs to the message thread.
*/
template <typename Model>
struct ParameterEngine
{
    using Parameter = typename Model::Parameter;
    using State = ParameterState<Model>;

    static constexpr int headerSize = (int) sizeof (Model::header);
    static constexpr int bufferSize = 1024;
    static constexpr int maxDataLength = bufferSize - headerSize - 1;          // 1016
    static constexpr int maxPackedDataLength = (maxDataLength / 8) * 7;        // 889: 127 full groups

    /** The parameter's request form (request true) or value form with the state's current values. */
    static juce::MidiMessage makeParamCommand (Parameter p, const State* state, bool request)
    {
        if ((int) p < 0 || (int) p >= Model::numParameters)
            return {};

        if (! request)
            if (const auto* wide = findWide (p))
            {
                const auto v = state != nullptr ? state->getValue (p) : (std::uint16_t) 0;
                const std::uint8_t data[] { (std::uint8_t) (((v >> 15) & 1) | (((v >> 7) & 1) << 1)),
                                            (std::uint8_t) ((v >> 8) & 0x7f),
                                            (std::uint8_t) (v & 0x7f) };
                return createMessage (wide->command, data, 3);
            }

        const auto& row = Model::commandTable()[(int) p];
        std::uint8_t data[256];
        int length = 0;

        for (size_t i = 0; i < (row.payloadCount & 0xff); ++i)
        {
            const auto& item = row.payload[i];

            if (item.kind == Constant)
                data[length++] = (std::uint8_t) (item.value & 0xff);
            else if (! request)
                data[length++] = (std::uint8_t) ((state != nullptr ? state->getValue ((Parameter) item.value) : 0) & 0xff);
        }

        return createMessage (row.command, data, (std::uint16_t) length);
    }

    /** Decodes one reply (the bytes after the command) into the state. True only when a
        three-byte 16-bit value was taken. Each parameter the reply gave a value is added to taken,
        where given, whether its value changed or not. */
    static bool resolveCommand (std::uint8_t command, const std::uint8_t* data, int length, State& state,
                                std::vector<Parameter>* taken = nullptr)
    {
        if (data == nullptr || length < 1)
            return false;

        if (length == 3)
            for (int i = 0; i < Model::numWideParameters; ++i)
            {
                const auto& wide = Model::wideParameters()[i];

                if (wide.command != command)
                    continue;

                const auto high = (std::uint16_t) ((data[1] & 0x7f) | ((data[0] & 1) << 7));
                const auto low = (std::uint16_t) ((data[2] & 0x7f) | (((data[0] >> 1) & 1) << 7));
                state.setValue ((Parameter) wide.parameter, (std::uint16_t) ((high << 8) | low));
                if (taken != nullptr)
                    taken->push_back ((Parameter) wide.parameter);
                return true;
            }

        for (int r = 0; r < Model::numResolverRows; ++r)
        {
            const auto& row = Model::resolverTable()[r];

            if (row.command != command)
                continue;

            const int count = std::min (length, (int) (row.payloadCount & 0xff));

            for (int j = 0; j < count; ++j)
            {
                const auto& item = row.payload[j];

                if (item.kind == Constant)
                {
                    if ((item.value & 0xff) != data[j])
                        break;
                }
                else
                {
                    state.setValue ((Parameter) item.value, data[j]);
                    if (taken != nullptr)
                        taken->push_back ((Parameter) item.value);
                }
            }
        }

        return false;
    }

    /** Header, command and, unless request, the value byte. */
    static juce::MidiMessage createMessage (std::uint8_t command, std::uint8_t value, bool request)
    {
        return createMessage (command, &value, request ? 0 : 1);
    }

    /** Header, command and the data as they are; more than maxDataLength bytes are refused (an empty message). */
    static juce::MidiMessage createMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length)
    {
        if ((int) length > maxDataLength || (length > 0 && data == nullptr))
            return {};

        std::uint8_t body[bufferSize];
        std::copy (std::begin (Model::header), std::end (Model::header), body);
        body[headerSize] = command;

        if (length > 0)
            std::copy (data, data + length, body + headerSize + 1);

        return juce::MidiMessage::createSysExMessage (body, headerSize + 1 + (int) length);
    }

    /** Header, command and the data packed 7-in-8; more than maxPackedDataLength bytes are refused. */
    static juce::MidiMessage createSysExMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length)
    {
        if ((int) length > maxPackedDataLength || (length > 0 && data == nullptr))
            return {};

        std::uint8_t packed[bufferSize];
        const auto packedLength = SevenInEight::pack (data, length, packed, bufferSize);
        return createMessage (command, packed, (std::uint16_t) packedLength);
    }

    /** The largest value a message can carry for the parameter: the full 16 bits in the
        three-byte form, else one SysEx data byte. */
    static std::uint16_t wireMaximum (Parameter p) { return findWide (p) != nullptr ? 0xffff : 0x7f; }

    /** Whether a message is one of the builders' refusals. */
    static bool isRefused (const juce::MidiMessage& m) { return ! m.isSysEx() || m.getSysExDataSize() == 0; }

private:
    static const WideParameter* findWide (Parameter p)
    {
        for (int i = 0; i < Model::numWideParameters; ++i)
            if (Model::wideParameters()[i].parameter == (std::uint16_t) p)
                return &Model::wideParameters()[i];

        return nullptr;
    }
};
} // namespace Solvane::TableDriven

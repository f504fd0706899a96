/*
 * Builds the controller's messages and reads its parameter groups back into the state.
 * ResolverTable drives both directions: a row names a command and lists what each payload position
 * holds, a constant, a parameter or a reserved byte. resolveCommand keeps reserved bytes under
 * their row and position, and makeParamCommand puts them back when it sends that group, so an edit
 * returns them as the controller reported them.
 */
#include "HeronMessages.h"

namespace Solvane::Heron
{
juce::MidiMessage makeParamCommand (Parameter p, const ParameterState* state, bool request, const HeronReservedBytes* reserved)
{
    const auto group = groupOf (p);

    // Requests carry no values to fill in, and a parameter without a group has no row here.
    if (request || group < 0)
        return Engine::makeParamCommand (p, state, request);

    // The engine's value form, with each reserved position taken from this group's own reply.
    const auto& row = ResolverTable[group];
    std::uint8_t data[maxPayloadItems] {};
    // The count is the low byte of payloadCount, capped so that a long row cannot overrun data.
    const auto count = std::min ((int) (row.payloadCount & 0xff), maxPayloadItems);

    for (int i = 0; i < count; ++i)
    {
        const auto& item = row.payload[i];

        if (item.kind == TableDriven::Constant)
            data[i] = (std::uint8_t) (item.value & 0xff);
        else if (item.value == Reserve)
            data[i] = reserved != nullptr ? reserved->get (group, i) : 0;
        else
            data[i] = (std::uint8_t) ((state != nullptr ? state->getValue ((Parameter) item.value) : 0) & 0xff);
    }

    return Engine::createMessage (row.command, data, (std::uint16_t) count);
}

ParameterEdit makeEdit (AppEnvironment* environment, ParameterState* state, const HeronReservedBytes* reserved, ValuesOrigin* origin)
{
    // The lambda keeps the reserved pointer itself, so that object must outlive the returned edit.
    return ParameterEdit (environment, state, [reserved] (Parameter p, const ParameterState& s)
    {
        return makeParamCommand (p, &s, false, reserved);
    }, origin, carriedBy);
}

// Names the parameters whose values travel in the same message as p, including those the user did
// not touch; constants and reserved positions are left out.
std::vector<Parameter> carriedBy (Parameter p)
{
    const auto group = groupOf (p);

    if (group < 0)
        return { p };

    std::vector<Parameter> carried;
    const auto& row = ResolverTable[group];
    for (size_t i = 0; i < (row.payloadCount & 0xff); ++i)
        if (row.payload[i].kind == TableDriven::ParameterValue && row.payload[i].value != Reserve)
            carried.push_back ((Parameter) row.payload[i].value);

    return carried;
}

void resolveCommand (std::uint8_t command, const std::uint8_t* data, int length, ParameterState& state, HeronReservedBytes* reserved,
                     std::vector<Parameter>* taken)
{
    if (data == nullptr || length < 1)
        return;

    // Rows can share a command, so the search goes on after a match and constants tell the rows
    // apart.
    for (int r = 0; r < numResolverRows; ++r)
    {
        const auto& row = ResolverTable[r];

        if (row.command != command)
            continue;

        // A short reply fills what it reaches: 3 bytes against a row of 5 set the first three
        // positions.
        const int count = std::min (length, (int) (row.payloadCount & 0xff));

        for (int j = 0; j < count; ++j)
        {
            const auto& item = row.payload[j];

            if (item.kind == TableDriven::Constant)
            {
                // Leaves this row only. Positions before the constant have already been stored, so
                // a constant guards just those after it.
                if ((item.value & 0xff) != data[j])
                    break;
            }
            else if (item.value == Reserve)
            {
                // r is the same index groupOf gives makeParamCommand, which is how the byte is
                // found again.
                if (reserved != nullptr)
                    reserved->set (r, j, data[j]);
            }
            else
            {
                state.setValue ((Parameter) item.value, data[j]);
                if (taken != nullptr)
                    taken->push_back ((Parameter) item.value);
            }
        }
    }
}

bool isHeronBody (const std::uint8_t* body, int length) noexcept
{
    // The length is tested before any byte is compared, so a null or short body is simply refused.
    return body != nullptr && length >= headerSize && std::equal (HeronTables::header, HeronTables::header + headerCheckSize, body);
}

juce::MidiMessage ProductRequest()
{
    const std::uint8_t data[] { 0x00 };
    return Engine::createMessage (productRequestCommand, data, 1);
}

juce::MidiMessage RequestBootLoaderMode()
{
    const std::uint8_t data[] { 0x30 };
    return Engine::createMessage (bootloaderCommand, data, 1);
}

juce::MidiMessage BootLoaderStatus()
{
    return Engine::createMessage (0x02, nullptr, 0);
}

juce::MidiMessage FactoryReset (std::uint8_t preset)
{
    return Engine::createMessage (factoryResetCommand, &preset, 1);
}
} // namespace Solvane::Heron

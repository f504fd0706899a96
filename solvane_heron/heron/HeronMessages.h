#pragma once

#include "HeronReservedBytes.h"
#include "HeronTables.h"
#include "tabledriven/ParameterEdit.h"
#include "tabledriven/ParameterEngine.h"
#include "tabledriven/ParameterUiBinder.h"
#include "tabledriven/ParameterUiCoordinator.h"

namespace Solvane::Heron
{
using ParameterState = TableDriven::ParameterState<HeronTables>;
using ParameterListener = TableDriven::ParameterListener<Parameter>;
using ParameterUiBinder = TableDriven::ParameterUiBinder<HeronTables>;
using ParameterUiCoordinator = TableDriven::ParameterUiCoordinator<HeronTables>;
using Engine = TableDriven::ParameterEngine<HeronTables>;
using ParameterEdit = TableDriven::ParameterEdit<HeronTables>;

constexpr int headerSize = 7;
constexpr int headerCheckSize = 6; // byte 6 is not examined
constexpr int commandByte = 7;
constexpr std::uint8_t productRequestCommand = 0x08;
constexpr std::uint8_t productReplyCommand = 0x09;
constexpr int productReplySize = 12;
constexpr std::uint8_t bootloaderCommand = 0x03;
constexpr std::uint8_t factoryResetCommand = 0x44;
constexpr std::uint8_t resetAllPresets = 11;

/** The group's request form (request true) or its value form with the state's values and the
    group's own reserved bytes (none given: zeros). */
juce::MidiMessage makeParamCommand (Parameter p, const ParameterState* state, bool request,
                                    const HeronReservedBytes* reserved = nullptr);

/** The edit path of a page or the name dialog: its messages carry each group's own reserved
    bytes (none given: zeros). */
ParameterEdit makeEdit (AppEnvironment* environment, ParameterState* state, const HeronReservedBytes* reserved,
                        ValuesOrigin* origin = nullptr);

/** The parameters a parameter's value message carries: every value of its group (the reserved
    bytes left out); the parameter alone where it has no group. */
std::vector<Parameter> carriedBy (Parameter p);

/** Decodes a reply payload into the state, and its reserved bytes into the group's own places.
    taken, where given, gets every parameter the reply gave a value. */
void resolveCommand (std::uint8_t command, const std::uint8_t* data, int length, ParameterState& state,
                     HeronReservedBytes* reserved = nullptr, std::vector<Parameter>* taken = nullptr);

/** Whether a SysEx body is a Heron message: at least 7 bytes, bytes 0 to 5 the header's. */
bool isHeronBody (const std::uint8_t* body, int length) noexcept;

juce::MidiMessage ProductRequest();
juce::MidiMessage RequestBootLoaderMode();
juce::MidiMessage BootLoaderStatus();
juce::MidiMessage FactoryReset (std::uint8_t preset);
} // namespace Solvane::Heron

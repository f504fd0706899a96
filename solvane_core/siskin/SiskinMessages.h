#pragma once

#include "SiskinTables.h"
#include "tabledriven/ParameterEdit.h"
#include "tabledriven/ParameterEngine.h"
#include "tabledriven/ParameterUiBinder.h"
#include "tabledriven/ParameterUiCoordinator.h"

namespace Solvane::Siskin
{
using ParameterState = TableDriven::ParameterState<SiskinTables>;
using ParameterListener = TableDriven::ParameterListener<Parameter>;
using ParameterUiBinder = TableDriven::ParameterUiBinder<SiskinTables>;
using ParameterUiCoordinator = TableDriven::ParameterUiCoordinator<SiskinTables>;
using Engine = TableDriven::ParameterEngine<SiskinTables>;
using ParameterEdit = TableDriven::ParameterEdit<SiskinTables>;

constexpr std::uint8_t productCommand = 0x00;
constexpr std::uint8_t firmwareStartCommand = 0x01;
constexpr std::uint8_t firmwareContinueCommand = 0x02;
constexpr std::uint8_t firmwareEndCommand = 0x03;
constexpr std::uint8_t favouriteReadCommand = 0x42;
constexpr std::uint8_t resyncCommand = 0x1D;
constexpr std::uint8_t bootloaderStatusCommand = 0x74;
constexpr std::uint8_t enterBootloaderCommand = 0x77;

juce::MidiMessage makeParamCommand (Parameter p, const ParameterState* state, bool request);
/** taken, where given, gets every parameter the reply gave a value. */
bool resolveCommand (std::uint8_t command, const std::uint8_t* data, int length, ParameterState& state,
                     std::vector<Parameter>* taken = nullptr);
juce::MidiMessage createMessage (std::uint8_t command, std::uint8_t value, bool request);
juce::MidiMessage createMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length);
juce::MidiMessage createSysExMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length);
/** The shared 7-in-8 packing (SevenInEight): out needs SevenInEight::packedSize (length) bytes
    (sysex_to_data: unpackedSize) and exactly the count returned is written. */
std::uint16_t data_to_sysex (const std::uint8_t* in, std::uint8_t* out, std::uint16_t length);
std::uint8_t sysex_to_data (const std::uint8_t* in, std::uint8_t* out, std::uint8_t length);

/** The firmware-information request. */
juce::MidiMessage ProductRequest();
/** Asks the controller to restart into its bootloader. */
juce::MidiMessage RequestBootLoaderMode();
juce::MidiMessage BootLoaderStatus (bool request);
/** Firmware chunks, packed 7-in-8; the low 16 bits of the length count. */
juce::MidiMessage FirmwareUpdateStart (const std::uint8_t* data, int length);
juce::MidiMessage FirmwareUpdateContinue (const std::uint8_t* data, int length);
juce::MidiMessage FirmwareUpdateEnd (const std::uint8_t* data, int length);
} // namespace Solvane::Siskin

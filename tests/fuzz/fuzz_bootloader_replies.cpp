// Feeds the six bootloader-mode reply handlers arbitrary messages in every device status: nothing may
// crash, and no handler may start an upload or leave a status outside the device's range.
#include "FuzzSupport.h"
#include "beluga/BelugaBootloaderDevice.h"
#include "beluga/BelugaBootloaderDeviceImpV010000.h"
#include "bootloader/BootloaderDeviceImpV010000.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineClasses.h"
#include "heron/HeronBootloaderDevice.h"
#include "heron/HeronBootloaderDeviceImpV010000.h"
#include "heron/HeronDescriptor.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenClasses.h"
#include "plover/PloverDescriptor.h"
#include "plover/PloverDeviceBootloader.h"
#include "siskin/SiskinBootloaderDevice.h"
#include "siskin/SiskinBootloaderDeviceImpV010000.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Holds one bootloader device for each of six models, all on one environment, and is built anew
// for every input, so no status carries over from the last one. imp() and device() take the same
// model index, which also picks the row in headers: the three orders must stay in step.
struct FuzzBootloaders
{
    // Runs before any member is destroyed, so whatever is still pending is delivered while the
    // devices exist.
    ~FuzzBootloaders() { fuzz::deliverPending(); }

    fuzz::InputScope scope;
    // Declared ahead of the devices, which are given its address: it is built before them and
    // destroyed after them.
    FuzzEnvironment environment;
    Solvane::MartenBootloaderDevice marten { new Solvane::MartenBootloaderDeviceImpV010400 (&environment) };
    Solvane::ErmineBootloaderDevice ermine { new Solvane::ErmineBootloaderDeviceImpV010800 (&environment) };
    Solvane::PloverDeviceBootloader plover { new Solvane::BootloaderDeviceImpV010000 (*Solvane::ploverDescriptor().bootloaderRow, &environment) };
    Solvane::SiskinBootloaderDevice siskin { new Solvane::SiskinBootloaderDeviceImpV010000 (&environment) };
    // Must stay above heron, whose initialiser reads it; members are initialised in declaration
    // order.
    const Solvane::ModelDescriptor& heronModel = Solvane::heronDescriptor();
    Solvane::HeronBootloaderDevice heron { *heronModel.bootloader, *heronModel.bootloaderRow,
                                           new Solvane::HeronBootloaderDeviceImpV010000 (*heronModel.bootloaderRow, &environment) };
    Solvane::BelugaBootloaderDevice beluga { new Solvane::BelugaBootloaderDeviceImpV010000 (&environment) };

    Solvane::BootloaderModeImp& imp (int which)
    {
        switch (which)
        {
            case 0: return *marten.getImplementation();
            case 1: return *ermine.getImplementation();
            case 2: return *plover.getImplementation();
            case 3: return *siskin.getImplementation();
            case 4: return *heron.getImplementation();
            default: return *beluga.getImplementation();
        }
    }

    Solvane::Device& device (int which)
    {
        // The index is not checked here; the caller's % 6 keeps it within 0..5.
        Solvane::Device* devices[] = { &marten, &ermine, &plover, &siskin, &heron, &beluga };
        return *devices[which];
    }
};

// Each model's leading bytes, so most inputs get past the header check.
const std::vector<std::vector<juce::uint8>> headers {
    { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F },
    { 0x00, 0x6A, 0x3C, 0x7F, 0x64 },             { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F },
    { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F },
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzBootloaders bootloaders;

    if (size < 2)
        return 0;

    // Byte 0: the status; byte 1: which model (low bits) and whether its header goes first; the rest: bodies cut at 0xF7.
    const int which = (data[1] & 0x7F) % 6;
    // The top bit is masked out of the model number, so 0x83 means model 3, the Siskin, with its
    // header.
    const bool withHeader = (data[1] & 0x80) != 0;
    auto& device = bootloaders.device (which);
    // Set once per input: later messages meet whatever status the earlier ones left.
    device.setStatus ((Solvane::DeviceStatus) (data[0] % 18));

    size_t start = 2;
    // Runs to size inclusive so that the end of the input closes the last body; i < size is tested
    // first, so data[size] is not read. After the two leading bytes, 01 F7 02 gives two messages.
    for (size_t i = 2; i <= size; ++i)
    {
        if (i < size && data[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body;
        if (withHeader)
            body = headers[(size_t) which];
        // Masked to seven bits, as SysEx data must be: 0xF0 goes in as 0x70. The cut above looks
        // at the unmasked byte.
        for (size_t j = start; j < i; ++j)
            body.push_back ((juce::uint8) (data[j] & 0x7F));
        start = i + 1;

        // Reached only without a header, as when two 0xF7 stand together; the message then carries
        // a single zero.
        if (body.empty())
            body.push_back (0);
        auto message = juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
        bootloaders.imp (which).processIncomingMidi (message);

        if ((int) device.getStatus() < 0 || (int) device.getStatus() > 17)
            std::abort();
    }
    return 0;
}

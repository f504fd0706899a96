/*
 * Builds one table that lets a test run the same upgrade against different simulated controllers.
 * A row's factory creates the controller in a folder and, where the model restarts as a separate
 * device, handles the bootloader delay. After the upload, the row's reader casts the controller
 * back to a concrete type and returns the bytes received. Factory and reader must agree on that
 * type, because a reference dynamic_cast throws std::bad_cast on a mismatch.
 */
#include "SimUpgradeModels.h"

#include "SimBeluga.h"
#include "SimBootloaderController.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"

namespace
{
// Drops the delay, since these models switch on their own port; the unnamed int only keeps the
// signature that every plug function shares.
template <typename Sim>
std::unique_ptr<SimController> compact (const juce::File& folder, int)
{
    return std::make_unique<Sim> (folder);
}

std::vector<uint8_t> compactUpload (SimController& sim)
{
    return dynamic_cast<SimCompactController&> (sim).getUploadedFirmware();
}

std::vector<uint8_t> sequencerUpload (SimController& sim)
{
    return dynamic_cast<SimMarten&> (sim).getFirmwareFile();
}

template <typename Sim>
std::vector<uint8_t> bootloaderUpload (SimController& sim)
{
    // The pointer is null until there is a bootloader, so a test may poll this reader during the
    // restart and simply get an empty result.
    auto* bootloader = dynamic_cast<Sim&> (sim).getBootloader();
    return bootloader != nullptr ? bootloader->getFirmwareFile() : std::vector<uint8_t>();
}

// Its bootloader keeps every SysEx it gets; the firmware's are those of the 7x commands, the product request not.
std::vector<uint8_t> heronUpload (SimController& sim)
{
    std::vector<uint8_t> bytes;
    // Index 8 is the command byte: in F0 00 6A 3C 00 01 6B 00 70 it is 70, so that message is
    // appended whole. The size test comes first, so a short message is skipped without reading
    // past its end.
    for (const auto& message : dynamic_cast<SimHeron&> (sim).getFirmwareMessages())
        if (message.size() > 9 && message[8] >= 0x70)
            bytes.insert (bytes.end(), message.begin(), message.end());
    return bytes;
}
} // namespace

// Chunks: Dunlin 112 bytes, Petrel, Gannet, Finch and Lark 56, Marten and Ermine 512, Plover, Siskin 128, Beluga 154.
const std::vector<SimUpgradeModel>& simUpgradeModels()
{
    // Built once, on the first call, so the returned reference stays valid between tests. The 8
    // extra bytes in a file size force a short last chunk: 4 * 56 + 8 = 232 bytes make four full
    // chunks and one of 8.
    static const std::vector<SimUpgradeModel> table {
        { "Lark", "lark", "lark", compact<SimLark>, false, false, 4 * 56 + 8, false, sequencerUpload },
        { "Dunlin", "dunlin", "dunlin", compact<SimDunlin>, false, false, 4 * 112 + 8, false, compactUpload },
        { "Petrel", "petrel", "petrel", compact<SimPetrel>, false, false, 4 * 56 + 8, false, compactUpload },
        { "Gannet", "gannet", "gannet", compact<SimGannet>, false, false, 4 * 56 + 8, false, compactUpload },
        { "Finch", "finch", "finch", compact<SimFinch>, false, false, 4 * 56 + 8, false, compactUpload },
        { "Marten", "marten", "marten",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimMarten> (folder);
              sim->setRestartDelay (delay);
              return sim;
          },
          true, true, 4 * 512 + 8, false, sequencerUpload },
        { "Ermine", "ermine", "ermine",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimErmine> (folder);
              sim->setRestartDelay (delay);
              return sim;
          },
          true, true, 4 * 512 + 8, false, sequencerUpload },
        { "Plover", "plover", "harlun plover",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimPlover> (folder);
              sim->setBootloaderDelay (delay);
              return sim;
          },
          true, true, 4 * 128 + 8, false, bootloaderUpload<SimPlover> },
        { "Siskin", "siskin", "siskin",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimSiskin> (folder, folder.getChildFile ("usb"));
              // Only a delay that differs from the simulator's default is passed on; with the
              // default, the behaviour set up by the constructor stands.
              if (delay != SimSiskin::defaultReappearDelayMs)
                  sim->setReappearsInBootloader (true, delay);
              return sim;
          },
          true, true, 4 * 128 + 8, false, [] (SimController& sim) { return dynamic_cast<SimSiskin&> (sim).getUploadedFirmware(); } },
        { "Heron", "heron", "heron",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimHeron> (folder, folder.getChildFile ("usb"));
              if (delay != SimHeron::defaultReappearDelayMs)
                  sim->setReappearsInBootloader (true, delay);
              return sim;
          },
          true, true, 0, true, heronUpload },
        { "Beluga", "beluga", "beluga",
          [] (const juce::File& folder, int delay) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimBeluga> (folder, folder.getChildFile ("usb"));
              // Set for every delay, the default included, unlike the Siskin and Heron rows.
              sim->setReappearsInBootloader (true, delay);
              return sim;
          },
          true, true, 4 * 154 + 8, false, bootloaderUpload<SimBeluga>, "BELUGABoot" },
    };
    return table;
}

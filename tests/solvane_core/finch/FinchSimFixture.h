#pragma once

#include "../compact/CompactSimFixture.h"
#include "SimFinch.h"
#include "finch/FinchDevice.h"
#include "finch/FinchDeviceImpV010000.h"
#include "finch/FinchSyncCodes.h"

struct FinchUnderTest
{
    using Device = Solvane::FinchDevice;
    using Imp = Solvane::FinchDeviceImpV010000;
    using Sim = SimFinch;

    static constexpr int tableIndex = 4;
    static constexpr int firmwareChunk = 56;
    static constexpr const char* fileName = "project.finch";
    static constexpr bool echoesControllerValues = false;
    static const std::vector<int>& syncCodes() { return Solvane::FinchGuiV010000_codes; }
};

/** The real hub over the port folder with a simulated Finch; both pages are compared with the controller. */
class FinchSimFixture : public CompactSimFixture<FinchUnderTest>
{
protected:
    using E = Solvane::FinchDevSetV010000Types::FinchDevSetV010000ElemType;
    using F = Solvane::FinchDevFavV010000Types::FinchDevFavV010000ElemType;

    Solvane::FinchDeviceFavsV010000& favs() { return imp().getFavouritesPage(); }

    /** The value the settings page holds for each setting, as the controller takes it. */
    std::map<uint8_t, uint16_t> settingsValues()
    {
        std::map<uint8_t, uint16_t> values;
        for (const auto* p : page().getParameters().all())
            values[(uint8_t) p->command] = (uint16_t) page().getMidiValue (p->command);
        return values;
    }

    std::map<uint8_t, uint8_t> favouritesValues()
    {
        std::map<uint8_t, uint8_t> values;
        for (const auto* p : favs().getParameters().all())
            values[(uint8_t) p->command] = (uint8_t) favs().getMidiValue (p->command);
        return values;
    }

    /** The requests the controller received, as (command, identifier or -1): settings requests have a
        body of six bytes, favourites requests (command 7F) of seven. */
    std::vector<std::pair<int, int>> requestsReceived()
    {
        std::vector<std::pair<int, int>> requests;
        for (auto& m : sim->getReceived())
        {
            if (! m.isSysEx())
                continue;

            const auto* body = m.getSysExData();
            const int size = m.getSysExDataSize();

            if (size == 6)
                requests.emplace_back (body[5], -1);
            else if (size == 7 && body[5] == 0x7F)
                requests.emplace_back (0x7F, body[6]);
        }
        return requests;
    }

    /** What a whole read of the controller asks, after the status request. */
    static std::vector<std::pair<int, int>> fullRead()
    {
        std::vector<std::pair<int, int>> expected;
        for (int code : { 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x10, 0x14, 0x16, 0x11, 0x15, 0x12, 0x13, 0x17, 0x18, 0x24, 0x1E, 0x20, 0x21, 0x1F,
                          0x22, 0x23 })
            expected.emplace_back (code, -1);

        for (int k = 0; k < 12; ++k)
            for (int base : { 0x30, 0x3C, 0x48 })
                expected.emplace_back (base + k, -1);

        expected.emplace_back (0x7F, 0x5F);
        for (int id = 0; id <= 0x3F; ++id)
            expected.emplace_back (0x7F, id);

        return expected;
    }

    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data;
        juce::Random random (size + 3);
        for (int i = 0; i < size; ++i)
        {
            const auto b = (char) random.nextInt (256);
            data.append (&b, 1);
        }

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        file.replaceWithData (data.getData(), data.getSize());
        if (size == 0)
            file.create();
        return file;
    }

    /** A controller in its bootloader, found and settled on the bootloader page. */
    bool connectInBootloader()
    {
        sim->setMode (SimCompactController::Mode::bootloader);
        hub->tick();
        if (! pumpUntil ([&] { return device().getStatus() == Solvane::DEVICE_IN_BOOTLOADER; }))
            return false;
        tickHub (2);
        return device().getStatus() == Solvane::DEVICE_READY;
    }

    /** Ticks the hub until the upload has ended one way or the other. */
    void runUploadToItsEnd()
    {
        using namespace Solvane;

        // The upload's own jobs keep their time on the wall clock: a generous budget, not a count of ticks.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            const auto status = device().getStatus();
            if (prompted ("Device Update Result") || prompted ("Cannot Update Firmware"))
                return;

            if (status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED)
                hub->tick();
            else // settled first: the hub counts time without an answer only when none is on its way
                tickHub (1);
        }
    }

    bool firmwareThreadRunning()
    {
        auto* thread = imp().getFirmwareThread();
        return thread != nullptr && thread->isThreadRunning();
    }
};

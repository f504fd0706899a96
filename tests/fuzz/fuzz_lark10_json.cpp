// Loads arbitrary text as a JSON preset of the Lark's first protocol: nothing may crash, a sequence holds
// at most 64 notes, each on a step and row the controller has, and the fixed velocity stays in range.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010000>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& lark, const uint8_t* bytes, size_t length)
    {
        lark.device.setStatus (Solvane::DEVICE_READY);

        lark.device.load (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) length));
        fuzz::deliverPending();

        auto& imp = lark.imp();
        const int velocity = imp.getSettingsPage().getGuiElemMidiValue (0x2A);
        if (velocity < 0 || velocity > 127)
            std::abort();

        for (int s = 0; s < 8; ++s)
        {
            auto& grid = imp.getSequencerPage().getGrid (s);
            if (grid.getNumNotes() > 64)
                std::abort();

            for (int i = 0; i < grid.getNumNotes(); ++i)
            {
                auto* note = grid.getNoteAt (i);
                if (note->row < 0 || note->row > 127 || note->start < 0.0f || note->start >= 64.0f || grid.getNoteLenAt (note->start) > 8
                    || ! std::isfinite (note->velocity) || note->velocity < 0.0f || note->velocity > 1.0f)
                    std::abort();
            }
        }
    });
}

#include "MartenModelV010400.h"
#include "MartenMessages.h"
#include "MartenSequencerComponentMap.h"
#include "MartenSyncCodes.h"

namespace Solvane
{
const SequencerModel& martenSequencerModelV010400()
{
    static const SequencerModel model = []
    {
        SequencerModel m {
            "MARTEN",
            MARTEN::messages(),
            MartenSeqGuiV010400_codes,
            [] (int code) { return findSequenceSetting (MartenSeqGuiComponentMapV010400, code); },
            ".marten",
            MartenGuiV010400_codes,
            8
        };
        m.resendAfterTicks = 4; // a request goes out again on the fifth 100 ms tick without its answer
        return m;
    }();

    return model;
}

const CompactModel& martenWorkerModelV010400()
{
    static const CompactModel model { "Marten", { 0x00, 0x6A, 0x3C, 0x00, 0x01 }, 512, MartenGuiV010400_codes, nullptr,
                                      "Device Settings", false, true };
    return model;
}
} // namespace Solvane

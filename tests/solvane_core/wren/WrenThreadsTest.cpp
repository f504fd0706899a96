#include "WrenFixture.h"

using namespace Solvane;

// Replies that reach or start the sync thread; its progress window needs a display even unshown.
class WrenThreads : public WrenFixture
{
};

TEST_F (WrenThreads, ARestoreReplyStartsASync)
{
    ScopedTick tick (1000000);
    deliver (wren ({ 0x76, 0x01 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);
    EXPECT_FALSE (device.isSynced());
    ASSERT_NE (imp().getSyncThread(), nullptr);
    EXPECT_TRUE (imp().getSyncJob()->isReadMode());
    device.stopSync();
}

// Sequence information and steps reach the waiting sync only for sequences and steps the Wren has.
TEST_F (WrenThreads, SequenceRepliesOutsideTheControllersRangeAreRefused)
{
    ScopedTick tick (1000000); // the sync stays still: only its fields are looked at

    struct Case
    {
        std::initializer_list<int> body;
        int sequence;
        bool taken;
        int length;
    };

    const Case cases[] = {
        { { 0x6F, 0x02, 0x10, 0x5A, 0x32 }, 2, true, 16 },
        { { 0x6F, 0x03, 0x40, 0x5A, 0x32 }, 3, true, 64 },
        { { 0x6F, 0x04, 0x41, 0x5A, 0x32 }, 4, false, 0 }, // longer than any sequence
        { { 0x6F, 0x08, 0x10, 0x5A, 0x32 }, 0, false, 0 }, // no such sequence; nothing of sequence 0 changes
        { { 0x71, 0x05, 0x3F, 0x01, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, 5, true, 0 },
        { { 0x71, 0x06, 0x40, 0x01, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, 6, false, 0 }, // step 64
    };

    for (const auto& c : cases)
    {
        device.stopSync();
        device.setStatus (DEVICE_READY);
        device.sync(); // a fresh sync: every record empty
        const auto& records = imp().getSyncJob()->getRecords();

        deliver (wren (c.body));
        EXPECT_EQ (records[(size_t) c.sequence].answer, c.taken ? 1 : 0) << std::hex << *(c.body.begin() + 1);
        EXPECT_EQ (records[(size_t) c.sequence].controllerLength, c.length);
    }

    for (auto& s : imp().getSyncJob()->getRecords())
        EXPECT_EQ (s.answer, 0) << "a sequence byte of 8 reaches no record";

    device.stopSync();
}

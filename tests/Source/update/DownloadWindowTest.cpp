#include "update/HarlunUpdateService.h"
#include "UpdateTestSupport.h"

namespace
{
/** Scripted answers, but the download shows its real progress window. */
struct WindowedPrompts : ScriptedPrompts
{
    bool showsProgressWindows() override { return true; }
};
} // namespace

class DownloadWindow : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        previous = &Solvane::UserPrompts::get();
        Solvane::UserPrompts::setInstance (&windowed);
        service = std::make_unique<HarlunUpdateService> (server.settings (30000));
    }

    void TearDown() override
    {
        service.reset();
        Solvane::UserPrompts::setInstance (previous);
        UpdateServiceTest::TearDown();
    }

    static int modalWindows() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    WindowedPrompts windowed;
    Solvane::UserPrompts* previous = nullptr;
    std::unique_ptr<HarlunUpdateService> service;
};

TEST_F (DownloadWindow, ShowsWhileDownloadingAndItsCancelEndsAStall)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (100000)));
    server.setDownloadFault (FakeUpdateServer::DownloadFault::stall);
    windowed.okAnswers.push_back (true);

    int calls = 0, lastResult = -1;
    service->downloadFirmware ([&] (int result, juce::String) { ++calls; lastResult = result; }, "Petrel", "Petrel", "1.4.0", true);
    auto& downloader = service->getFirmwareDownloader();
    ASSERT_TRUE (pumpUntil ([&] { return server.countRequests ("firmware/harlun/petrel/petrel/1.5.0/binary") > 0; }, 10000));
    ASSERT_TRUE (pumpUntil ([] { return modalWindows() > 0; }, 5000)) << "the progress window is up";

    downloader.getDownloadThread()->cancel();
    ASSERT_TRUE (pumpUntil ([this] { return windowed.wasShown ("Installation Failed"); }, 10000));
    EXPECT_EQ (windowed.shown.back().message, "Unknown Error");
    EXPECT_TRUE (pumpUntil ([] { return modalWindows() == 0; }, 5000)) << "the window has gone";
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (lastResult, 0);
}

TEST_F (DownloadWindow, ACompletedDownloadClosesTheWindowAndHandsTheFileOn)
{
    const auto bytes = content (500000);
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", bytes));
    windowed.okAnswers.push_back (true);

    juce::String file;
    service->downloadFirmware ([&file] (int result, juce::String f) { file = result == 1 ? f : "failed"; },
                               "Petrel", "Petrel", "1.4.0", true);
    ASSERT_TRUE (pumpUntil ([&file] { return file.isNotEmpty(); }, 15000));

    juce::MemoryBlock written;
    juce::File (file).loadFileAsData (written);
    EXPECT_EQ (written, bytes);
    EXPECT_TRUE (pumpUntil ([] { return modalWindows() == 0; }, 5000));
    juce::File (file).deleteFile();
}

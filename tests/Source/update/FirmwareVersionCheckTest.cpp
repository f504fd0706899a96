#include "PostedMessages.h"
#include "FakeMidiBackend.h"
#include "update/HarlunUpdateService.h"
#include "hub/SolvaneComponent.h"
#include "UpdateTestSupport.h"

namespace
{
struct NamedDevice : Solvane::Device
{
    NamedDevice (juce::String n, juce::String f) : name (std::move (n)), family (std::move (f)) {}
    juce::String getName() override { return name; }
    juce::String getFamilyName() override { return family; }
    const juce::String name, family;
};
} // namespace

/** A hub with its panel, and the service whose checks write the panel's flag. */
class FirmwareVersionCheck : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        service = std::make_unique<HarlunUpdateService> (server.settings());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<FakeMidiBackend>(), service.get(), false);
    }

    void TearDown() override
    {
        service.reset();
        hub.reset();
        UpdateServiceTest::TearDown();
    }

    /** Runs one check of a controller with the given firmware; returns the panel flag. */
    bool check (const juce::String& name, const juce::String& family, int firmware, bool flagBefore = false)
    {
        NamedDevice device (name, family);
        ConnectedDevice::Ptr connected = new ConnectedDevice (&device);
        connected->firmwareVersion = firmware;

        auto& panel = hub->getPanel();
        panel.upgradeAvailable = flagBefore;
        service->startFirmwareVersionCheck (*connected, panel);

        auto* checker = service->getFirmwareCheck (service->getNumFirmwareChecks() - 1);
        EXPECT_TRUE (checker->waitForThreadToExit (60000));
        handleWhatCameAndPosted(); // the answer, handed over on the message thread before the check ended
        return panel.upgradeAvailable.load();
    }

    /** Starts the check of a Petrel with firmware 1.4.0 (1.5.0 is offered) and waits until its query has
        reached the server. */
    bool startPetrelCheck()
    {
        server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (16)));
        petrelConnected = new ConnectedDevice (&petrel);
        petrelConnected->firmwareVersion = 0x010400;
        service->startFirmwareVersionCheck (*petrelConnected, hub->getPanel());
        return pumpUntil ([this] { return server.countRequests ("firmware/harlun/petrel/petrel/latest") > 0; }, 60000);
    }

    NamedDevice petrel { "Petrel", "Petrel" }; // before the service, whose checks hold its record
    ConnectedDevice::Ptr petrelConnected;
    std::unique_ptr<HarlunUpdateService> service;
    std::unique_ptr<SolvaneComponent> hub;
};

TEST_F (FirmwareVersionCheck, OlderFirmwareRaisesTheUpgradeFlag)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (16)));
    server.addResource ("harlun", "plover", "harlun plover", resource ("2.0.0", content (16)));

    struct Case { const char* name; const char* family; int firmware; bool newer; };
    const Case cases[] = {
        { "Petrel", "Petrel", 0x010400, true },
        { "Petrel", "Petrel", 0x010500, false },
        { "Petrel", "Petrel", 0x020000, false },
        { "Petrel", "Petrel", -1, true },
        { "Harlun PLOVER", "Plover", 0x010900, true },
    };

    for (auto& c : cases)
        EXPECT_EQ (check (c.name, c.family, c.firmware), c.newer) << c.name << " " << c.firmware;

    EXPECT_EQ (server.countRequests ("firmware/harlun/plover/harlun plover/latest"), 1);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "the automatic check shows nothing";
}

TEST_F (FirmwareVersionCheck, NoAnswerLeavesTheFlagAlone)
{
    server.setLoginFault (FakeUpdateServer::LoginFault::serverError);
    EXPECT_TRUE (check ("Petrel", "Petrel", 0x010400, true));
    EXPECT_FALSE (check ("Petrel", "Petrel", 0x010400, false));

    server.setLoginFault (FakeUpdateServer::LoginFault::none);
    EXPECT_TRUE (check ("Gannet", "Gannet", 0x010000, true)) << "nothing on the server for it";
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty());
}

TEST_F (FirmwareVersionCheck, ShuttingDownDuringAStalledQueryEndsItPromptly)
{
    HarlunUtils::setSettings (server.settings (30000));
    server.setLatestDelayMs (60000);

    ASSERT_TRUE (startPetrelCheck());

    const auto start = juce::Time::getMillisecondCounter();
    service.reset();

    EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) 30000)
        << "the check ended when asked, without waiting for the answer";
    EXPECT_FALSE (hub->getPanel().upgradeAvailable.load());
}

// The hub, and with it the panel, may go before the service that holds its checks (the application's main
// component is built that way): an answer that comes afterwards is dropped, nothing is written where the
// panel was.
TEST_F (FirmwareVersionCheck, AnAnswerAfterThePanelHasGoneIsDropped)
{
    server.setLatestDelayMs (3000);

    ASSERT_TRUE (startPetrelCheck());
    hub.reset();

    auto* checker = service->getFirmwareCheck (service->getNumFirmwareChecks() - 1);
    EXPECT_TRUE (checker->waitForThreadToExit (60000));
    ASSERT_TRUE (handleWhatCameAndPosted());
    EXPECT_EQ (server.countRequests ("firmware/harlun/petrel/petrel/latest"), 1);
}

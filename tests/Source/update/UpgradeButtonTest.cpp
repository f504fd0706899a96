#include "PostedMessages.h"
#include "FakeMidiBackend.h"
#include "ProbeDevice.h"
#include "UpdateTestSupport.h"
#include "hub/DeviceTable.h"
#include "hub/SolvaneComponent.h"
#include "update/HarlunUpdateService.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

/**
    The panel's Upgrade button against the real firmware downloader and the fake
    update service: whatever the outcome of a press, the button ends usable again.
*/
class UpgradeButton : public UpdateServiceTest
{
protected:
    void TearDown() override
    {
        releaseFirmwareQueries();
        hub.reset();
        service.reset();
        for (auto& f : probeFiles())
            juce::File (f).deleteFile();
        UpdateServiceTest::TearDown();
    }

    /** A hub whose Dunlin stand-in is ready with firmware 1.2.3 and shows the Upgrade button. */
    void connect (const UpdateServiceSettings& settings)
    {
        hub.reset();
        service = std::make_unique<HarlunUpdateService> (settings);

        auto backend = std::make_unique<FakeMidiBackend>();
        ports = backend.get();
        hub = std::make_unique<SolvaneComponent> (std::move (backend), service.get(), false, [] (Solvane::AppEnvironment* env)
        {
            auto devices = Solvane::DeviceTable::create (env);
            devices[1] = std::make_unique<ProbeDevice> (env);
            return devices;
        });

        ports->addPort ("Harlun Dunlin");
        hub->tick();
        const juce::uint8 reply[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 0, 0, 1, 2, 3 };
        ASSERT_TRUE (ports->deliver ("Harlun Dunlin", juce::MidiMessage::createSysExMessage (reply, (int) sizeof (reply))));
        hub->flushIncomingMidi();
        hub->getDevice (1)->flushIncomingMidi();
        ASSERT_EQ (hub->getDevice (1)->getStatus(), Solvane::DEVICE_READY);

        hub->getPanel().upgradeAvailable = true;
        hub->tick();
        ASSERT_TRUE (button().isVisible());
        button().addListener (&presses);
    }

    juce::TextButton& button() { return hub->getPanel().getUpgradeButton(); }
    ProbeDevice& probe() { return dynamic_cast<ProbeDevice&> (*hub->getDevice (1)); }
    juce::StringArray probeFiles() { return hub != nullptr ? probe().firmwareFiles : juce::StringArray(); }

    /** Presses the button as the person would and waits until the press is taken: its request starts there,
        and may have ended by the next look at the downloader. */
    bool press()
    {
        const int before = presses.count;
        button().triggerClick();
        return pumpUntil ([this, before] { return presses.count > before; }, 60000);
    }

    /** Presses the button and waits until the request has ended. */
    bool pressAndSettle() { return press() && settle(); }

    /** The server holds its answers to firmware queries until released, so a request is certainly still running. */
    void holdFirmwareQueries()
    {
        auto held = firmwareQueriesHeld;
        held->store (true);
        server.setHandler ([held] (const FakeUpdateServer::Request& request) -> std::optional<FakeUpdateServer::Reply>
        {
            // Bounded, so a failed test cannot keep the server from stopping.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
            while (request.path().startsWith ("firmware/") && held->load() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            return std::nullopt;
        });
    }

    void releaseFirmwareQueries() { firmwareQueriesHeld->store (false); }

    bool settle()
    {
        const bool ended = pumpUntil ([this] { return ! service->getFirmwareDownloader().isBusy(); }, 60000);
        handleWhatCameAndPosted();
        return ended;
    }

    /** Counts the presses the button has taken (told before its own click handler runs, in the same call). */
    struct PressCounter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++count; }
        int count = 0;
    };

    PressCounter presses; // outlives the hub's button
    std::shared_ptr<std::atomic<bool>> firmwareQueriesHeld = std::make_shared<std::atomic<bool>> (false);
    FakeMidiBackend* ports = nullptr;
    std::unique_ptr<HarlunUpdateService> service;
    std::unique_ptr<SolvaneComponent> hub;
};

TEST_F (UpgradeButton, EveryOutcomeOfAPressLeavesTheButtonUsable)
{
    using DF = FakeUpdateServer::DownloadFault;
    using LF = FakeUpdateServer::LoginFault;

    const auto bytes = content (3000);
    auto corrupt = resource ("1.5.0", bytes);
    corrupt.checksum = juce::String::repeatedString ("0f", 16);

    struct Case
    {
        const char* name;
        FakeUpdateServer::Resource offered;
        bool answer;
        bool reachable;
        LF login;
        DF download;
        const char* shown;
        bool handedOver;
    };
    const Case cases[] = {
        { "declined", resource ("1.5.0", bytes), false, true, LF::none, DF::none, "Download Dunlin Firmware version 1.5.0?", false },
        { "up to date", resource ("1.2.3", bytes), true, true, LF::none, DF::none, "No New Version Available", false },
        { "unreachable", resource ("1.5.0", bytes), true, false, LF::none, DF::none, "Update Server Communication Error", false },
        { "refusing login", resource ("1.5.0", bytes), true, true, LF::wrongProof, DF::none, "Update Server Communication Error", false },
        { "failed download", resource ("1.5.0", bytes), true, true, LF::none, DF::notFound, "Installation Failed", false },
        { "corrupt download", corrupt, true, true, LF::none, DF::none, "Installation Failed", false },
        { "downloaded", resource ("1.5.0", bytes), true, true, LF::none, DF::none, "Download Dunlin Firmware version 1.5.0?", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        HarlunUtils::setToken ({});
        server.removeResources();
        server.addResource ("harlun", "dunlin", "dunlin", c.offered);
        server.setLoginFault (c.login);
        server.setDownloadFault (c.download);

        auto settings = server.settings();
        if (! c.reachable)
            settings.address = "http://127.0.0.1:1/api/v2";
        connect (settings);
        ScriptedPrompts::current().okAnswers.push_back (c.answer);

        ASSERT_TRUE (pressAndSettle());
        EXPECT_TRUE (ScriptedPrompts::current().wasShown (c.shown));
        if (juce::String (c.shown) == "Installation Failed")
            EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith ("The Dunlin on port \"Harlun Dunlin\":\nThe firmware "
                                                                                     "download failed: "))
                << "the controller it was for: " << ScriptedPrompts::current().shown.back().message;
        EXPECT_EQ (probe().firmwareFiles.size(), c.handedOver ? 1 : 0);
        EXPECT_TRUE (button().isEnabled());
        EXPECT_TRUE (button().isVisible());
    }
}

TEST_F (UpgradeButton, ASecondRequestWhileTheFirstRunsLeavesTheButtonUsable)
{
    server.addResource ("harlun", "dunlin", "dunlin", resource ("1.5.0", content (2000)));
    connect (server.settings());
    ScriptedPrompts::current().okAnswers.push_back (true);

    // The hub's own version check queries once; only the presses count here.
    ASSERT_TRUE (pumpUntil ([this] { return server.countRequests ("firmware/harlun/dunlin/dunlin/latest") > 0; }, 60000));
    ASSERT_TRUE (handleWhatCameAndPosted());
    server.clearRequests();

    // The first request is held at the server until the second has been made.
    holdFirmwareQueries();
    ASSERT_TRUE (press());
    ASSERT_TRUE (service->getFirmwareDownloader().isBusy());

    // An interrupted upgrade resuming meanwhile asks again; that request is turned away.
    hub->getPanel().upgradeFirmware();
    releaseFirmwareQueries();
    ASSERT_TRUE (settle());

    EXPECT_EQ (server.countRequests ("firmware/harlun/dunlin/dunlin/latest"), 1);
    EXPECT_EQ (probe().firmwareFiles.size(), 1);
    EXPECT_TRUE (button().isEnabled());
}

#pragma once

#include "SimHubFixture.h"
#include "app/SolvaneApp.h"
#include "common/WorkerThread.h"

#include <cstdlib>
#include <memory>

/** The application object over the port folder, its hub stepped by the test; quit requests are counted
    instead of ending the test's message loop. */
class SimApp : public SolvaneApp
{
public:
    explicit SimApp (const juce::File& folder) : portFolder (folder) {}

    int quitRequests = 0;

protected:
    void requestQuit() override { ++quitRequests; }

    std::unique_ptr<MainComponent> createMainComponent (juce::PropertiesFile* settings) override
    {
        MainComponent::Services services;
        services.midiBackend = std::make_unique<SocketFolderMidiBackend> (portFolder);
        services.updateService = std::make_unique<QuietUpdateService>();
        services.autoTick = false;
        return std::make_unique<MainComponent> (settings, std::move (services));
    }

private:
    juce::File portFolder;
};

/**
    The whole application, its main window and the hub it shows, over a simulated controller (Sim) in the port
    folder; its settings in a home folder of the test's own. The hub is the application's: `hub` points at it.
*/
template <typename Sim>
class SimAppFixture : public SimHubFixture<Sim>
{
protected:
    using Fixture = SimHubFixture<Sim>;

    void SetUp() override
    {
        Fixture::SetUp();
        auto& folder = this->folder;
        (folder / "usb").createDirectory();
        (folder / "home").createDirectory();
        if (const auto* h = std::getenv ("HOME"))
            previousHome = h;
        setenv ("HOME", (folder / "home").getFullPathName().toRawUTF8(), 1);
        Solvane::WorkerThread::setTickOverrideMs (10);

        // The framework lets only a standalone program make an application object.
        previousFactory = juce::JUCEApplicationBase::createInstance;
        juce::JUCEApplicationBase::createInstance = &noApplication;

        this->startSimAndHub (folder.get());
        this->ownHub.reset();
        app = std::make_unique<SimApp> (folder.get());
        app->initialise ({});
        this->hub = &app->getMainWindow()->getMainComponent().getHub();
        this->traffic.watch (*this->hub);
    }

    void TearDown() override
    {
        this->traffic.stop();
        this->hub = nullptr;
        if (app != nullptr)
            app->shutdown();
        app.reset();
        Fixture::TearDown();
        juce::JUCEApplicationBase::createInstance = previousFactory;
        Solvane::WorkerThread::setTickOverrideMs (0);
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    }

    std::unique_ptr<SimApp> app;

private:
    static juce::JUCEApplicationBase* noApplication() { return nullptr; }

    juce::String previousHome;
    juce::JUCEApplicationBase::CreateInstanceFunction previousFactory = nullptr;
};

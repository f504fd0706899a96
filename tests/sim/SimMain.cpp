// solvane-sim: serves simulated controllers into a port folder until interrupted.

#include "SimDunlin.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimGenericController.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "SimHeron.h"
#include "SimModels.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <pthread.h>

namespace
{
void printHelp()
{
    std::cout <<
        "Usage: solvane-sim --dir FOLDER [options]\n"
        "Serves simulated controllers as sockets in FOLDER until Ctrl-C.\n"
        "\n"
        "  --dir FOLDER       port folder (created if missing); required\n"
        "  --usb-root FOLDER  also create fake sysfs USB entries there\n"
        "  --dunlin           a Dunlin (the default when no controller is given)\n"
        "  --port NAME        port name of the Dunlin (default \"Harlun Dunlin\")\n"
        "  --petrel           a Petrel\n"
        "  --gannet           a Gannet\n"
        "  --marten           a Marten (its USB entry under <dir>/usb: run the app with SOLVANE_USB_ROOT=<dir>/usb)\n"
        "  --finch            a Finch\n"
        "  --siskin           a Siskin (needs --usb-root: it is recognised by its USB product id)\n"
        "  --heron            a Heron (needs --usb-root)\n"
        "  --plover           a Plover (its USB entry under <dir>/usb: run the app with SOLVANE_USB_ROOT=<dir>/usb)\n"
        "  --model INDEX      a silent controller for device-table entry INDEX (repeatable)\n"
        "  --list-models      print the device-table entries and exit\n"
        "  --silent           controllers receive but never answer\n"
        "  --help             this text\n";
}

void listModels()
{
    const auto& models = getSimModels();

    for (size_t i = 0; i < models.size(); ++i)
    {
        std::cout << i << ": " << models[i].name << ", port \"" << models[i].portName << "\"";
        if (models[i].usbProductId >= 0)
            std::cout << ", product id " << juce::String::toHexString (models[i].usbProductId);
        std::cout << "\n";
    }
}

int fail (const juce::String& text)
{
    std::cerr << "solvane-sim: " << text << " (see --help)\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    juce::File folder, usbRoot;
    juce::String dunlinPort (SimDunlin::defaultPortName);
    bool dunlin = false, petrel = false, gannet = false, marten = false, finch = false, siskin = false, heron = false, plover = false, silent = false;
    std::vector<int> modelIndices;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;

        if (arg == "--help" || arg == "-h")               { printHelp(); return 0; }
        if (arg == "--list-models")                        { listModels(); return 0; }

        if (arg == "--dunlin")                             dunlin = true;
        else if (arg == "--petrel")                        petrel = true;
        else if (arg == "--gannet")                        gannet = true;
        else if (arg == "--marten")                        marten = true;
        else if (arg == "--finch")                         finch = true;
        else if (arg == "--siskin")                        siskin = true;
        else if (arg == "--heron")                         heron = true;
        else if (arg == "--plover")                        plover = true;
        else if (arg == "--silent")                        silent = true;
        else if (arg == "--dir" && hasValue)               folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--usb-root" && hasValue)          usbRoot = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--port" && hasValue)              dunlinPort = juce::String (argv[++i]);
        else if (arg == "--model" && hasValue)
        {
            const juce::String value (argv[++i]);
            const int index = value.getIntValue();

            if (! value.containsOnly ("0123456789") || index < 0 || index >= (int) getSimModels().size())
                return fail ("no device-table entry " + value);

            modelIndices.push_back (index);
        }
        else
        {
            return fail ("unknown or incomplete option " + arg);
        }
    }

    if (folder == juce::File())
        return fail ("--dir is required");

    if (dunlinPort.isEmpty() || dunlinPort.containsChar ('/'))
        return fail ("the port name must be non-empty and without '/'");

    if (siskin && usbRoot == juce::File())
        return fail ("--siskin needs --usb-root");

    if (heron && usbRoot == juce::File())
        return fail ("--heron needs --usb-root");

    if (modelIndices.empty() && ! petrel && ! gannet && ! marten && ! finch && ! siskin && ! heron && ! plover)
        dunlin = true;

    // Signals are taken by sigwait below; the server threads inherit the mask.
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGINT);
    sigaddset (&signals, SIGTERM);
    pthread_sigmask (SIG_BLOCK, &signals, nullptr);

    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());

    if (usbRoot != juce::File() && ! usbRoot.createDirectory())
        return fail ("cannot create " + usbRoot.getFullPathName());

    std::vector<std::unique_ptr<SimController>> controllers;

    if (dunlin)
        controllers.push_back (std::make_unique<SimDunlin> (folder, dunlinPort));

    if (petrel)
        controllers.push_back (std::make_unique<SimPetrel> (folder));

    if (marten)
    {
        auto sim = std::make_unique<SimMarten> (folder);
        sim->setDistinctSetup (1);
        controllers.push_back (std::move (sim));
    }

    if (gannet)
        controllers.push_back (std::make_unique<SimGannet> (folder));

    if (finch)
        controllers.push_back (std::make_unique<SimFinch> (folder));
    if (siskin)
        controllers.push_back (std::make_unique<SimSiskin> (folder, usbRoot));

    if (plover)
        controllers.push_back (std::make_unique<SimPlover> (folder));

    if (heron)
        controllers.push_back (std::make_unique<SimHeron> (folder, usbRoot));

    for (auto index : modelIndices)
    {
        const auto& model = getSimModels()[(size_t) index];
        controllers.push_back (std::make_unique<SimGenericController> (folder, model.portName, model.usbProductId));
    }

    for (auto& c : controllers)
    {
        if (! c->isPlugged())
            return fail ("cannot serve " + c->getSocketFile().getFullPathName());

        if (silent)
            c->setBehaviour (SimController::Behaviour::silent);

        if (usbRoot != juce::File())
            c->setUsbRoot (usbRoot);

        std::cout << "serving " << c->getSocketFile().getFullPathName() << "\n";
    }

    std::cout << "export SOLVANE_MIDI_DIR=" << folder.getFullPathName().quoted ('\'') << "\n";
    if (usbRoot != juce::File())
        std::cout << "export SOLVANE_USB_ROOT=" << usbRoot.getFullPathName().quoted ('\'') << "\n";
    std::cout << "Ctrl-C to stop." << std::endl;

    int received = 0;
    sigwait (&signals, &received);

    controllers.clear();
    return 0;
}

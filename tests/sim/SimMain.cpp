// solvane-sim: serves simulated controllers into a port folder until interrupted.

#include "SimBootloaderController.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimGenericController.h"
#include "SimMarten.h"
#include "SimLark.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "SimBeluga.h"
#include "SimHeron.h"
#include "SimModels.h"
#include "beluga/BelugaDescriptor.h"
#include "dunlin/DunlinDescriptor.h"
#include "ermine/ErmineDescriptor.h"
#include "finch/FinchDescriptor.h"
#include "gannet/GannetDescriptor.h"
#include "heron/HeronDescriptor.h"
#include "lark/LarkDescriptor.h"
#include "marten/MartenDescriptor.h"
#include "petrel/PetrelDescriptor.h"
#include "plover/PloverDescriptor.h"
#include "siskin/SiskinDescriptor.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <pthread.h>

namespace
{
/** A controller solvane-sim can serve: "--NAME" starts it, "--NAME-bootloader" starts it in its bootloader. NAME
    is the model's family in the device table, lower case. */
struct Served
{
    // A function rather than a reference, so the descriptor is fetched when it is asked for and
    // not while the table is built.
    const Solvane::ModelDescriptor& (*descriptor)();
    const char* help;
    bool needsUsbRoot; // recognised by its USB product id in its application
    // One signature for every model; a factory ignores the arguments its controller has no use
    // for.
    std::function<std::unique_ptr<SimController> (const juce::File& folder, const juce::File& usbRoot, const juce::String& port)> make;

    // Gives the command-line flag and also the key for the bootloader rows, so a changed family
    // name changes both.
    juce::String name() const { return descriptor().application.familyName.toLowerCase(); }

    /** Its bootloader has a row of SimBootloaderController; otherwise it is the same controller in its bootloader mode. */
    bool hasBootloaderRow() const
    {
        const auto& rows = SimBootloaderController::rows();
        return std::any_of (rows.begin(), rows.end(), [this] (auto& row) { return name().equalsIgnoreCase (row.model); });
    }
};

// For controllers built from the port folder alone. The unnamed parameters only make it fit
// Served::make.
template <typename Sim>
std::unique_ptr<SimController> plain (const juce::File& folder, const juce::File&, const juce::String&)
{
    return std::make_unique<Sim> (folder);
}

// For controllers that take the usb root when they are built, which is why main settles a default
// root before it calls serve.
template <typename Sim>
std::unique_ptr<SimController> withUsbRoot (const juce::File& folder, const juce::File& usbRoot, const juce::String&)
{
    return std::make_unique<Sim> (folder, usbRoot);
}

/** Every model that has an editor, in the order of --help. */
const std::vector<Served>& servedModels()
{
    using namespace Solvane;
    // main keeps pointers to these entries, so the table must not change after it is built. The
    // order matters beyond the help text: the first entry is served when no controller is chosen.
    static const std::vector<Served> table {
        { dunlinDescriptor, "a Dunlin (the default when no controller is given; --port names it)", false,
          [] (const juce::File& folder, const juce::File&, const juce::String& port) -> std::unique_ptr<SimController>
          { return std::make_unique<SimDunlin> (folder, port); } },
        { petrelDescriptor, "a Petrel", false, plain<SimPetrel> },
        { gannetDescriptor, "a Gannet", false, plain<SimGannet> },
        { martenDescriptor, "a Marten with eight sequences (its USB entry under the usb root)", false,
          [] (const juce::File& folder, const juce::File&, const juce::String&) -> std::unique_ptr<SimController>
          {
              // The setup call needs the concrete type, so plain cannot be used here. The lambda's
              // explicit return type lets the pointer convert to SimController on return.
              auto sim = std::make_unique<SimMarten> (folder);
              sim->setDistinctSetup (1);
              return sim;
          } },
        { ermineDescriptor, "an Ermine with eight sequences (its USB entry under the usb root)", false,
          [] (const juce::File& folder, const juce::File&, const juce::String&) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimErmine> (folder);
              sim->setDistinctErmineSetup (1);
              return sim;
          } },
        { finchDescriptor, "a Finch", false, plain<SimFinch> },
        { larkDescriptor, "a Lark with eight sequences (its bootloader on the same port)", false,
          [] (const juce::File& folder, const juce::File&, const juce::String&) -> std::unique_ptr<SimController>
          {
              auto sim = std::make_unique<SimLark> (folder);
              sim->setDistinctSetup (1);
              return sim;
          } },
        { siskinDescriptor, "a Siskin (recognised by its USB product id: its entry goes under the usb root; 77 brings it back in its bootloader)", true, withUsbRoot<SimSiskin> },
        { heronDescriptor, "a Heron (its USB entry under the usb root; 03 30 brings it back in its bootloader)", true, withUsbRoot<SimHeron> },
        { ploverDescriptor, "a Plover (its USB entry under the usb root)", false, plain<SimPlover> },
        { belugaDescriptor, "a Beluga (its USB entry under the usb root; 77 brings it back in its bootloader)", true, withUsbRoot<SimBeluga> },
    };
    return table;
}

// Builds one controller in one of three ways: the application through make, a bootloader of its
// own type where a row exists, or the application's controller switched to bootloader mode.
std::unique_ptr<SimController> serve (const Served& model, bool bootloader, const juce::File& folder, const juce::File& usbRoot,
                                      const juce::String& port)
{
    if (! bootloader)
        return model.make (folder, usbRoot, port);

    if (model.hasBootloaderRow())
        return std::make_unique<SimBootloaderController> (folder, SimBootloaderController::row (model.name()));

    // The compact models run their bootloader on their own port and answer the status request with 1.
    auto sim = model.make (folder, usbRoot, port);
    // setMode belongs to SimCompactController, while make returns the wider SimController, hence
    // the cast.
    if (auto* compact = dynamic_cast<SimCompactController*> (sim.get()))
        compact->setMode (SimCompactController::Mode::bootloader);
    return sim;
}

// The model lines between the two fixed texts come from servedModels, so a new table entry shows
// up here without an edit.
void printHelp()
{
    std::cout <<
        "Usage: solvane-sim --dir FOLDER [options]\n"
        "Serves simulated controllers as sockets in FOLDER until Ctrl-C.\n"
        "\n"
        "  --dir FOLDER         port folder (created if missing); required\n"
        "  --usb-root FOLDER    the usb root: the models' fake sysfs USB entries go there (default:\n"
        "                       <dir>/usb; run the app with SOLVANE_USB_ROOT as printed)\n";

    // A flag too long for its column puts its text on the next line rather than running into it.
    const auto option = [] (const juce::String& flag, const char* text)
    {
        // Text starts after 23 characters: two blanks and a 21-wide flag column. A flag of 19
        // characters is padded with two blanks; one of 21 would touch its text, so it takes a line
        // break and 23 blanks instead.
        std::cout << "  " << (flag.length() < 21 ? flag.paddedRight (' ', 21) : flag + "\n" + juce::String().paddedRight (' ', 23)) << text << "\n";
    };
    for (const auto& model : servedModels())
    {
        const juce::String flag = "--" + model.name();
        option (flag, model.help);
        option (flag + "-bootloader", "the same model in its bootloader mode");
    }

    std::cout <<
        "  --port NAME          port name of the Dunlin (default \"Harlun Dunlin\")\n"
        "  --model INDEX        a silent controller for device-table entry INDEX (repeatable)\n"
        "  --list-models        print the device-table entries and exit\n"
        "  --silent             controllers receive but never answer\n"
        "  --stay-in-bootloader after the last firmware block the Marten, Ermine, Plover, Siskin,\n"
        "                       Heron and Beluga stay in their bootloader (a failing controller)\n"
        "                       instead of restarting into their application\n"
        "  --never-answer HEX   the models in their application never answer this command byte,\n"
        "                       answering all else (74: the status check; repeatable)\n"
        "  --help               this text\n";
}
// The number printed first is the index that --model takes.
void listModels()
{
    const auto& models = getSimModels();

    for (size_t i = 0; i < models.size(); ++i)
    {
        std::cout << i << ": " << models[i].name << ", port \"" << models[i].portName << "\"";
        // A negative product id means the entry has none, so nothing is printed for it.
        if (models[i].usbProductId >= 0)
            std::cout << ", product id " << juce::String::toHexString (models[i].usbProductId);
        std::cout << "\n";
    }
}

// Returns the exit code, so main can report and leave in one statement. The text goes to stderr,
// which keeps it out of the export lines on stdout.
int fail (const juce::String& text)
{
    std::cerr << "solvane-sim: " << text << " (see --help)\n";
    return 2;
}
} // namespace

// Works in a fixed order: read the options, check them together, block the signals, create the
// folders, start and configure the controllers, print the settings for the app, then wait. Errors
// in the options therefore end the program before it creates anything on disk.
int main (int argc, char** argv)
{
    // A default-constructed File stands for an option that was not given; the checks below compare
    // against it.
    juce::File folder, usbRoot;
    juce::String dunlinPort (SimDunlin::defaultPortName);
    bool silent = false;
    bool staysInBootloader = false;
    // The pointers lead into the static table of servedModels, so comparing them is enough to tell
    // whether two entries are the same model.
    std::vector<std::pair<const Served*, bool>> chosen; // model, in its bootloader
    std::vector<int> modelIndices;
    std::vector<uint8_t> neverAnswered;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        // False for the last argument, so a trailing --dir without its folder matches no branch
        // and ends in the error for incomplete options.
        const bool hasValue = i + 1 < argc;

        // Takes effect as soon as it is reached: options after it are not looked at, but a faulty
        // one before it has already ended the program.
        if (arg == "--help" || arg == "-h")               { printHelp(); return 0; }
        if (arg == "--list-models")                        { listModels(); return 0; }

        const Served* served = nullptr;
        bool bootloader = false;
        for (const auto& model : servedModels())
        {
            const juce::String flag = "--" + model.name();
            if (arg == flag || arg == flag + "-bootloader")
            {
                served = &model;
                // The argument equals one of the two forms here, so not being the plain flag means
                // it is the bootloader form.
                bootloader = arg != flag;
            }
        }

        if (served != nullptr)
        {
            // Repeating the same flag has no effect. The two modes of one model are kept as two
            // entries, and the check after the loop refuses them.
            const bool already = std::any_of (chosen.begin(), chosen.end(), [&] (auto& c) { return c.first == served && c.second == bootloader; });
            if (! already)
                chosen.emplace_back (served, bootloader);
        }
        else if (arg == "--silent")                        silent = true;
        else if (arg == "--stay-in-bootloader")            staysInBootloader = true;
        else if (arg == "--dir" && hasValue)               folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--usb-root" && hasValue)          usbRoot = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--port" && hasValue)              dunlinPort = juce::String (argv[++i]);
        else if (arg == "--never-answer" && hasValue)
        {
            const juce::String value (argv[++i]);
            // The digits are checked first because getHexValue32 skips characters that are not
            // hex. The upper limit is that of a SysEx data byte: 7F passes, 80 is 128 and is
            // refused.
            if (value.isEmpty() || value.length() > 2 || ! value.containsOnly ("0123456789abcdefABCDEF")
                || value.getHexValue32() > 0x7f)
                return fail ("--never-answer takes a command byte in hex, 00 to 7F, not " + value);
            neverAnswered.push_back ((uint8_t) value.getHexValue32());
        }
        else if (arg == "--model" && hasValue)
        {
            const juce::String value (argv[++i]);
            const int index = value.getIntValue();

            // getIntValue stops at the first character that is not a digit and would read 3x as 3,
            // so the characters are checked as well as the range.
            if (! value.containsOnly ("0123456789") || index < 0 || index >= (int) getSimModels().size())
                return fail ("no device-table entry " + value);

            modelIndices.push_back (index);
        }
        else
        {
            return fail ("unknown or incomplete option " + arg);
        }
    }

    // Checked after the loop, so --dir may stand anywhere among the options.
    if (folder == juce::File())
        return fail ("--dir is required");

    // Applies even when no Dunlin is served.
    if (dunlinPort.isEmpty() || dunlinPort.containsChar ('/'))
        return fail ("the port name must be non-empty and without '/'");

    // A model recognised by its USB product id gets the default root the help names.
    for (auto& [model, bootloader] : chosen)
        if (model->needsUsbRoot && ! bootloader && usbRoot == juce::File())
            usbRoot = folder.getChildFile ("usb");

    // Two of the same port would fight over one socket.
    for (auto& c : chosen)
    {
        const auto* model = c.first;
        // Repeated flags were dropped while parsing, so a count above one can only mean that both
        // modes of the model were chosen.
        if (std::count_if (chosen.begin(), chosen.end(), [model] (auto& other) { return other.first == model; }) > 1)
            return fail ("--" + model->name() + " and --" + model->name() + "-bootloader share one port: choose one");
    }

    // Options that choose no controller, such as --silent alone, still get the default one.
    if (modelIndices.empty() && chosen.empty())
        chosen.emplace_back (&servedModels().front(), false);

    // Signals are taken by sigwait below; the server threads inherit the mask.
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGINT);
    sigaddset (&signals, SIGTERM);
    // Has to come before any controller is built, since a thread copies the mask when it starts. A
    // server thread without it could take Ctrl-C itself, and the default action would end the
    // process before the cleanup at the end of main.
    pthread_sigmask (SIG_BLOCK, &signals, nullptr);

    // Comes before the controllers, which put their sockets in this folder.
    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());

    if (usbRoot != juce::File() && ! usbRoot.createDirectory())
        return fail ("cannot create " + usbRoot.getFullPathName());

    // Owns the controllers: a return on an error further down destroys those already built.
    std::vector<std::unique_ptr<SimController>> controllers;

    for (auto& [model, bootloader] : chosen)
        controllers.push_back (serve (*model, bootloader, folder, usbRoot, dunlinPort));

    for (auto index : modelIndices)
    {
        // The index was checked against the same list while parsing, so it needs no second check.
        const auto& model = getSimModels()[(size_t) index];
        controllers.push_back (std::make_unique<SimGenericController> (folder, model.portName, model.usbProductId));
    }

    // Only matters when no usb root was given: it records whether some controller has a USB entry
    // anyway, so that the root can still be printed.
    bool ownUsbEntries = false;

    for (auto& c : controllers)
    {
        // Tested before any setting is applied, so one controller that cannot be served ends the
        // whole run instead of leaving a partial set.
        if (! c->isPlugged())
            return fail ("cannot serve " + c->getSocketFile().getFullPathName());

        if (silent)
            c->setBehaviour (SimController::Behaviour::silent);

        c->setStaysInBootloader (staysInBootloader);

        if (! neverAnswered.empty())
        {
            // neverAnswer exists only on the compact controllers. Another type ends the program,
            // so the option is not silently ignored for part of what is served.
            auto* compact = dynamic_cast<SimCompactController*> (c.get());
            if (compact == nullptr)
                return fail ("--never-answer is for the models in their application, not " + c->getSocketFile().getFileNameWithoutExtension());
            for (auto command : neverAnswered)
                compact->neverAnswer (command);
        }

        // Controllers made by plain were built without the root and get it here.
        if (usbRoot != juce::File())
            c->setUsbRoot (usbRoot);

        // Asked after setUsbRoot, so the entry reflects the root in use.
        ownUsbEntries = ownUsbEntries || c->getUsbEntry() != juce::File();
        std::cout << "serving " << c->getSocketFile().getFullPathName() << "\n";
    }

    // Printed as shell commands to paste where the app is started; the quotes keep a path with
    // blanks in one piece.
    std::cout << "export SOLVANE_MIDI_DIR=" << folder.getFullPathName().quoted ('\'') << "\n";
    if (usbRoot != juce::File())
        std::cout << "export SOLVANE_USB_ROOT=" << usbRoot.getFullPathName().quoted ('\'') << "\n";
    else if (ownUsbEntries)
        std::cout << "export SOLVANE_USB_ROOT=" << folder.getChildFile ("usb").getFullPathName().quoted ('\'') << "\n";
    // endl flushes the stream, so a script reading through a pipe gets these lines before the
    // program blocks below.
    std::cout << "Ctrl-C to stop." << std::endl;

    int received = 0;
    // Blocks until SIGINT or SIGTERM arrives. sigwait needs somewhere to store the signal number,
    // but both lead to the same ending.
    sigwait (&signals, &received);

    // Destroys the controllers here, while the rest of main's variables still exist, and before
    // the success code is returned.
    controllers.clear();
    return 0;
}

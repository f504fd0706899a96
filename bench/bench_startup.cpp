// Launch to first paint: the application started as a process, timed until its main window is
// mapped and shows what it paints, beside a bare JUCE window (BareJuceWindow.cpp) started the same
// way, the two taking turns. Each program runs with a HOME and XDG folders of its own, so no
// settings or log file of the person running the benchmark is read or written. Needs a display
// (xvfb-run).
//
// Counters: the medians of both (ms), their ratio, and the CPU time each process had used by the
// time it was painted (less sensitive to a loaded machine than the wall time).
// SOLVANE_STARTUP_WRAPPER, when set, is put before each command (e.g. a valgrind command line);
// SOLVANE_STARTUP_APP names another build of the application to time (a before-and-after comparison).
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <spawn.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double paintTimeoutSeconds = 60.0; // generous: a smoke run on a loaded machine, or under valgrind

/** A pixel the program paints once its first paint is on screen; negative coordinates count
    from the right or bottom edge. */
struct Probe
{
    int x, y;
    unsigned long rgb;
};

struct Program
{
    std::string path;
    std::vector<Probe> probes;
};

// The bare window fills its content with one colour.
const Program bareWindow { SOLVANE_BARE_WINDOW_PATH, { { 10, 10, 0x231f20 }, { -10, -10, 0x231f20 } } };

// The application: the main component's fill right of the menu items, and the hub's grey margin
// at the bottom left, under everything else the window shows.
const Program application { std::getenv ("SOLVANE_STARTUP_APP") != nullptr ? std::getenv ("SOLVANE_STARTUP_APP") : SOLVANE_APP_PATH,
                            { { -5, 10, 0x231f20 }, { 3, -3, 0x808080 } } };

struct Launch
{
    double seconds = 0;    // launch to painted
    double cpuSeconds = 0; // the process's CPU time by then
};

int ignoreXErrors (Display*, XErrorEvent*)
{
    return 0; // a window that went away between the event and the look at its pixels
}

/** CPU time of every thread of the process so far, from the scheduler's nanosecond counts. */
double processCpuSeconds (pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator ("/proc/" + std::to_string (pid) + "/task", error))
    {
        std::ifstream in (task.path() / "schedstat");
        unsigned long long runNs = 0;
        if (in >> runNs)
            total += (double) runNs * 1e-9;
    }
    return total;
}

/** A HOME with its own XDG folders, removed with this object. */
struct IsolatedHome
{
    IsolatedHome()
    {
        std::string pattern = (fs::temp_directory_path() / "solvane-startup-XXXXXX").string();
        if (mkdtemp (pattern.data()) != nullptr)
            path = pattern;
    }

    ~IsolatedHome()
    {
        std::error_code error;
        if (! path.empty())
            fs::remove_all (path, error);
    }

    std::vector<std::string> environment() const
    {
        const std::vector<std::pair<std::string, std::string>> replaced {
            { "HOME", path }, { "XDG_CONFIG_HOME", path + "/.config" }, { "XDG_DATA_HOME", path + "/.local/share" },
            { "XDG_CACHE_HOME", path + "/.cache" }, { "XDG_STATE_HOME", path + "/.local/state" },
        };

        std::vector<std::string> result;
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            const std::string line (*entry);
            const auto name = line.substr (0, line.find ('='));
            if (std::none_of (replaced.begin(), replaced.end(), [&] (auto& r) { return r.first == name; }))
                result.push_back (line);
        }
        for (auto& [name, value] : replaced)
            result.push_back (name + "=" + value);
        return result;
    }

    std::string path;
};

std::vector<std::string> splitWords (const char* text)
{
    std::vector<std::string> words;
    std::istringstream in (text != nullptr ? text : "");
    for (std::string word; in >> word;)
        words.push_back (word);
    return words;
}

bool windowBelongsTo (Display* display, Window window, pid_t pid)
{
    const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool result = false;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr)
    {
        result = format == 32 && count == 1 && (pid_t) *reinterpret_cast<unsigned long*> (data) == pid;
    }
    if (data != nullptr)
        XFree (data);
    return result;
}

/** Whether every probe shows its colour; what the probes show instead goes to seen. */
bool painted (Display* display, Window window, const std::vector<Probe>& probes, std::string* seen = nullptr)
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    {
        if (seen != nullptr)
            *seen += " the window is not viewable";
        return false;
    }

    for (auto& probe : probes)
    {
        const int x = probe.x >= 0 ? probe.x : attributes.width + probe.x;
        const int y = probe.y >= 0 ? probe.y : attributes.height + probe.y;
        XImage* image = XGetImage (display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
        {
            if (seen != nullptr)
                *seen += " its pixels cannot be read";
            return false;
        }
        const auto pixel = XGetPixel (image, 0, 0) & 0xffffff;
        XDestroyImage (image);
        if (seen != nullptr)
        {
            char text[48];
            std::snprintf (text, sizeof (text), " (%d, %d) is %06lx, not %06lx;", x, y, pixel, probe.rgb);
            *seen += text;
        }
        if (pixel != probe.rgb && seen == nullptr)
            return false;
    }
    return seen == nullptr;
}

void endProcess (pid_t pid)
{
    kill (pid, SIGTERM);
    for (int i = 0; i < 1000; ++i)
    {
        if (waitpid (pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
}

/** Starts the program and waits for its painted window; an error text instead on failure. */
std::optional<Launch> launch (Display* display, const Program& program, const IsolatedHome& home, std::string& error)
{
    auto words = splitWords (std::getenv ("SOLVANE_STARTUP_WRAPPER"));
    words.push_back (program.path);
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back (w.data());
    argv.push_back (nullptr);

    auto environment = home.environment();
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back (e.data());
    envp.push_back (nullptr);

    const Window root = DefaultRootWindow (display);
    XSelectInput (display, root, SubstructureNotifyMask);
    XSync (display, True); // nothing mapped before this launch counts

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
    {
        error = "cannot start " + program.path;
        return std::nullopt;
    }

    // The program's mapped windows; a window it maps and takes away again drops out.
    std::vector<Window> mapped, windows;
    const int fd = ConnectionNumber (display);
    for (;;)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == MapNotify)
                mapped.push_back (event.xmap.window);
            else if (event.type == UnmapNotify || event.type == DestroyNotify)
            {
                const auto gone = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
                mapped.erase (std::remove (mapped.begin(), mapped.end(), gone), mapped.end());
                windows.erase (std::remove (windows.begin(), windows.end(), gone), windows.end());
            }
        }

        // _NET_WM_PID is set before the window is mapped.
        for (auto w : mapped)
            if (windowBelongsTo (display, w, pid))
                windows.push_back (w);
        mapped.clear();

        if (std::any_of (windows.begin(), windows.end(), [&] (Window w) { return painted (display, w, program.probes); }))
            break;

        const double elapsed = std::chrono::duration<double> (Clock::now() - start).count();
        if (elapsed > paintTimeoutSeconds || waitpid (pid, nullptr, WNOHANG) == pid)
        {
            error = program.path + (windows.empty() ? " never mapped a window" : " was mapped but never painted as expected:");
            for (auto w : windows)
                painted (display, w, program.probes, &error);
            endProcess (pid);
            return std::nullopt;
        }

        fd_set readable;
        FD_ZERO (&readable);
        FD_SET (fd, &readable);
        timeval wait { 0, 1000 };
        select (fd + 1, &readable, nullptr, nullptr, &wait);
    }

    Launch result;
    result.seconds = std::chrono::duration<double> (Clock::now() - start).count();
    result.cpuSeconds = processCpuSeconds (pid);
    endProcess (pid);
    XSelectInput (display, root, NoEventMask);
    return result;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

/** One iteration launches both programs, in turns of order; the iteration's time is the
    application's. */
void BM_StartupBesideBareWindow (benchmark::State& state)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        state.SkipWithError ("no X display (run under xvfb-run)");
        return;
    }
    XSetErrorHandler (ignoreXErrors);
    if (application.path.empty())
    {
        XCloseDisplay (display);
        state.SkipWithError ("the application is not built (SOLVANE_BUILD_APP=OFF)");
        return;
    }

    IsolatedHome appHome, bareHome;
    std::vector<double> app, bare, appCpu, bareCpu;
    bool appFirst = false;
    for (auto _ : state)
    {
        appFirst = ! appFirst;
        std::string error;
        std::optional<Launch> appLaunch, bareLaunch;
        for (int turn = 0; turn < 2 && error.empty(); ++turn)
        {
            if ((turn == 0) == appFirst)
                appLaunch = launch (display, application, appHome, error);
            else
                bareLaunch = launch (display, bareWindow, bareHome, error);
        }
        if (! error.empty())
        {
            state.SkipWithError (error.c_str());
            break;
        }

        app.push_back (appLaunch->seconds);
        bare.push_back (bareLaunch->seconds);
        appCpu.push_back (appLaunch->cpuSeconds);
        bareCpu.push_back (bareLaunch->cpuSeconds);
        state.SetIterationTime (appLaunch->seconds);
    }

    XCloseDisplay (display);
    if (app.empty())
        return;

    state.counters["app_ms"] = median (app) * 1000.0;
    state.counters["bare_ms"] = median (bare) * 1000.0;
    state.counters["ratio"] = median (app) / median (bare);
    state.counters["app_cpu_ms"] = median (appCpu) * 1000.0;
    state.counters["bare_cpu_ms"] = median (bareCpu) * 1000.0;
    state.counters["cpu_ratio"] = median (appCpu) / median (bareCpu);
}
BENCHMARK (BM_StartupBesideBareWindow)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

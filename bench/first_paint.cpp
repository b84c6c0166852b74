// Starts a program on the X display and measures its start from outside:
// the time from just before fork() to the first drawn content of its first
// mapped top-level window, and its peak resident memory. Nothing in the
// program is changed or asked; anything that opens a window can be measured.
//
// How the first paint is seen: every window the server creates at the root
// gets a Damage object at its CreateNotify, before it can be mapped, so no
// drawing is missed. The program's window is the first one mapped whose
// _NET_WM_PID is the child's; its first damage after the map is the first
// frame. A Qt window is created without a background (no server-side
// clearing on map or expose), so that damage comes from the program's own
// flush of its backing store, not from the server.
//
// Usage: first_paint [--settle MS] [--timeout S] [--shot FILE.ppm] [--verbose]
//                    -- PROGRAM [ARGUMENTS...]
// Prints one line: milliseconds to the first paint, the peak resident
// memory in KiB at the first paint (VmHWM, read with the program stopped
// there), and the peak over the whole run (the larger of VmHWM just before
// the end and wait4's ru_maxrss) after the program has run on for --settle
// milliseconds (default 0) and been ended with SIGTERM.
// --shot stops the program at its first paint and writes the window's
// pixels as they are then; --verbose lists every window and damage event.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Options {
    int settleMs = 0;
    int timeoutS = 60;
    std::string shot;
    bool verbose = false;
    std::vector<char*> program;  // null-terminated for execvp
};

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "first_paint: %s\n", message.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--settle" && hasValue) {
            // NOLINTNEXTLINE(cert-err34-c): startup_bench.sh passes it and prints it with the figures
            options.settleMs = std::atoi(argv[++i]);
        } else if (arg == "--timeout" && hasValue) {
            // NOLINTNEXTLINE(cert-err34-c): by hand only; 0 for a mistyped number fails at once, visibly
            options.timeoutS = std::atoi(argv[++i]);
        } else if (arg == "--shot" && hasValue) {
            options.shot = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            Fail("unknown option " + arg);
        }
    }
    for (++i; i < argc; ++i) {
        options.program.push_back(argv[i]);
    }
    if (options.program.empty()) {
        Fail("usage: first_paint [--settle MS] [--timeout S] [--shot FILE.ppm] [--verbose] -- PROGRAM [ARGUMENTS...]");
    }
    options.program.push_back(nullptr);
    return options;
}

// The peak resident set so far, from /proc; 0 if the process is gone.
long PeakRssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // NOLINTNEXTLINE(cert-err34-c): the kernel writes a number after the tag, read up to " kB"
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Stops the child and waits until it stands still (or has ended; it is
// left to be reaped with its usage).
void StopChild(pid_t child)
{
    kill(child, SIGSTOP);
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WEXITED | WNOWAIT);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

uint32_t WindowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return 0;
    }
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

// Writes the window's pixels (24-bit TrueColor, 32 bits per pixel) as a PPM.
void WriteShot(xcb_connection_t* c, xcb_window_t window, const std::string& path)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!geometry) {
        Fail("no geometry for the window");
    }
    const uint16_t w = geometry->width;
    const uint16_t h = geometry->height;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < w * h * 4) {
        Fail("the window's pixels could not be read");
    }
    const uint8_t* data = xcb_get_image_data(image.get());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << ' ' << h << "\n255\n";
    const size_t pixels = size_t{w} * h;
    for (size_t i = 0; i < pixels; ++i) {
        const char rgb[3] = {static_cast<char>(data[4 * i + 2]), static_cast<char>(data[4 * i + 1]),
                             static_cast<char>(data[4 * i])};
        out.write(rgb, 3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        Fail("cannot open the X display");
    }
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
    if (damageExtension == nullptr || damageExtension->present == 0) {
        Fail("the X server has no DAMAGE extension");
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // The server has the event mask before the program exists.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        if (!options.verbose) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(options.program[0], options.program.data());
        _exit(127);
    }

    std::set<xcb_window_t> created;
    xcb_window_t target = XCB_WINDOW_NONE;
    double painted = -1;
    long peakAtPaint = 0;
    bool exited = false;
    int status = 0;
    rusage usage{};
    const double deadline = start + options.timeoutS * 1000.0;

    while (painted < 0) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
        if (!event) {
            if (xcb_connection_has_error(c) != 0) {
                Fail("lost the X display");
            }
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                exited = true;
                break;
            }
            if (NowMs() > deadline) {
                break;
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        const double now = NowMs() - start;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (e->parent == root && created.insert(e->window).second) {
                xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(c);
                if (options.verbose) {
                    std::fprintf(stderr, "%8.2f ms  create 0x%x %ux%u%s\n", now, e->window, e->width, e->height,
                                 e->override_redirect != 0 ? " override-redirect" : "");
                }
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            const bool ours = WindowPid(c, e->window, pidAtom) == static_cast<uint32_t>(child);
            if (options.verbose) {
                std::fprintf(stderr, "%8.2f ms  map 0x%x%s\n", now, e->window, ours ? " (the program's)" : "");
            }
            if (target == XCB_WINDOW_NONE && ours && e->override_redirect == 0) {
                target = e->window;
            }
        } else if (type == damageNotify) {
            const auto* e = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (options.verbose) {
                std::fprintf(stderr, "%8.2f ms  damage 0x%x %ux%u+%d+%d\n", now, e->drawable, e->area.width,
                             e->area.height, e->area.x, e->area.y);
            }
            if (e->drawable == target) {
                painted = now;
                // Read while the program stands still: it goes on at once
                // with whatever comes after its first frame.
                StopChild(child);
                peakAtPaint = PeakRssKiB(child);
                kill(child, SIGCONT);
            }
        }
    }

    if (painted >= 0 && !options.shot.empty()) {
        StopChild(child);  // what the window shows now, and nothing drawn later
        WriteShot(c, target, options.shot);
        kill(child, SIGCONT);
    }
    if (!exited) {
        const double settleUntil = NowMs() + options.settleMs;
        while (painted >= 0 && NowMs() < settleUntil) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                exited = true;
                break;
            }
            usleep(5000);
        }
    }
    long peak = 0;
    if (!exited) {
        peak = PeakRssKiB(child);
        kill(child, SIGTERM);
        wait4(child, &status, 0, &usage);
    }
    xcb_disconnect(c);

    if (painted < 0) {
        Fail(exited ? "the program ended before its window was painted" : "no painted window before the timeout");
    }
    // wait4's figure comes out some 200 KiB below the high-water mark /proc
    // showed just before the end; the larger one counts.
    std::printf("%.2f %ld %ld\n", painted, peakAtPaint, std::max({peakAtPaint, peak, usage.ru_maxrss}));
    return 0;
}

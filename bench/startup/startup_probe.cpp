// Times programs from their start to their first painted window on an X display, in rounds that
// start each program once, in an order that turns every round, so that the machine's load
// changes alike for all. A window counts as painted when it is mapped and its image holds more
// than one colour. After each start the window is asked to close (as the window manager's close
// button does), so the next start finds the settings a user's start finds.
//
// Usage: startup_probe <rounds> <name>=<program> [<name>=<program> ...]
// The first program is the floor: each line gives the median of the others as a multiple of it,
// with the lowest and highest of the rounds' own ratios.
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. timeStart hands it to posix_spawn, so each started
// program inherits the probe's environment and with it the same X display.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Sets the resolution of the figures: a paint that lands just after a check is seen one sleep and
// one round of X requests later.
constexpr auto pollInterval = std::chrono::milliseconds(2);
// A start without a painted window after this long gives no time, which ends the whole run in
// main.
constexpr auto startLimit = std::chrono::seconds(60);
constexpr auto closeLimit = std::chrono::seconds(10);

// One program under test. The milliseconds hold one entry per timed round, in round order; the
// untimed first start is not entered.
struct Program
{
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
};

template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB allocates replies with malloc and leaves freeing them to the caller. A failed request gives
// a null reply, which the pointer holds without calling free, so callers test the pointer before
// use.
template<typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create the atom when no client has done so yet, and the null error
    // pointer leaves a failure visible only as a null reply.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

struct Display
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_atom_t protocolsAtom = XCB_ATOM_NONE;
    xcb_atom_t deleteAtom = XCB_ATOM_NONE;
};

// Asks for a single 32-bit item, so a set property has exactly 4 bytes. A window without the
// property has length 0, and one that vanished since the tree was read has no reply; both give
// nothing.
std::optional<pid_t> windowPid(const Display &display, xcb_window_t window)
{
    const auto reply = owned(xcb_get_property_reply(display.connection,
        xcb_get_property(display.connection, 0, window, display.pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
}

bool isViewable(const Display &display, xcb_window_t window)
{
    const auto reply = owned(xcb_get_window_attributes_reply(
        display.connection, xcb_get_window_attributes(display.connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The top-level windows of the process; only the mapped ones when asked.
std::vector<xcb_window_t> windowsOf(const Display &display, pid_t pid, bool viewableOnly)
{
    std::vector<xcb_window_t> found;
    const auto tree = owned(xcb_query_tree_reply(
        display.connection, xcb_query_tree(display.connection, display.root), nullptr));
    if (!tree)
        return found;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        // An empty optional never equals a pid, so windows that name no process are skipped here
        // as well.
        if (windowPid(display, children[i]) != pid)
            continue;
        if (!viewableOnly || isViewable(display, children[i]))
            found.push_back(children[i]);
    }
    return found;
}

// A mapped window that shows only its background has one colour throughout and is not yet painted.
// Any failed request, as when the window is closing, also counts as not painted, and the caller
// simply asks again at the next poll.
bool isPainted(const Display &display, xcb_window_t window)
{
    const auto geometry = owned(xcb_get_geometry_reply(
        display.connection, xcb_get_geometry(display.connection, window), nullptr));
    if (!geometry || geometry->width < 2 || geometry->height < 2)
        return false;
    const auto image = owned(xcb_get_image_reply(display.connection,
        xcb_get_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
            geometry->height, ~0u),
        nullptr));
    // The pixels are read below as 32-bit words, which does not fit the smaller pixels of
    // shallower depths.
    if (!image || image->depth < 24)
        return false;
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
    const size_t count = size_t(xcb_get_image_data_length(image.get())) / 4;
    // The mask leaves out the top byte, which carries no colour, so a difference there alone does
    // not pass for a second colour.
    const uint32_t first = pixels[0] & 0xffffffu;
    for (size_t i = 1; i < count; ++i) {
        if ((pixels[i] & 0xffffffu) != first)
            return true;
    }
    return false;
}

void askToClose(const Display &display, xcb_window_t window)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = display.protocolsAtom;
    event.data.data32[0] = display.deleteAtom;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program being timed.
    xcb_send_event(display.connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
        reinterpret_cast<const char *>(&event));
    // XCB buffers requests, and endProgram only sleeps and waits after this, so without the flush
    // the request could stay unsent.
    xcb_flush(display.connection);
}

// The call that returns true also reaps the child, so its pid must not be waited for or signalled
// afterwards.
bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Returns only once the process is gone and reaped, so two timed programs never run at once.
// Hidden windows are asked too; each is asked once, before the wait.
void endProgram(const Display &display, pid_t pid)
{
    for (xcb_window_t window : windowsOf(display, pid, false))
        askToClose(display, window);
    const auto limit = Clock::now() + closeLimit;
    while (Clock::now() < limit) {
        if (exited(pid))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "a program did not close; it is killed\n");
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Milliseconds from the start to the first painted window; nothing when none came.
std::optional<double> timeStart(const Display &display, const std::string &path)
{
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    const auto started = Clock::now();
    // The path is used as given, with no search through PATH, and the clock is read before the
    // spawn so that process creation counts.
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return std::nullopt;
    std::optional<double> result;
    while (Clock::now() - started < startLimit) {
        const std::vector<xcb_window_t> shown = windowsOf(display, pid, true);
        if (std::any_of(shown.begin(), shown.end(),
                [&](xcb_window_t window) { return isPainted(display, window); })) {
            result = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
        // A program that ends before painting is already reaped here, so this return must bypass
        // endProgram. A start that runs out of time leaves the loop instead and is still closed
        // below.
        if (exited(pid))
            return std::nullopt;
        std::this_thread::sleep_for(pollInterval);
    }
    endProgram(display, pid);
    return result;
}

// Takes a copy, so the caller's round order survives the sort. The list must not be empty. For 10,
// 20, 30 it gives 20; for 10, 20, 30, 40 the mean of the middle two, 25.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <rounds> <name>=<program> ...\n", argv[0]);
        return 2;
    }
    // Text that is no number reads as 0 and becomes 1, so every program has at least one time when
    // the medians and extremes are taken.
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Only the first equals sign splits, so a path may contain more of them.
        const size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not name=program: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}});
    }

    Display display;
    int screenNumber = 0;
    display.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "no X display\n");
        return 77;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    display.root = screens.data->root;
    display.pidAtom = internAtom(display.connection, "_NET_WM_PID");
    display.protocolsAtom = internAtom(display.connection, "WM_PROTOCOLS");
    display.deleteAtom = internAtom(display.connection, "WM_DELETE_WINDOW");

    // One start of each, untimed, makes the settings and files a later start finds.
    for (const Program &program : programs)
        timeStart(display, program.path);

    // Indexed like the programs; the floor's own list at index 0 stays empty.
    std::vector<std::vector<double>> ratios(programs.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> times(programs.size(), 0.0);
        for (size_t k = 0; k < programs.size(); ++k) {
            // With three programs round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0. Times are stored
            // by program index, so times[0] is the floor in any order.
            const size_t index = (k + size_t(round)) % programs.size();
            const std::optional<double> ms = timeStart(display, programs[index].path);
            if (!ms) {
                std::fprintf(stderr, "%s showed no painted window\n", programs[index].name.c_str());
                return 1;
            }
            times[index] = *ms;
            programs[index].milliseconds.push_back(*ms);
        }
        // Waits for the full round, since the floor may have run last in it.
        for (size_t index = 1; index < programs.size(); ++index)
            ratios[index].push_back(times[index] / times[0]);
    }

    const double floor = median(programs[0].milliseconds);
    std::printf("start to first painted window, %d interleaved rounds (ms: median [lowest, "
                "highest])\n",
        rounds);
    for (size_t index = 0; index < programs.size(); ++index) {
        const std::vector<double> &ms = programs[index].milliseconds;
        std::printf("%-10s %7.1f [%7.1f, %7.1f]", programs[index].name.c_str(), median(ms),
            *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
        if (index > 0) {
            const std::vector<double> &r = ratios[index];
            // The first figure divides the medians, the second is the median of the rounds'
            // ratios, and they can differ. Floor times 100, 200, 300 against 300, 200, 330 give
            // x1.50 from the medians but x1.10 from the ratios 3, 1 and 1.1.
            std::printf("   x%.2f of %s (rounds: median x%.2f [x%.2f, x%.2f])", median(ms) / floor,
                programs[0].name.c_str(), median(r), *std::min_element(r.begin(), r.end()),
                *std::max_element(r.begin(), r.end()));
        }
        std::printf("\n");
    }
    xcb_disconnect(display.connection);
    return 0;
}

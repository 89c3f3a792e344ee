/*
 * Starts an Xvfb process and acts on its windows as an Xlib client. Windows are found by walking
 * the root's children and comparing one property, and the id found is then passed to the calls
 * that measure, capture or steer the window. Without a connection these calls return 0 or false or
 * do nothing, and a failed lookup or capture shows in its result, so callers can poll. The calls
 * that only send something flush it but do not wait for the program to react.
 */
#include "tests/app/desktop/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

namespace vornak::testing {

namespace {

/// A window that went away or is not mapped yet makes requests fail; the callers see the failure
/// in their results and try again.
int IgnoreErrors(::Display*, XErrorEvent*) {
    // Xlib's default handler would end the whole test process on such an error; the value returned
    // here is ignored.
    return 0;
}

/// The bytes of the window's property `atom` when it is of `type` (or AnyPropertyType) and of
/// items of `format` bits (32-bit items held as longs); nothing when it is not.
std::optional<std::string> Property(::Display* display, Window window, Atom atom, Atom type, int format) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::optional<std::string> bytes;
    // The length of 1024 counts 32-bit units, so at most 4096 bytes are read. An absent property
    // is a Success too, with format 0 and no value, which is why the status alone is not enough.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &actualFormat, &items,
                           &after, &value) == Success &&
        value != nullptr && actualFormat == format) {
        // Where long has 8 bytes, a single 32-bit item therefore gives 8 bytes, not 4.
        const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        bytes = std::string(reinterpret_cast<const char*>(value), items * itemSize);
    }
    // Xlib allocated the value, and it is freed even when its format was not the one wanted.
    if (value != nullptr) XFree(value);
    return bytes;
}

/// The first mapped top-level window for which `matches` holds, 0 when there is none.
template <typename Matches> Window FirstTopLevel(::Display* display, Matches matches) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        // The window can vanish between the two requests; its attributes then fail to arrive and
        // it is passed over.
        if (matches(children[i]) && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

} // namespace

// Returns only once the server has reported its display or its end of the pipe has closed, so
// clients can connect right after construction.
XServer::XServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The descriptor keeps its number across the fork and the exec, so it can be passed as an
    // argument.
    const std::string fd = std::to_string(fds[1]);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        // The server writes the display number it took to the descriptor once it accepts clients.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    // Reads up to the newline: "99\n" gives ":99". If Xvfb cannot be executed, the child's exit
    // closes the pipe, the read returns 0 and the display stays "".
    while (m_pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (!number.empty()) m_display = ":" + number;
}

XServer::~XServer() {
    // Not only a shortcut: kill with -1 would signal every process this user may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

XClient::XClient(const std::string& display) {
    // The handler holds for the whole process, not just this connection.
    XSetErrorHandler(IgnoreErrors);
    m_display = XOpenDisplay(display.c_str());
}

XClient::~XClient() {
    if (m_display != nullptr) XCloseDisplay(m_display);
}

unsigned long XClient::WindowOfProcess(pid_t pid) {
    if (m_display == nullptr) return 0;
    // True asks for an existing atom only. While no client has created it, no window can carry the
    // property.
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    return FirstTopLevel(m_display, [&](Window window) {
        const std::optional<std::string> value = Property(m_display, window, pidAtom, XA_CARDINAL, 32);
        unsigned long owner = 0;
        // Exactly one item is expected; memcpy then reads it without relying on the alignment of
        // the string's bytes.
        if (!value || value->size() != sizeof owner) return false;
        std::memcpy(&owner, value->data(), sizeof owner);
        return owner == static_cast<unsigned long>(pid);
    });
}

unsigned long XClient::WindowTitled(const std::string& title) {
    if (m_display == nullptr) return 0;
    // The whole title must match, and a window without one never does, as an empty optional equals
    // no string.
    return FirstTopLevel(m_display, [&](Window window) {
        // Of any encoding: SDL writes its titles as UTF-8, which XFetchName does not read.
        return Property(m_display, window, XA_WM_NAME, AnyPropertyType, 8) == title;
    });
}

bool XClient::Size(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes;
    if (m_display == nullptr || !XGetWindowAttributes(m_display, window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool XClient::Capture(unsigned long window, XImageRgb& image) {
    int width = 0, height = 0;
    if (!Size(window, width, height)) return false;
    // Fails for a window that is not viewable or reaches off the screen, or that shrank since Size
    // was asked; `image` is then left as it was.
    XImage* shot = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr) return false;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            // In a picture 800 wide, x = 2, y = 1 starts at byte (800 + 2) * 3 = 2406.
            uint8_t* out =
                &image
                     .rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives 0x33, 0x66,
            // 0x99.
            out[0] = static_cast<uint8_t>((pixel & shot->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((pixel & shot->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(pixel & shot->blue_mask);
        }
    }
    // Frees the pixel data along with the structure.
    XDestroyImage(shot);
    return true;
}

void XClient::Resize(unsigned long window, int width, int height) {
    if (m_display == nullptr) return;
    XResizeWindow(m_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Without the flush the request could sit in Xlib's buffer while the test waits for the
    // program's answer.
    XFlush(m_display);
}

void XClient::Close(unsigned long window) {
    if (m_display == nullptr) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window, whatever events it
    // selected.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void XClient::PressKey(unsigned long window, unsigned long keySym) {
    if (m_display == nullptr) return;
    // Zeroed, so the key's state holds no modifiers.
    XEvent event{};
    event.xkey.display = m_display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(m_display);
    event.xkey.same_screen = True;
    // Key events carry a keycode, which the receiver turns back into a symbol through the server's
    // keyboard mapping.
    event.xkey.keycode = XKeysymToKeycode(m_display, keySym);
    for (const int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        // Sent to the window itself, so it needs no input focus. With propagation on, an ancestor
        // can receive the event if no client selected it on the window.
        XSendEvent(m_display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(m_display);
}

} // namespace vornak::testing

/*
 * Reads back what the X server really holds for a window or the screen, and compares it with what
 * the component would paint. The reads share one connection opened on first use, apart from the
 * one the application's windows use, so they see the server's state and not the application's idea
 * of it. A grab clips its area, fetches the pixels and turns them into a JUCE image; the painted
 * check renders the same area in memory and counts the pixels that differ. Other functions walk
 * the root window's children to count titles or compare stacking, and the resize goes out over a
 * short-lived connection of its own.
 */
#include "ScreenGrab.h"

#include "TestHelpers.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen
{
namespace
{
/** One connection for the life of the process, as the window-manager atoms use. */
Display* display()
{
    // A failed open is kept as well: with no display this stays null for the whole process, so
    // callers test for null each time.
    static Display* d = XOpenDisplay (nullptr);
    return d;
}

bool hasTitle (Display* d, Window w, const juce::String& title)
{
    // JUCE writes the name as UTF-8 text, which XFetchName does not return.
    XTextProperty name {};
    if (XGetWMName (d, w, &name) == 0 || name.value == nullptr)
        return false;
    // The property's text is taken by its length, nitems, which for this 8-bit text is a count of
    // bytes. The comparison is exact, case included.
    const bool same = title == juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
    XFree (name.value);
    return same;
}
} // namespace

namespace
{
/** The pixels of an area of a drawable as the X server holds them; null when it has none there. */
juce::Image readPixels (Display* d, Drawable drawable, juce::Rectangle<int> area)
{
    // The area must lie within the drawable, and a window must be viewable, or the server answers
    // with a BadMatch error; both callers clip first for that reason.
    XImage* shot = XGetImage (d, drawable, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                              (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        // The inner block ends the life of this pixel access before the image is returned, so that
        // the writes are complete by then.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (shot, x, y);
                // The shifts fit a visual with eight bits a channel and red highest: a pixel of
                // 0x336699 gives red 0x33, green 0x66 and blue 0x99.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p & shot->red_mask) >> 16),
                                                           (juce::uint8) ((p & shot->green_mask) >> 8),
                                                           (juce::uint8) (p & shot->blue_mask)));
            }
    }

    XDestroyImage (shot);
    return image;
}
} // namespace

juce::Image grab (juce::Component& window, juce::Rectangle<int> area)
{
    auto* d = display();
    auto* peer = window.getPeer();
    if (d == nullptr || peer == nullptr)
        return {};

    const auto handle = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (d, handle, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    const juce::Rectangle<int> whole (attributes.width, attributes.height);
    // An empty area asks for the whole window. One that misses the window becomes empty only here,
    // so it is tested again below and gives a null image.
    area = area.isEmpty() ? whole : area.getIntersection (whole);
    if (area.isEmpty())
        return {};
    return readPixels (d, handle, area);
}

juce::Image grabScreen (juce::Rectangle<int> screenArea)
{
    auto* d = display();
    if (d == nullptr)
        return {};
    const juce::Rectangle<int> whole (DisplayWidth (d, DefaultScreen (d)), DisplayHeight (d, DefaultScreen (d)));
    screenArea = screenArea.getIntersection (whole);
    // Unlike in grab(), an empty area does not stand for the whole: it gives a null image.
    return screenArea.isEmpty() ? juce::Image() : readPixels (d, DefaultRootWindow (d), screenArea);
}

int countMappedWindowsTitled (const juce::String& title)
{
    auto* d = display();
    if (d == nullptr)
        return 0;

    XSync (d, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count) == 0)
        return 0;

    int mapped = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        // Only direct children of the root are looked at, so a window that a window manager has
        // put inside a frame is not found by its own title.
        if (XGetWindowAttributes (d, children[i], &attributes) != 0 && attributes.map_state == IsViewable
            && hasTitle (d, children[i], title))
            ++mapped;
    }

    if (children != nullptr)
        XFree (children);
    return mapped;
}

bool isInFrontOf (juce::Component& window, juce::Component& other)
{
    auto* d = display();
    auto* peer = window.getPeer();
    auto* otherPeer = other.getPeer();
    if (d == nullptr || peer == nullptr || otherPeer == nullptr)
        return false;

    XSync (d, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count) == 0)
        return false;

    // Bottom to top: the later one is in front.
    int at = -1, otherAt = -1;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (children[i] == (Window) (juce::pointer_sized_uint) peer->getNativeHandle())
            at = (int) i;
        if (children[i] == (Window) (juce::pointer_sized_uint) otherPeer->getNativeHandle())
            otherAt = (int) i;
    }

    if (children != nullptr)
        XFree (children);
    // A window that is not a direct child of the root keeps its -1 and makes the answer false, as
    // does passing the same window twice.
    return at >= 0 && otherAt >= 0 && at > otherAt;
}

int countDifferentPixels (const juce::Image& a, const juce::Image& b, int tolerance)
{
    // Pixels that only the larger picture has count as different: 10 by 10 against 10 by 8 starts
    // at 20, then the 80 shared ones are compared.
    int n = std::abs (a.getWidth() * a.getHeight() - b.getWidth() * b.getHeight());
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            // The tolerance itself still passes: with 8, a channel that is 8 apart is equal and
            // one that is 9 apart counts. Alpha is not compared.
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                ++n;
        }
    return n;
}

bool showsAsPainted (juce::Component& window, juce::Rectangle<int> area)
{
    area = area.isEmpty() ? window.getLocalBounds() : area.getIntersection (window.getLocalBounds());
    const auto shown = grab (window, area);
    // The area is tested as well because grab() takes an empty one for the whole window: an area
    // outside the window would otherwise be compared with the wrong picture.
    if (! shown.isValid() || area.isEmpty())
        return false;

    juce::Image painted (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (painted);
        // Moves the area's top left corner to the image's origin, so that both pictures start at
        // the same point of the window.
        g.setOrigin (-area.getPosition());
        window.paintEntireComponent (g, true);
    }
    // For 200 by 100 pixels the limit is 200, and 199 different ones still pass.
    return countDifferentPixels (shown, painted) < area.getWidth() * area.getHeight() / 100;
}

juce::Image grabOncePainted (juce::Component& window, int timeoutMs)
{
    // The window can only repaint while messages run, so the check is repeated from within the
    // pumping. The picture returned is a new grab made after the check held.
    return pumpUntil ([&] { return showsAsPainted (window); }, timeoutMs) ? grab (window) : juce::Image();
}

bool resizeOnTheServer (juce::Component& window, int width, int height)
{
    auto* peer = window.getPeer();
    auto* display = peer != nullptr ? XOpenDisplay (nullptr) : nullptr;
    if (display == nullptr)
        return false;
    XResizeWindow (display, (::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), (unsigned) width, (unsigned) height);
    // Waits until the server has processed the request. True means no more than that: the
    // application hears of the new size through its own connection, once its message loop runs.
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace screen

#pragma once

// Keeps storedViewZoom() from reading the settings again and again over a stretch of work that
// asks for the zoom of many graphics and writes no setting, such as one paint of the film strip
// (every thumbnail lays its graphic out, and each layout asks twice). While a hold is alive on
// its thread, storedViewZoom() reads the settings once and then gives that value. Holds nest;
// when the outermost one ends, the next call reads the settings again.
class ViewZoomHold
{
public:
    ViewZoomHold();
    ~ViewZoomHold();
    ViewZoomHold(const ViewZoomHold &) = delete;
    ViewZoomHold &operator=(const ViewZoomHold &) = delete;

    // What `read` gives, or, while a hold is alive on this thread, what it gave the first time
    // it was called under the hold.
    static double zoom(double (*read)());
};

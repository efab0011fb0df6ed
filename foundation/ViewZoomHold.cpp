/*
 * Counts the live holds of each thread and keeps the first zoom read under them until the count
 * returns to zero.
 */
#include "ViewZoomHold.h"

#include <optional>

namespace {

thread_local int holds = 0;
thread_local std::optional<double> heldZoom;

} // namespace

ViewZoomHold::ViewZoomHold()
{
    ++holds;
}

ViewZoomHold::~ViewZoomHold()
{
    if (--holds == 0)
        heldZoom.reset();
}

double ViewZoomHold::zoom(double (*read)())
{
    if (holds == 0)
        return read();
    if (!heldZoom)
        heldZoom = read();
    return *heldZoom;
}

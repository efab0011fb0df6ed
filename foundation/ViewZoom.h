#pragma once

// The view zoom of the chemistry-text program's graphics, as the program settings keep it
// (group "BaseDoc", key "viewZoom"). The collection shows its graphics at this zoom, and the
// entry document divides the entry box's zoomed point sizes by it.

inline constexpr double defaultViewZoom = 1.5;
inline constexpr double lowestViewZoom = 0.1;
inline constexpr double highestViewZoom = 10.0;

// The stored zoom, limited to lowestViewZoom ... highestViewZoom; defaultViewZoom when the key
// is missing or does not hold a finite number. Each call reads the settings, but for those made
// while a ViewZoomHold is alive.
double storedViewZoom();

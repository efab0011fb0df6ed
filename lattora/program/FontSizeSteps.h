#pragma once

// The size steps of the entry font bar's larger and smaller buttons, in points: the steps grow
// with the size, so that a few presses reach a heading size from a text size.
double increasedFontSize(double points);
double decreasedFontSize(double points);

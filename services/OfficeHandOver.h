#pragma once

#include <functional>

// Handing a copied graphic to the program the user writes in: Word is brought to the front,
// PowerPoint is told to insert the image, Pages and Keynote are told to paste. The desktop programs
// that would answer do not exist on this system, so each call only writes a debug line; tests
// install a recorder to see the calls.

enum class OfficeHandOver
{
    BringWordToFront,
    PowerPointInsertImage,
    PagesPaste,
    KeynotePaste,
};

void bringWordToFront();
void powerPointInsertImageScript();
void pagesPasteScript();
void keynotePasteScript();

using OfficeHandOverRecorder = std::function<void(OfficeHandOver handOver)>;
// Each hand-over is also given to the recorder; an empty function removes it.
void setOfficeHandOverRecorder(const OfficeHandOverRecorder &recorder);

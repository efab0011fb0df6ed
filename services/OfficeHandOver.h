#pragma once

#include <functional>

// Handing a copied graphic to the program the user writes in: Word is brought to the front,
// PowerPoint is told to insert the image, Pages and Keynote are told to paste. Pages and Keynote
// are asked through the AppleScript host, which exists only on a Mac; Word and PowerPoint have
// no way to be asked on this system, so those calls only write a debug line. Tests install a
// recorder to see the calls.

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

#pragma once

#include <QString>

// Word documents grow large when they carry TIFF pictures (older Office add-ins pasted them).
// compressWordFile writes a copy of the document with each TIFF picture stored as PNG and every
// reference to it renamed. The document is outside input: the archive's entry count and sizes
// are bounded and a damaged archive is refused. True only when the copy was written whole; the
// source is never changed, and a failed copy leaves no target behind.
bool compressWordFile(const QString &source, const QString &target);

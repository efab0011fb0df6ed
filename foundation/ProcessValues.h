#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// Values every part of a running program shares: the screen resolution and the scale factors
// derived from it, which program of the maker is running, and the state of the document reader.
// They are set at start-up (and by the document readers) and read everywhere else.

// The resolution that sizes in points are designed for.
inline constexpr int referenceDpi = 96;

// The number of product rows in the maker's tables; a product index runs from 0 to this - 1.
inline constexpr int productTableSize = 18;

// The rows of the two programs of this code base.
inline constexpr int molvaneProductIndex = 2;
inline constexpr int lattoraProductIndex = 6;

int screenDpi();
double sizeScaleFactor();
double areaScaleFactor();

// The application object hands over the primary screen's logical dots per inch: screenDpi becomes
// its whole part, sizeScaleFactor the exact value / 96 and areaScaleFactor the whole part / 96.
// Values that are not finite and above zero are ignored, so the defaults stay usable.
void setScreenResolution(double logicalDpi);
// The product windows and the graphics' paint code set only the dots per inch of their device.
void setScreenDpi(int dpi);

// (w, h) grown by the square root of areaScaleFactor, truncated; unchanged when the factor is
// not positive.
QSize scaledSize(int width, int height);
// n x n grown by sizeScaleFactor, truncated.
QSize scaledSquareSize(int n);

// The maker's product tables, indexed by product index. Look rows up with value(index): a row
// outside the tables or without an entry gives the empty text.
const QStringList &productCodes();
const QStringList &instanceNames();
const QStringList &productNames();

// Which program is running. Each program calls this once at start-up with its own row; before
// that the product number is -1 and every text below is empty.
void setRunningProduct(int productIndex);
int productNumber();
QString programCode();
QString instanceName();
QString productDisplayName();
// Without the dot; the collection document uses the same text followed by "x".
QString documentExtension();

// Set by the document readers before they read their records; 0 at start.
int documentFileVersion();
void setDocumentFileVersion(int version);

// Set while a current document is read, clear while a legacy single-graphic document is read.
bool currentStreamForm();
void setCurrentStreamForm(bool current);

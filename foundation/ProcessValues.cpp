/*
 * Holds the process-wide values in one static structure behind free getters and setters.
 * setScreenResolution derives all three screen values from one number, while setScreenDpi changes
 * the dots per inch alone and leaves both scale factors as they were. The program's texts are not
 * stored: each getter looks up the current product number in one of three parallel tables, so a
 * new setRunningProduct call changes them all at once.
 */
#include "ProcessValues.h"

#include <cmath>

namespace {

struct ProcessState
{
    int screenDpi = referenceDpi;
    double sizeScaleFactor = 1.0;
    double areaScaleFactor = 1.0;
    int productNumber = -1;
    int documentFileVersion = 0;
    bool currentStreamForm = false;
};

// The static is built on the first call, so the values are ready even when another file's static
// initialiser asks for them.
ProcessState &state()
{
    static ProcessState values;
    return values;
}

} // namespace

int screenDpi()
{
    return state().screenDpi;
}

double sizeScaleFactor()
{
    return state().sizeScaleFactor;
}

double areaScaleFactor()
{
    return state().areaScaleFactor;
}

void setScreenResolution(double logicalDpi)
{
    // Anything up to a few thousand dots per inch is a real screen; beyond that the int
    // conversion below would overflow.
    if (!std::isfinite(logicalDpi) || logicalDpi < 1.0 || logicalDpi > 100000.0)
        return;
    // The cast drops the fraction, which only sizeScaleFactor keeps: 120.5 gives screenDpi 120,
    // areaScaleFactor 1.25 and sizeScaleFactor about 1.2552.
    const int whole = static_cast<int>(logicalDpi);
    state().screenDpi = whole;
    state().sizeScaleFactor = logicalDpi / 96.0;
    state().areaScaleFactor = whole / 96.0;
}

void setScreenDpi(int dpi)
{
    if (dpi > 0)
        state().screenDpi = dpi;
}

QSize scaledSize(int width, int height)
{
    const double factor = areaScaleFactor();
    // Written as a negated test so that a factor that is not a number would also leave the size
    // unchanged.
    if (!(factor > 0.0))
        return QSize(width, height);
    // Each side grows by the root, so the area grows by the factor itself: at 144 dpi the factor
    // is 1.5, the root about 1.2247, and 100 x 50 becomes 122 x 61.
    const double root = std::sqrt(factor);
    return QSize(static_cast<int>(width * root), static_cast<int>(height * root));
}

QSize scaledSquareSize(int n)
{
    const int side = static_cast<int>(n * sizeScaleFactor());
    return QSize(side, side);
}

const QStringList &productCodes()
{
    // The empty rows hold the later entries at their index: "wzr" has to stay row 12, and the 18
    // rows match productTableSize.
    static const QStringList codes = {
        "wzp",
        "wzq",
        "wzm",
        "wzn",
        "wzh",
        "wzk",
        "wzl",
        "wzb",
        QString(),
        QString(),
        QString(),
        QString(),
        "wzr",
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
    };
    return codes;
}

const QStringList &instanceNames()
{
    static const QStringList names = [] {
        // Works on a copy, so the two rows replaced below keep their own codes in productCodes();
        // the other rows are the same in both tables.
        QStringList rows = productCodes();
        rows[3] = QStringLiteral("qnv");
        rows[12] = QStringLiteral("umbreo");
        return rows;
    }();
    return names;
}

const QStringList &productNames()
{
    // Rows 8 to 11 name further products of the maker that nothing here refers to by name.
    static const QStringList names = {
        "Pellio",
        "Quenra",
        "Molvane",
        "Nastel",
        "Hovin",
        "Korrim",
        "Lattora",
        "Brevan",
        QString(),
        QString(),
        QString(),
        QString(),
        "Umbreo BETA",
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
    };
    return names;
}

void setRunningProduct(int productIndex)
{
    // A row outside the tables is stored as -1, the same state as before start-up.
    state().productNumber
        = (productIndex >= 0 && productIndex < productTableSize) ? productIndex : -1;
}

int productNumber()
{
    return state().productNumber;
}

QString programCode()
{
    // value() returns an empty text for -1, so no range check is needed here or in the two getters
    // below.
    return productCodes().value(productNumber());
}

QString instanceName()
{
    return instanceNames().value(productNumber());
}

QString productDisplayName()
{
    return productNames().value(productNumber());
}

QString documentExtension()
{
    return programCode();
}

int documentFileVersion()
{
    return state().documentFileVersion;
}

void setDocumentFileVersion(int version)
{
    state().documentFileVersion = version;
}

bool currentStreamForm()
{
    return state().currentStreamForm;
}

void setCurrentStreamForm(bool current)
{
    state().currentStreamForm = current;
}

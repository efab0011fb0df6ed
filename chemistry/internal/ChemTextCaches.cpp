#include "ChemTextCaches.h"

#include "ChemFonts.h"
#include "WzQOptions.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

WzProcessCache<bool> &ChemTextCaches::symbolFontIsLatinEncoded()
{
    // Qt draws the Latin positions of a symbol-encoded font as its Greek letters.
    static WzProcessCache<bool> cache([] {
        return QFontDatabase::writingSystems(QFontInfo(QFont(ChemFonts::symbolFamily())).family())
            .contains(QFontDatabase::Symbol);
    });
    return cache;
}

WzProcessCache<bool> &ChemTextCaches::raisedDecimalPoint()
{
    static WzProcessCache<bool> cache([] { return globalEquationOptions().RaiseDecimal; });
    return cache;
}

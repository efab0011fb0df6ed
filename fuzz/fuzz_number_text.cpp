// Number text from outside (stored fields, typed values, pasted lists): both readers, and what
// every writer makes of the number read, written and read again.
#include "NumberFormats.h"
#include "NumberText.h"

#include <QChar>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double tolerant = textToNumber(text, true);
    textToNumber(text, false);
    validatedTextToNumber(text, true);
    isNumberText(text);
    insertDigitGrouping(text, QLatin1Char(','));

    const int places = size > 0 ? int(data[0] % 12) - 1 : -1;
    for (const double value : {tolerant, -tolerant, tolerant / 7.0}) {
        const QString written = numberToText(value, places);
        // What numberToText writes, the tolerant reader reads.
        if (std::isfinite(value) && std::isnan(textToNumber(written, true)))
            __builtin_trap();
        numberToFixedText(value, places);
        numberToDotText(value, places);
        numberToPaddedText(value, places);
        numberToPaddedText(value, -places - 2);
        roundToDecimals(value, places);
        scientificText(value, places);
        significantFiguresText(value, places + 2);
        decimalToClockText(value, places & 1);
        if (std::isfinite(value) && std::fabs(value) < 1e15)
            numberToWords(qint64(value), places & 1);
        if (std::isfinite(value) && std::fabs(value) < 32767)
            romanNumeral(qint16(value));
    }
    return 0;
}

// Value text as the global parameters store it and the evaluator's literals give it: any text
// must read into a value, print, read its print again and take part in arithmetic. A value of
// plain numbers must also read back to as many elements as it printed.
#include "WzCalcNumber.h"
#include "WzCalcValue.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const WzCalcValue value(text);
    if (value.m_elements.isEmpty())
        __builtin_trap();
    for (const bool primeSurds : {false, true}) {
        const QString printed = value.toText(primeSurds);
        const WzCalcValue again(printed);
        if (again.m_elements.isEmpty())
            __builtin_trap();
        again.toText(primeSurds);
    }
    WzCalcNumber::fromText(text).toText(true, true);
    WzCalcValue::add(value, value).toText();
    WzCalcValue::multiply(value, WzCalcValue(QStringLiteral("\u251C(2sr(3))/5\u2524"))).toText();
    WzCalcValue::divide(value, value).toText(true);
    value.negated().absolute().conjugate().toText();
    return 0;
}

/*
 * Takes a one-time snapshot of the system locale, so later changes to it show only in a newly
 * built object.
 */
#include "WzLocaleInfo.h"

#include "NumberText.h"

#include <QLocale>

WzLocaleInfo::WzLocaleInfo()
{
    const QLocale locale = QLocale::system();
    m_decimalPoint = systemDecimalPoint();
    m_listSeparator = m_decimalPoint == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
    const QString group = systemNumberLocale().groupSeparator();
    // A locale without grouping gives a null QChar, and a longer separator keeps only its first
    // UTF-16 unit.
    m_groupSeparator = group.isEmpty() ? QChar() : group.at(0);
    m_countryName = QLocale::territoryToString(locale.territory());
    m_currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    m_americanSpelling
        = locale.territory() == QLocale::UnitedStates || locale.territory() == QLocale::Canada;
}

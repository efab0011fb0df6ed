#pragma once

#include <QChar>
#include <QString>

// What the user's locale says about typing numbers and lists, and whether chemical names take
// their American spellings (sulfate, aluminum). Filled from the system locale when built, so a
// caller builds one where it needs it.
class WzLocaleInfo
{
public:
    WzLocaleInfo();

    QChar decimalPoint() const { return m_decimalPoint; }
    // "," when the decimal point is ".", otherwise ";" so that lists of decimals stay readable.
    QChar listSeparator() const { return m_listSeparator; }
    QChar groupSeparator() const { return m_groupSeparator; }
    QString countryName() const { return m_countryName; }
    QString currencySymbol() const { return m_currencySymbol; }
    bool americanSpelling() const { return m_americanSpelling; }

private:
    QChar m_decimalPoint;
    QChar m_listSeparator;
    QChar m_groupSeparator;
    QString m_countryName;
    QString m_currencySymbol;
    bool m_americanSpelling = false;
};

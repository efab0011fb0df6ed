/*
 * Moves a font style between its three forms: the fields in memory, a section of a settings file
 * and a one-line text. load fills the fields from the section, with fallbacks picked by section
 * name, and save writes the same eight keys back. toString and fromString use a second set of
 * short keys and also carry the two apply flags. Both ways in pass sizes through usableSize, but
 * load replaces a bad size with 12 while fromString keeps the size the style already has.
 */
#include "WzFontStyle.h"

#include "NumberText.h"

#include <QHash>
#include <QSettings>
#include <QStringList>

#include <cmath>

namespace {

// Keys of a style's settings section.
const QString kUseStandardEquationFontKey = QStringLiteral("useStandardEquationFont");
const QString kUseStandardEquationFontSizeKey = QStringLiteral("useStandardEquationFontSize");
const QString kChangeTextFontKey = QStringLiteral("changeTextFont");
const QString kChangeTextFontSizeKey = QStringLiteral("changeTextFontSize");
const QString kTextFontFamilyKey = QStringLiteral("textFontFamily");
const QString kTextFontSizeKey = QStringLiteral("textFontSize");
const QString kEqnFontFamilyKey = QStringLiteral("eqnFontFamily");
const QString kEqnFontSizeKey = QStringLiteral("eqnFontSize");

// Keys of the one-line text form.
const QString kChangeTextFontItem = QStringLiteral("CAF");
const QString kChangeTextFontSizeItem = QStringLiteral("CAS");
const QString kUseStandardEquationFontItem = QStringLiteral("USF");
const QString kUseStandardEquationFontSizeItem = QStringLiteral("USS");
const QString kTextFontFamilyItem = QStringLiteral("SFN");
const QString kTextFontSizeItem = QStringLiteral("SFS");
const QString kEqnFontFamilyItem = QStringLiteral("EFN");
const QString kEqnFontSizeItem = QStringLiteral("EFS");
const QString kApplyToEquationsItem = QStringLiteral("A2E");
const QString kApplyToDrawingsItem = QStringLiteral("A2D");

// What a section without stored keys gives; each of the four styles starts differently.
struct SectionDefaults
{
    // These differ from the member initialisers in the class: a new style has changeTextFontSize
    // on and Times New Roman for equations, but loading an empty Style1 section gives false and
    // Arial.
    bool useStandardEquationFont = false;
    bool useStandardEquationFontSize = false;
    bool changeTextFontSize = false;
    QString textFontFamily = QStringLiteral("Arial");
    QString eqnFontFamily = QStringLiteral("Arial");
};

// Style1 and unknown names match no branch and get the plain values of SectionDefaults. The
// comparison is case-sensitive.
SectionDefaults defaultsOf(const QString &section)
{
    SectionDefaults defaults;
    if (section == QLatin1String("Style2")) {
        defaults.changeTextFontSize = true;
    } else if (section == QLatin1String("Style3")) {
        defaults.useStandardEquationFont = true;
        defaults.useStandardEquationFontSize = true;
        defaults.changeTextFontSize = true;
        defaults.eqnFontFamily = QStringLiteral("Times New Roman");
    } else if (section == QLatin1String("Style4")) {
        defaults.textFontFamily = QStringLiteral("Times New Roman");
        defaults.eqnFontFamily = QStringLiteral("Times New Roman");
    }
    return defaults;
}

// undefinedNumber is tested by itself, so that the marker is refused whatever its sign or
// magnitude; the other tests drop infinities, NaN, zero and negative sizes.
bool usableSize(double size)
{
    return size != undefinedNumber && std::isfinite(size) && size > 0;
}

// A stored size that is not a positive number gives the default instead of a font of size 0.
double readSize(const QSettings &settings, const QString &key, double fallback)
{
    bool ok = false;
    // With a fallback of 12, a stored "abc" fails the conversion and a stored -3 fails usableSize,
    // so both give 12, as a missing key does.
    const double size = settings.value(key, fallback).toDouble(&ok);
    return ok && usableSize(size) ? size : fallback;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The group is opened on the caller's QSettings, so beginGroup and endGroup must stay paired;
// otherwise the caller's next keys would land inside this section.
void WzFontStyle::load(QSettings &settings, const QString &section)
{
    const SectionDefaults defaults = defaultsOf(section);
    settings.beginGroup(section);
    changeTextFont = settings.value(kChangeTextFontKey, true).toBool();
    useStandardEquationFont
        = settings.value(kUseStandardEquationFontKey, defaults.useStandardEquationFont).toBool();
    useStandardEquationFontSize
        = settings.value(kUseStandardEquationFontSizeKey, defaults.useStandardEquationFontSize)
              .toBool();
    changeTextFontSize
        = settings.value(kChangeTextFontSizeKey, defaults.changeTextFontSize).toBool();
    textFontFamily = settings.value(kTextFontFamilyKey, defaults.textFontFamily).toString();
    textFontSize = readSize(settings, kTextFontSizeKey, 12);
    eqnFontFamily = settings.value(kEqnFontFamilyKey, defaults.eqnFontFamily).toString();
    eqnFontSize = readSize(settings, kEqnFontSizeKey, 12);
    settings.endGroup();
}

void WzFontStyle::save(QSettings &settings, const QString &section) const
{
    settings.beginGroup(section);
    settings.setValue(kUseStandardEquationFontKey, useStandardEquationFont);
    settings.setValue(kUseStandardEquationFontSizeKey, useStandardEquationFontSize);
    settings.setValue(kChangeTextFontKey, changeTextFont);
    settings.setValue(kChangeTextFontSizeKey, changeTextFontSize);
    settings.setValue(kTextFontFamilyKey, textFontFamily);
    settings.setValue(kTextFontSizeKey, textFontSize);
    settings.setValue(kEqnFontFamilyKey, eqnFontFamily);
    settings.setValue(kEqnFontSizeKey, eqnFontSize);
    settings.endGroup();
    // Flushes at once, so that another program reading the same file sees the style without
    // waiting for this QSettings object to be destroyed.
    settings.sync();
}

QString WzFontStyle::toString() const
{
    // The keys are references to the constants above, which outlive the array, while the values
    // are strings of their own. The array's order is the order of the text.
    const std::pair<const QString &, QString> items[] = {
        {kChangeTextFontItem, flagText(changeTextFont)},
        {kChangeTextFontSizeItem, flagText(changeTextFontSize)},
        {kUseStandardEquationFontItem, flagText(useStandardEquationFont)},
        {kUseStandardEquationFontSizeItem, flagText(useStandardEquationFontSize)},
        {kTextFontFamilyItem, textFontFamily},
        {kTextFontSizeItem, numberToText(textFontSize)},
        {kEqnFontFamilyItem, eqnFontFamily},
        {kEqnFontSizeItem, numberToText(eqnFontSize)},
        {kApplyToEquationsItem, flagText(applyToEquations)},
        {kApplyToDrawingsItem, flagText(applyToDrawings)},
    };
    QString text;
    for (const auto &[key, value] : items)
        text += key + QLatin1Char(':') + value + QLatin1Char(';');
    return text;
}

// Works as a partial update: the parts are first gathered by key, then the fields whose keys were
// found are changed. "SFS:14;" alone sets the text size to 14 and leaves the rest.
void WzFontStyle::fromString(const QString &text)
{
    QHash<QString, QString> values;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // A part counts when it splits into exactly two non-empty pieces. "SFN:Arial" does; "SFN:"
        // gives one piece and "SFN:A:B" three, so both leave the family alone. When a key comes
        // twice, insert replaces the earlier value and the last one wins.
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            values.insert(pieces.at(0), pieces.at(1));
    }

    const std::pair<const QString &, bool *> flags[] = {
        {kChangeTextFontItem, &changeTextFont},
        {kChangeTextFontSizeItem, &changeTextFontSize},
        {kUseStandardEquationFontItem, &useStandardEquationFont},
        {kUseStandardEquationFontSizeItem, &useStandardEquationFontSize},
        {kApplyToEquationsItem, &applyToEquations},
        {kApplyToDrawingsItem, &applyToDrawings},
    };
    // Only the text "1" turns a flag on. "CAF:0" and "CAF:true" both turn it off, while a text
    // without CAF leaves it unchanged.
    for (const auto &[key, flag] : flags) {
        if (values.contains(key))
            *flag = values.value(key) == QLatin1String("1");
    }
    if (values.contains(kTextFontFamilyItem))
        textFontFamily = values.value(kTextFontFamilyItem);
    if (values.contains(kEqnFontFamilyItem))
        eqnFontFamily = values.value(kEqnFontFamilyItem);

    // The text comes from the Office add-ins: a size that does not read as a positive number
    // would give a font nothing can draw with, so the size stays as it was.
    const std::pair<const QString &, double *> sizes[] = {
        {kTextFontSizeItem, &textFontSize},
        {kEqnFontSizeItem, &eqnFontSize},
    };
    for (const auto &[key, size] : sizes) {
        if (!values.contains(key))
            continue;
        const double read = textToNumber(values.value(key), true);
        if (usableSize(read))
            *size = read;
    }
}

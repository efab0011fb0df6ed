#pragma once

#include <QIcon>
#include <QString>

class QSettings;

// One of the four user font styles ("Style1" to "Style4" in the maker's common settings file):
// what one step applies to a graphic (the plain-text font and size, whether equations take the
// standard equation font and size, and whether equations, drawings or both are changed). The
// Office add-ins exchange it in a one-line text form.
class WzFontStyle
{
public:
    WzFontStyle() = default;

    // Reads the section's keys; missing keys take defaults that depend on the section name.
    // The two apply flags and the icon are not stored and keep their values.
    void load(QSettings &settings, const QString &section);
    // Writes the eight stored fields into the section and flushes the settings to disk.
    void save(QSettings &settings, const QString &section) const;

    // "CAF:1;CAS:1;USF:0;USS:0;SFN:Arial;SFS:12;EFN:Times New Roman;EFS:12;A2E:1;A2D:1;"
    QString toString() const;
    // Sets the fields whose keys the text holds; unknown keys and malformed parts are ignored,
    // and so is a size that does not read as a positive number.
    void fromString(const QString &text);

    QString textFontFamily = QStringLiteral("Arial");
    double textFontSize = 12;
    bool changeTextFont = true;
    bool changeTextFontSize = true;
    QString eqnFontFamily = QStringLiteral("Times New Roman");
    double eqnFontSize = 12;
    bool useStandardEquationFont = false;
    bool useStandardEquationFontSize = false;
    bool applyToEquations = true;
    bool applyToDrawings = true;
    QIcon icon; // preview picture of the style dialog
};

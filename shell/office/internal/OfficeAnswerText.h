#pragma once

#include <QString>

// The texts the program answers an Office add-in with, and the writer of answer files. The
// add-in reads numbers with "." as the decimal point whatever the locale of either side, so the
// numbers here are always written that way.

// What the information text of an accepted graphic reports.
struct OfficeAnswerInfo
{
    QString productCode;
    QString graphicId;
    bool inlineGraphic = false;
    int lowering = 0;
    double widthMm = 0.0;
    double heightMm = 0.0;
    int left = -1;
    int top = -1;
    int wrap = 1;
    double widthRelative = 1.0;
    double heightRelative = 1.0;
    // The id of the graphic's parameter record when it has variations, else empty.
    QString parametersId;
    double timestamp = 0.0;
    bool useSvg = false;
    bool altEmbed = false;
    QString hyperlink;
    QString description;
};

// One "key:value" line each, every line ended by "\n": id, Inline, Lowering, Width, Height, the
// position lines of a floating graphic, Parameters when there is a record id, Timestamp (10
// decimals), UseSVG, AltEmbedData, Hyperlink, Description.
QString officeInformationText(const OfficeAnswerInfo &info);

// The answer of a Reparametize job: "id:0", the new parameter record id and the time stamp,
// without a final line end.
QString reparametizeAnswerText(const QString &parametersId, double timestamp);

// The Office add-in's answer word for an abandoned or failed job.
inline const QString redCrossAnswer = QStringLiteral("REDCROSS");

// Writes the text in place (the add-ins watch these very files) as UTF-8; false, with a log
// line naming the file, when it could not be written whole.
bool writeAnswerFile(const QString &path, const QString &text);

#pragma once

#include <QString>

// The request of an Office add-in (the text of "WzWordIn.txt" or "WzPowerPointIn.txt"): lines of
// a key ending in ":" and its value. Reading it decides nothing but what the request says; the
// window performs the job. The text comes from another program, so every value is taken as it is
// found and numbers that cannot be read keep their defaults.
struct OfficeJobRequest
{
    double timestamp = 0.0;
    // Stamped less than a minute before (or after) now, or a "ParamsNew" job of any age.
    bool fresh = false;
    QString job;
    bool inlineGraphic = false;
    // The document lies on the OneDrive web host: the answer carries the data in the image's
    // alternative text.
    bool altEmbed = false;
    int dataLength = 0;
    int left = -1;
    int top = -1;
    int wrap = 1;
    double widthRelative = 1.0;
    double heightRelative = 1.0;
    QString filePath;
    QString data;
    QString newParameters;
    QString font;
    double fontSize = 0.0;
    QString id;
    bool idFromLink = false;
};

// A request counts as fresh for this many days (59.96 seconds).
inline constexpr double freshRequestDays = 0.000694;

// The value of the first occurrence of key (case-sensitive, anywhere in the text) up to the end
// of its line; the empty text when the key is absent.
QString textBetween(const QString &text, const QString &key);

// The request's "Timestamp:" as an OLE date; 0 when it is missing or not a finite number.
double officeRequestTimestamp(const QString &requestText);

// Reads every field the job processor uses. productCode is the running program's three-letter
// code; webDocumentHost marks a Filepath: on the OneDrive web host (empty: never).
OfficeJobRequest readOfficeJobRequest(const QString &text, const QString &productCode,
    double nowOleDate, const QString &webDocumentHost);

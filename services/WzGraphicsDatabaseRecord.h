#pragma once

#include <QString>
#include <QtGlobal>

class QImage;

// One graphic of the library, as the local and cloud libraries store it and the graphics fill
// and read it: identity, library fields, the graphic's compact keyed text shortened by the
// data-string dictionary, and a small PNG thumbnail as Base64 text with "(" in place of "+".
class WzGraphicsDatabaseRecord
{
public:
    // A fresh identity: a new UUID text in braces.
    void newGraphicId();
    // The thumbnail as an image; null when the text is empty or no PNG.
    QImage thumbImage() const;

    bool operator==(const WzGraphicsDatabaseRecord &) const = default;

    QString id;
    QString owner;
    QString tags;
    QString permissions;
    QString meta;
    QString data;
    QString thumb;
    QString username;
    // 2 for Molvane, 6 for Lattora; -1 while unset.
    int product = -1;
    // Milliseconds since 1970-01-01 UTC; -1 while unset.
    qint64 created = -1;
    // Copied with the record; neither stored nor sent.
    bool flag = false;
};

#pragma once

#include <QString>

// Publishes a graphic's SVG page on the maker's web service, only while the administrator
// allows both connections and uploads. Until its request is built it sends nothing.
class WzZozeVedarurUploader
{
public:
    // False: nothing was uploaded.
    bool uploadSVG(const QString &id, const QString &owner, const QString &user,
        const QString &code, const QString &svg);
};

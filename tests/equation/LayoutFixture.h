#pragma once

#include "Quenra.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

// What a layout test measures with: options set in one installed font, a 96 dpi image painter
// that holds that font, a token factory and a format list.
struct LayoutFixture
{
    static constexpr double pointSize = 20.0;

    static QFont baseFont()
    {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSizeF(pointSize);
        return font;
    }

    // The base font as tokens carry it: with their 107 percent letter spacing.
    static QFont spaced(QFont font)
    {
        font.setLetterSpacing(QFont::PercentageSpacing, 107);
        return font;
    }

    LayoutFixture()
        : image(800, 400, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        options.Font = baseFont();
        options.FontColor = QColor(Qt::black);
        painter.begin(&image);
        painter.setFont(baseFont());
    }

    WzQToken *make(int kind, const QString &text = QString())
    {
        WzQToken *token = factory.createToken(kind);
        token->text = text;
        return token;
    }

    // A token with one child list of the given tokens.
    WzQToken *around(int kind, const QList<WzQToken *> &contents, const QString &text = QString())
    {
        WzQToken *token = make(kind, text);
        for (WzQToken *child : contents)
            token->m_tokenlist[0].append(child);
        return token;
    }

    WzQExtent measure(WzQToken *token, double x = 0.0, const WzQExtent &previous = WzQExtent())
    {
        return token->GetExtent(&painter, x, previous, &options, &factory, formats);
    }

    WzQExtent measure(WzQTokenList &list)
    {
        return list.GetExtent(&painter, &options, &factory, formats);
    }

    // Metrics of a font on the image, as the layout measures it.
    QFontMetricsF metrics(const QFont &font) const { return QFontMetricsF(font, &image); }
    QFontMetricsF spacedMetrics(const QFont &font = baseFont()) const
    {
        return metrics(spaced(font));
    }
    // The plain font that gives heights and depths: family and whole point size only.
    QFontMetricsF plainMetrics(const QFont &font = baseFont()) const
    {
        return metrics(QFont(font.family(), int(font.pointSizeF())));
    }

    QImage image;
    QPainter painter;
    WzQOptions options;
    WzQTokenFactory factory;
    QList<WzQFormat> formats;
};

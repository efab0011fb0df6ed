#pragma once

#include <QString>

class QImage;
class WzMainWindow;

// The clipboard of a main window: what it puts there (the current graphic's image and SVG, a
// link, the graphic's text) and what it reads back, at focus-in and at paste: a graphic of ours
// found by its SVG block, image stamp or id, a parameter record, and pasted markup converted to
// equation text. The window owns it and forwards its clipboard slots here. A graphic found in an
// image goes through the window's processClipboardImage, so a product's override takes part.
class WzClipboardExchange
{
public:
    explicit WzClipboardExchange(WzMainWindow &window);
    WzClipboardExchange(const WzClipboardExchange &) = delete;
    WzClipboardExchange &operator=(const WzClipboardExchange &) = delete;

    void addImageToClipboard(const QImage *image);
    void addSVGToClipboard();
    void flushClipboard();
    void copyLinkToClipboard();
    void copyOACToClipboard();

    bool processClipboard();
    bool pasteClipboard();
    bool convertClipboardMathML();
    void processClipboardImage(const QImage &image);

private:
    bool readClipboard(bool explicitPaste);
    bool readClipboardHtml(const QString &html, bool explicitPaste);
    bool readClipboardText(const QString &text);

    WzMainWindow &m_window;
    // A graphic id of the clipboard that focus-in already tried, so it is not tried again.
    QString m_triedClipboardId;
};

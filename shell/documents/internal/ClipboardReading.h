#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUuid>

// Readers of what another program may have put on the clipboard: SVG with an encoded block,
// HTML with an image, image bytes. The clipboard is outside input, so every reader is bounded
// and none of them touches the network or a file.

// Clipboard texts longer than this are not read at all.
inline constexpr qsizetype maximumClipboardTextBytes = 16 * 1024 * 1024;
// The most an image read from clipboard data or a download may allocate.
inline constexpr int clipboardImageAllocationMegabytes = 128;

// What an SVG's encoded block carries: the braced graphic id, and the data string (with the end
// tag still attached) when the block holds one. A block that does not hold a whole valid id
// gives neither.
struct ClipboardSvgBlock
{
    QString id;
    QString dataString;
};

ClipboardSvgBlock readClipboardSvgBlock(const QString &svg);

// The image of pasted HTML: its source text and what kind of fragment held it.
struct ClipboardHtmlImage
{
    QString source;
    // The fragment comes from Google Docs (an id attribute beginning "docs-internal-guid").
    bool googleDocs = false;
    // The HTML holds a PNG data URL in a src attribute.
    bool embeddedPng = false;
    // The source named a local file; it is dropped and the source left empty.
    bool localFile = false;
};

// The first image source: a PNG data URL that directly follows "<img ", else any PNG data URL,
// else the first "src=" (five characters on, up to the next double quote).
ClipboardHtmlImage findClipboardHtmlImage(const QString &html);

// A PNG data URL decoded; a null image when the text is no valid data URL or the image would
// exceed the allocation limit.
QImage decodePngDataUrl(const QString &source);

// Image bytes of any format the image reader knows, within the allocation limit; null otherwise.
QImage readClipboardImageBytes(const QByteArray &bytes);

// The graphic id that a text is, in its braced or bare form and nothing else; null otherwise (a
// text with anything before or after the id is no id).
QUuid exactGraphicId(const QString &text);

// Whether an image source is an address the explicit paste may download: http or https only.
bool isDownloadableImageSource(const QString &source);

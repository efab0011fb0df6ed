#pragma once

#include <QPolygonF>
#include <QString>

// The encoded block hides a whole graphic in exported SVG, so that a pasted or re-opened SVG
// can be turned back into the graphic:
//   "WzEncoded:" + tag + ":" + date + ":" + compact id + ":" + data string + "/WzEncoded"
// drawn as a nearly transparent polygon whose point k carries characters 2k and 2k + 1 as the
// coordinates (code - 150), all left of and above the picture.

// The stroke colour of the block's path as the SVG writer emits it.
inline constexpr char encodedPathStroke[] = "stroke=\"#040609\"";

QString encodedBlockText(
    const QString &tag, const QString &date, const QString &compactId, const QString &dataString);

// The block's points; an odd-length block is padded with "_" first.
QPolygonF encodedBlockPolygon(const QString &block);

// The block carried by the path that the SVG strokes with the block's colour (searched before
// and then after that attribute), or the empty text.
QString findEncodedPaths(const QString &svg);

// The block carried by one path's data, whatever positive scale and offset the SVG writer gave
// it: the coordinates are calibrated against the known start "WzEncoded". The empty text when
// the data holds fewer than five numbers or does not decode to a whole block. The "_" that pads
// an odd-length block is dropped.
QString decodeEncodedPath(const QString &pathData);

// The graphic id of a decoded block in braces (characters 25 to 56), or the empty text.
QString encodedBlockId(const QString &block);
// The data string of a decoded block: everything from character 58 on, the end tag included
// (the data-string reader ignores what follows the compressed data); empty when too short.
QString encodedBlockDataString(const QString &block);

/*
 * Writes a graphic's id into an image as coloured blocks along its edges and reads it back.
 * Writing goes from payloadDigits through graphicIdBits to graphicIdStampRows, which packs three
 * bits into each colour for stampGraphicId to paint. Reading reverses this: sampleEdge picks the
 * colours of one edge, and decodeStampColours turns them into digits and accepts them only if the
 * check digits fit the id. Both directions rest on the same digit layout, bit order and block
 * centres, so a change on one side needs its match on the other.
 */
#include "ImageIdStamp.h"

#include "TimeSource.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

// One year digit, four check digits, one mode digit and 32 id digits make 38. Their 152 bits plus
// one filler fit 51 blocks of three colour channels.
constexpr int kDigitCount = 38;
constexpr int kBitCount = 153;
constexpr int kColourCount = 51;
// Block centres lie 5 to 55 steps along an edge of 61, which keeps the blocks away from the
// corners.
constexpr double kStepDivisions = 61.0;

char hexDigit(int value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

// C++ keeps the sign in %, so -1 needs the second step to become 15, the digit F.
int nonNegativeModulo16(int value)
{
    return ((value % 16) + 16) % 16;
}

// CRC-16 (ISO 3309) of the lower-case braced id, as four upper-case hex digits.
QByteArray idCheckDigits(const QUuid &id)
{
    const QByteArray braced = id.toByteArray(QUuid::WithBraces);
    const quint16 crc = qChecksum(QByteArrayView(braced));
    return QByteArray::number(crc, 16).toUpper().rightJustified(4, '0');
}

QByteArray payloadDigits(const QUuid &id, int mode, int yearCode)
{
    QByteArray digits;
    digits.reserve(kDigitCount);
    digits.append(hexDigit(nonNegativeModulo16(yearCode)));
    digits.append(idCheckDigits(id));
    digits.append(hexDigit(nonNegativeModulo16(mode)));
    digits.append(id.toByteArray(QUuid::Id128).toUpper());
    return digits;
}

struct ColourStyle
{
    int channelForZero;
    int channelForOne;
    int alpha;
};

bool colourStyleOf(int colourStyle, ColourStyle &style)
{
    switch (colourStyle) {
    case 0:
        style = {254, 255, 255};
        return true;
    case 1:
        style = {0, 255, 1};
        return true;
    default:
        return false;
    }
}

// The pixel value at (x, y), or 0 outside the image: QImage::pixel answers out-of-range
// coordinates with a sentinel that would decode as a pattern of bits.
QRgb pixelOrZero(const QImage &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    return image.pixel(x, y);
}

// Where to sample the block whose centre lies at `centre` along an edge with the given step.
// The centre pixel itself, except where the writer's truncations put the block beside it: a
// block as wide as the step starts at int(centre - step / 2) and covers int(step) pixels, which
// for steps between 2 and 3 pixels can end before int(centre). Then the block's own middle is
// taken, which also lies inside a narrower block (thinner stamps paint 2 t pixels round the
// centre).
int samplePosition(double centre, double step)
{
    const int position = int(centre);
    const int start = int(centre - step / 2);
    const int width = int(step);
    // For an edge of 177 pixels the step is about 2.90. The centre at 6 steps is 17.4, but the
    // block starts at 15 and covers 15 and 16, so 16 is returned instead of 17.
    if (width < 1 || (position >= start && position < start + width))
        return position;
    return start + width / 2;
}

QList<QColor> sampleEdge(const QImage &image, int edge)
{
    const int w = image.width();
    const int h = image.height();
    const double stepX = w / kStepDivisions;
    const double stepY = h / kStepDivisions;
    QList<QColor> colours;
    colours.reserve(kColourCount);
    for (int k = 0; k < kColourCount; ++k) {
        int x = 0;
        int y = 0;
        switch (edge) {
        case 0: // top, left to right
            x = samplePosition((k + 5) * stepX, stepX);
            // One pixel in from the border, as on the other edges; a stamp must be at least two
            // pixels thick to reach it.
            y = 1;
            break;
        case 1: // right, top to bottom
            x = w - 2;
            y = samplePosition((k + 5) * stepY, stepY);
            break;
        case 2: // bottom, right to left
            // Runs backwards over the same centres as the top edge: k = 0 reads at 55 steps, k =
            // 50 at 5.
            x = samplePosition(w - (k + 6) * stepX, stepX);
            y = h - 2;
            break;
        default: // left, bottom to top
            x = 1;
            y = samplePosition(h - (k + 6) * stepY, stepY);
            break;
        }
        const QRgb value = pixelOrZero(image, x, y);
        colours.append(QColor(qRed(value), qGreen(value), qBlue(value)));
    }
    return colours;
}

} // namespace

QBitArray graphicIdBits(const QUuid &id, int mode, int yearCode)
{
    const QByteArray digits = payloadDigits(id, mode, yearCode);
    QBitArray bits(kBitCount, false);
    for (int i = 0; i < kDigitCount; ++i) {
        const int value = QByteArray(1, digits.at(i)).toInt(nullptr, 16);
        // Highest bit first: the digit A (1010) sets the first and third of its four bits.
        for (int b = 0; b < 4; ++b)
            bits.setBit(4 * i + b, (value >> (3 - b)) & 1);
    }
    return bits;
}

QList<QColor> graphicIdStampRows(const QUuid &id, int colourStyle, int mode, int yearCode)
{
    ColourStyle style {};
    if (!colourStyleOf(colourStyle, style))
        return {};
    const QBitArray bits = graphicIdBits(id, mode, yearCode);
    auto channel
        = [&](int bit) { return bits.testBit(bit) ? style.channelForOne : style.channelForZero; };
    QList<QColor> colours;
    colours.reserve(kColourCount);
    // Blocks cut across digits: block 1 holds the last bit of digit 0 and the first two of digit
    // 1. In style 0 the bits 1, 0, 1 give the colour (255, 254, 255).
    for (int k = 0; k < kColourCount; ++k)
        colours.append(QColor(channel(3 * k), channel(3 * k + 1), channel(3 * k + 2), style.alpha));
    return colours;
}

void stampGraphicId(QImage &image, const QUuid &id, int colourStyle, int mode, int size)
{
    // Leaves before the text entry at the end too, so these modes put no id into the image at all.
    if (mode == 1 || mode == 2 || image.isNull())
        return;
    const int yearCode = currentDateTime().date().year() % 16;
    const QList<QColor> colours = graphicIdStampRows(id, colourStyle, mode, yearCode);
    if (colours.isEmpty())
        return;

    const int w = image.width();
    const int h = image.height();
    const double stepX = w / kStepDivisions;
    const double stepY = h / kStepDivisions;
    const int thickness = int(0.8 * size);
    // Capped at half a step so that neighbouring blocks do not overlap. With 610 pixels the step
    // is 10: size 3 gives thickness 2 and blocks 4 wide, size 10 gives thickness 8 and blocks 10
    // wide.
    const double halfX = std::min(double(thickness), stepX / 2);
    const double halfY = std::min(double(thickness), stepY / 2);
    const int blockWidth = int(2 * halfX);
    const int blockHeight = int(2 * halfY);

    QPainter painter;
    if (painter.begin(&image)) {
        painter.setPen(Qt::NoPen);
        for (int k = 0; k < kColourCount; ++k) {
            const QColor &colour = colours.at(k);
            painter.fillRect(QRect(int((k + 5) * stepX - halfX), 0, blockWidth, thickness), colour);
            painter.fillRect(
                QRect(int(w - (k + 6) * stepX - halfX), h - thickness, blockWidth, thickness),
                colour);
            painter.fillRect(
                QRect(0, int(h - (k + 6) * stepY - halfY), thickness, blockHeight), colour);
            painter.fillRect(
                QRect(w - thickness, int((k + 5) * stepY - halfY), thickness, blockHeight), colour);
        }
        painter.end();
    }
    image.setText(QStringLiteral("Description"), id.toString(QUuid::WithBraces));
}

StampedGraphicId decodeStampColours(const QList<QColor> &colours, int colourStyle)
{
    QBitArray bits(kBitCount, false);
    // Style 0 tells 254 from 255, so only 255 is a one; in style 1 anything above 0 is.
    const int threshold = colourStyle == 0 ? 254 : 0;
    const int count = std::min<int>(colours.size(), kColourCount);
    for (int k = 0; k < count; ++k) {
        const QColor &colour = colours.at(k);
        bits.setBit(3 * k, colour.red() > threshold);
        bits.setBit(3 * k + 1, colour.green() > threshold);
        bits.setBit(3 * k + 2, colour.blue() > threshold);
    }

    QByteArray digits;
    for (int i = 0; i < kDigitCount; ++i) {
        int value = 0;
        for (int b = 0; b < 4; ++b)
            value = (value << 1) | (bits.testBit(4 * i + b) ? 1 : 0);
        digits.append(hexDigit(value));
    }

    StampedGraphicId result;
    // Set before the check, so a failed decoding can carry a year code too; only id and mode tell
    // success.
    result.yearCode = quint8(QByteArray(1, digits.at(0)).toInt(nullptr, 16));
    const QByteArray checkText = digits.mid(1, 4);
    const int mode = QByteArray(1, digits.at(5)).toInt(nullptr, 16);
    const QByteArray idDigits = digits.mid(6);
    const QUuid id = QUuid::fromString(expandUuidText(QString::fromLatin1(idDigits)));
    if (idCheckDigits(id) != checkText)
        return result;
    result.id = id;
    result.mode = mode;
    return result;
}

StampedGraphicId decodeStampRow(const QList<QColor> &colours)
{
    // Read as style 1, a near-white stamp would come out as all ones, so it depends on this first
    // pass.
    const StampedGraphicId faint = decodeStampColours(colours, 0);
    if (!faint.id.isNull())
        return faint;
    return decodeStampColours(colours, 1);
}

StampedGraphicId decodeImageIdStamps(const QImage &image)
{
    StampedGraphicId result;
    // One intact edge is enough. Decoded modes lie in 0 to 15, which leaves -1 free to mean no
    // stamp.
    for (int edge = 0; edge < 4; ++edge) {
        result = decodeStampRow(sampleEdge(image, edge));
        if (result.mode != -1)
            return result;
    }
    return result;
}

QString compactUuidText(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char('{'));
    compact.remove(QLatin1Char('}'));
    compact.remove(QLatin1Char('-'));
    return compact.toLower();
}

QString expandUuidText(const QString &text)
{
    // Only the length is checked, not whether the characters are hex digits. An id already in
    // braces has 38 characters and passes through.
    if (text.size() != 32)
        return text;
    return QLatin1Char('{') + text.mid(0, 8) + QLatin1Char('-') + text.mid(8, 4) + QLatin1Char('-')
        + text.mid(12, 4) + QLatin1Char('-') + text.mid(16, 4) + QLatin1Char('-') + text.mid(20, 12)
        + QLatin1Char('}');
}

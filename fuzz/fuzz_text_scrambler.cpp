// The scrambler that keeps proxy credentials out of plain view in settings files: any key and
// text must come back exactly from scramble and unscramble, and unscrambling text from outside
// (a settings file edited by hand) must not fail.
#include "WzTextScrambler.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString whole = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = size > 0 ? qsizetype(data[0]) % (whole.size() + 1) : 0;
    const QString key = whole.left(cut);
    const QString text = whole.mid(cut);
    static const WzTextScrambler scrambler;
    const QString scrambled = scrambler.scramble(key, text);
    if (scrambler.unscramble(key, scrambled) != text)
        __builtin_trap();
    scrambler.unscramble(key, text);
    scrambler.randomText(int(size % 64));
    return 0;
}

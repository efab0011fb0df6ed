/*
 * Reads two constant tables, the keywords and the modifier marks, in both directions. On the way
 * in, addKeywords copies the rows of one place whose gate is open into a translation table, and
 * markForTypedWord finds a mark by its word. On the way out, writtenKeyword, writtenMark and
 * modifierName turn numbers back into text. A compile-time check of the keyword rows lets the
 * lookup by kind index an array directly.
 */
#include "EquationKeywords.h"

#include "WzQOptions.h"
#include "WzQTranslationTable.h"

#include <array>
#include <iterator>

namespace EquationKeywords {

namespace {

constexpr bool sameText(const char16_t *a, const char16_t *b)
{
    // A null pointer equals only another null, so a kind cannot mix rows with and without a
    // written word.
    if (!a || !b)
        return a == b;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Every row of a kind writes the same word, so a kind reads back one way.
constexpr bool writtenFormsAgree()
{
    for (const Keyword &a : keywords) {
        // Keeps every kind a valid index for the array in writtenKeyword.
        if (a.kind < 0 || a.kind >= tokenKindCount)
            return false;
        for (const Keyword &b : keywords) {
            if (a.kind == b.kind && !sameText(a.writtenAs, b.writtenAs))
                return false;
        }
    }
    return true;
}
static_assert(writtenFormsAgree());

bool isOn(Gate gate, const WzQOptions &options)
{
    switch (gate) {
    case Gate::Always:
        return true;
    case Gate::Decorations:
        return options.UseDecorations;
    case Gate::LongDivision:
        return options.UseLongDivision;
    case Gate::LatexSymbols:
        return options.UseLaTexSymbols;
    case Gate::NoLatexSymbols:
        return !options.UseLaTexSymbols;
    case Gate::PlusMinus:
        return options.PlusMinusShortcut;
    case Gate::PlusMinusAndLatexSymbols:
        return options.PlusMinusShortcut && options.UseLaTexSymbols;
    }
    return false;
}

} // namespace

void addKeywords(WzQTranslationTable &table, Place place, const WzQOptions &options)
{
    for (const Keyword &keyword : keywords) {
        if (keyword.place == place && isOn(keyword.gate, options))
            table.append({QString::fromUtf16(keyword.word), QString::fromUtf16(keyword.replacement),
                keyword.kind});
    }
}

QString writtenKeyword(int kind)
{
    // Built once, on the first call. Rows sharing a kind, such as "sqrt" and "sr", store the same
    // word again, so their order does not matter.
    static const std::array<QString, tokenKindCount> byKind = [] {
        std::array<QString, tokenKindCount> words;
        for (const Keyword &keyword : keywords) {
            if (keyword.writtenAs)
                words[keyword.kind] = QString::fromUtf16(keyword.writtenAs);
        }
        return words;
    }();
    if (kind < 0 || kind >= tokenKindCount)
        return QString();
    return byKind[kind];
}

const ModifierMark *markForTypedWord(const QString &typed)
{
    for (const ModifierMark &mark : modifierMarks) {
        // The whole word must match: "''" finds the double prime, not the prime. Rows without a
        // typed word are skipped.
        if (mark.typed && typed == QStringView(mark.typed))
            return &mark;
    }
    return nullptr;
}

QString writtenMark(int modifier)
{
    for (const ModifierMark &mark : modifierMarks) {
        if (mark.modifier == modifier)
            return QString::fromUtf16(mark.written);
    }
    return QString();
}

QString modifierName(int modifier)
{
    // The table has no row for this value, so without this test it would look unknown.
    if (modifier == WzQToken::NoModifier)
        return QStringLiteral("NoModifier");
    for (const ModifierMark &mark : modifierMarks) {
        if (mark.modifier == modifier)
            return QString::fromLatin1(mark.name);
    }
    return QString();
}

} // namespace EquationKeywords

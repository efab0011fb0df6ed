/*
 * Rebuilds an analysed token list so that each brace or arrow token owns the tokens typed for it.
 * format empties the list into a source, copies tokens back one by one, and lets a brace or arrow
 * claim what directly follows it through appendNested. Arrow texts then pass through reformat,
 * while prefix numbers keep the role they were given. The token types decide everything, so
 * analysis has to come first.
 */
#include "ChemFormatter.h"

#include "ChemSymbolPasses.h"
#include "ChemistryLogging.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <utility>

void ChemFormatter::appendNested(
    std::unique_ptr<WzMTokenList> &nested, const WzMToken &token, int symbolSet)
{
    // Only the token that creates the list sets its symbol set; later calls ignore the argument.
    if (!nested) {
        nested = std::make_unique<WzMTokenList>();
        nested->setSymbolSet(symbolSet);
        nested->chemistrySet = symbolSet == 0;
    }
    nested->tokens.append(token);
}

void ChemFormatter::format(WzMTokenList &list, const WzMOptions &options)
{
    using namespace WzMTokenType;
    // One pass with a read cursor: the tokens that move into nested lists or are dropped are
    // simply not copied on, which keeps long texts linear.
    QList<WzMToken> source;
    source.swap(list.tokens);
    QList<WzMToken> &tokens = list.tokens;
    tokens.reserve(source.size());
    const int symbolSet = list.symbolSet;
    qsizetype next = 0;
    // Past the end this reads as Unclassified, which no check below asks for, so the loops stop
    // without bounds tests of their own.
    auto nextType = [&] { return next < source.size() ? source.at(next).type : int(Unclassified); };
    auto take = [&](int role) {
        WzMToken moved = std::move(source[next++]);
        moved.role = role;
        return moved;
    };

    while (next < source.size()) {
        tokens.append(std::move(source[next++]));
        // The reference holds for the whole turn, because claimed tokens go into nested lists and
        // nothing more is appended to this one.
        WzMToken &token = tokens.last();
        // Two MassNumber tokens, a comma, one AtomicNumber token and a closer leave just the
        // brace, with two tokens in upper and one in lower.
        if (token.type == BraceOpen) {
            while (nextType() == MassNumber)
                appendNested(token.upper, take(WzMTokenRole::MassNumber), symbolSet);
            if (nextType() == Comma)
                ++next;
            while (nextType() == AtomicNumber)
                appendNested(token.lower, take(WzMTokenRole::AtomicNumber), symbolSet);
            if (nextType() == Closer)
                ++next;
        } else if (token.type == ReactionArrow || token.type == EquilibriumArrow) {
            const bool forWord = options.connectTarget == 1;
            // Special tokens fit either side, so the comma divides them: those before it go above,
            // those after it below.
            while (nextType() == ArrowAbove || nextType() == Special)
                appendNested(token.upper, take(WzMTokenRole::Superscript), symbolSet);
            if (nextType() == Comma) {
                if (forWord)
                    appendNested(token.upper, take(WzMTokenRole::Superscript), symbolSet);
                else
                    ++next;
            }
            while (nextType() == ArrowBelow || nextType() == Special) {
                if (forWord)
                    appendNested(token.upper, take(WzMTokenRole::Superscript), symbolSet);
                else
                    appendNested(token.lower, take(WzMTokenRole::Subscript), symbolSet);
            }
            for (WzMTokenList *nested : {token.upper.get(), token.lower.get()}) {
                if (!nested)
                    continue;
                WzMToken space(QStringLiteral(" "));
                space.type = Letter;
                nested->tokens.append(space);
                reformat(*nested, options.TextArrow);
            }
            if (nextType() == Closer)
                ++next;
        }
    }
}

void ChemFormatter::reformat(WzMTokenList &list, double factor)
{
    ChemSymbolPasses::restoreSpelledGreek(list.tokens);
    for (WzMToken &token : list.tokens) {
        // Drops the Superscript or Subscript role that format gave, so analysis starts afresh. The
        // scaling changes the token's own font, so role factors multiply with it: 20 points at
        // factor 0.5 become 10, and a subscript with TextSub 0.5 is then drawn at 6.
        token.role = WzMTokenRole::Normal;
        token.scaleFont(factor);
    }
    qCDebug(wzChemistry) << "WzMTokenList::reformat interpret";
    list.analyse();
}

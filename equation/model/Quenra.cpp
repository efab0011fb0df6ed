#include "Quenra.h"
#include "EngineMarkers.h"
#include "EquationLogging.h"

#include "AdminFlags.h"
#include "CalculatorText.h"
#include "EngineMarkers.h"
#include "EquationKeywords.h"
#include "FunctionComposition.h"
#include "OperatorGrouping.h"
#include "ParsePasses.h"
#include "RunScoring.h"
#include "TermSigns.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QDebug>

#include <utility>

QString Quenra::defaultVariableAlphabet()
{
    // The order of r, t and s is as users have always had it.
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrtsuvwxyz"
                          "\u03B1\u0391\u03B2\u0392\u03B3\u0393\u03B4\u0394\u03B5\u0395"
                          "\u03B6\u0396\u03B7\u0397\u03B8\u0398\u03B9\u0399\u03BA\u039A"
                          "\u03BB\u039B\u03BC\u039C\u03BD\u039D\u03BE\u039E\u03BF\u039F"
                          "\u03C0\u03A0\u03C1\u03A1\u03C3\u03A3\u03C4\u03A4\u03C5\u03A5"
                          "\u03C6\u03A6\u03C7\u03A7\u03C8\u03A8\u03C9\u03A9");
}

Quenra::Quenra()
    : variableAlphabet(defaultVariableAlphabet())
{
}

Quenra::~Quenra()
{
    // Tokens first: the lists that point at them must not be read afterwards.
    factory.clear();
    rootList.clear();
}

namespace {

// Built-in LaTeX commands, added when LaTeX symbols are on.
const char latexGreekList[]
    = "\\pi,960,\\theta,952,\\alpha,945,\\beta,946,\\chi,967,\\delta,948,\\phi,966,\\gamma,947,"
      "\\lambda,955,\\mu,956,\\rho,961,\\Sigma,931,\\omega,969,\\Omega,937,\\sigma,963,"
      "\\epsilon,949,\\zeta,950,\\eta,951,\\iota,953,\\kappa,954,\\nu,957,\\xi,958,\\tau,964,"
      "\\upsilon,965,\\psi,968,\\Gamma,915,\\Delta,916,\\Theta,920,\\Lambda,923,\\Xi,926,"
      "\\Pi,928,\\Upsilon,933,\\Phi,934,\\Psi,936";
const char latexRelationList[]
    = "\\geq,8805,\\leq,8804,\\neq,8800,\\cong,8773,\\rightarrow,8594,\\leftarrow ,8592,"
      "\\RightArrow,8658,\\Leftrightarrow,8660,\\div,247,\\approx,8776,\\equiv,8801,"
      "\\propto,8733,\\Leftarrow,8656,\\colon,58";
const char latexSymbolList[]
    = "\\angle,8736,\\infty,8734,\\bot,8869,\\cap,8745,\\cup,8746,\\in,8712,\\notin,8713,"
      "\\subset,8834,\\subseteq,8838,\\therefore,8756,\\because,8757,\\partial,8706,"
      "\\nabla,8711,\\exists,8707,\\forall,8704,\\cdot,183,\\emptyset,8709";
const char cardNames[]
    = "AC,2C,3C,4C,5C,6C,7C,8C,9C,10C,JC,QC,KC,AS,2S,3S,4S,5S,6S,7S,8S,9S,10S,JS,QS,KS,"
      "AH,2H,3H,4H,5H,6H,7H,8H,9H,10H,JH,QH,KH,AD,2D,3D,4D,5D,6D,7D,8D,9D,10D,JD,QD,KD";

using EquationKeywords::addKeywords;
using EquationKeywords::Place;

void addWords(WzQTranslationTable &table, const QString &list, int kind)
{
    addTranslations(table, list, kind, false, QLatin1Char(','));
}

void addPairs(WzQTranslationTable &table, const QString &list, int kind)
{
    addTranslations(table, list, kind, true, QLatin1Char(','));
}

} // namespace

void Quenra::buildTranslationTables(WzQOptions &newOptions)
{
    if (tablesBuilt && !newOptions.RebuildTables)
        return;
    tablesBuilt = true;
    newOptions.RebuildTables = false;

    WzQTranslationTable &keywords = tables[KeywordTable];
    // The keyword table is applied in plain mode too, so a rebuild in plain mode starts it afresh
    // rather than keeping the words of an earlier build (or appending the letter lists again).
    keywords.clear();
    const bool plain = newOptions.PlainTextMode;
    if (!plain) {
        WzQTranslationTable &macros = tables[MacroTable];
        macros.clear();
        addTranslations(macros, newOptions.MacroList, TK_RAW, true, QLatin1Char('%'));
        macros.sortLongestFirst();

        WzQTranslationTable &shortcuts = tables[ShortcutTable];
        shortcuts.clear();
        addPairs(shortcuts, newOptions.ShortcutList, TK_RAW);
        shortcuts.sortLongestFirst();

        WzQTranslationTable &cards = tables[CardTable];
        cards.clear();
        addWords(cards, QString::fromLatin1(cardNames), TK_CARD);
        cards.sortLongestFirst();

        WzQTranslationTable &arrows = tables[ArrowTable];
        arrows.clear();
        addKeywords(arrows, Place::ArrowTable, newOptions);
        arrows.sortLongestFirst();

        addPairs(keywords, newOptions.RelationList, TK_SPACEDSYMBOL);
        addPairs(keywords, newOptions.SymbolList, TK_SYMBOL);
        addPairs(keywords, newOptions.NumberSetList, TK_DOUBLESTRUCK);
        addPairs(keywords, newOptions.ExtraSymbolList, TK_MTEXTRASYMBOL);
        addPairs(keywords, newOptions.PrimeList, TK_UNBOLDSYMBOL);
        addPairs(keywords, newOptions.logicSymbolList(), TK_UNBOLDSYMBOL);

        WzQTranslationTable &equationNumbers = tables[EquationNumberTable];
        equationNumbers.clear();
        addPairs(equationNumbers, newOptions.EquationNumberList, TK_EQUATIONNUMBER);

        addPairs(keywords, newOptions.TickList, TK_WDSYMBOL);
    }

    addPairs(keywords, newOptions.GreekList, TK_GREEK);

    if (newOptions.UseLaTexSymbols) {
        addPairs(keywords, QString::fromLatin1(latexGreekList), TK_GREEK);
        addPairs(keywords, QString::fromLatin1(latexRelationList), TK_SPACEDSYMBOL);
        addPairs(keywords, QString::fromLatin1(latexSymbolList), TK_SYMBOL);
    }
    addKeywords(keywords, Place::AfterLatexLists, newOptions);

    if (!plain) {
        addWords(keywords, newOptions.UnitsList, TK_UNIT);
        addWords(keywords, newOptions.FunctionList, TK_FUNCTION);
        addWords(keywords, newOptions.InverseFunctionList, TK_ARCSINCOSTAN);
        addKeywords(keywords, Place::BeforeLargeOperators, newOptions);
        addWords(keywords, newOptions.LargeOperatorList, TK_CODEDRAW2);
        addKeywords(keywords, Place::AfterLargeOperators, newOptions);
        addWords(keywords, newOptions.ModifierList, TK_MODIFIER);
        addKeywords(keywords, Place::AfterModifiers, newOptions);
    }

    keywords.sortLongestFirst();
    tables[EquationNumberTable].sortLongestFirst();
}

namespace {

// "!#" and "pirh" would otherwise be read as a factorial and as "pi" before "rh".
void replaceTypedMarks(QString &text)
{
    // A replace converts its pattern and sets up a search every time; most texts hold neither.
    if (text.contains(QLatin1String("!#")))
        text.replace(QLatin1String("!#"), QString(QChar(EngineMarker::FactorialHash)));
    if (text.contains(QLatin1String("pirh")))
        text.replace(QLatin1String("pirh"), QLatin1String("pir!!h"));
}

// LaTeX spacing commands become the spacing marks that a parse pass turns into spaces, the
// spelled-out commands before the short ones.
void replaceLatexSpacing(QString &text)
{
    static const std::pair<QLatin1String, char16_t> commands[] = {
        {QLatin1String("\\medspace"), EngineMarker::MediumSpace},
        {QLatin1String("\\thinspace"), EngineMarker::ThinSpace},
        {QLatin1String("\\thickspace"), EngineMarker::ThickSpace},
        {QLatin1String("\\enspace"), EngineMarker::EnSpace},
        {QLatin1String("\\quad"), EngineMarker::QuadSpace},
        {QLatin1String("\\,"), EngineMarker::ThinSpace},
        {QLatin1String("\\:"), EngineMarker::MediumSpace},
        {QLatin1String("\\>"), EngineMarker::MediumSpace},
        {QLatin1String("\\;"), EngineMarker::ThickSpace},
    };
    // Every command starts with a backslash, which most texts do not hold.
    if (!text.contains(QLatin1Char('\\')))
        return;
    for (const auto &[command, mark] : commands)
        text.replace(command, QString(QChar(mark)));
}

// Texts this long are written to the debug output as they are parsed.
constexpr qsizetype quietTextLength = 20;

} // namespace

bool Quenra::Set(QString newText, WzQOptions &newOptions, const void *context, bool skipQuotedText)
{
    Q_UNUSED(context)
    if (newText == text && !dirty && WzQOptions::sameLayout(options, newOptions))
        return false;
    if (newText.size() > quietTextLength)
        qCDebug(wzEquation).noquote() << QStringLiteral("Quenra Set ") + newText;

    const bool parse = newText.size() <= longestParsedText;
    if (!skipQuotedText && parse)
        markQuotedText(newText);
    factory.clear();
    rootList.clear();
    const bool hadValueMarker = newText.contains(QChar(EngineMarker::ValueOpen));

    text = newText;
    replaceTypedMarks(text);
    if (newOptions.UseLaTexSymbols)
        replaceLatexSpacing(text);
    expandFunctionComposition(*this);

    if (!WzQOptions::sameLayout(options, newOptions))
        buildTranslationTables(newOptions);
    options = newOptions;

    WzQToken *whole = factory.createToken(TK_RAW);
    whole->text = text;
    rootList.append(whole);

    if (parse) {
        const ParsePassContext passContext {options, examModeOn(), hadValueMarker};
        runParsePasses(*this, passContext, 1, 89);
        if (options.UseBracketPairPass && hadValueMarker) {
            unwrapParameterBrackets(rootList, factory);
            groupTerms(rootList, factory);
            normaliseTermSignsInTree(rootList, factory);
        }
        runParsePasses(*this, passContext, 91, 91);
    }

    dirty = false;
    needsRemeasure = true;
    markTreeDirty(rootList);
    return true;
}

void Quenra::clear()
{
    // What parsing an empty text under the same options leaves, without copying the options or
    // running the passes over nothing: an empty tree marked for measuring.
    if (text.isEmpty() && !dirty && !options.AlwaysReparse)
        return;
    factory.clear();
    rootList.clear();
    text.clear();
    dirty = false;
    needsRemeasure = true;
    markTreeDirty(rootList);
}

QString Quenra::toCalculatorText(bool minusAsProduct) const
{
    // A root that is one untyped token holds no function forms written by the list writer (a
    // parse leaves no letters untyped), and looking for them in a text kept whole for its length
    // would take time in proportion to that length for every "(" found.
    const WzQToken *first = rootList.GetAt(0);
    const bool untyped = rootList.count() == 1 && first && first->kind == TK_RAW;
    return calculatorTextFromLinear(rootList.toLinearText(true), minusAsProduct, !untyped);
}

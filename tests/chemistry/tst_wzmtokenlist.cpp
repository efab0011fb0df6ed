/*
 * Checks how typed chemical text is split into one token per character and how each token gets a
 * type and then a role. Some tests call classify on a hand-made list to see the types alone;
 * others go through tokenise or MolvaneText::setText, which also recognise element symbols, known
 * ions, nucleon prefixes and arrow texts. Three helpers turn a token list into one string, so that
 * a row can state its whole expected result. The analysis works on the text with a space appended,
 * which is why expected strings usually end in one. The last tests cover malformed input and the
 * growth of running time.
 */
#include "WzMTokenList.h"
#include "TestData.h"

#include "MolvaneText.h"
#include "WzMOptions.h"
#include "CpuTimer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

// Types after the classifier alone, of the text with the space that tokenising appends.
QString classifiedTypes(const QString &text, bool chemistrySet = true)
{
    // Fills the list by hand instead of calling tokenise, so neither symbol matching nor roles
    // have touched the tokens when classify runs. chemistrySet must be set before classify, which
    // reads braces differently without it.
    WzMTokenList list;
    list.chemistrySet = chemistrySet;
    const QString spaced = text + QLatin1Char(' ');
    for (QChar c : spaced)
        list.tokens.append(WzMToken(QString(c)));
    list.classify();
    QStringList types;
    for (const WzMToken &token : list.tokens)
        types.append(WzMTokenType::name(token.type));
    return types.join(QLatin1Char(' '));
}

// 'text'Type/Role for each token, nested lists as ^{...} (above) and _{...} (below).
QString dump(const WzMTokenList &list)
{
    // Calls itself for the nested lists, so arrow texts and prefix numbers appear in place behind
    // the token that owns them. A token without such lists has null pointers there and adds
    // nothing.
    QStringList parts;
    for (const WzMToken &token : list.tokens) {
        QString part = QLatin1Char('\'') + token.text + QLatin1Char('\'')
            + WzMTokenType::name(token.type) + QLatin1Char('/') + WzMTokenRole::name(token.role);
        if (token.upper)
            part += QStringLiteral("^{") + dump(*token.upper) + QLatin1Char('}');
        if (token.lower)
            part += QStringLiteral("_{") + dump(*token.lower) + QLatin1Char('}');
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// The tokens as drawn: element symbols capitalised, hidden tokens left out, roles marked.
QString shown(const WzMTokenList &list)
{
    QString out;
    for (const WzMToken &token : list.tokens) {
        switch (token.role) {
        // Hidden tokens stay in the list although nothing is drawn for them, such as the letters
        // behind the glyph of a spelled-out symbol. Dropping them here gives the text as a reader
        // sees it.
        case WzMTokenRole::Hidden:
            break;
        case WzMTokenRole::Superscript:
            out += QLatin1Char('^') + token.text;
            break;
        case WzMTokenRole::Subscript:
            out += QLatin1Char('_') + token.text;
            break;
        case WzMTokenRole::SymbolGlyph:
            out += QStringLiteral("<sym ") + token.text + '>';
            break;
        case WzMTokenRole::BarredGlyph:
            out += QStringLiteral("<bar ") + token.text + '>';
            break;
        case WzMTokenRole::UpperCase:
            out += token.text.toUpper();
            break;
        // Covers plain tokens and also prefixes and arrows, whose nested lists are not followed:
        // "{14,6}c" comes out as "{C ". Use dump where the nested lists matter.
        default:
            out += token.text;
            break;
        }
    }
    return out;
}

QStringList goldenLines(const QString &name)
{
    QFile file(testDataPath(QStringLiteral("chemistry/symbols/") + name));
    // A missing file gives an empty list, so callers check the size before they index into it.
    // SkipEmptyParts also drops the empty piece after a final newline.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the whole analysis with default options. The target changes how arrow texts are divided: 0
// splits them at the comma, 1 keeps them together above the arrow.
MolvaneText typeset(const QString &text, int connectTarget = 0)
{
    WzMOptions options;
    options.connectTarget = connectTarget;
    MolvaneText typesetter;
    typesetter.setText(text, options);
    return typesetter;
}

} // namespace

// Most slots come in pairs, a _data slot with the rows and a test that runs once for each row.
class TestWzMTokenList : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void symbols_data();
    void symbols();
    void symbolSets_data();
    void symbolSets();
    void symbolTablesMatchGoldens();
    void knownIonsRaiseTheirDigit_data();
    void knownIonsRaiseTheirDigit();
    void format_data();
    void format();
    void arrowTextIsScaledOnce();
    void tokeniseReplacesTypedStandIns();
    void badInputTypesets_data();
    void badInputTypesets();
    void costIsLinearInLength_data();
    void costIsLinearInLength();
};

void TestWzMTokenList::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("chemistrySet");
    QTest::addColumn<QString>("types");
    // Of two digits before a sign the first is a subscript and the second the charge: co32- is CO3
    // with 2-. A minus keeps its own type, while a plus that belongs to an ion is typed Charge.
    QTest::newRow("carbonate") << "co32-" << true << "Letter Letter Subscript Charge Minus Space";
    // A number ahead of the formula is a coefficient, one after a letter a count. The point in the
    // next row starts a new formula, so its 5 is a coefficient again.
    QTest::newRow("coefficient and counts")
        << "2h2o" << true << "Coefficient Letter Count Letter Space";
    QTest::newRow("hydrate point")
        << "cuso4.5h2o" << true
        << "Letter Letter Letter Letter Count Letter Coefficient Letter Count Letter Space";
    // The first plus touches the ion and is its charge; the second stands between spaces and joins
    // two species.
    QTest::newRow("ion plus before a second plus")
        << "na+ + cl-" << true << "Letter Letter Charge Space Plus Space Letter Letter Minus Space";
    // The classifier alone leaves this 2 a count. It is raised only later, when ca2+ is found
    // among the known ions.
    QTest::newRow("plus at the end") << "ca2+" << true << "Letter Letter Count Charge Space";
    // The same two digits read differently by position: at the end of the text the last one is a
    // charge, but before a typed space both are subscripts.
    QTest::newRow("two digits at the end") << "c12" << true << "Letter Subscript Charge Space";
    QTest::newRow("two digits before a space")
        << "c12 x" << true << "Letter Subscript Subscript Space Letter Space";
    QTest::newRow("state symbol") << "nacl(aq)" << true
                                  << "Letter Letter Letter Letter State State State State Space";
    // What follows the closing parenthesis decides: a space makes the bracket a state symbol, as
    // in nacl(aq), a digit makes it a group with a count.
    QTest::newRow("bracket group followed by a count")
        << "ca(oh)2" << true << "Letter Letter OpenBracket Letter Letter CloseParen Count Space";
    // The 6 after the parenthesis counts the group, while the 3 after the square bracket is the
    // charge of the whole complex.
    QTest::newRow("charge after square bracket")
        << "[fe(cn)6]3-" << true
        << "OpenBracket Letter Letter OpenBracket Letter Letter CloseParen Subscript CloseSquare "
           "Charge Minus Space";
    // The equals sign opens the arrow, the comma passes from the text above to the text below, and
    // ">" closes it.
    QTest::newRow("arrow with texts")
        << "=ABOVE,BELOW>" << true
        << "ReactionArrow ArrowAbove ArrowAbove ArrowAbove ArrowAbove ArrowAbove Comma ArrowBelow "
           "ArrowBelow ArrowBelow ArrowBelow ArrowBelow Closer Space";
    QTest::newRow("bare equilibrium arrow") << "<>" << true << "EquilibriumArrow Closer Space";
    // Without a closer the arrow takes in even the appended space, which is typed as arrow text
    // here.
    QTest::newRow("arrow without closer takes the rest")
        << "=ab" << true << "ReactionArrow ArrowAbove ArrowAbove ArrowAbove";
    QTest::newRow("nucleon prefix") << "{238,92}u" << true
                                    << "BraceOpen MassNumber MassNumber MassNumber Comma "
                                       "AtomicNumber AtomicNumber Closer Letter Space";
    // Outside the chemistry set the braces hold no mass and atomic number, and their digits are
    // read like those of a formula.
    QTest::newRow("braces outside the chemistry set")
        << "{238,92}u" << false
        << "BraceOpen Letter Subscript Charge Letter Subscript Charge BraceClose Letter Space";
    // With no opening bracket to stop at, the state reaches back to the start of the text.
    QTest::newRow("closing parenthesis without opening")
        << "aq) x" << true << "State State State Space Letter Space";
    // A minus between letters is a bond, so the 3 before it stays a count and does not turn into a
    // charge.
    QTest::newRow("letters after a minus")
        << "ch3-ch3" << true << "Letter Letter Count Minus Letter Letter Count Space";
    QTest::newRow("quoted text") << "\"ab\" c" << true
                                 << "QuoteOpen QuotedText QuotedText QuoteClose Space Letter Space";
    QTest::newRow("unclosed quote")
        << "\"ab" << true << "QuoteOpen QuotedText QuotedText QuotedText";
    // With nothing ahead of it to carry a charge or a bond, a leading minus is typed as a letter.
    QTest::newRow("leading minus stays a letter") << "-x" << true << "Letter Letter Space";
    QTest::newRow("plus before bracket is a charge")
        << "na+(aq)" << true << "Letter Letter Charge State State State State Space";
    // A precipitate or gas arrow ends a species as a space does: the bracket before it is its
    // state, not sulfur or a group.
    QTest::newRow("state before a precipitate arrow") << QString::fromUtf16(
        u"agcl(s)\u2193") << true << "Letter Letter Letter Letter State State State Letter Space";
    // The 2 of O2 is a subscript because a state follows it, and the plus after the gas arrow
    // still separates two species.
    QTest::newRow("state before a gas arrow")
        << QString::fromUtf16(u"o2(g)\u2191 + x") << true
        << "Letter Subscript State State State Letter Space Plus Space Letter Space";
    // The middle dot that word processors write for a hydrate is read as the typed point.
    QTest::newRow("hydrate middle dot")
        << QString::fromUtf16(u"cuso4\u00B75h2o") << true
        << "Letter Letter Letter Letter Count Letter Coefficient Letter Count Letter Space";
    QTest::newRow("hydrate middle dot before two digits")
        << QString::fromUtf16(u"na2co3\u00B710h2o") << true
        << "Letter Letter Count Letter Letter Count Letter Coefficient Coefficient Letter Count "
           "Letter Space";
    // Quoted arrow text is text: its commas and ">" do not end the arrow's parts.
    QTest::newRow("quoted arrow texts")
        << "<\"a,b\",\"c>d\">" << true
        << "EquilibriumArrow ArrowAbove ArrowAbove ArrowAbove ArrowAbove ArrowAbove Comma "
           "ArrowBelow ArrowBelow ArrowBelow ArrowBelow ArrowBelow Closer Space";
    // The closing quote ends the protection of commas and ">", so the second arrow is divided as
    // usual.
    QTest::newRow("quote closed before the next arrow")
        << "=\"a\"> x =b,c>" << true
        << "ReactionArrow ArrowAbove ArrowAbove ArrowAbove Closer Space Letter Space ReactionArrow "
           "ArrowAbove Comma ArrowBelow Closer Space";
}

void TestWzMTokenList::classify()
{
    QFETCH(QString, text);
    QFETCH(bool, chemistrySet);
    QFETCH(QString, types);
    QCOMPARE(classifiedTypes(text, chemistrySet), types);
}

void TestWzMTokenList::symbols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("unmatched");
    QTest::newRow("nacl") << "nacl"
                          << "NaCl " << false;
    // Small letters are read as carbon and oxygen, while a capital C followed by a small o is
    // cobalt, as the "Co" row below shows.
    QTest::newRow("co lower case") << "co"
                                   << "CO " << false;
    QTest::newRow("cu") << "cu"
                        << "Cu " << false;
    QTest::newRow("hcl") << "hcl"
                         << "HCl " << false;
    QTest::newRow("Co cobalt") << "Co"
                               << "Co " << false;
    QTest::newRow("CO carbon monoxide") << "CO"
                                        << "CO " << false;
    QTest::newRow("NaCl") << "NaCl"
                          << "NaCl " << false;
    QTest::newRow("heat") << "heat"
                          << "HeAt " << false;
    // Only y is an element here. The other letters stay small, and unmatchedLetters reports them.
    QTest::newRow("xyz") << "xyz"
                         << "xYz " << true;
    QTest::newRow("known ion charge") << "ca2+"
                                      << "Ca^2^+ " << false;
    // ab2+ is not among the known ions, so its digit stays a subscript and just the sign is
    // raised.
    QTest::newRow("unknown ion keeps count") << "ab2+"
                                             << "aB_2^+ " << true;
    QTest::newRow("oxide ion at start") << "o2-"
                                        << "O^2^- " << false;
    // o2- is an ion on its own, but straight after another letter the 2 is a count. A coefficient
    // does separate, as the next row shows.
    QTest::newRow("ion needs separator") << "ho2-"
                                         << "HO_2^- " << false;
    QTest::newRow("ion after coefficient") << "2fe3+"
                                           << "2Fe^3^+ " << false;
    QTest::newRow("thiocyanate ion") << "fe(scn)2+"
                                     << "Fe(SCN)^2^+ " << false;
    // With the prefix 1,0 the letter is the neutron and stays small, where a plain n would become
    // nitrogen. The prefix 1,1 does the same for the proton.
    QTest::newRow("neutron") << "{1,0}n"
                             << "{n " << false;
    QTest::newRow("proton") << "{1,1}p"
                            << "{p " << false;
    QTest::newRow("carbon nuclide") << "{14,6}c"
                                    << "{C " << false;
    QTest::newRow("nu") << "nu"
                        << "<sym n> " << false;
    // The underscore turns the nu into its barred form. The last column also differs: of the
    // spelled-out symbols in these rows, plain nu alone leaves unmatchedLetters false.
    QTest::newRow("anti nu") << "nu_"
                             << "<bar n> " << true;
    QTest::newRow("alpha") << "$al"
                           << "<sym a> " << true;
    QTest::newRow("gamma") << "$ga"
                           << "<sym g> " << true;
    // The letters d and e give the same glyph in any mix of cases, and the H after them remains an
    // ordinary element.
    QTest::newRow("DEH") << "DEH"
                         << "<sym D>H " << true;
    QTest::newRow("deh") << "deh"
                         << "<sym D>H " << true;
    QTest::newRow("DeH") << "DeH"
                         << "<sym D>H " << true;
    // Quoted characters skip symbol matching, so "co" keeps its small letters and is not reported
    // as unmatched.
    QTest::newRow("quoted words are not symbols") << "\"co\""
                                                  << "co " << false;
    // The group R gives way to the element that it makes with the next letter.
    QTest::newRow("rubidium chloride, not R and BCl") << "RbCl"
                                                      << "RbCl " << false;
    QTest::newRow("rubidium in small letters") << "rbcl"
                                               << "RbCl " << false;
    QTest::newRow("rhodium") << "Rh"
                             << "Rh " << false;
    QTest::newRow("ruthenium chloride") << "RuCl3"
                                        << "RuCl_3 " << false;
    QTest::newRow("rhenium in small letters") << "re"
                                              << "Re " << false;
    // The capital B starts a symbol of its own, so R stays a group and Br is bromine. Compare RbCl
    // above, where the small b belongs to Rb.
    QTest::newRow("group R before a capital") << "RBr"
                                              << "RBr " << false;
    QTest::newRow("group R alone") << "r"
                                   << "R " << false;
}

void TestWzMTokenList::symbols()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, unmatched);
    const MolvaneText typesetter = typeset(text);
    QCOMPARE(shown(typesetter.tokens), expected);
    QCOMPARE(typesetter.tokens.unmatchedLetters, unmatched);
}

void TestWzMTokenList::symbolSets_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("unmatched");
    // Ph exists in set 2 alone among the rows here, so with set 0 the same letters are read as P
    // and H.
    QTest::newRow("set 0 has no Ph") << 0 << "ph" << 104 << "PH " << false;
    QTest::newRow("set 1 reads Me") << 1 << "me" << 108 << "Me " << false;
    QTest::newRow("set 2 reads Ph") << 2 << "ph" << 109 << "Ph " << false;
    // The two-letter symbol has to be tried ahead of B, or the z would be left over.
    QTest::newRow("set 2 reads Bz before B") << 2 << "bz" << 109 << "Bz " << false;
    QTest::newRow("set 1 reads Rh, not R and H") << 1 << "rh" << 108 << "Rh " << false;
    QTest::newRow("set 2 reads Rb, not R and B") << 2 << "Rb" << 109 << "Rb " << false;
    // Set 3 has a list of one entry and leaves the text as typed, with its letters reported as
    // unmatched.
    QTest::newRow("set 3 matches nothing") << 3 << "nacl" << 1 << "nacl " << true;
}

void TestWzMTokenList::symbolSets()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    QFETCH(int, listSize);
    QFETCH(QString, expected);
    QFETCH(bool, unmatched);
    WzMTokenList list;
    // The set has to be chosen before tokenise, which reads the symbol lists.
    list.setSymbolSet(set);
    list.chemistrySet = set == 0;
    // Both lists must have the same length, as they hold the small and the capital spelling of the
    // same symbols.
    QCOMPARE(list.lowerSymbols.size(), listSize);
    QCOMPARE(list.upperSymbols.size(), listSize);
    QVERIFY(list.tokenise(text, WzMOptions()));
    QCOMPARE(shown(list), expected);
    QCOMPARE(list.unmatchedLetters, unmatched);
}

void TestWzMTokenList::symbolTablesMatchGoldens()
{
    // The order of the entries decides which symbol a text reads as, so it is kept exactly.
    const QStringList golden = goldenLines(QStringLiteral("symbol-sets.txt"));
    QCOMPARE(golden.size(), 6);
    for (int set = 0; set < 3; ++set) {
        WzMTokenList list;
        list.setSymbolSet(set);
        QCOMPARE(list.symbolSet, set);
        QCOMPARE(list.lowerSymbols.join(QLatin1Char(',')), golden.at(2 * set));
        QCOMPARE(list.upperSymbols.join(QLatin1Char(',')), golden.at(2 * set + 1));
    }
}

void TestWzMTokenList::knownIonsRaiseTheirDigit_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("ion");
    const QStringList ions = goldenLines(QStringLiteral("known-ions.txt"));
    // A missing file would otherwise give no rows at all, and the test would have nothing to run.
    QCOMPARE(ions.size(), 50);
    for (int i = 0; i < ions.size(); ++i)
        QTest::addRow("%s", qPrintable(ions.at(i))) << i << ions.at(i);
}

void TestWzMTokenList::knownIonsRaiseTheirDigit()
{
    QFETCH(int, index);
    QFETCH(QString, ion);
    const WzMTokenList list;
    QCOMPARE(list.knownIons.size(), 50);
    QCOMPARE(list.knownIons.at(index), ion);
    // Typed on its own, the digit before the sign is a charge; straight after another letter
    // the ion is not recognised and the digit stays a count.
    const int digit = ion.size() - 2;
    // There is one token for each typed character, so a position in the text is also an index into
    // the tokens: in ca2+ the digit is at 4 - 2 = 2. The x in the next check moves it by one.
    QCOMPARE(typeset(ion).tokens.tokens.at(digit).role, int(WzMTokenRole::Superscript));
    QCOMPARE(typeset(QStringLiteral("x") + ion).tokens.tokens.at(digit + 1).role,
        int(WzMTokenRole::Subscript));
}

void TestWzMTokenList::format_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("connectTarget");
    QTest::addColumn<QString>("tokens");
    // The arrow text and the closer leave the outer list. The text moves into the list above the
    // arrow, is analysed there on its own and gets its own final space.
    QTest::newRow("arrow with text above")
        << "=heat>" << 0
        << "'='ReactionArrow/ReactionArrow^{'H'Element/Normal 'e'Letter/Normal 'A'Element/Normal "
           "'t'Letter/Normal ' 'Space/Normal} ' 'Space/Normal";
    QTest::newRow("arrow with texts above and below")
        << "=ABOVE,BELOW>" << 0
        << "'='ReactionArrow/ReactionArrow^{'A'Letter/Normal 'B'Element/Normal 'O'Element/Normal "
           "'V'Element/Normal 'E'Letter/Normal ' 'Space/Normal}"
           "_{'B'Element/Normal 'E'Letter/Normal 'L'Letter/Normal 'O'Element/Normal "
           "'W'Element/Normal ' 'Space/Normal} ' 'Space/Normal";
    // With target 1 the comma does not divide the text. It becomes an ordinary letter, and both
    // parts stand in the list above.
    QTest::newRow("arrow texts all above for Word")
        << "=ab,cd>" << 1
        << "'='ReactionArrow/ReactionArrow^{'a'Letter/Normal 'B'Element/Normal ','Letter/Normal "
           "'C'Element/Normal 'd'Letter/Normal ' 'Space/Normal} ' 'Space/Normal";
    QTest::newRow("bare equilibrium arrow")
        << "<>" << 0 << "'<'EquilibriumArrow/EquilibriumArrow ' 'Space/Normal";
    // Two spaces end the nested list: the one appended to the whole text, which the open arrow
    // swallowed, and the one that the nested analysis appends.
    QTest::newRow("arrow without closer") << "=ab" << 0
                                          << "'='ReactionArrow/ReactionArrow^{'a'Letter/Normal "
                                             "'B'Element/Normal ' 'Space/Normal ' 'Space/Normal}";
    // The numbers of a prefix are moved as they are, without the extra space that arrow texts
    // receive.
    QTest::newRow("nucleon prefix")
        << "{238,92}U" << 0
        << "'{'BraceOpen/NucleonPrefix^{'2'MassNumber/MassNumber '3'MassNumber/MassNumber "
           "'8'MassNumber/MassNumber}_{'9'AtomicNumber/AtomicNumber '2'AtomicNumber/AtomicNumber} "
           "'U'Element/Normal ' 'Space/Normal";
    // An open prefix runs to the end of the text, so the appended space lands among the atomic
    // number's tokens and none is left outside.
    QTest::newRow("prefix without closing brace")
        << "{1,2" << 0
        << "'{'BraceOpen/NucleonPrefix^{'1'MassNumber/MassNumber}_{'2'AtomicNumber/AtomicNumber "
           "' 'AtomicNumber/AtomicNumber}";
    // The first token of the spelling becomes the glyph and the others are hidden, so "$al" still
    // takes three tokens and later positions do not shift.
    QTest::newRow("spelled-out Greek letters in arrow text")
        << "=$al,$be>" << 0
        << "'='ReactionArrow/ReactionArrow^{'a'Special/SymbolGlyph 'a'Special/Hidden "
           "'l'Special/Hidden ' 'Space/Normal}_{'b'Special/SymbolGlyph 'b'Special/Hidden "
           "'e'Special/Hidden ' 'Space/Normal} ' 'Space/Normal";
    QTest::newRow("spelled-out Greek letters in Word arrow text")
        << "=$ga,nu>" << 1
        << "'='ReactionArrow/ReactionArrow^{'g'Special/SymbolGlyph 'g'Special/Hidden "
           "'a'Special/Hidden ','Letter/Normal 'n'Special/SymbolGlyph 'u'Special/Hidden "
           "' 'Space/Normal} ' 'Space/Normal";
    // Nesting stops at one level: the inner arrow gets no lists of its own, and what follows it in
    // the arrow text is hidden.
    QTest::newRow("arrow inside arrow text stays bare")
        << "=a=b>" << 0
        << "'='ReactionArrow/ReactionArrow^{'a'Letter/Normal '='ReactionArrow/ReactionArrow "
           "'b'ArrowAbove/Hidden ' 'ArrowAbove/Hidden} ' 'Space/Normal";
    // Combines a charge, a state, a bare equilibrium arrow, a prefix and an arrow with quoted
    // texts, without spaces between them, to show that each ends where the next begins.
    QTest::newRow("options dialog sample")
        << "co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">" << 0
        << "'C'Element/Normal 'O'Element/Normal '3'Subscript/Subscript '2'Charge/Superscript "
           "'-'Minus/Superscript '('State/State 'a'State/State 'q'State/State ')'State/State "
           "'<'EquilibriumArrow/EquilibriumArrow "
           "'{'BraceOpen/NucleonPrefix^{'2'MassNumber/MassNumber '3'MassNumber/MassNumber "
           "'8'MassNumber/MassNumber}_{'9'AtomicNumber/AtomicNumber '2'AtomicNumber/AtomicNumber} "
           "'U'Element/Normal "
           "'='ReactionArrow/ReactionArrow^{'\"'QuoteOpen/Hidden 'A'QuotedText/Quoted "
           "'B'QuotedText/Quoted 'O'QuotedText/Quoted 'V'QuotedText/Quoted 'E'QuotedText/Quoted "
           "'\"'QuoteClose/Hidden ' 'Space/Normal}"
           "_{'\"'QuoteOpen/Hidden 'B'QuotedText/Quoted 'E'QuotedText/Quoted 'L'QuotedText/Quoted "
           "'O'QuotedText/Quoted 'W'QuotedText/Quoted '\"'QuoteClose/Hidden ' 'Space/Normal} "
           "' 'Space/Normal";
}

void TestWzMTokenList::format()
{
    QFETCH(QString, text);
    QFETCH(int, connectTarget);
    QFETCH(QString, tokens);
    QCOMPARE(dump(typeset(text, connectTarget).tokens), tokens);
}

void TestWzMTokenList::arrowTextIsScaledOnce()
{
    WzMOptions options;
    // 12 points and a factor of 0.5 give 6 for the arrow text. Scaling twice, once in the outer
    // and once in the nested analysis, would give 3.
    options.Font.setPointSizeF(12);
    options.TextArrow = 0.5;
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("a=h2o,co2>b"), options);
    const WzMToken &arrow = typesetter.tokens.tokens.at(1);
    // Both lists must exist before the loop dereferences them.
    QVERIFY(arrow.upper && arrow.lower);
    for (const WzMTokenList *nested : {arrow.upper.get(), arrow.lower.get()}) {
        // The moved tokens had the text's 12 points; the appended space the default 10.
        for (int i = 0; i + 1 < nested->tokens.size(); ++i)
            QCOMPARE(nested->tokens.at(i).format.font.pointSizeF(), 6.0);
        QCOMPARE(nested->tokens.last().format.font.pointSizeF(), 5.0);
    }
    // Re-analysed at its own size: the 2 of H2O is a count.
    QCOMPARE(shown(*arrow.upper), QStringLiteral("H_2O "));
    // The factor applies to the nested lists alone; text beside the arrow keeps its size.
    QCOMPARE(typesetter.tokens.tokens.at(0).format.font.pointSizeF(), 12.0);
}

void TestWzMTokenList::tokeniseReplacesTypedStandIns()
{
    WzMTokenList list;
    // Empty text is refused and does not leave behind even the appended space.
    QVERIFY(!list.tokenise(QString(), WzMOptions()));
    QVERIFY(list.tokens.isEmpty());
    QVERIFY(list.tokenise(QStringLiteral("ag\\ co2/ 25`c"), WzMOptions()));
    // Thirteen typed characters and the appended space. The backslash, slash and backquote are
    // each replaced by one character, so the positions checked below are those of the typed text.
    QCOMPARE(list.tokens.size(), 14);
    QCOMPARE(list.tokenText(2), QString(QChar(0x2193)));
    QCOMPARE(list.tokenText(7), QString(QChar(0x2191)));
    QCOMPARE(list.tokenText(11), QString(QChar(0x00B0)));
    QCOMPARE(list.tokenText(13), QStringLiteral(" "));
    // The arguments are the first token and the number of tokens. The symbol has been capitalised
    // by now.
    QCOMPARE(list.joinedText(0, 2), QStringLiteral("Ag"));
    QCOMPARE(list.joinedText(12, 2), QString()); // must end before the last token
}

// Brackets, quotes, signs and symbols that never form a valid formula. The analysis searches
// forwards and backwards from such characters, so these rows exercise the ends of the list.
void TestWzMTokenList::badInputTypesets_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("lone closers") << "}}}>>>)))]]]";
    QTest::newRow("lone openers") << "{{{<<<(((\"[[[";
    QTest::newRow("arrow brackets unbalanced") << "=<=<,,,>>,<";
    QTest::newRow("prefix commas") << "{,,,}{,}{}";
    QTest::newRow("only signs") << "+-+-++--";
    QTest::newRow("nul and controls") << QString::fromUtf16(u"a\u0000b\u0001\t\n");
    // The last but one character lies outside the 16-bit range and is stored as two units, so it
    // becomes two tokens.
    QTest::newRow("outside latin-1") << QString::fromUtf16(u"H\u2082O \u2192 \U0001F600 \u4E2D");
    QTest::newRow("lone surrogates") << QString::fromUtf16(u"a\xD800 b\xDC00");
    QTest::newRow("spelled symbols at the end") << "nu_ $ga de";
    QTest::newRow("symbols in arrow text") << "=deh nu_ $al,{1,2}>";
}

void TestWzMTokenList::badInputTypesets()
{
    QFETCH(QString, text);
    MolvaneText typesetter;
    // Malformed text is still accepted and gives tokens; only empty text is refused.
    QVERIFY(typesetter.setText(text, WzMOptions()));
    QVERIFY(!typesetter.tokens.tokens.isEmpty());
    WzMOptions options;
    // Neither writer may let the string "%!%" through into its output.
    QVERIFY(!typesetter.toLatex(options).contains(QStringLiteral("%!%")));
    QVERIFY(!typesetter.toMathML(options).contains(QStringLiteral("%!%")));
}

void TestWzMTokenList::costIsLinearInLength_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("withMarkup");
    QTest::newRow("equations with ions, prefixes and arrows")
        << "2fe3+ + 3so42-(aq) => {238,92}u =heat,cat> " << true;
    // Every count wraps the markup of all the counts before it.
    QTest::newRow("one long run of counts") << "1234567890" << true;
    // Each space looks back for the sign before the run.
    QTest::newRow("long runs of spaces") << QString(20, QLatin1Char(' ')) << false;
    // Each state group reaches back to the start of the text, over all the ones before it.
    QTest::newRow("state groups without opening brackets") << "a) b) c) d) " << false;
}

void TestWzMTokenList::costIsLinearInLength()
{
    // Long lines must not take quadratic time in any pass or in the markup writers.
    QFETCH(QString, unit);
    QFETCH(bool, withMarkup);
    // Gives the time used and a size to go with it: the number of tokens, or the length of both
    // markups where they are written. The leading "c" gives the digits of a repeated unit a letter
    // to belong to.
    auto timeFor = [&](int repeats) {
        CpuTimer timer;
        timer.start();
        MolvaneText typesetter;
        typesetter.setText(QStringLiteral("c") + unit.repeated(repeats), WzMOptions());
        if (!withMarkup)
            return std::make_pair(timer.nsecsElapsed(), typesetter.tokens.tokens.size());
        WzMOptions options;
        const QString latex = typesetter.toLatex(options);
        const QString word = typesetter.toWord(options, 1.0);
        return std::make_pair(timer.nsecsElapsed(), latex.size() + word.size());
    };
    // The result is dropped. This run takes the one-time costs of first use, which would otherwise
    // make the small measurement too long and the limit too generous.
    timeFor(10);
    // Ten times the text may take up to forty times as long; the larger run is taken at its
    // best of two, so a busy machine does not fail the test.
    const auto [small, smallSize] = timeFor(50);
    const auto [large, largeSize] = timeFor(500);
    const qint64 best = std::min(large, timeFor(500).first);
    // Ten times the input should give about ten times the output. Markup that wrapped all earlier
    // markup again would grow much faster and fail here whatever the clock says.
    QVERIFY(largeSize < smallSize * 12);
    // Linear work takes about 10 times as long and quadratic work about 100 times, so a limit of
    // 40 tells them apart with room for noise.
    QVERIFY2(best < small * 40,
        qPrintable(QStringLiteral("%1 ns for 50 repeats, %2 for 500").arg(small).arg(best)));
}

// Runs without a QGuiApplication, so the analysis and the markup writers used above must do
// without font metrics.
QTEST_GUILESS_MAIN(TestWzMTokenList)
#include "tst_wzmtokenlist.moc"

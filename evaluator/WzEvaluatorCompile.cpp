#include "WzEvaluator.h"

#include "ConstantValueText.h"
#include "EngineMarkers.h"
#include "EvaluatorLogging.h"
#include "EvaluatorOpcodes.h"
#include "FunctionTable.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace {

// Character classes of the tokeniser; the class of the token being collected is the state.
enum CharClass : int
{
    NumberClass = 0,
    OperatorClass = 1,
    LetterClass = 2,
    WordClass = 3,
    EndClass = 4,
    OpenClass = 5,
    CloseClass = 6,
    MinusClass = 7,
    RelationClass = 8,
    NoClass = 9,
    BlockOpenClass = 10,
    BlockCloseClass = 11,
    FactorialClass = 12,
};

// U+0001 stands for the end of the text and for a null character.
constexpr char16_t endMark = u'\u0001';

bool isLetterChar(QChar ch)
{
    switch (ch.unicode()) {
    case u'X':
    case u'T':
    case u'Y':
    case u'R':
    case u'A':
    case u'B':
    case u'C':
    case u'D':
    case u'M':
    case u'P':
    case u'Q':
    case u'E':
    case u'I':
    case u'Z':
    case u'S':
        return true;
    default:
        return false;
    }
}

// Every character not listed is a word character. The tokeniser asks for each character of the
// text, so the classes are cases rather than lists to search.
int classOf(QChar ch)
{
    switch (ch.unicode()) {
    case u'0':
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
    case u'.':
    case u'\u201B':
    case u'\u201C':
    case u'\u2014':
        return NumberClass;
    case u'+':
    case u'*':
    case u'/':
    case u'^':
    case u',':
    case u';':
    case u'\u00D7':
    case u'\u2260':
    case u'\u00B1':
        return OperatorClass;
    case endMark:
        return EndClass;
    case u'(':
        return OpenClass;
    case u')':
        return CloseClass;
    case u'-':
        return MinusClass;
    case u'>':
    case u'=':
    case u'<':
    case u'\u2265':
    case u'\u2264':
        return RelationClass;
    case u'\u2552':
        return BlockOpenClass;
    case u'\u2555':
        return BlockCloseClass;
    case u'!':
        return FactorialClass;
    default:
        return WordClass;
    }
}

bool isDigitChar(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// The lists of parts that the preparation took out of the text, each read in order by the
// tokeniser as it meets their placeholders.
struct PartLists
{
    QStringList quoted;
    QStringList protectedTexts;
    QStringList literals;
    qsizetype quotedNext = 0;
    qsizetype protectedNext = 0;
    qsizetype literalNext = 0;
};

class Tokeniser
{
public:
    Tokeniser(const QString &text, PartLists &parts, WzExecArray &program)
        : m_text(text)
        , m_parts(parts)
        , m_program(program)
    {
    }

    int run();

private:
    void handle(qsizetype i, QChar c, int k);
    // Flushes the token by the state; false when the flush decided on the next character itself.
    bool flush(qsizetype i, QChar c, int k);
    bool flushMinus(qsizetype i, QChar c, int k);
    void flushNumber(QChar c, int k);
    bool emitPlaceholder(QChar placeholder);
    void emitWord(QStringView word) { m_program.add(wordOpcode(word)); }
    void emitEachChar();
    void failUnlessEmitted(qsizetype i);
    bool startsScientificExponent(qsizetype i) const;

    const QString &m_text;
    PartLists &m_parts;
    WzExecArray &m_program;
    QString m_token;
    int m_state = EndClass;
    int m_minusContext = EndClass;
    int m_previousClass = -1;
    int m_error = 0;
};

int Tokeniser::run()
{
    const qsizetype length = m_text.size();
    for (qsizetype i = 0; i <= length + 1 && m_error == 0; ++i) {
        QChar c = i < length ? m_text.at(i) : QChar(endMark);
        if (c.isNull())
            c = QChar(endMark);
        int k = -1;
        if (isLetterChar(c)) {
            if (m_state == NumberClass && c == QLatin1Char('E') && startsScientificExponent(i)) {
                // "1E5" and "2.5E-3" are numbers in scientific notation.
                m_token += c;
                if (m_text.at(i + 1) == QLatin1Char('-') || m_text.at(i + 1) == QLatin1Char('+'))
                    m_token += m_text.at(++i);
                m_previousClass = NumberClass;
                continue;
            }
            if (m_state == LetterClass) {
                emitWord(m_token);
                failUnlessEmitted(i);
                if (m_error != 0)
                    break;
                m_program.add(Opcode::Multiply);
                m_token = c;
                m_previousClass = LetterClass;
                continue;
            }
            if (m_state == WordClass) {
                m_token += c;
                m_previousClass = LetterClass;
                continue;
            }
            k = LetterClass;
        } else if (c == QLatin1Char(' ')) {
            // A space joins the token being collected; before any other character it is dropped.
            if (m_previousClass < 0)
                continue;
            k = m_previousClass;
        } else {
            k = classOf(c);
        }
        m_previousClass = k;
        handle(i, c, k);
    }
    return m_error;
}

bool Tokeniser::startsScientificExponent(qsizetype i) const
{
    if (m_token.contains(QChar(EngineMarker::SecondListSeparator))
        || m_token.contains(QChar(EngineMarker::FrequencySeparator))
        || m_token.contains(QChar(u'\u2014')) || m_token.contains(QLatin1Char('E')))
        return false;
    qsizetype next = i + 1;
    if (next < m_text.size()
        && (m_text.at(next) == QLatin1Char('-') || m_text.at(next) == QLatin1Char('+')))
        ++next;
    return next < m_text.size() && isDigitChar(m_text.at(next));
}

void Tokeniser::handle(qsizetype i, QChar c, int k)
{
    if (k == MinusClass)
        m_minusContext = m_state;
    if (k == m_state || m_state == EndClass) {
        m_token += c;
        m_state = k;
        return;
    }
    if (flush(i, c, k)) {
        m_state = k;
        m_token = c;
    }
}

void Tokeniser::failUnlessEmitted(qsizetype i)
{
    if (m_program.lastOpcode() == Opcode::None)
        m_error = int(qMin<qsizetype>(i, std::numeric_limits<int>::max()));
}

bool Tokeniser::flush(qsizetype i, QChar c, int k)
{
    switch (m_state) {
    case NumberClass: {
        const bool bivariate = m_token.contains(QChar(EngineMarker::SecondListSeparator))
            || m_token.contains(QChar(EngineMarker::FrequencySeparator));
        if (bivariate && k == MinusClass) {
            m_token += c;
            return false;
        }
        flushNumber(c, k);
        return true;
    }
    case OperatorClass:
    case RelationClass:
        emitWord(m_token);
        failUnlessEmitted(i);
        return true;
    case LetterClass:
        if (k == WordClass) {
            // Capitals followed by word characters are one word.
            m_token += c;
            m_state = WordClass;
            return false;
        }
        emitWord(m_token);
        failUnlessEmitted(i);
        return true;
    case WordClass:
        if (m_token.size() != 1 || !emitPlaceholder(m_token.at(0))) {
            const bool quoted = (m_token.startsWith(QLatin1Char('"'))
                                    || m_token.startsWith(QChar(EngineMarker::TextRunOpen)))
                && (m_token.endsWith(QLatin1Char('"'))
                    || m_token.endsWith(QChar(EngineMarker::TextRunClose)));
            if (quoted)
                m_program.addQuotedText(m_token);
            else
                emitWord(m_token);
        }
        failUnlessEmitted(i);
        return true;
    case OpenClass:
        emitEachChar();
        return true;
    case CloseClass:
        emitEachChar();
        if (k == OpenClass || k == LetterClass)
            m_program.add(Opcode::Multiply);
        return true;
    case MinusClass:
        return flushMinus(i, c, k);
    case NoClass:
        return false;
    case BlockOpenClass:
        m_token += c;
        if (k == BlockCloseClass) {
            m_program.addPlainText(m_token);
            m_state = BlockCloseClass;
        } else {
            emitPlaceholder(c);
        }
        return false;
    case BlockCloseClass:
        return true;
    case FactorialClass:
        emitWord(m_token);
        // Tested before the multiplication, which would hide an unknown group such as "!!".
        failUnlessEmitted(i);
        if (k == NumberClass)
            m_program.add(Opcode::Multiply);
        return true;
    default:
        return true;
    }
}

void Tokeniser::flushNumber(QChar c, int k)
{
    const bool bivariate = m_token.contains(QChar(EngineMarker::SecondListSeparator))
        || m_token.contains(QChar(EngineMarker::FrequencySeparator));
    if (bivariate)
        m_program.addPlainText(m_token);
    else
        m_program.add(Opcode::Number, textToDouble(m_token, nullptr));
    const bool noProduct = k == OperatorClass || k == MinusClass || k == RelationClass
        || k == FactorialClass || c == QLatin1Char(')') || c == QChar(endMark);
    if (!noProduct)
        m_program.add(Opcode::Multiply);
}

bool Tokeniser::flushMinus(qsizetype i, QChar c, int k)
{
    const int b = m_minusContext;
    const bool afterOperand
        = b == NumberClass || b == LetterClass || b == WordClass || b == CloseClass;
    const bool afterOperator = b == OperatorClass || b == EndClass || b == OpenClass
        || b == RelationClass || b == FactorialClass;
    auto fail = [&] {
        m_error = int(qMin<qsizetype>(qMax<qsizetype>(i, 1), std::numeric_limits<int>::max()));
        return false;
    };
    switch (k) {
    case NumberClass:
        if (afterOperand) {
            m_program.add(Opcode::Subtract);
            return true;
        }
        if (afterOperator) {
            m_token = QLatin1Char('-') + QString(c);
            m_state = NumberClass;
            return false;
        }
        return fail();
    case LetterClass:
    case OpenClass:
    case WordClass:
        if (afterOperand) {
            if (b == WordClass && k != WordClass)
                return fail();
            m_program.add(Opcode::Subtract);
            return true;
        }
        if (afterOperator) {
            // After "^" the negation belongs to the exponent: its product is marked so that
            // the postfix pass binds it as tightly as the power, and 2^-X is 2^(-1*X).
            const bool exponent = !m_program.instructions.isEmpty()
                && m_program.instructions.constLast().opcode == Opcode::Power;
            m_program.add(Opcode::Number, -1.0);
            m_program.add(Opcode::Multiply, exponent ? Opcode::ExponentNegation : 0.0);
            return true;
        }
        return fail();
    case EndClass:
    case NoClass:
    case BlockOpenClass:
    case BlockCloseClass:
        // The character is dropped and the minus waits.
        return false;
    default:
        return fail();
    }
}

bool Tokeniser::emitPlaceholder(QChar placeholder)
{
    switch (placeholder.unicode()) {
    case EngineMarker::QuotedString:
        if (m_parts.quotedNext < m_parts.quoted.size())
            m_program.addQuotedText(m_parts.quoted.at(m_parts.quotedNext++));
        return true;
    case EngineMarker::ProtectedTextPlaceholder:
        if (m_parts.protectedNext < m_parts.protectedTexts.size())
            m_program.addText(m_parts.protectedTexts.at(m_parts.protectedNext++));
        return true;
    case EngineMarker::QuotedLiteralPlaceholder:
        if (m_parts.literalNext < m_parts.literals.size())
            m_program.addLiteralText(m_parts.literals.at(m_parts.literalNext++));
        return true;
    default:
        return false;
    }
}

void Tokeniser::emitEachChar()
{
    for (QChar ch : std::as_const(m_token)) {
        // A space joined the brackets; it is no instruction.
        if (ch != QLatin1Char(' '))
            m_program.add(wordOpcode(QStringView(&ch, 1)));
    }
}

// The position at which an opening bracket is still open at the end of the program, or 0.
int unmatchedBracketError(const WzExecArray &program, qsizetype textLength)
{
    int depth = 0;
    for (const WzExec &instruction : program.instructions) {
        if (instruction.opcode == Opcode::OpenBracket)
            ++depth;
        else if (instruction.opcode == Opcode::CloseBracket && depth > 0)
            --depth;
    }
    if (depth == 0)
        return 0;
    return int(std::clamp<qsizetype>(textLength, 1, std::numeric_limits<int>::max()));
}

} // namespace

void WzEvaluator::replaceFunctionNames(QString &text) const
{
    // Replacing the 167 names one after another would search the text 167 times. Every name
    // starts with two capitals, and a replacement puts small letters in place of capitals, which
    // never makes a new pair of capitals: a name whose first pair is not in the text now will
    // not be in it later either.
    std::bitset<26 * 26> pairs;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const char16_t first = text.at(i).unicode();
        const char16_t second = text.at(i + 1).unicode();
        if (first >= u'A' && first <= u'Z' && second >= u'A' && second <= u'Z')
            pairs.set((first - u'A') * 26 + (second - u'A'));
    }
    if (pairs.none())
        return;
    for (qsizetype i = 0; i < m_functions.size(); ++i) {
        if (pairs.test(std::size_t(m_functionPairs.at(i))))
            text.replace(m_functions.at(i).upperName, m_functions.at(i).code);
    }
}

int WzEvaluator::compile(QString text, WzExecArray &program)
{
    if (text.contains(QChar(EngineMarker::SecondListSeparator)))
        qCDebug(wzEvaluator) << "Contains Bivariate" << text;

    // From here on the decimal point is "." and the separator ",", whatever the locale. Data
    // blocks keep theirs: their values are read back in the locale that wrote them.
    const QStringList localeBlocks = extractDataBlocks(text);
    text.replace(systemDecimalPoint(), QLatin1Char('.'));
    text.replace(systemListSeparator(), QLatin1Char(','));
    restoreDataBlocks(text, localeBlocks);
    text.replace(QChar(u'\u2212'), QLatin1Char('-'));
    text.replace(QLatin1String("=/"), QLatin1String("<>"));
    text.replace(QChar(u'\u2014'), QLatin1Char('-'));

    // Upper-casing and the function names must not touch the protected parts and the quoted
    // texts.
    QStringList blocks = extractDataBlocks(text);
    QStringList protectedTexts = extractProtectedText(text);
    QStringList literals = extractLiteralText(text);
    QStringList quoted = extractQuotedText(text);
    text = text.toUpper();
    substituteRunsFromList(text, quoted, QChar(EngineMarker::QuotedString));
    restoreLiteralText(text, literals);
    restoreProtectedText(text, protectedTexts);
    restoreDataBlocks(text, blocks);

    PartLists parts;
    parts.literals = extractLiteralText(text);
    parts.quoted = extractQuotedText(text);
    replaceFunctionNames(text);

    program.clear();
    // Sub-program references count from the program's own sub-programs: a new program starts
    // without the sub-programs of the last one, so the list does not grow with every evaluation.
    program.clearSubPrograms();

    Tokeniser tokeniser(text, parts, program);
    if (const int error = tokeniser.run())
        return error;
    return unmatchedBracketError(program, text.size());
}

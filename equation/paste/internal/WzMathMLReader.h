#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The MathML half of the paste converter: MathML Presentation markup becomes equation text.
// Plain replacements first turn rows, tables and text elements into markers and equation forms;
// each structural element is then rebuilt from its children, innermost first, by one handler per
// element; last, token elements are unwrapped and their characters become equation words.
// Elements it does not know stay in the text as they are.
class WzMathMLReader
{
public:
    // Returns the text that replaces an element, given its children.
    using ElementHandler = QString (*)(const QStringList &children);

    // The whole conversion: the empty text without a math element, or when a step needs more
    // work than its allowance.
    static QString toEquationText(const QString &text);

    // The contents of the first element with the start tag at or after position, which moves
    // past it. An element without its end tag runs to the end of the text.
    static QString elementContent(const QString &text, const QString &startTag, int &position);
    // The children of an element: the groups between row markers, and what follows the last.
    static QStringList splitGroups(const QString &text);
    // Each rewriting step returns false, leaving the text as it was, when the text needs more
    // work than its allowance.
    static bool replaceElements(QString &text, const QString &startTag, ElementHandler handler);
    static bool replaceTokenElements(QString &text, const QString &startTag, bool mapCharacters);
    // The equation word of one character; the character itself when it has none.
    static QString unicodeToEquationWord(QChar character);
};

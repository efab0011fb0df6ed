#pragma once

#include <QChar>

#include <vector>

class WzMTokenList;

// Gives every token of a chemical text its type (WzMTokenType), left to right, from its first
// character and the type the token before it has at that moment: a coefficient, letters,
// counts and charges, brackets, state symbols, separators, arrows with their texts, nucleon
// prefixes and quoted text. Some rules also revise tokens further back once later characters
// show what they were, such as a plus sign that turns out to be a charge.
class ChemTokenClassifier
{
public:
    explicit ChemTokenClassifier(WzMTokenList &list);

    // Classifies every token of the list once; the symbol passes refine the result.
    void classify();

private:
    // The type of token i, whose first character is c, after a token of the given type;
    // changes earlier tokens where a rule says so.
    int typeAfter(int previous, int i, QChar c);
    // The type of a token that starts the text or follows a closing token.
    static int typeAtStart(QChar c);
    // The bracket group that ends at token i - 1 is a state symbol such as (aq).
    void markStateGroup(int i);
    // The rule after spaces: a sign before the spaces may turn out to be a charge, and a charge
    // digit before them a count.
    int typeAfterSpace(QChar c);
    // Whether c is part of quoted arrow text (its quotation marks included); follows them.
    bool arrowQuote(QChar c);
    // The inside of a nucleon prefix between "{" and "}".
    int prefixType(int previous, QChar c);

    WzMTokenList &m_list;
    // Inside a nucleon prefix, where a comma separates its two numbers, not arrow texts.
    bool m_inPrefix = false;
    // Inside quoted text of an arrow: its commas and ">" are text, not the arrow's marks.
    bool m_inArrowQuote = false;
    // The nearest token before the current one that is not a space. No rule turns an earlier
    // token into a space, and the state rule rewrites only tokens up to the closing parenthesis
    // just before the current one, so it only ever moves forward; a long run of spaces thus
    // costs linear time.
    int m_lastNonSpace = -1;
    // For the last token of each bracket group turned into a state symbol, the first token of
    // that group. State tokens keep their type, so a later state group that reaches back over an
    // earlier one skips it whole instead of walking it again.
    std::vector<int> m_stateGroupStart;
};

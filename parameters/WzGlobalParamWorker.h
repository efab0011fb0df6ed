#pragma once

#include "WzCalcValue.h"
#include "WzFileBase.h"
#include "WzParamReference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class WzGlobalParameters;
class WzKeyedArchive;

// One variable of a parameter record: its definition line, its generator type (ParameterTypes.h)
// with the generator's arguments and parameters, the values it can take and which one is
// current. A worker reads its line itself (classifyDefinition), evaluates through its record's
// evaluator and draws from its record's random generator; without a record it draws nothing.
//
// Classification and the keyword parsers are in WzGlobalParamWorkerParsers.cpp; evaluation, the
// value builders, generation and the draw in WzGlobalParamWorkerValues.cpp.
class WzGlobalParamWorker : public WzFileBase
{
public:
    // What classifyDefinition reports.
    enum ClassifyResult
    {
        Classified = 0,
        NameRejected = 1,
        NotRecognised = 5
    };

    WzGlobalParamWorker();
    ~WzGlobalParamWorker() override;
    WzGlobalParamWorker(const WzGlobalParamWorker &) = delete;

    // Copies the definition, the state and the first generator parameters; the possible values,
    // the last result and the further parameters stay the target's.
    virtual WzGlobalParamWorker &operator=(const WzGlobalParamWorker &other);
    void exchange(WzKeyedArchive &archive, int mode) override;

    // Reading one definition line. A parser that fails leaves the worker as it was.
    int classifyDefinition(QString line, int *setCounter);
    bool splitName(QString &text);
    // True only when the call is the whole definition: a call followed by more text is an
    // expression and is left for the later rules.
    bool parseFunction(QString &text, const QString &keyword, int type);
    // False, with nothing changed, for more than eight arguments.
    bool splitArguments(const QString &argumentText);
    bool parseValue(QString &text);
    bool parseConstant(QString &text);
    void assignParsed(const WzGlobalParamWorker &parsed, bool keepCurrent);
    QString currentValueText(bool evaluateAnyway, const QString &field);

    // The keyword parsers, in the classifier's order.
    bool parseList(QString &text);
    bool parseData(QString &text);
    bool parseRange(QString &text);
    bool parsePronumeral(QString &text, int *setCounter);
    bool parseGreek(QString &text, int *setCounter);
    bool parsePrime(QString &text);
    bool parseComposite(QString &text);
    bool parseFactors(QString &text);
    bool parseCoprimes(QString &text);
    bool parseRandGeometric(QString &text);
    bool parseShuffle(QString &text);
    bool parseDeck(QString &text);
    bool parseHand(QString &text);
    bool parseMulti(QString &text);

    // Evaluation.
    WzCalcValue evaluateArgument(const QString &text, bool fresh);
    // The text of the value at index, with the markers that the substitution reads; -1 gives
    // the whole list of a list-keeping type.
    QString evaluateText(int index, const QString &field);
    void evaluateItemList(QString text, QList<WzCalcValue> &target);
    void appendListItem(QList<WzCalcValue> &target, const QString &item);
    // The text between the first two double quotes, taken out of the text with its quotes;
    // empty, and the text unchanged, without two quotes.
    static QString takeQuotedText(QString &text);
    WzParamReference parseReferenceSelector(const QString &selector, int limit);
    QString referenceText(WzParamReference &reference);
    QString valueRangeText(WzParamReference &reference);

    // Value builders and generation. Both report false for a generator type whose values are
    // not available in this build; the worker then keeps what classification gave it.
    bool buildPossibleValues();
    void buildRangeDefinition();
    void buildSequenceValues();
    bool generateValues();
    void generateExpressionValues();
    // Draws a new current value. False when no value satisfying the draw's rules was found
    // within the bounded number of attempts, or when the type has no draw in this build; the
    // worker then keeps the last index drawn.
    bool pickRandomValue(QList<double> &usedValues, int &pronumeralPick, int &greekPick);
    void debugDump() const;

    // Queries.
    QString stateText() const;
    int valueCount() const;
    bool hasDataSetValues() const;
    QStringList fieldTexts() const;
    static bool keepsValueList(int type);
    static bool longerName(const WzGlobalParamWorker *a, const WzGlobalParamWorker *b);
    // Whether buildPossibleValues, generateValues and the draw of the type are available.
    static bool generatorAvailable(int type);

    int _valueRef = -1;
    int _setRef = 0;
    int _depth = 0;
    QString _defn;
    QString _expression;
    QList<WzCalcValue> _values;
    QString _name;
    bool _changed = true;
    QString _valueText;
    int _type = 0;
    WzGlobalParameters *_parent = nullptr;
    WzCalcValue _result;
    double _rangestart = 0.0;
    double _rangeend = 0.0;
    double _rangestep = 0.0;
    double _real4 = 0.0;
    double _real5 = 0.0;
    int _rangecount = 0;
    int _int2 = 0;
    int _int3 = 0;
    int _int4 = 0;
    WzCalcValue _argValue;
    std::array<QString, 8> _args;
    int _argCount = 0;

private:
    // The fields that the parsers write, kept so that a failed parser can be undone.
    struct ParsedFields
    {
        int type;
        int valueRef;
        int setRef;
        QString expression;
        QList<WzCalcValue> values;
        std::array<QString, 8> args;
        int argCount;
        WzCalcValue result;
    };
    ParsedFields parsedFields() const;
    void restoreParsedFields(const ParsedFields &fields);

    // The argument text of a call of keyword at the start of text, the opening parenthesis
    // being expected at parenthesisAt; false unless the call is the whole text.
    static bool callArguments(
        const QString &text, const QString &keyword, int parenthesisAt, QString &arguments);
    bool parseItemList(QString &text, const QString &keyword, int type);
    bool parseLetterGroups(
        QString &text, const QString &keyword, int type, const QString &groups, int *setCounter);
    bool parseCards(QString &text, const QString &keyword, int type);
    // Start, end and step of a range or sequence from its first arguments, ordered when asked;
    // false, with nothing changed, for more than `maximum` arguments or none.
    bool readStepArguments(int maximum, bool ordered);
    double argumentNumber(int index);
    QString expressionText(int index);
    QString sequenceText(int index) const;
};

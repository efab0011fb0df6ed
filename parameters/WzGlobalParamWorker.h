#pragma once

#include "WzCalcValue.h"
#include "WzFileBase.h"
#include "WzParamReference.h"
#include "WzParamValueList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class WzGlobalParameters;
class WzKeyedArchive;

// One variable of a parameter record: its definition line, its generator type (ParameterTypes.h)
// with the generator's arguments and parameters, the values it can take and which one is
// current. A worker reads its line itself (classifyDefinition), evaluates through its record's
// evaluator and draws from its record's random generator; without a record it draws nothing.
//
// Classification and the keyword parsers are in WzGlobalParamWorkerParsers.cpp; evaluation and
// the draw of a new current value in WzGlobalParamWorkerValues.cpp; the value builders in
// WzGlobalParamWorkerBuilders.cpp; the generators and the random draws in
// WzGlobalParamWorkerGenerators.cpp.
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
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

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

    // Value builders and generation. Both report false when a whole-number argument of the
    // generator does not evaluate: the generator then offers no values.
    bool buildPossibleValues();
    void buildRangeDefinition();
    void buildSequenceValues();
    void buildShuffleValues();
    void buildDeckValues();
    void buildCoprimeValues();
    void buildRandNormalValues();
    void buildRandBetweenValues();
    void buildRandBinomialValues();
    void buildRandExponentialValues();
    void buildRandGeometricValues();
    void buildRandHypergeometricValues();
    void buildRandPoissonValues();
    void buildCharValues();
    void buildExplodeValues();
    void buildIonValues();
    void buildTimeSeriesValues();
    void buildRandBivariateValues();
    void buildNoCommonFactorValues();
    void buildSelectFromValues();
    void buildDivideIntoValues();
    void buildHandValues();
    bool generateValues();
    // As generateValues, before a pick that makes the list anew: the generators move on just as
    // far, but a list that the pick replaces unseen is not made.
    bool generateValuesBeforePick();
    void generateExpressionValues();
    void generateShuffleValues();
    void buildRangeValues();
    void evaluateCards();
    void dealHand();
    void generateExplodeValues();
    void generateMultiValues();
    void generateCationValues();
    void generateAnionValues();
    void generateDivideIntoValues();
    void generateBivariateValues();
    // The value that the pair text "(x" U+201B "y)" reads as. Plain number texts, which the
    // bivariate draw prints, are read piece by piece without the pair text being made.
    static WzCalcValue bivariatePairValue(const QString &xText, const QString &yText);
    QStringList charRangeList(int a, int b) const;
    static WzCalcValue ionValue(const QString &formula);
    static QList<WzCalcValue> ionTables(int charge);
    // Empty without a record, for a count below 1 and for fewer than one period.
    QStringList timeSeriesValues(int periods, double base, double trend, int count) const;
    // The new index of the old first value, or -1 (no record, no values).
    int shuffleValues();
    void truncateValues(int from);

    // The draws: count numbers (held within 0 to 10000) from the record's generator; empty
    // without a record.
    QStringList drawUniformIntegers(int low, int high, int count) const;
    QStringList drawBinomial(int trials, double p, int count) const;
    QStringList drawExponential(double mean, int count, int decimals) const;
    QStringList drawGeometric(double p, int count) const;
    QStringList drawHypergeometric(int a, int b, int c, int count) const;
    QStringList drawNegativeBinomial(int successes, double p, int count) const;
    QStringList drawNormal(double mean, double deviation, int count, int decimals) const;
    QStringList drawPoisson(int mean, int count) const;
    QStringList drawBivariateData(double xMin, double xMax, double slope, double intercept,
        double correlation, int count, int xDecimals, int yDecimals) const;
    QStringList drawCoprimeSet(int low, int high, bool randomSigns) const;
    QStringList drawNoCommonFactor(const WzCalcValue &value, int low, int high) const;
    // Draws a new current value. False when no value satisfying the draw's rules was found
    // within the bounded number of attempts, or when the generator had no values to offer; the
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
    // Whether the type is one that buildPossibleValues, generateValues and the draw know.
    static bool generatorAvailable(int type);

    int _valueRef = -1;
    int _setRef = 0;
    int _depth = 0;
    QString _defn;
    QString _expression;
    WzParamValueList _values;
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
    // Set by a builder when an argument that must be a whole number does not evaluate: the
    // generator then has nothing to offer.
    bool _undefinedArgument = false;

private:
    // The fields that the parsers write, kept so that a failed parser can be undone.
    struct ParsedFields
    {
        int type;
        int valueRef;
        int setRef;
        QString expression;
        WzParamValueList values;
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
    // Argument index when the call gave it, else the fallback; a whole number held within
    // +-100,000,000, and 0 with _undefinedArgument set when it does not evaluate.
    double numberArgument(int index, double fallback);
    int wholeArgument(int index, int fallback);
    // Argument 1 as a list of items (shuffle, selectfrom); false when it holds fewer than two.
    bool readListArgument();
    QString expandedArgument(int index);
    // The arithmetic steps of shuffle and selectfrom, or (true) the items of their list.
    bool fillStepsOrItems(QChar separator);
    // The list that the type's draw makes from the worker's generator parameters.
    QStringList drawnValues() const;
    QStringList drawCount(int count, const std::function<QString()> &draw) const;
    // The pairs of drawBivariateData as one bivariate value in its display form; empty without a
    // record.
    WzCalcValue bivariateData(double xMin, double xMax, double slope, double intercept,
        double correlation, int count, int xDecimals, int yDecimals) const;
    // The pairs of drawBivariateData as numbers, x rounded; false without a record.
    bool drawBivariatePairs(double xMin, double xMax, double slope, double intercept,
        double correlation, int count, int xDecimals, int yDecimals, std::vector<double> &x,
        std::vector<double> &y) const;
    QString expressionText(int index);
    QString sequenceText(int index) const;
    // Whether the whole-list text reads back as numbers only. A long generated list is shown
    // many times unchanged, and reading it back costs more than writing it, so the answer for
    // the last text (under the decimal point it was read with) is kept.
    bool wholeListIsNumeric(const QString &text);
    // The values printed one after another, as the whole-list text holds them. Kept with a
    // copy of the list it was printed from: a copy shares the list, so any change to _values
    // detaches it, and the same data then means the same values.
    const QString &printedValues();
    // Whether the printed values were printed from the list as it stands.
    bool printedValuesCurrent() const;

    WzParamValueList m_printedList;
    QString m_printedText;
    // The same values as the stored state writes them (stateText).
    QString m_printedStateText;
    QChar m_printedPoint;
    QChar m_printedSeparator;
    QString m_checkedListText;
    QChar m_checkedListPoint;
    bool m_checkedListNumeric = false;
};

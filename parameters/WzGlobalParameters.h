#pragma once

#include "WzCalcValue.h"
#include "WzFileBase.h"
#include "WzRandom.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QDataStream;
class WzEvaluator;
class WzGlobalParamWorker;
class WzKeyedArchive;

// Why a regeneration draws nothing, for the user to be told.
enum class RegenerationBlock
{
    None,
    Locked,
    // Under its time limit, drawn less than 121 seconds ago.
    TimeLimit,
    // No variable can change its value.
    NoVariables,
};

// A global-parameter record: named variables that turn one graphic into many variants of a
// question. It carries its definition text, the current value of every variable, the time of
// its last update and its flags; graphics, documents, the clipboard and Office documents that
// share its id share one parameter set. It travels as the "<WzGlobalParameters>" text block, as
// a keyed record nested in a graphic's keyed text and as a document stream record.
//
// Each variable of the definition is carried by a worker (WzGlobalParamWorker) that the record
// owns. Reading the definition and the worker queries are in this file; building the workers,
// expanding text, regeneration and substitution in WzGlobalParametersExpansion.cpp.
class WzGlobalParameters : public QObject, public WzFileBase
{
    Q_OBJECT

public:
    WzGlobalParameters();
    // Copies the persistent fields and display options; the copy has a random generator of its
    // own and no workers until its definition is loaded.
    WzGlobalParameters(const WzGlobalParameters &other);
    ~WzGlobalParameters() override;

    // Copies the persistent fields and display options, then loads the definition again with
    // the copied current values.
    virtual WzGlobalParameters &operator=(const WzGlobalParameters &other);

    // "DP-" and 7 random characters; the database checks it for clashes.
    void newId();
    void setId(const QString &text) { id = text; }
    // A new id, no definition and no current values, never updated, neither limited nor locked.
    void clear();
    // The update time becomes now, in whole seconds.
    void markUpdated();

    bool hasWorkers() const;
    // Whether the definition made a worker: every built record also holds "$numvariations".
    bool hasDefinedWorkers() const;
    // False when locked or without workers; otherwise whether some worker can change its value.
    bool hasVariations() const;
    // How many different sets of values the record can give: the product over its workers,
    // 1 without workers, held at the largest int when the product grows beyond it.
    int variationCount() const;

    // "Unique ID = ", the id and the definition summary.
    QString reportText(bool abbreviated);
    // Every definition line, with the current value of each variable; abbreviated, at most 12.
    QString definitionSummary(bool abbreviated);
    // One line "name = value" per worker, in plain text, for the parameters dialog.
    QString currentValuesHtml();
    // The current-values text: name:index:set[:values], per variable in definition order.
    QString currentText() const;
    void refreshValueTexts();
    // Merges a classified worker into the one of the same name, or adds a copy of it.
    void addWorker(const WzGlobalParamWorker &source, bool keepCurrentValue);
    WzGlobalParamWorker *findWorker(const QString &workerName) const;
    void removeUnusedWorkers();
    // A text of the current values; two records holding the same values give the same text.
    QString valueHashText();
    void updateValueHash();

    // Stores the definition (line feeds become "<br>") and the values to restore, and builds the
    // workers again; unless the current values are kept, they are written back from the workers.
    void loadDefinition(QString definition, QString currentValues, bool keepCurrentValues);
    void buildWorkers();
    void sortWorkersByName();
    void clearChangedFlags();
    // Unless locked, loads the stored definition again with the stored current values.
    void reevaluate(bool keepCurrentValues);
    // Draws new values for every variable. False, with nothing drawn, when the record is locked,
    // when a time limit holds it within 121 seconds of its last update, or when it has no
    // variable; the update time is not changed.
    bool regenerateIfDue();
    // What holds regenerateIfDue back now; None when it would draw.
    RegenerationBlock regenerationBlock() const;

    // The text with every variable reference replaced by its current value; values are read,
    // never drawn. A group written between "!{" and "}!" comes out between plain braces and is
    // never evaluated; "!!" comes out unchanged. passOn limits how many values a "..." selector
    // shows.
    QString substituteValues(const QString &text, bool evaluateBraces, int passOn);
    // Puts values in place of names until nothing is left to replace (at most 400 replacements
    // shared through counter), then evaluates the brace groups when asked.
    QString expandText(QString text, bool evaluateBraces, bool fresh, int &counter, int passOn,
        bool evaluatorFlag);
    // One replacement: the first occurrence of the longest name that occurs.
    bool replaceFields(
        QString &text, bool fresh, int &counter, int passOn, QString &lastName, bool evaluatorFlag);
    // One indexed reference of the worker: $a[0], $a[2], $a[2,4], $a[...], $a[A], $a[R].
    bool replaceReferences(
        QString &text, WzGlobalParamWorker *worker, int &counter, int passOn, bool evaluatorFlag);

    // The record's evaluator, made when first needed.
    WzEvaluator &expressionEvaluator();

    // The "<WzGlobalParameters>" text block.
    QString toText() const;
    // Reads a text block; false, with the record untouched, when the text holds no opening tag.
    // The definition comes back without the line break written before its closing tag, so a
    // record's block read back gives the same block.
    bool fromText(const QString &text);

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    QString id;
    qint64 updated = 0;
    bool timeLimit = false;
    bool locked = false;
    int displayType = 0;
    bool useDegrees = true;
    bool noRepeats = true;
    bool primeSurds = false;
    QString defn;
    QString restoreText;
    bool keepCurrent = false;
    QString current;
    QString valueHash;
    int dp = 2;
    WzRandom random;
    QList<WzGlobalParamWorker *> workersByLength;
    QList<WzGlobalParamWorker *> workers;
    WzCalcValue workValue;
    bool dirty = true;

    // Guards of nested evaluation: how deeply expressions and expansions are nested now, and
    // how many nested expression evaluations the outermost one may still start.
    int expressionNesting = 0;
    int expressionBudget = 0;
    int expansionNesting = 0;
    // Whether the text being expanded has had its runs tidied since a value last brought runs.
    bool runMarkersTidy = false;

private:
    void deleteWorkers();
    // The worker that replaceFields takes next: the first of workersByLength whose name occurs.
    WzGlobalParamWorker *firstNamedWorker(const QString &text) const;
    // Whether nameIndex holds the names of workersByLength as they stand.
    bool nameIndexCurrent() const;
    struct NameIndex;
    mutable std::shared_ptr<NameIndex> nameIndex;

    std::unique_ptr<WzEvaluator> evaluator;
};

Q_DECLARE_METATYPE(WzGlobalParameters)

// The document stream record: name, qint32 version 2, id, definition, current values, update
// time, time limit, lock and the end marker "/WzGlobalParameters".
QDataStream &operator<<(QDataStream &stream, const WzGlobalParameters &parameters);
// A record of another name is left unread and the record unchanged; a version 1 record keeps
// the lock as it was.
QDataStream &operator>>(QDataStream &stream, WzGlobalParameters &parameters);

#pragma once

#include "WzFileBase.h"
#include "WzRandom.h"

#include <QMetaType>
#include <QObject>
#include <QString>

class QDataStream;
class WzKeyedArchive;

// A global-parameter record: named variables that turn one graphic into many variants of a
// question. It carries its definition text, the current value of every variable, the time of
// its last update and its flags; graphics, documents, the clipboard and Office documents that
// share its id share one parameter set. It travels as the "<WzGlobalParameters>" text block, as
// a keyed record nested in a graphic's keyed text and as a document stream record.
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
    // False when locked or without workers.
    bool hasVariations() const;

    // Stores the definition (line feeds become "<br>") and the values to restore, and builds the
    // workers again; unless the current values are kept, they are written back from the workers.
    void loadDefinition(QString definition, QString currentValues, bool keepCurrentValues);
    // Unless locked, loads the stored definition again with the stored current values.
    void reevaluate(bool keepCurrentValues);
    // Draws new values unless the record is locked or has nothing to draw; without workers
    // there is nothing to draw.
    void regenerateIfDue();
    // How many different sets of values the record can give; a record without workers gives
    // its one set.
    double variationCount() const;

    // The text with every variable reference replaced by its current value; values are read,
    // never drawn. A group written between "!{" and "}!" comes out between plain braces and is
    // never evaluated; "!!" comes out unchanged. passOn limits how many values a "..." selector
    // shows. Without workers no reference is replaced.
    QString substituteValues(const QString &text, bool evaluateBraces, int passOn);

    // The "<WzGlobalParameters>" text block.
    QString toText() const;
    // Reads a text block; false, with the fields cleared and a new id, when the text holds no
    // opening tag.
    bool fromText(const QString &text);

    void exchange(WzKeyedArchive &archive, int mode) override;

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
    bool dirty = true;
};

Q_DECLARE_METATYPE(WzGlobalParameters)

// The document stream record: name, qint32 version 2, id, definition, current values, update
// time, time limit, lock and the end marker "/WzGlobalParameters".
QDataStream &operator<<(QDataStream &stream, const WzGlobalParameters &parameters);
// A record of another name is left unread and the record unchanged; a version 1 record keeps
// the lock as it was.
QDataStream &operator>>(QDataStream &stream, WzGlobalParameters &parameters);

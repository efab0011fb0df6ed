#pragma once

#include "OleStatus.h"

#include <QString>
#include <QStringList>

// What the command line asks of a starting window: the words that may stand anywhere among the
// arguments (any case), and the kind of start chosen by the first argument after the program
// path.
struct CommandWords
{
    bool word = false;
    bool rurivArur = false;
    bool silent = false;
    bool examMode = false;
    bool noExamMode = false;
    // The first argument after the program path; empty when there is none.
    QString first;
    bool hasFirst = false;
    // An OleStatus code: oleNew, oleEdit or oleUpdate for OLENEW, OLEEDIT and OLEUPDATE; none for
    // a document path or no argument.
    int oleStatus = OleStatus::none;
    // The first argument is "updateword" (any case).
    bool updateWord = false;
    QString argument2;
    QString argument3;
};

// The arguments as QCoreApplication::arguments gives them, program path first.
CommandWords readCommandWords(const QStringList &arguments);

#pragma once

#include <QString>

#include <functional>

// The rewriting machinery of the paste converters. Pasted text is outside input, so a rewrite
// runs from the end of the text towards its start and only pays for what it rewrites, and each
// rewrite carries a work allowance proportional to its text: a text that would need more
// (pathological nesting, thousands of unclosed groups) is left as it was.
namespace MarkupRewriting {

// One rewritten occurrence: where the rewritten piece of the tail buffer ends, what replaces it,
// and how many characters finding that took. An occurrence that is only the start of something
// longer (a command name that goes on) is kept as it stands.
struct Rewrite
{
    qsizetype end = 0;
    QString replacement;
    qsizetype scanned = 0;
    bool kept = false;
};

// Rewrites the occurrence of the needle at start; buffer holds the text from that occurrence on
// (and free room in front of it, so start is rarely 0).
using Rewriter = std::function<Rewrite(const QString &buffer, qsizetype start)>;

// Rewrites every occurrence of needle that the rewriter does not keep, the last first, so that an
// occurrence inside another's reach is rewritten before the outer one reads it. A replacement may
// complete the needle with the text in front of it, never behind it, so the search goes on from the
// end of the replacement. Returns false, leaving the text as it was, when the text needs more work
// than its allowance.
bool rewriteFromEnd(QString &text, const QString &needle, const Rewriter &rewrite);

// The work the rewrites of this thread have spent so far, in characters scanned, so that tests
// can hold it against the length of what was rewritten.
qint64 spentWork();

} // namespace MarkupRewriting

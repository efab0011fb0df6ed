#pragma once

#include <QString>

class WzQToken;
class WzQTokenList;

// Developer dumps of a token tree, one line per token without line breaks, for debug output
// and for test expectations. A token prints its kind's dump name, its text with the modifier
// mark in quotes, its number when not 0, " | ", then its non-empty child lists with the indent
// grown by "+1", "+2" or "+3".

// Appends one token and its children.
void dumpToken(const WzQToken *token, QString &output, const QString &indent);
// Appends every token of the list, each after the indent, its index and " - ".
void dumpTokenList(const WzQTokenList &list, QString &output, const QString &indent);

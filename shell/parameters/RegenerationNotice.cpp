/*
 * Turns the reason for a regeneration that drew nothing into a translated sentence for the user.
 */
#include "RegenerationNotice.h"

#include <QCoreApplication>

QString regenerationBlockText(RegenerationBlock block)
{
    switch (block) {
    case RegenerationBlock::Locked:
        return QCoreApplication::translate(
            "RegenerationNotice", "The parameters are locked: no new values were drawn.");
    case RegenerationBlock::TimeLimit:
        return QCoreApplication::translate("RegenerationNotice",
            "The parameters were regenerated less than two minutes ago: their values are kept.");
    case RegenerationBlock::NoVariables:
        return QCoreApplication::translate(
            "RegenerationNotice", "The parameters have no variables: no new values were drawn.");
    // Without a default label the compiler can warn when a new reason lacks a text; None falls
    // through to the empty string.
    case RegenerationBlock::None:
        break;
    }
    return {};
}

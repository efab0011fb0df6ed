// Precompiled Qt headers of the chemistry-text program's window and its tests.
#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QString>
#include <QStringList>

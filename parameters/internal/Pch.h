// Precompiled Qt headers of the parameters layer and its tests.
#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

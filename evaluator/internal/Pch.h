// Precompiled Qt headers of the evaluator layer and its tests.
#pragma once
#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

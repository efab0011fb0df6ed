// Precompiled Qt headers of the keyboards layer and its tests.
#pragma once
#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

// Precompiled Qt headers of the structure model and its tests.
#pragma once
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QList>
#include <QString>

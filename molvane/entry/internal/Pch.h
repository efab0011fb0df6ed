// Precompiled Qt headers of the entry document and its tests.
#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

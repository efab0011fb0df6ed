// Precompiled Qt headers of Molvane's graphic library and its tests.
#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QWidget>

// Precompiled Qt headers of the shell layer and its tests.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

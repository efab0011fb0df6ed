// Precompiled Qt headers of the chemistry layer and its tests.
#pragma once
#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

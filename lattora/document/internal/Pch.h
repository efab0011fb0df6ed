// Precompiled Qt headers of Lattora's document library and its tests.
#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QString>

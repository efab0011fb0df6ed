// Precompiled Qt headers of Lattora's program library and its tests.
#pragma once
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

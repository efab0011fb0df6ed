// Precompiled Qt headers of Lattora's window library.
#pragma once
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QWidget>

// Precompiled Qt headers of the chemistry dialogs and their tests.
#pragma once
#include <QDialog>
#include <QString>
#include <QWidget>

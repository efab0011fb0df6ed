#pragma once

#include <QIcon>
#include <QString>

// An icon of the framework's tool-bar resources, by its file name ("ToolbarSave.svg").
QIcon toolbarIcon(const QString &name);

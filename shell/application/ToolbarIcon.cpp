/*
 * Builds the icon from a fixed resource folder plus the name.
 */
#include "ToolbarIcon.h"

QIcon toolbarIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/Toolbar/Resources/") + name);
}

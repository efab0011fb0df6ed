#pragma once

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>
#include <utility>

// A text picture of a window's commands: every menu of the menu bar and every tool bar with its
// entries in order (text, shortcuts, tool tip, icon, state, sub-menus), then each command the
// window made with the slot it reaches. A golden file of it pins menu texts, shortcuts and order
// while the code that builds them moves. WZ_RECORD_OUTPUTS=1 writes the files anew (only after a
// deliberate change of the menus).

inline QString menuDumpEntry(const QAction *action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    QStringList fields;
    if (const auto *widgetAction = qobject_cast<const QWidgetAction *>(action);
        widgetAction && widgetAction->defaultWidget())
        fields << QStringLiteral("widget ")
                + QString::fromLatin1(widgetAction->defaultWidget()->metaObject()->className());
    else
        fields << QLatin1Char('"') + action->text() + QLatin1Char('"');
    QStringList keys;
    for (const QKeySequence &key : action->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    if (!keys.isEmpty())
        fields << QStringLiteral("keys ") + keys.join(QStringLiteral(", "));
    fields << QStringLiteral("tip \"") + action->toolTip() + QLatin1Char('"');
    if (!action->icon().isNull())
        fields << QStringLiteral("icon");
    if (!action->isVisible())
        fields << QStringLiteral("hidden");
    if (!action->isEnabled())
        fields << QStringLiteral("disabled");
    if (action->isCheckable())
        fields << QStringLiteral("checkable");
    if (action->font().bold())
        fields << QStringLiteral("bold");
    if (!action->data().isNull())
        fields << QStringLiteral("data ") + action->data().toString();
    return fields.join(QStringLiteral(" | "));
}

inline void appendMenuDump(QStringList &lines, const QMenu *menu, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const QAction *action : menu->actions()) {
        QString line = indent + menuDumpEntry(action);
        if (action == menu->defaultAction())
            line += QStringLiteral(" | default");
        lines << line;
        if (action->menu())
            appendMenuDump(lines, action->menu(), depth + 1);
    }
}

// `extraMenus` are menus the window keeps outside its menu bar and tool bars, by a name.
inline QStringList menuDump(
    const QMainWindow &window, const QList<std::pair<QString, const QMenu *>> &extraMenus = {})
{
    QStringList lines;
    for (const QAction *menuAction : window.menuBar()->actions()) {
        lines << QStringLiteral("menu ") + menuDumpEntry(menuAction);
        if (menuAction->menu())
            appendMenuDump(lines, menuAction->menu(), 1);
    }
    for (const QToolBar *toolBar : window.findChildren<QToolBar *>()) {
        lines << QStringLiteral("toolbar \"") + toolBar->windowTitle() + QLatin1Char('"')
                + (toolBar->isHidden() ? QStringLiteral(" | hidden") : QString());
        for (const QAction *action : toolBar->actions()) {
            lines << QStringLiteral("  ") + menuDumpEntry(action);
            if (action->menu())
                appendMenuDump(lines, action->menu(), 2);
        }
    }
    for (const auto &[name, menu] : extraMenus) {
        lines << QStringLiteral("extra menu ") + name + QStringLiteral(" \"") + menu->title()
                + QLatin1Char('"');
        appendMenuDump(lines, menu, 1);
    }
    lines << QStringLiteral("commands of the window");
    for (const QAction *action : window.findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        const QByteArray slot = action->property("wzSlot").toByteArray();
        lines << QStringLiteral("  ") + menuDumpEntry(action)
                + (slot.isEmpty() ? QString()
                                  : QStringLiteral(" | slot ") + QString::fromLatin1(slot));
    }
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        lines << QStringLiteral("  shortcut ")
                + shortcut->key().toString(QKeySequence::PortableText);
    return lines;
}

// Compares `lines` with the golden file, or writes it under WZ_RECORD_OUTPUTS=1. Call it last in
// a test function: it ends the test with its verdict.
inline void compareWithMenuDump(const QString &goldenFile, const QStringList &lines)
{
    QFile file(goldenFile);
    if (qEnvironmentVariableIntValue("WZ_RECORD_OUTPUTS") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        QSKIP("menus recorded");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList expected
        = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(expected.size(), lines.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

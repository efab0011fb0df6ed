#pragma once

#include "CollectionDocument.h"
#include "UserNotifier.h"
#include "WzMainWindow.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The save dialog answered with a typed name: the window's document saved by Save or by Save
// As under that name in a folder of its own, and what was written checked.
class TypedSaveName
{
public:
    // notices collects the boxes shown meanwhile, each answered with answer.
    TypedSaveName(const QString &typed, QList<UserNotice> &notices,
        QMessageBox::StandardButton answer = QMessageBox::Discard)
    {
        UserNotifier notifier;
        notifier.notify = [&notices, answer](QWidget *, const UserNotice &notice) {
            notices << notice;
            return answer;
        };
        notifier.saveFileName = [this, typed](QWidget *, const QString &, const QString &,
                                    const QString &) { return m_folder.filePath(typed); };
        setUserNotifier(notifier);
    }

    bool save(WzMainWindow &window, const QString &command)
    {
        return command == QLatin1String("save") ? window.fileSave() : window.fileSaveAs();
    }

    // The only file written is the one named saved, the window's file now, and it is the
    // collection document (which begins with its tag) exactly when collectionDocument says so.
    void verifySaved(WzMainWindow &window, const QString &saved, bool collectionDocument)
    {
        QVERIFY(m_folder.isValid());
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), QStringList {saved});
        QCOMPARE(window.currentFile(), path(saved));
        QFile file(path(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray opening;
        {
            QDataStream stream(&opening, QIODevice::WriteOnly);
            stream << collectionDocumentTag().toUtf8();
        }
        QCOMPARE(file.readAll().startsWith(opening), collectionDocument);
    }

    QString path(const QString &saved) const { return m_folder.filePath(saved); }

private:
    QTemporaryDir m_folder;
};

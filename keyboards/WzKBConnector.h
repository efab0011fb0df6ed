#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Binds an input widget that announces focusIn() to a keyboard kind. It offers no keyboard:
// showKB() does nothing, so focusing a bound field changes nothing for the user.
class WzKBConnector : public QObject
{
    Q_OBJECT

public:
    explicit WzKBConnector(QObject *parent = nullptr);

    // Binds the target in place of an earlier one.
    void setTarget(QWidget *target, int kind);
    void connectTarget();

    QWidget *target() const { return m_target; }
    int kind() const { return m_kind; }

public slots:
    void showKB();

private:
    QPointer<QWidget> m_target;
    int m_kind = 0;
    QMetaObject::Connection m_connection;
};

#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class KeyboardFrame;
class QAbstractButton;

// The keypad for typing an angle: the numeric keypad with degree, radian, pi and division keys.
// The degree key types the equation syntax's degree sign, a grave accent.
class WzKBAngle : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBAngle(QWidget *parent = nullptr);
    ~WzKBAngle() override;

    // The form: builds the keys on the widget, then captions them.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
    // The key of an object name ("n7", "bs"); nullptr when the keyboard has none.
    QAbstractButton *key(const QString &name) const;

signals:
    void keystrokes(const QString &s);
    void bs();
    void del();
    void left();
    void right();

public slots:
    void adjustForLocale();
    void bspace();
    void delte();
    void leftarrow();
    void rightarrow();
    void dp();
    void n0();
    void n1();
    void n2();
    void n3();
    void n4();
    void n5();
    void n6();
    void n7();
    void n8();
    void n9();
    void neg();
    void deg();
    void rad();
    void pi();
    void div();

private:
    void press(const char *slot);

    std::unique_ptr<KeyboardFrame> m_frame;
};

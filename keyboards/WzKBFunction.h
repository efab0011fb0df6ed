#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class KeyboardFrame;
class QAbstractButton;

// The on-screen keyboard for equation text: variable letters, function names, pi, e and the
// degree sign, brackets, comparison signs, a pad of digits and operators, and the editing keys.
// Keys type the words of the equation syntax ("sqrt" for the key that shows a root sign).
class WzKBFunction : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBFunction(QWidget *parent = nullptr);
    ~WzKBFunction() override;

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
    void up();
    void down();

public slots:
    void a();
    void b();
    void c();
    void d();
    void e();
    void k();
    void m();
    void x();
    void y();
    void z();
    void t();
    void r();
    void theta();
    void degree();
    void enter();
    void space();
    void bspace();
    void delte();
    void leftarrow();
    void rightarrow();
    void uparrow();
    void downarrow();
    void sin();
    void cos();
    void tan();
    void asin();
    void acos();
    void atan();
    void sec();
    void cosec();
    void cot();
    void log();
    void ln();
    void sqrt();
    void root();
    void abs();
    void integral();
    void pi();
    void openp();
    void closep();
    void openb();
    void closeb();
    void opens();
    void closes();
    void lt();
    void gt();
    void lte();
    void gte();
    void semicolon();
    void comma();
    void caret();
    void division();
    void multiply();
    void subtract();
    void add();
    void equals();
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

private:
    void press(const char *slot);

    std::unique_ptr<KeyboardFrame> m_frame;
};

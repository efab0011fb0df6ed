#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class KeyboardFrame;
class QAbstractButton;

// The full on-screen keyboard: letters with a one-shot Shift, punctuation, brackets and
// comparison signs, a pad of digits and operators, and the editing keys. It types equation text
// ("<=" for the key that shows "≤") and leaves the editing of the field to its host.
class WzKBFull : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBFull(QWidget *parent = nullptr);
    ~WzKBFull() override;

    // The form: builds the keys on the widget, then captions them.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
    // The key of an object name ("n7", "bs"); nullptr when the keyboard has none.
    QAbstractButton *key(const QString &name) const;
    // Whether the next letter is typed as a capital.
    bool shiftPending() const { return m_shift; }
    // The letter to type for the shift state; a pending shift ends with it.
    QString letter(const QString &text);
    // Shift-dependent keys show their captions for the shift state.
    void updateKeyCaptions();

signals:
    void keystrokes(const QString &s);
    void bs();
    void del();
    void left();
    void right();
    void up();
    void down();

public slots:
    void shift();
    void a();
    void b();
    void c();
    void d();
    void e();
    void f();
    void g();
    void h();
    void i();
    void j();
    void k();
    void l();
    void m();
    void n();
    void o();
    void p();
    void q();
    void r();
    void s();
    void t();
    void u();
    void v();
    void w();
    void x();
    void y();
    void z();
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
    void openp();
    void closep();
    void openb();
    void closeb();
    void opens();
    void closes();
    void tilde();
    void exclamation();
    void at();
    void hash();
    void dollar();
    void percent();
    void ampersand();
    void underscore();
    void abs();
    void backslash();
    void quotes();
    void question();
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
    bool m_shift = false;
};

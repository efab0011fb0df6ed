#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class KeyboardFrame;
class QAbstractButton;

// The on-screen keyboard for Greek letters, placed on the keys of a Latin keyboard and typed as
// the words of the equation syntax ("al" for alpha, "DE" for capital delta), with a one-shot
// Shift for capitals and the pad of the function keyboard.
class WzKBGreek : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBGreek(QWidget *parent = nullptr);
    ~WzKBGreek() override;

    // The form: builds the keys on the widget, then captions them.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
    // The key of an object name ("n7", "bs"); nullptr when the keyboard has none.
    QAbstractButton *key(const QString &name) const;
    // Whether the next letter is typed as a capital.
    bool shiftPending() const { return m_shift; }
    // The text to type for the shift state; a pending shift ends with it.
    QString letter(const QString &small, const QString &capital);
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
    void r();
    void s();
    void u();
    void v();
    void w();
    void x();
    void y();
    void z();
    void enter();
    void space();
    void bspace();
    void delte();
    void leftarrow();
    void rightarrow();
    void uparrow();
    void downarrow();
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

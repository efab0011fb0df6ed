#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class KeyboardFrame;
class QAbstractButton;

// The keyboard for typing a length with its unit: digits, the locale's decimal point, nine
// unit keys and the editing keys. A length has no sign, so there is no minus key.
class WzKBMeasurement : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBMeasurement(QWidget *parent = nullptr);
    ~WzKBMeasurement() override;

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
    void mm();
    void cm();
    void m();
    void km();
    void pt();
    void inch();
    void ft();
    void yd();
    void mi();

private:
    void press(const char *slot);

    std::unique_ptr<KeyboardFrame> m_frame;
};

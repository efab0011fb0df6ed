#pragma once

#include "KeyTables.h"

#include <QHash>
#include <QList>
#include <QString>

class QAbstractButton;
class QObject;
class QWidget;

// What every keyboard shares: it builds the form from the keyboard's key table, labels the keys,
// wires each key to its slot and turns a pressed key into the keyboard's signal. Each keyboard
// owns one; the keys themselves are children of the keyboard widget.
class KeyboardFrame
{
public:
    explicit KeyboardFrame(const KeyboardForm &form);

    void setupUi(QWidget *widget);
    void retranslateUi(QWidget *widget) const;
    // Each key's clicked() to the keyboard's slot that the table names, one connection a key.
    void connectKeys(QObject *keyboard) const;
    // The backspace key shows its picture instead of the form's caption.
    void showBackspaceIcon() const;
    // The captions of the shift-dependent keys for the shift state; the Shift key stays pressed
    // while a shift is pending.
    void showShiftCaptions(bool shift) const;
    // The decimal key shows, and so types, the decimal point of the system locale.
    void showLocaleDecimalPoint() const;

    QAbstractButton *key(const QString &name) const;
    // The table's key behind a slot; nullptr when the table has none.
    const KeyboardKey *keyForSlot(const char *slot) const;
    // Emits what a key of a stateless kind does: its text, its caption or its editing signal.
    void press(QObject *keyboard, const KeyboardKey &key) const;
    // Presses the key behind a slot of a keyboard without shift.
    void pressSlot(QObject *keyboard, const char *slot) const;

private:
    const KeyboardForm &m_form;
    QList<KeyboardKey> m_keys;
    QHash<QString, QAbstractButton *> m_buttons;
};

// A key slot presses the table's key of the same slot name; the keyboard's press() decides what
// that does. Used as WZ_KEY_SLOT(WzKBNumeric, n7);
#define WZ_KEY_SLOT(Keyboard, slotName)                                                            \
    void Keyboard::slotName()                                                                      \
    {                                                                                              \
        press(#slotName);                                                                          \
    }                                                                                              \
    static_assert(true)

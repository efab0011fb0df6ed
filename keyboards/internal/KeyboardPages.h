#pragma once

#include "WzKBAngle.h"
#include "WzKBFull.h"
#include "WzKBFunction.h"
#include "WzKBMeasurement.h"
#include "WzKBNumeric.h"

#include <QAbstractButton>
#include <QObject>

class QTabWidget;

// Connects a keyboard's signals to the host's slots of the same names. Keyboards with vertical
// arrows reach up() and down() only in a host that can move between lines; in any other host
// their arrow keys are hidden.
template<class Keyboard, class Host>
void wireKeyboard(Keyboard *keyboard, Host *host, bool verticalArrows)
{
    QObject::connect(keyboard, &Keyboard::keystrokes, host, &Host::keystrokes);
    QObject::connect(keyboard, &Keyboard::bs, host, &Host::bs);
    QObject::connect(keyboard, &Keyboard::del, host, &Host::del);
    QObject::connect(keyboard, &Keyboard::left, host, &Host::left);
    QObject::connect(keyboard, &Keyboard::right, host, &Host::right);
    if constexpr (requires { &Keyboard::up; }) {
        if (verticalArrows) {
            QObject::connect(keyboard, &Keyboard::up, host, &Host::up);
            QObject::connect(keyboard, &Keyboard::down, host, &Host::down);
        } else {
            keyboard->key(QStringLiteral("up"))->hide();
            keyboard->key(QStringLiteral("down"))->hide();
        }
    }
}

// The keyboards that an entry dialog shows for its keyboard kind, as pages of its tab widget.
// A pointer stays null unless the kind shows that keyboard; the tab widget owns the pages.
class KeyboardPages
{
public:
    // Adds the pages of the kind in tab order; a kind outside the table adds none.
    void addPages(QTabWidget *tabs, int kind);

    template<class Host>
    void wire(Host *host, bool verticalArrows) const
    {
        if (measurement)
            wireKeyboard(measurement, host, verticalArrows);
        if (numeric)
            wireKeyboard(numeric, host, verticalArrows);
        if (angle)
            wireKeyboard(angle, host, verticalArrows);
        if (function)
            wireKeyboard(function, host, verticalArrows);
        if (full)
            wireKeyboard(full, host, verticalArrows);
    }

    WzKBNumeric *numeric = nullptr;
    WzKBFull *full = nullptr;
    WzKBMeasurement *measurement = nullptr;
    WzKBAngle *angle = nullptr;
    WzKBFunction *function = nullptr;
};

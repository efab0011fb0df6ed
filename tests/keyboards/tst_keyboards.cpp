/*
 * Clicks the keys of six on-screen keyboards and checks the text that arrives in a line edit,
 * along with cursor moves, captions, looks and layout. BoundKeyboard joins one keyboard to an
 * entry dialog, and nearly every test builds a new one, so no Shift state or text carries over
 * between rows. Some rows are generated from the same key tables that describe the keyboards,
 * which tests the wiring; others are literals, which test the tables. Keyboards are chosen by
 * class name and keys by object name.
 */
#include "KeyTables.h"
#include "KeyboardPages.h"
#include "WzKBAngle.h"
#include "WzKBFull.h"
#include "WzKBFunction.h"
#include "WzKBGreek.h"
#include "WzKBLineTextDlg.h"
#include "WzKBMeasurement.h"
#include "WzKBNumeric.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// These names select a keyboard in formOf() and in BoundKeyboard. A new keyboard needs an entry
// here, a branch in both places and a count in everySlotHasItsKey().
const QStringList keyboardNames = {QStringLiteral("WzKBFull"), QStringLiteral("WzKBFunction"),
    QStringLiteral("WzKBGreek"), QStringLiteral("WzKBNumeric"), QStringLiteral("WzKBAngle"),
    QStringLiteral("WzKBMeasurement")};

// Finds the key table for a class name. The measurement keyboard is the fallback, so a misspelt
// name does not fail here but yields the measurement table.
const KeyboardForm &formOf(const QString &keyboard)
{
    if (keyboard == QLatin1String("WzKBFull"))
        return fullKeyboardForm();
    if (keyboard == QLatin1String("WzKBFunction"))
        return functionKeyboardForm();
    if (keyboard == QLatin1String("WzKBGreek"))
        return greekKeyboardForm();
    if (keyboard == QLatin1String("WzKBNumeric"))
        return numericKeyboardForm();
    if (keyboard == QLatin1String("WzKBAngle"))
        return angleKeyboardForm();
    return measurementKeyboardForm();
}

// A keyboard typing into the line edit of an entry dialog without keyboards of its own, wired
// as the dialogs wire theirs.
struct BoundKeyboard
{
    // Creates the keyboard for a class name, with the same fallback as formOf(); the two must
    // agree, or a test would look for one keyboard's keys on another.
    explicit BoundKeyboard(const QString &name)
    {
        if (name == QLatin1String("WzKBFull"))
            keyboard.reset(bind(new WzKBFull));
        else if (name == QLatin1String("WzKBFunction"))
            keyboard.reset(bind(new WzKBFunction));
        else if (name == QLatin1String("WzKBGreek"))
            keyboard.reset(bind(new WzKBGreek));
        else if (name == QLatin1String("WzKBNumeric"))
            keyboard.reset(bind(new WzKBNumeric));
        else if (name == QLatin1String("WzKBAngle"))
            keyboard.reset(bind(new WzKBAngle));
        else
            keyboard.reset(bind(new WzKBMeasurement));
        // A key counts as visible only when its window is shown, and showing also makes the layout
        // place the keys.
        keyboard->show();
    }

    // A template, so that wireKeyboard() receives the keyboard under its own class. Afterwards it
    // is held as a plain QWidget, which is why tests reach its slots and signals by name.
    template<class Keyboard>
    QWidget *bind(Keyboard *created)
    {
        wireKeyboard(created, &host, true);
        return created;
    }

    // Returns null when no key has that object name; thetaSlotWithoutKey() relies on this.
    QAbstractButton *key(const QString &name) const
    {
        return keyboard->findChild<QAbstractButton *>(name);
    }

    // Clicks the keys named in a space-separated sequence.
    void press(const QString &keys) const
    {
        // "shift n7 dp" clicks three keys from left to right, and an empty sequence clicks none.
        // An unknown name marks the test as failed and skips the remaining keys, but the calling
        // test still continues after press().
        for (const QString &name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QAbstractButton *button = key(name);
            QVERIFY2(button, qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    QString text() const { return host.text(); }

    // Declared before the keyboard on purpose: members are destroyed in reverse order, so the
    // keyboard goes while the line edit it types into still exists. The constructor also needs the
    // host ready when it wires the keyboard.
    WzKBLineTextDlg host {6};
    std::unique_ptr<QWidget> keyboard;
};

QString localeDecimalPoint()
{
    // The system locale decides, for instance a comma for German and a point for English.
    return QLocale::system().decimalPoint().left(1);
}

// Builds the rows for one keyboard from its key table: one for each key that types text, and a
// second for each key that Shift changes. The full keyboard's "a" gives the row "a" and the row "a
// after shift", which clicks "shift a" and expects the capital. As the expected text comes from
// the table, these rows cannot reveal a wrong table entry; sequences() does that with literals.
void addKeyRows(const QString &keyboard)
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    for (const KeyboardKey &key : formKeys(formOf(keyboard))) {
        // Entries without a name have no button to look up by name.
        if (!key.name)
            continue;
        QString expected;
        switch (key.action) {
        case KeyAction::Type:
        case KeyAction::Letter:
        case KeyAction::ShiftDependent:
            expected = QString::fromUtf8(key.typed);
            break;
        // The table does not fix the text of this key: it types its caption, which is the locale's
        // decimal point.
        case KeyAction::TypeCaption:
            expected = localeDecimalPoint();
            break;
        default:
            continue; // Shift and the editing keys have tests of their own
        }
        QTest::addRow("%s", key.name) << keyboard << QString::fromUtf8(key.name) << expected;
        // Shift-dependent keys once more after Shift: their capital text.
        if (key.action == KeyAction::Letter || key.action == KeyAction::ShiftDependent) {
            // The capital text from the table wins; without one the plain text is put in upper
            // case. Signs need the table entry, since toUpper() leaves an apostrophe an apostrophe
            // where the key should type a double quote.
            const QString shifted
                = key.shiftTyped ? QString::fromUtf8(key.shiftTyped) : expected.toUpper();
            QTest::addRow("%s after shift", key.name)
                << keyboard << QStringLiteral("shift ") + QString::fromUtf8(key.name) << shifted;
        }
    }
}

} // namespace

class TestKeyboards : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a test with its rows through the _data suffix. Each keyboard has its own pair,
    // so a failure names the keyboard, while the check itself is shared in typesItsText().
    void fullKeys_data() { addKeyRows(QStringLiteral("WzKBFull")); }
    void fullKeys() { typesItsText(); }
    void functionKeys_data() { addKeyRows(QStringLiteral("WzKBFunction")); }
    void functionKeys() { typesItsText(); }
    void greekKeys_data() { addKeyRows(QStringLiteral("WzKBGreek")); }
    void greekKeys() { typesItsText(); }
    void numericKeys_data() { addKeyRows(QStringLiteral("WzKBNumeric")); }
    void numericKeys() { typesItsText(); }
    void angleKeys_data() { addKeyRows(QStringLiteral("WzKBAngle")); }
    void angleKeys() { typesItsText(); }
    void measurementKeys_data() { addKeyRows(QStringLiteral("WzKBMeasurement")); }
    void measurementKeys() { typesItsText(); }

    void sequences_data();
    void sequences();
    void editingKeys_data();
    void editingKeys();
    void verticalArrowsEmitOnly_data();
    void verticalArrowsEmitOnly();
    void everySlotHasItsKey_data();
    void everySlotHasItsKey();
    void thetaSlotWithoutKey();
    void captions_data();
    void captions();
    void shiftRelabelsBeforeTyping_data();
    void shiftRelabelsBeforeTyping();
    void letterOperations();
    void decimalKey_data();
    void decimalKey();
    void looks_data();
    void looks();
    void forms_data();
    void forms();
    void keysDoNotOverlap_data();
    void keysDoNotOverlap();

private:
    // Not a slot, because QtTest would run a private slot as a test of its own, and without rows
    // QFETCH would have nothing to fetch.
    void typesItsText();
};

void TestKeyboards::typesItsText()
{
    // QFETCH reads the current row of whichever test is running, so it works from this shared
    // helper too.
    QFETCH(QString, keyboard);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    BoundKeyboard bound(keyboard);
    bound.press(keys);
    QCOMPARE(bound.text(), expected);
}

// Literal expectations, independent of the key tables.
void TestKeyboards::sequences_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const QString full = QStringLiteral("WzKBFull");
    // What a key shows and what it types can differ: this one shows a degree sign, as
    // captions_data() checks, but types a grave accent.
    QTest::newRow("full degree is a grave accent") << full << "degrees"
                                                   << "`";
    QTest::newRow("full less or equal") << full << "lte gte"
                                        << "<=>=";
    QTest::newRow("full minus is hyphen-minus") << full << "subtract"
                                                << "-";
    // Enter types a carriage return and a line feed as ordinary text, and both remain in the
    // field.
    QTest::newRow("full enter") << full << "enter"
                                << "\r\n";
    QTest::newRow("full ampersand") << full << "ampersand"
                                    << "&";
    QTest::newRow("full curly brackets") << full << "openb closeb"
                                         << "{}";
    QTest::newRow("full backslash and bar") << full << "backslash abs"
                                            << "\\|";
    // Shift holds for one letter: the first a comes out as a capital and releases it, the second
    // is small. A second click on Shift before any letter cancels it, so two clicks give "a" and
    // three give "A".
    QTest::newRow("full shift once") << full << "shift a a"
                                     << "Aa";
    QTest::newRow("full shift twice") << full << "shift shift a"
                                      << "a";
    QTest::newRow("full shift thrice") << full << "shift shift shift a"
                                       << "A";
    // Digits, signs, the space and Enter leave Shift waiting. After "7", ".", a blank, "+" and the
    // line break, the q still comes out as a capital.
    QTest::newRow("full shift survives digits and signs") << full << "shift n7 dp space add enter q"
                                                          << "7. +\r\nQ";
    // Backspace removes the x again. The arrows and Delete then have nothing to act on in the
    // empty field, and Shift is still waiting when y is clicked.
    QTest::newRow("full shift survives editing keys") << full << "x shift bs left right del y"
                                                      << "Y";
    QTest::newRow("full shift quotes") << full << "quotes shift quotes quotes"
                                       << "'\"'";
    QTest::newRow("full shift semicolon") << full << "semicolon shift semicolon semicolon"
                                          << ";:;";
    // A key with two signs uses up Shift just as a letter does, so the a that follows is small.
    QTest::newRow("full dual key ends the shift") << full << "shift quotes a"
                                                  << "\"a";

    const QString function = QStringLiteral("WzKBFunction");
    QTest::newRow("function root") << function << "sqrt"
                                   << "sqrt";
    QTest::newRow("function pi") << function << "pi"
                                 << "pi";
    QTest::newRow("function theta") << function << "theta"
                                    << "th";
    QTest::newRow("function abs is a bar") << function << "abs"
                                           << "|";
    QTest::newRow("function integral") << function << "integral"
                                       << "int";
    QTest::newRow("function degree") << function << "degree"
                                     << "`";
    // The sin key types the bare name, so the brackets have to be clicked separately.
    QTest::newRow("function names take no bracket") << function << "sin openp x closep"
                                                    << "sin(x)";
    QTest::newRow("function minus and times") << function << "n2 subtract n3 multiply e"
                                              << "2-3*e";
    QTest::newRow("function space") << function << "space"
                                    << " ";

    // Greek keys are named after Latin letters but type a short name for the Greek one. In these
    // rows, capitals shaped like a Latin letter come out as that single letter, such as "A", "H",
    // "N" and "O", while the others keep two letters, such as "RH", "DE", "LA" and "PH".
    const QString greek = QStringLiteral("WzKBGreek");
    QTest::newRow("greek alpha") << greek << "a"
                                 << "al";
    QTest::newRow("greek capital alpha then alpha") << greek << "shift a a"
                                                    << "Aal";
    QTest::newRow("greek capital rho") << greek << "shift e"
                                       << "RH";
    QTest::newRow("greek capital eta") << greek << "shift h"
                                       << "H";
    QTest::newRow("greek omicron") << greek << "i shift i"
                                   << "oO";
    QTest::newRow("greek nu") << greek << "n"
                              << "nu";
    QTest::newRow("greek capital nu") << greek << "shift n"
                                      << "N";
    QTest::newRow("greek capital delta") << greek << "shift d"
                                         << "DE";
    QTest::newRow("greek phi") << greek << "f shift f"
                               << "phPH";
    QTest::newRow("greek shift survives digits") << greek << "shift n3 enter l"
                                                 << "3\r\nLA";
    // The o key carries pi, and omicron sits on i.
    QTest::newRow("greek shift twice") << greek << "shift shift o"
                                       << "pi";

    const QString numeric = QStringLiteral("WzKBNumeric");
    QTest::newRow("numeric minus") << numeric << "neg n4 n2"
                                   << "-42";

    const QString angle = QStringLiteral("WzKBAngle");
    QTest::newRow("angle degrees") << angle << "n3 n0 deg"
                                   << "30`";
    QTest::newRow("angle fraction of pi") << angle << "pi div n6"
                                          << "pi/6";
    // Radians are marked by a plain "r" after the number, degrees by a grave accent.
    QTest::newRow("angle radians") << angle << "n2 rad"
                                   << "2r";

    const QString measurement = QStringLiteral("WzKBMeasurement");
    QTest::newRow("measurement points") << measurement << "n1 n2 pt"
                                        << "12pt";
    // Inches and feet are typed as the double quote and the apostrophe, the other units by their
    // letters.
    QTest::newRow("measurement inch") << measurement << "n5 inch"
                                      << "5\"";
    QTest::newRow("measurement foot") << measurement << "n6 ft"
                                      << "6'";
    QTest::newRow("measurement units") << measurement << "mm cm m km yd mi"
                                       << "mmcmmkmydmi";
}

void TestKeyboards::sequences()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    BoundKeyboard bound(keyboard);
    bound.press(keys);
    QCOMPARE(bound.text(), expected);
}

void TestKeyboards::editingKeys_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    // Rows appear wherever a table holds one of the four editing actions, so a keyboard without
    // such a key simply adds none.
    for (const QString &keyboard : keyboardNames) {
        for (const KeyboardKey &key : formKeys(formOf(keyboard))) {
            const QByteArray row = keyboard.toLatin1() + ' ' + key.name;
            // The field holds "abcd" with the cursor after "ab".
            if (key.action == KeyAction::Backspace)
                QTest::newRow(row) << keyboard << key.name << "acd" << 1;
            else if (key.action == KeyAction::Delete)
                QTest::newRow(row) << keyboard << key.name << "abd" << 2;
            else if (key.action == KeyAction::Left)
                QTest::newRow(row) << keyboard << key.name << "abcd" << 1;
            else if (key.action == KeyAction::Right)
                QTest::newRow(row) << keyboard << key.name << "abcd" << 3;
        }
    }
}

void TestKeyboards::editingKeys()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    BoundKeyboard bound(keyboard);
    bound.host.setText(QStringLiteral("abcd"));
    // This must follow setText(), which puts the cursor at the end of the new text.
    bound.host.lineEdit()->setCursorPosition(2);
    bound.press(key);
    QCOMPARE(bound.text(), expected);
    QCOMPARE(bound.host.lineEdit()->cursorPosition(), cursor);
}

void TestKeyboards::verticalArrowsEmitOnly_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::newRow("full") << "WzKBFull";
    QTest::newRow("function") << "WzKBFunction";
    QTest::newRow("greek") << "WzKBGreek";
}

void TestKeyboards::verticalArrowsEmitOnly()
{
    QFETCH(QString, keyboard);
    BoundKeyboard bound(keyboard);
    QWidget *widget = bound.keyboard.get();
    // The signals are named as strings because the widget is known here only as a QWidget, which
    // does not declare them.
    QSignalSpy up(widget, SIGNAL(up()));
    QSignalSpy down(widget, SIGNAL(down()));
    QSignalSpy typed(widget, SIGNAL(keystrokes(QString)));
    bound.key(QStringLiteral("up"))->click();
    // One click up against two clicks down: with equal counts, arrows wired the wrong way round
    // would go unnoticed.
    bound.key(QStringLiteral("down"))->click();
    bound.key(QStringLiteral("down"))->click();
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);
    // A line edit has nowhere to go up or down, so these keys must emit their own signals and send
    // no text.
    QCOMPARE(typed.count(), 0);
}

// Each key is wired to its own slot: invoking the slot by name types what clicking the key does.
void TestKeyboards::everySlotHasItsKey_data()
{
    QTest::addColumn<QString>("keyboard");
    for (const QString &keyboard : keyboardNames)
        QTest::newRow(keyboard.toLatin1()) << keyboard;
}

void TestKeyboards::everySlotHasItsKey()
{
    QFETCH(QString, keyboard);
    int keys = 0;
    for (const KeyboardKey &key : formKeys(formOf(keyboard))) {
        // Shift types nothing that could be compared in the field and is covered by other tests,
        // so it is left out of the count below as well.
        if (!key.name || key.action == KeyAction::Shift)
            continue;
        ++keys;
        // Two new keyboards per key: one is clicked, the other has its slot called. Starting both
        // in the middle of "abcd" makes the editing keys comparable too, because text and cursor
        // then show what each did.
        BoundKeyboard clicked(keyboard);
        clicked.host.setText(QStringLiteral("abcd"));
        clicked.host.lineEdit()->setCursorPosition(2);
        clicked.press(QString::fromUtf8(key.name));
        BoundKeyboard invoked(keyboard);
        invoked.host.setText(QStringLiteral("abcd"));
        invoked.host.lineEdit()->setCursorPosition(2);
        // Returns false if the keyboard has no slot of that name, so a misspelt slot in the table
        // fails here with its name.
        QVERIFY2(QMetaObject::invokeMethod(invoked.keyboard.get(), key.slot), key.slot);
        QCOMPARE(invoked.text(), clicked.text());
        QCOMPARE(
            invoked.host.lineEdit()->cursorPosition(), clicked.host.lineEdit()->cursorPosition());
    }
    // Totals of the named keys, Shift not counted. Adding or removing a key means changing its
    // number here, which guards against a key dropping out of a table unnoticed.
    const QHash<QString, int> expectedKeys
        = {{QStringLiteral("WzKBFull"), 76}, {QStringLiteral("WzKBFunction"), 67},
            {QStringLiteral("WzKBGreek"), 48}, {QStringLiteral("WzKBNumeric"), 16},
            {QStringLiteral("WzKBAngle"), 20}, {QStringLiteral("WzKBMeasurement"), 24}};
    QCOMPARE(keys, expectedKeys.value(keyboard));
}

void TestKeyboards::thetaSlotWithoutKey()
{
    BoundKeyboard bound(QStringLiteral("WzKBFull"));
    QVERIFY(!bound.key(QStringLiteral("theta")));
    // The full keyboard still answers to this slot although no key leads to it, so it can be
    // reached by name alone.
    QMetaObject::invokeMethod(bound.keyboard.get(), "theta");
    QCOMPARE(bound.text(), QStringLiteral("th"));
}

void TestKeyboards::captions_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    const QString full = QStringLiteral("WzKBFull");
    QTest::newRow("full degree") << full << "degrees"
                                 << "\u00b0";
    // The caption is the wider en dash for looks, while the key types the hyphen-minus that
    // sequences_data() expects.
    QTest::newRow("full minus is an en dash") << full << "subtract"
                                              << "\u2013";
    QTest::newRow("full less or equal") << full << "lte"
                                        << "\u2264";
    // In the text of a Qt button a single ampersand marks the next character as its shortcut;
    // doubled, it is drawn as one ampersand.
    QTest::newRow("full ampersand is no mnemonic") << full << "ampersand"
                                                   << "&&";
    QTest::newRow("full letter") << full << "q"
                                 << "q";
    QTest::newRow("full space") << full << "space"
                                << "";
    QTest::newRow("full arrows") << full << "left"
                                 << "\u25c4";
    QTest::newRow("full delete") << full << "del"
                                 << "DEL";
    const QString function = QStringLiteral("WzKBFunction");
    QTest::newRow("function root") << function << "sqrt"
                                   << "\u221a";
    QTest::newRow("function integral") << function << "integral"
                                       << "\u222b";
    QTest::newRow("function up") << function << "up"
                                 << "\u25b2";
    QTest::newRow("function minus") << function << "subtract"
                                    << "\u2013";
    const QString greek = QStringLiteral("WzKBGreek");
    QTest::newRow("greek phi symbol") << greek << "f"
                                      << "\u03d5";
    QTest::newRow("greek pi on o") << greek << "o"
                                   << "\u03c0";
    QTest::newRow("greek shift") << greek << "shift"
                                 << "Shift";
    QTest::newRow("angle degree") << "WzKBAngle"
                                  << "deg"
                                  << "\u00b0";
    QTest::newRow("measurement inch") << "WzKBMeasurement"
                                      << "inch"
                                      << "\"";
}

void TestKeyboards::captions()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    BoundKeyboard bound(keyboard);
    QCOMPARE(bound.key(key)->text(), caption);
}

void TestKeyboards::shiftRelabelsBeforeTyping_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("capital");
    QTest::newRow("full letter") << "WzKBFull"
                                 << "a"
                                 << "a"
                                 << "A";
    QTest::newRow("full quotes") << "WzKBFull"
                                 << "quotes"
                                 << "'"
                                 << "\"";
    QTest::newRow("full semicolon") << "WzKBFull"
                                    << "semicolon"
                                    << ";"
                                    << ":";
    QTest::newRow("greek alpha") << "WzKBGreek"
                                 << "a"
                                 << "\u03b1"
                                 << "\u0391";
    QTest::newRow("greek nu") << "WzKBGreek"
                              << "n"
                              << "\u03bd"
                              << "\u039d";
}

void TestKeyboards::shiftRelabelsBeforeTyping()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, key);
    QFETCH(QString, small);
    QFETCH(QString, capital);
    BoundKeyboard bound(keyboard);
    QAbstractButton *shift = bound.key(QStringLiteral("shift"));
    QAbstractButton *button = bound.key(key);
    QVERIFY(shift->isCheckable());
    QVERIFY(!shift->isChecked());
    QCOMPARE(button->text(), small);

    bound.press(QStringLiteral("shift"));
    QVERIFY(shift->isChecked());
    QCOMPARE(button->text(), capital);
    // A digit must not release Shift. It also leaves a "1" in the field before the letter is
    // typed.
    bound.press(QStringLiteral("n1"));
    QVERIFY(shift->isChecked());

    QString captionWhenTyped;
    // Starts as true, and the caption above starts empty, so the checks below fail if the probe is
    // never called.
    bool shiftWhenTyped = true;
    auto *keyboardWidget = bound.keyboard.get();
    // The probe runs at the moment the typed text reaches the field. It records what the user
    // would see just then: Shift must already be released and the small caption restored before
    // the text is sent, not afterwards.
    QMetaObject::Connection probe
        = QObject::connect(bound.host.lineEdit(), &QLineEdit::textChanged, keyboardWidget, [&] {
              captionWhenTyped = button->text();
              shiftWhenTyped = shift->isChecked();
          });
    bound.press(key);
    // The lambda refers to local variables that are destroyed before the keyboard and its host, so
    // the connection must not outlive them.
    QObject::disconnect(probe);
    QCOMPARE(captionWhenTyped, small);
    QVERIFY(!shiftWhenTyped);
    QCOMPARE(button->text(), small);

    // Pressing Shift twice without a letter must also bring the small captions back.
    bound.press(QStringLiteral("shift shift"));
    QVERIFY(!shift->isChecked());
    QCOMPARE(button->text(), small);
}

// Calls the keyboards directly, without clicks or a host. Asking for a letter also releases a
// waiting Shift, so letter() is not a mere lookup: after shift(), the first call gives "Q" and the
// next would give "q" again.
void TestKeyboards::letterOperations()
{
    WzKBFull full;
    QCOMPARE(full.letter(QStringLiteral("Q")), QStringLiteral("q"));
    full.shift();
    QVERIFY(full.shiftPending());
    QCOMPARE(full.letter(QStringLiteral("q")), QStringLiteral("Q"));
    QVERIFY(!full.shiftPending());

    WzKBGreek greek;
    // The Greek version is handed both texts, since a capital such as "A" cannot be worked out
    // from "al" by changing case.
    QCOMPARE(greek.letter(QStringLiteral("al"), QStringLiteral("A")), QStringLiteral("al"));
    greek.shift();
    QCOMPARE(greek.letter(QStringLiteral("al"), QStringLiteral("A")), QStringLiteral("A"));
    QVERIFY(!greek.shiftPending());
    QVERIFY(!greek.key(QStringLiteral("shift"))->isChecked());
}

// The keyboards fall into two groups. Full, function and Greek type a point under every locale;
// numeric, angle and measurement use the system's decimal point, so the expected value is worked
// out when the test runs.
void TestKeyboards::decimalKey_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("point");
    QTest::newRow("full types a point") << "WzKBFull"
                                        << ".";
    QTest::newRow("function types a point") << "WzKBFunction"
                                            << ".";
    QTest::newRow("greek types a point") << "WzKBGreek"
                                         << ".";
    QTest::newRow("numeric follows the locale") << "WzKBNumeric" << localeDecimalPoint();
    QTest::newRow("angle follows the locale") << "WzKBAngle" << localeDecimalPoint();
    QTest::newRow("measurement follows the locale") << "WzKBMeasurement" << localeDecimalPoint();
}

void TestKeyboards::decimalKey()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, point);
    BoundKeyboard bound(keyboard);
    // The caption must match what the key types, so a German user sees a comma on the key and gets
    // "1,5".
    QCOMPARE(bound.key(QStringLiteral("dp"))->text(), point);
    bound.press(QStringLiteral("n1 dp n5"));
    QCOMPARE(bound.text(), QStringLiteral("1") + point + QStringLiteral("5"));
    // Checks the helper itself: if it returned a point under a German locale, the comparisons
    // above could agree on the wrong sign.
    if (QLocale::system().language() == QLocale::German)
        QCOMPARE(localeDecimalPoint(), QStringLiteral(","));
}

void TestKeyboards::looks_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("maximumWidth");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("styleSheet");
    const QString green = QStringLiteral("background-color: rgb(192, 255, 178);");
    const QString cyan = QStringLiteral("background-color: rgb(180, 255, 249);");
    const QString cream = QStringLiteral("background-color: rgb(255, 252, 213);");
    // Qt's own upper limit for a widget's size, which a widget reports when no maximum has been
    // set.
    const int unlimited = 16777215;
    QTest::newRow("full letter") << "WzKBFull"
                                 << "q" << QSize(40, 40) << 48 << 10 << true << green;
    QTest::newRow("full enter") << "WzKBFull"
                                << "enter" << QSize(80, 40) << 80 << 10 << true << green;
    QTest::newRow("full space") << "WzKBFull"
                                << "space" << QSize(40, 40) << unlimited << 10 << true << "";
    // A minimum height of 0 means that none is set, so the layout alone decides how tall such a
    // key becomes.
    QTest::newRow("full bracket") << "WzKBFull"
                                  << "openp" << QSize(24, 0) << 48 << 10 << true << "";
    QTest::newRow("full comma") << "WzKBFull"
                                << "comma" << QSize(24, 0) << 48 << 14 << true << "";
    QTest::newRow("full minus") << "WzKBFull"
                                << "subtract" << QSize(40, 0) << 80 << 18 << false << "";
    QTest::newRow("full zero") << "WzKBFull"
                               << "n0" << QSize(80, 0) << 160 << 13 << true << cyan;
    QTest::newRow("full arrow") << "WzKBFull"
                                << "up" << QSize(40, 40) << 40 << 15 << true << "";
    QTest::newRow("function variable") << "WzKBFunction"
                                       << "theta" << QSize(30, 40) << 70 << 14 << true << cream;
    QTest::newRow("function degree") << "WzKBFunction"
                                     << "degree" << QSize(40, 40) << 80 << 16 << true << green;
    QTest::newRow("function letter") << "WzKBFunction"
                                     << "b" << QSize(24, 0) << 48 << 10 << true << "";
    QTest::newRow("greek letter") << "WzKBGreek"
                                  << "a" << QSize(40, 40) << 48 << 14 << false << green;
    // Minimum and maximum are both 80 here, which fixes the width of the key.
    QTest::newRow("greek enter is no narrower than its minimum")
        << "WzKBGreek"
        << "enter" << QSize(80, 40) << 80 << 10 << true << green;
    QTest::newRow("numeric digit") << "WzKBNumeric"
                                   << "n7" << QSize(40, 0) << 80 << 13 << true << cyan;
    QTest::newRow("numeric arrow") << "WzKBNumeric"
                                   << "right" << QSize(40, 40) << 70 << 15 << true << "";
    QTest::newRow("angle pi") << "WzKBAngle"
                              << "pi" << QSize(40, 0) << 80 << 13 << true << green;
    QTest::newRow("measurement unit") << "WzKBMeasurement"
                                      << "yd" << QSize(40, 0) << 80 << 13 << true << green;
}

void TestKeyboards::looks()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, key);
    QFETCH(QSize, minimum);
    QFETCH(int, maximumWidth);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QString, styleSheet);
    BoundKeyboard bound(keyboard);
    const QAbstractButton *button = bound.key(key);
    QCOMPARE(button->minimumSize(), minimum);
    QCOMPARE(button->maximumWidth(), maximumWidth);
    // With a maximum below its minimum a key would have contradictory limits, so this is checked
    // for every row besides the exact numbers.
    QVERIFY(button->maximumWidth() >= button->minimumWidth());
    // family() returns the name that was asked for, not the font actually used, so this also
    // passes on a machine without Arial.
    QCOMPARE(button->font().family(), QStringLiteral("Arial"));
    QCOMPARE(button->font().pointSize(), pointSize);
    QCOMPARE(button->font().bold(), bold);
    QCOMPARE(button->styleSheet(), styleSheet);
}

void TestKeyboards::forms_data()
{
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("full") << "WzKBFull"
                          << "WzKBFull"
                          << "Form" << QSize(870, 228);
    // The object name is all lower case here, unlike the class name. Lookups by object name are
    // case-sensitive, so the difference matters.
    QTest::newRow("function") << "WzKBFunction"
                              << "wzkbfunction"
                              << "Form" << QSize(651, 228);
    QTest::newRow("greek") << "WzKBGreek"
                           << "WzKBGreek"
                           << "WzKBGreek" << QSize(789, 208);
    QTest::newRow("numeric") << "WzKBNumeric"
                             << "WzKBNumeric"
                             << "WzKBNumeric" << QSize(288, 170);
    QTest::newRow("angle") << "WzKBAngle"
                           << "WzKBAngle"
                           << "WzKBAngle" << QSize(330, 142);
    QTest::newRow("measurement") << "WzKBMeasurement"
                                 << "WzKBMeasurement"
                                 << "WzKBMeasurement" << QSize(389, 157);
}

void TestKeyboards::forms()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    BoundKeyboard bound(keyboard);
    QWidget *widget = bound.keyboard.get();
    QCOMPARE(widget->objectName(), objectName);
    QCOMPARE(widget->windowTitle(), title);
    // The form's size, unless its keys need more.
    QCOMPARE(widget->size(), size.expandedTo(widget->minimumSize()));
    // The backspace key shows its picture and no text.
    QAbstractButton *backspace = bound.key(QStringLiteral("bs"));
    QVERIFY(backspace->text().isEmpty());
    QVERIFY(!backspace->icon().isNull());
    // Asking for a pixmap goes a step further than isNull(): the icon has to deliver an actual
    // image at 24 by 24.
    QVERIFY(!backspace->icon().pixmap(QSize(24, 24)).isNull());
}

void TestKeyboards::keysDoNotOverlap_data()
{
    QTest::addColumn<QString>("keyboard");
    for (const QString &keyboard : keyboardNames)
        QTest::newRow(keyboard.toLatin1()) << keyboard;
}

// A user sees every key whole: laid out at the form's size, no two keys share a pixel and every
// caption fits its key. The picture goes to the build folder for a look by eye.
void TestKeyboards::keysDoNotOverlap()
{
    QFETCH(QString, keyboard);
    BoundKeyboard bound(keyboard);
    QWidget *widget = bound.keyboard.get();
    // Positions are settled only once the window is really on screen; before that the keys could
    // still have their unplaced default geometry.
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    const QList<QAbstractButton *> keys = widget->findChildren<QAbstractButton *>();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QVERIFY2(keys[i]->isVisible(), qPrintable(keys[i]->objectName()));
        // Measures the raw text, so the doubled ampersand counts as two characters and needs a
        // little more room than it takes up when drawn.
        QVERIFY2(keys[i]->width() >= keys[i]->fontMetrics().horizontalAdvance(keys[i]->text()),
            qPrintable(keys[i]->objectName()));
        // Starting at i + 1 compares each pair once and no key with itself: four keys give six
        // comparisons.
        for (qsizetype k = i + 1; k < keys.size(); ++k) {
            // geometry() is relative to the parent widget, so the comparison is meaningful for
            // keys that share a parent. Keys whose edges merely touch do not intersect.
            QVERIFY2(!keys[i]->geometry().intersects(keys[k]->geometry()),
                qPrintable(keys[i]->objectName() + QLatin1Char('/') + keys[k]->objectName()));
        }
    }
    const QImage picture = widget->grab().toImage();
    QVERIFY(!picture.isNull());
    // The locale is part of the name, giving for instance "keyboard-WzKBFullen_US.png", so runs
    // under different locales keep separate pictures.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/keyboard-")
        + keyboard + QLocale::system().name() + QStringLiteral(".png");
    QVERIFY(picture.save(path));
}

// Widgets need a QApplication, which this macro creates in a program that links the widgets
// module; the guiless variant would not do here.
QTEST_MAIN(TestKeyboards)
#include "tst_keyboards.moc"

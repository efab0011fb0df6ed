/*
 * Drives the entry text bar and its button bar with simulated keys, clicks and wheel turns, then
 * checks the editor's formats and the signals sent. For each test init() builds a fresh pair: the
 * text bar provides the editor, and the button bar is connected to it and to m_options. The size
 * box shows unzoomed sizes while the editor holds them multiplied by the view zoom, which init()
 * sets to 1.5, so 12 in the box is 18 pt in the text. Spies on needUpdate and edited separate
 * changes by the user from a mere refresh of the controls.
 */
#include "WzMEntryButtonBar.h"

#include "MolvaneTextEdit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "UserNotifier.h"
#include "WzColorButton.h"
#include "WzFontStyle.h"
#include "WzMEntryTextBar.h"
#include "WzMOptions.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QFontComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <memory>

namespace {

// The button bar with its options dialog answered: accepted with a changed option, or not.
class AnsweredButtonBar : public WzMEntryButtonBar
{
public:
    bool accept = true;
    int shown = 0;

protected:
    // Changes the options even when the answer is no, so that optionsDialog() can check that a
    // refused dialog leaves no trace. No window opens, so the test does not wait for a user.
    bool runOptionsDialog(WzMOptions &options) override
    {
        ++shown;
        options.LevelSub = 0.125;
        return accept;
    }
};

// An angle of 120 is one notch of an ordinary wheel, positive when turned forward. sendEvent()
// delivers the event before it returns, so the callers can count signals straight away.
void sendWheel(QWidget *widget, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

// Qt Test picks out initTestCase(), init() and cleanup() by name, so it does not matter that two
// slots stand before them. The last two run around every data row as well, so rows do not affect
// each other.
class TestEntryBars : public QObject
{
    Q_OBJECT

private slots:
    void typedSizeAppliesOnlyWhenComplete_data();
    void typedSizeAppliesOnlyWhenComplete();
    void editsAreReportedButSettingUpIsNot();
    void initTestCase();
    void init();
    void cleanup();

    void layoutOfTheBars();
    void sizeBoxAppliesTheZoomedSize();
    void sizeSteps_data();
    void sizeSteps();
    void colourFromTheToolBar();
    void boldShortcutAndButton();
    void alignment();
    void cambriaMathBecomesCambria();
    void connectionEnablesControls_data();
    void connectionEnablesControls();
    void defaultFontIsReadAtTheZoom();
    void setDefaultFontWritesTheEntryGroup();
    void optionsDialog();
    void fontStyleSelectsAll();
    void clearedEditorForgetsItsText();
    void zoomWheel_data();
    void zoomWheel();
    void zoomChangeRescalesTheEditor();
    void deeplyNestedPastedHtmlGoesInAsText();

private:
    // Gives the size as the user sees it, without the zoom.
    QString sizeText() const { return m_bar->fontSizeBox()->currentText(); }
    // A size typed into the box and confirmed with Enter.
    void setSizeText(const QString &text)
    {
        QLineEdit *line = m_bar->fontSizeBox()->lineEdit();
        // With the old text selected, the typed characters replace it and are not added to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    TemporaryUserFolders m_folders;
    // Owns the editor that m_bar works on, so it has to outlive m_bar.
    std::unique_ptr<WzMEntryTextBar> m_textBar;
    std::unique_ptr<AnsweredButtonBar> m_bar;
    // The bar gets the address of this object, which lets a test see what the bar writes back.
    WzMOptions m_options;
    // Counts the calls of the notifier function that init() installs.
    int m_beeps = 0;
};

// When this check fails, Qt Test runs none of the tests, so init() does not get to clear settings
// outside the temporary folders. The default format has to be set before init() creates its first
// QSettings.
void TestEntryBars::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("tst_entrybars")));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setRunningProduct(molvaneProductIndex);
}

void TestEntryBars::init()
{
    // Removes what the previous test stored, such as a default font or another zoom. The zoom has
    // to be written before applyDefaultFont() below, which multiplies the font size by it.
    QSettings().clear();
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    m_beeps = 0;
    setUserNotifier(UserNotifier {{}, [this] { ++m_beeps; }, {}, {}, {}});
    m_options = WzMOptions();
    m_textBar = std::make_unique<WzMEntryTextBar>();
    m_bar = std::make_unique<AnsweredButtonBar>();
    // Editor and options are handed over before the controls are connected and the default font is
    // applied to that editor. With no font stored, the text starts in Cambria at 12 * 1.5 = 18 pt.
    m_bar->setEditor(m_textBar->editor());
    m_bar->setOptions(&m_options);
    m_bar->connectControls();
    m_bar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
    m_bar->clearTextEdit();
}

// The button bar goes first because it refers to the editor inside the text bar. The notifier is
// reset because its function holds a pointer to this object.
void TestEntryBars::cleanup()
{
    m_bar.reset();
    m_textBar.reset();
    resetUserNotifier();
}

void TestEntryBars::layoutOfTheBars()
{
    MolvaneTextEdit *editor = m_textBar->editor();
    QCOMPARE(editor->parentWidget(), m_textBar.get());
    QCOMPARE(m_textBar->layout()->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(m_textBar->layout()->indexOf(editor), 0);
    QCOMPARE(editor->placeholderText(), QStringLiteral("Type Your Equation Here"));
    QCOMPARE(editor->wordWrapMode(), QTextOption::NoWrap);
    QCOMPARE(m_textBar->minimumWidth(), 350);

    // The names are a contract for the tests here, which find the buttons by them. Searching
    // direct children keeps out the inner widgets of the combo boxes, and the list follows the
    // order in which the children were added.
    QStringList names;
    for (QWidget *child : m_bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    QCOMPARE(names,
        QStringList({"FontName", "FontSize", "FontColor", "line", "Bold", "Italic", "StrikeOut",
            "Increase", "Decrease", "justifyLeft", "justifyCentre", "justifyRight", "setAsDefault",
            "options"}));
    auto *setAsDefault = m_bar->findChild<QPushButton *>(QStringLiteral("setAsDefault"));
    QCOMPARE(setAsDefault->text(), QStringLiteral("Set Default Font"));
    // Without a focus policy a click on the button leaves the focus, and so the caret, in the
    // editor.
    QCOMPARE(m_bar->findChild<QPushButton *>(QStringLiteral("Bold"))->focusPolicy(), Qt::NoFocus);
    QVERIFY(!m_bar->findChild<QPushButton *>(QStringLiteral("Bold"))->icon().isNull());
    QVERIFY(!m_bar->findChild<QPushButton *>(QStringLiteral("options"))->icon().isNull());
    QCOMPARE(m_bar->maximumHeight(), 50);
}

// The expected point sizes are the box's number times 1.5: 14 gives 21, 12 gives 18, 30 gives 45
// and 10 gives 15.
void TestEntryBars::sizeBoxAppliesTheZoomedSize()
{
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    setSizeText(QStringLiteral("14"));
    QCOMPARE(m_textBar->editor()->currentFont().pointSizeF(), 21.0);
    setSizeText(QStringLiteral("12"));
    QCOMPARE(m_textBar->editor()->currentFont().pointSizeF(), 18.0);
    QVERIFY(!updates.isEmpty());
    // The last report has to carry the HTML as it stands now; one sent before the format changed
    // would differ from the editor.
    const QList<QVariant> last = updates.last();
    QCOMPARE(last.at(0).toString(), m_textBar->editor()->toHtml());
    QCOMPARE(last.at(2).toInt(), 0);
    QCOMPARE(last.at(3).toBool(), true);

    MolvaneTextEdit *editor = m_textBar->editor();
    QTest::keyClicks(editor, QStringLiteral("H2O"));
    // Nothing is selected here, so the new size applies to what is typed next and "H2O" keeps its
    // 18 pt.
    setSizeText(QStringLiteral("30"));
    QCOMPARE(editor->currentFont().pointSizeF(), 45.0);
    // Back inside the text typed at 18 pt, the box shows 12 again.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(1);
    editor->setTextCursor(cursor);
    // The box follows the caret by dividing by the zoom: 18 / 1.5 = 12.
    QCOMPARE(sizeText(), QStringLiteral("12"));
    QVERIFY(m_textBar->editor()->toHtml().contains(QStringLiteral("font-size:18pt")));

    // A size given with its unit, and one still being typed that gives no size.
    setSizeText(QStringLiteral("10pt"));
    QCOMPARE(m_textBar->editor()->currentFont().pointSizeF(), 15.0);
    setSizeText(QString());
    QCOMPARE(m_textBar->editor()->currentFont().pointSizeF(), 15.0);
}

// Covers three ways of finishing a size: Enter, choosing an item and leaving the box. At the zoom
// of 1.5, 20 becomes 30 pt and 30 becomes 45 pt.
void TestEntryBars::typedSizeAppliesOnlyWhenComplete_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("applied");
    QTest::newRow("typed and Enter")
        << QStringLiteral("20") << QStringLiteral("Enter") << QStringLiteral("font-size:30pt");
    QTest::newRow("item chosen") << QStringLiteral("20") << QStringLiteral("item")
                                 << QStringLiteral("font-size:30pt");
    // The box itself applies a listed size when it loses the focus; one not in the list shows
    // that leaving the box applies what was typed.
    QTest::newRow("size not in the list, left with Tab")
        << QStringLiteral("30") << QStringLiteral("Tab") << QStringLiteral("font-size:45pt");
}

// Looks at the editor after every single key and again once the size is confirmed, with the whole
// text selected, so that a size applied too early or a lost selection is noticed.
void TestEntryBars::typedSizeAppliesOnlyWhenComplete()
{
    QFETCH(QString, size);
    QFETCH(QString, confirm);
    QFETCH(QString, applied);
    MolvaneTextEdit *editor = m_textBar->editor();
    QTest::keyClicks(editor, QStringLiteral("MgCl2"));
    editor->selectAll();
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    QComboBox *box = m_bar->fontSizeBox();
    if (confirm == QLatin1String("Tab")) {
        // Leaving the box needs the box to hold the focus first.
        m_bar->show();
        // A widget gets the keyboard focus only in an active window, so the test waits for that
        // before it relies on hasFocus().
        m_bar->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_bar.get()));
        box->setFocus(Qt::MouseFocusReason);
        QVERIFY(box->hasFocus());
    }
    // Guards the data rows: 20 has to be in the list and 30 must not be, or the Tab row would
    // prove nothing about typed sizes.
    QCOMPARE(box->findText(size) >= 0, confirm != QLatin1String("Tab"));
    const double before = editor->currentFont().pointSizeF();

    // Each key of the size stays in the box: no size is set on the way, the focus stays where
    // the user types, and the selected text is kept.
    box->lineEdit()->selectAll();
    // On the way to "20" the box holds "2", a valid size by itself that would shrink the selected
    // text to 3 pt if it were applied at once.
    for (const QChar key : size) {
        QTest::keyClicks(box->lineEdit(), QString(key));
        QCOMPARE(editor->currentFont().pointSizeF(), before);
        QVERIFY(updates.isEmpty());
        QCOMPARE(editor->toPlainText(), QStringLiteral("MgCl2"));
        QVERIFY(editor->textCursor().hasSelection());
    }
    QCOMPARE(box->currentText(), size);
    if (confirm == QLatin1String("item")) {
        // Changing the index from code does not send textActivated, which Qt keeps for choices by
        // the user, so the test sends it itself.
        box->setCurrentIndex(box->findText(size));
        emit box->textActivated(box->currentText());
    } else if (confirm == QLatin1String("Tab")) {
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
    } else {
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
    QVERIFY(!updates.isEmpty());
    QCOMPARE(editor->toPlainText(), QStringLiteral("MgCl2"));
    QVERIFY(editor->toHtml().contains(applied));
    // A typed size is applied, not added to the list.
    QCOMPARE(box->count(), 16);
}

// Loading a text, applying the default font and clearing are done by the program and must not
// count as edits; typing and the size button must.
void TestEntryBars::editsAreReportedButSettingUpIsNot()
{
    QSignalSpy edits(m_bar.get(), &WzMEntryButtonBar::edited);
    MolvaneTextEdit *editor = m_textBar->editor();
    editor->setHtml(QStringLiteral("<p>loaded</p>"));
    m_bar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
    m_bar->clearTextEdit();
    QVERIFY(edits.isEmpty());
    QTest::keyClicks(editor, QStringLiteral("K"));
    QVERIFY(!edits.isEmpty());
    // Emptied so that the last check sees the button click and not the typed letter.
    edits.clear();
    editor->selectAll();
    QTest::mouseClick(m_bar->findChild<QPushButton *>(QStringLiteral("Increase")), Qt::LeftButton);
    QVERIFY(!edits.isEmpty());
}

// The step depends on the size it starts from, and the rows sit at the points where it changes. Up
// and down do not mirror each other: 34 goes up to 36, but 36 goes down to 32.
void TestEntryBars::sizeSteps_data()
{
    QTest::addColumn<bool>("increase");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("increase 11 by one") << true << "11"
                                        << "12";
    QTest::newRow("increase 12 by two") << true << "12"
                                        << "14";
    QTest::newRow("increase 34 by two") << true << "34"
                                        << "36";
    QTest::newRow("increase 36 by twelve") << true << "36"
                                           << "48";
    QTest::newRow("increase 48 by twenty-four") << true << "48"
                                                << "72";
    QTest::newRow("increase 0.5 by one") << true << "0.5"
                                         << "1.5";
    QTest::newRow("decrease 72 by twenty-four") << false << "72"
                                                << "48";
    QTest::newRow("decrease 48 by twelve") << false << "48"
                                           << "36";
    QTest::newRow("decrease 36 by four") << false << "36"
                                         << "32";
    QTest::newRow("decrease 14 by two") << false << "14"
                                        << "12";
    QTest::newRow("decrease 13 by one") << false << "13"
                                        << "12";
    QTest::newRow("decrease 1 by one") << false << "1"
                                       << "0";
    // A step of one would lead to -0.5, so the size stays as it is, while 1 may still go down to
    // 0.
    QTest::newRow("decrease 0.5 stays") << false << "0.5"
                                        << "0.5";
}

void TestEntryBars::sizeSteps()
{
    QFETCH(bool, increase);
    QFETCH(QString, from);
    QFETCH(QString, to);
    setSizeText(from);
    // Created after the starting size is set, so that only the click is counted. A report is
    // expected even from the row where the size stays the same.
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    auto *button = m_bar->findChild<QPushButton *>(
        increase ? QStringLiteral("Increase") : QStringLiteral("Decrease"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(sizeText(), to);
    QVERIFY(!updates.isEmpty());
    // The zoomed size is rounded to whole points: 1.5 * 1.5 = 2.25 gives 2, and 0.5 * 1.5 = 0.75
    // gives 1. The row ending at 0 skips the comparison, since a font cannot have a point size of
    // zero.
    const double applied = std::round(to.toDouble() * 1.5);
    if (applied > 0)
        QCOMPARE(m_textBar->editor()->currentFont().pointSizeF(), applied);
}

void TestEntryBars::colourFromTheToolBar()
{
    QTest::keyClicks(m_textBar->editor(), QStringLiteral("Cu"));
    m_textBar->editor()->selectAll();
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    WzColorButton *button = m_bar->fontColorButton();
    // setColor() alone changes just the button; the colour reaches the text through colorChange,
    // which the test sends in place of a user's choice.
    button->setColor(QColor(255, 0, 0));
    emit button->colorChange();
    QCOMPARE(m_textBar->editor()->textColor(), QColor(255, 0, 0));
    QVERIFY(!updates.isEmpty());
    QVERIFY(updates.last().at(0).toString().contains(QStringLiteral("color:#ff0000")));

    // Showing the caret's format sets the button without applying it again.
    const qsizetype sent = updates.size();
    // Black is a deliberate mismatch with the red text, so that updateToolbar() has something to
    // put right.
    button->setColor(Qt::black);
    m_bar->updateToolbar();
    QCOMPARE(button->color(), QColor(255, 0, 0));
    QCOMPARE(updates.size(), sent);
}

// Shortcut and button differ: Ctrl+B sets bold and leaves it set when pressed again, while the
// button switches between 700 and 400.
void TestEntryBars::boldShortcutAndButton()
{
    MolvaneTextEdit *editor = m_textBar->editor();
    m_textBar->show();
    m_textBar->activateWindow();
    // The shortcut needs an active window with the focus in the editor.
    QVERIFY(QTest::qWaitForWindowActive(m_textBar.get()));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(editor->fontWeight(), 700);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(editor->fontWeight(), 700);

    auto *bold = m_bar->findChild<QPushButton *>(QStringLiteral("Bold"));
    // Brings the button into line with the caret. Were it still unchecked, the next click would
    // set bold again and not remove it.
    m_bar->updateToolbar();
    QVERIFY(bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(editor->fontWeight(), 400);
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(editor->fontWeight(), 700);

    auto *strikeOut = m_bar->findChild<QPushButton *>(QStringLiteral("StrikeOut"));
    QTest::mouseClick(strikeOut, Qt::LeftButton);
    QVERIFY(editor->currentCharFormat().fontStrikeOut());
}

// The buttons act on the paragraph holding the caret, so nothing needs to be selected.
void TestEntryBars::alignment()
{
    MolvaneTextEdit *editor = m_textBar->editor();
    QTest::keyClicks(editor, QStringLiteral("NaCl"));
    QTest::mouseClick(
        m_bar->findChild<QPushButton *>(QStringLiteral("justifyRight")), Qt::LeftButton);
    QCOMPARE(editor->alignment(), Qt::AlignRight);
    QVERIFY(editor->toHtml().contains(QStringLiteral("align=\"right\"")));
    QTest::mouseClick(
        m_bar->findChild<QPushButton *>(QStringLiteral("justifyCentre")), Qt::LeftButton);
    QCOMPARE(editor->alignment(), Qt::AlignHCenter);
    QTest::mouseClick(
        m_bar->findChild<QPushButton *>(QStringLiteral("justifyLeft")), Qt::LeftButton);
    QCOMPARE(editor->alignment(), Qt::AlignLeft);
}

void TestEntryBars::cambriaMathBecomesCambria()
{
    QFontComboBox *box = m_bar->fontNameBox();
    box->setCurrentFont(QFont(QStringLiteral("Cambria Math")));
    // The box can select only what the system has, so without the font there is nothing to replace
    // and the test is skipped.
    if (box->currentFont().family() != QStringLiteral("Cambria Math"))
        QSKIP("Cambria Math is not installed");
    QCOMPARE(m_textBar->editor()->fontFamily(), QStringLiteral("Cambria"));
}

// The three flags say whether the font, size and colour controls are enabled after switching to
// the target.
void TestEntryBars::connectionEnablesControls_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("font");
    QTest::addColumn<bool>("size");
    QTest::addColumn<bool>("colour");

    QTest::newRow("0 none") << 0 << true << true << true;
    QTest::newRow("1 Office") << 1 << false << true << true;
    QTest::newRow("7 LibreOffice") << 7 << false << true << true;
    QTest::newRow("8 MathML") << 8 << false << false << false;
    QTest::newRow("9 LaTeX") << 9 << false << false << false;
    QTest::newRow("11 simple LaTeX") << 11 << false << false << false;
    QTest::newRow("10 graphic after 9") << 10 << true << true << true;
    QTest::newRow("3 Pages changes only size and colour") << 3 << true << true << true;
}

void TestEntryBars::connectionEnablesControls()
{
    QFETCH(int, target);
    QFETCH(bool, font);
    QFETCH(bool, size);
    QFETCH(bool, colour);
    // Target 9 turns all three controls off, so every row starts from the same state. The font box
    // is then enabled by hand: a false in the font column proves that the target disabled it, and
    // the true for target 3 that the target left it alone.
    m_bar->setupForConnection(9);
    m_bar->fontNameBox()->setEnabled(true);
    m_bar->fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    // Taken after the font box was changed, because that choice does reach the editor; only what
    // setupForConnection() does afterwards is under test.
    const QString editorFamily = m_textBar->editor()->currentFont().family();
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    m_bar->setupForConnection(target);
    QCOMPARE(m_bar->fontNameBox()->isEnabled(), font);
    QCOMPARE(m_bar->fontSizeBox()->isEnabled(), size);
    QCOMPARE(m_bar->fontColorButton()->isEnabled(), colour);
    // What the bar shows for the target is not applied to the text.
    QCOMPARE(m_textBar->editor()->currentFont().family(), editorFamily);
    QCOMPARE(updates.size(), 0);
}

// The stored size is unzoomed: 10 pt is read as 10 * 1.5 = 15 pt, and the box turns it back into
// 10.
void TestEntryBars::defaultFontIsReadAtTheZoom()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Default Font/Font"), QFont(QStringLiteral("Arial"), 10));
    settings.setValue(QStringLiteral("Default Font/FontColor"), QColor(0, 0, 255));
    settings.sync();
    m_bar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
    QCOMPARE(m_bar->defaultFont().pointSizeF(), 15.0);
    QCOMPARE(m_bar->defaultColor(), QColor(0, 0, 255));
    QCOMPARE(m_textBar->editor()->styleSheet(), QStringLiteral("font: 15pt \"Arial\";"));
    QCOMPARE(m_textBar->editor()->document()->defaultFont().pointSizeF(), 15.0);
    m_bar->updateToolbar();
    QCOMPARE(sizeText(), QStringLiteral("10"));

    // Without a stored font: Cambria, 12 pt, at the zoom.
    settings.clear();
    // clear() removed the zoom as well, so it is written again, this time as 2. The same bar then
    // gives 12 * 2 = 24 pt, which shows that the zoom is read at every call and not kept from the
    // first.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    m_bar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
    QCOMPARE(m_bar->defaultFont().family(), QStringLiteral("Cambria"));
    QCOMPARE(m_bar->defaultFont().pointSizeF(), 24.0);
    QCOMPARE(m_bar->defaultColor(), QColor(QStringLiteral("black")));
}

// Reading and writing use different groups: even while the bar reads from the chemistry options'
// group, setAsDefault() writes to "Default Font" and leaves the other alone.
void TestEntryBars::setDefaultFontWritesTheEntryGroup()
{
    // After a zoom change the window lets the bar read the chemistry options' group.
    m_bar->applyDefaultFont(WzMOptions::defaultsGroup());
    QCOMPARE(m_bar->settingsGroup(), WzMOptions::defaultsGroup());
    setSizeText(QStringLiteral("14"));
    // No colorChange follows, so the stored colour has to come from the button itself.
    m_bar->fontColorButton()->setColor(QColor(0, 128, 0));
    m_bar->setAsDefault();
    QCOMPARE(m_beeps, 1);

    QSettings settings;
    QVERIFY(!settings.contains(WzMOptions::defaultsGroup() + QStringLiteral("/Font")));
    QVERIFY(!settings.contains(WzMOptions::defaultsGroup() + QStringLiteral("/FontColor")));
    const QFont stored = settings.value(QStringLiteral("Default Font/Font")).value<QFont>();
    // The editor holds 14 * 1.5 = 21 pt, but the unzoomed 14 is stored; otherwise the next read
    // would apply the zoom a second time.
    QCOMPARE(stored.pointSizeF(), 14.0);
    QCOMPARE(settings.value(QStringLiteral("Default Font/FontColor")).value<QColor>(),
        QColor(0, 128, 0));
}

// The dialog's change to LevelSub may reach m_options only on acceptance, while needUpdate is sent
// once after either answer.
void TestEntryBars::optionsDialog()
{
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    auto *button = m_bar->findChild<QPushButton *>(QStringLiteral("options"));
    m_bar->accept = false;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_bar->shown, 1);
    QCOMPARE(m_options.LevelSub, WzMOptions().LevelSub);
    QCOMPARE(updates.size(), 1);
    m_bar->accept = true;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_options.LevelSub, 0.125);
    QCOMPARE(updates.size(), 2);
}

// The text is typed but not selected, so the style reaches it only because _applyStyle() selects
// all of it. The size is zoomed here too: 20 * 1.5 = 30 pt.
void TestEntryBars::fontStyleSelectsAll()
{
    QTest::keyClicks(m_textBar->editor(), QStringLiteral("KMnO4"));
    WzFontStyle style;
    style.textFontFamily = QStringLiteral("DejaVu Serif");
    style.textFontSize = 20;
    style.changeTextFontSize = true;
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    m_bar->_applyStyle(style);
    QVERIFY(!updates.isEmpty());
    // The final report has to match the finished text, so it must be sent after the last of the
    // style's changes.
    QCOMPARE(updates.last().at(0).toString(), m_textBar->editor()->toHtml());
    const QString html = m_textBar->editor()->toHtml();
    QVERIFY2(html.contains(QStringLiteral("font-size:30pt")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("DejaVu Serif")));
}

void TestEntryBars::clearedEditorForgetsItsText()
{
    MolvaneTextEdit *editor = m_textBar->editor();
    // Switched on before typing, so the text carries the underline and the test can tell that
    // clearing drops the format along with the characters.
    editor->setFontUnderline(true);
    QTest::keyClicks(editor, QStringLiteral("HCl"));
    QSignalSpy updates(m_bar.get(), &WzMEntryButtonBar::needUpdate);
    m_bar->clearTextEdit();
    QVERIFY(editor->toPlainText().isEmpty());
    QVERIFY(!editor->fontUnderline());
    QVERIFY(!updates.isEmpty());
    QCOMPARE(updates.last().at(1).toString(), QString());
}

void TestEntryBars::zoomWheel_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("zoomIn");
    QTest::addColumn<int>("zoomOut");
    QTest::newRow("forward zooms in") << false << 120 << 1 << 0;
    QTest::newRow("backward zooms out") << false << -120 << 0 << 1;
    QTest::newRow("over a selection no zoom") << true << 120 << 0 << 0;
}

void TestEntryBars::zoomWheel()
{
    QFETCH(bool, selection);
    QFETCH(int, angle);
    QFETCH(int, zoomIn);
    QFETCH(int, zoomOut);
    MolvaneTextEdit *editor = m_textBar->editor();
    QTest::keyClicks(editor, QStringLiteral("H2SO4"));
    // With text selected, the wheel must not zoom even while Ctrl is held.
    if (selection)
        editor->selectAll();
    QSignalSpy in(m_textBar.get(), &WzMEntryTextBar::incZoom);
    QSignalSpy out(m_textBar.get(), &WzMEntryTextBar::decZoom);
    // Each row sends the turn twice, with and without Ctrl, so an expected count of 1 means that
    // one of the two was ignored. The events go to the viewport, which is where a QTextEdit gets
    // its mouse input.
    sendWheel(editor->viewport(), angle, Qt::ControlModifier);
    sendWheel(editor->viewport(), angle, Qt::NoModifier);
    QCOMPARE(in.size(), zoomIn);
    QCOMPARE(out.size(), zoomOut);
}

// Two sizes are used so that scaling can be told from setting one size: 12 and 8 in the box are 18
// and 12 pt in the text.
void TestEntryBars::zoomChangeRescalesTheEditor()
{
    MolvaneTextEdit *editor = m_textBar->editor();
    setSizeText(QStringLiteral("12"));
    QTest::keyClicks(editor, QStringLiteral("Fe2O3"));
    setSizeText(QStringLiteral("8"));
    QTest::keyClicks(editor, QStringLiteral(" rust"));
    QVERIFY(editor->toHtml().contains(QStringLiteral("font-size:18pt")));
    QVERIFY(editor->toHtml().contains(QStringLiteral("font-size:12pt")));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(2);
    // Selects characters 2 to 4 with the caret at the end. The whole text is scaled regardless,
    // and afterwards the caret stands at 2, the start of the former selection.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // The arguments are the old and the new zoom, so sizes grow by 3.0 / 1.5 = 2: 18 pt becomes 36
    // and 12 pt becomes 24.
    editor->scaleSelectionFontSize(1.5, 3.0);
    const QString html = editor->toHtml();
    QVERIFY2(html.contains(QStringLiteral("font-size:36pt")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("font-size:24pt")));
    // The body keeps showing the editor's default font; the text's sizes are doubled.
    QVERIFY2(!html.contains(QStringLiteral("font-size:12pt")), qPrintable(html));
    QCOMPARE(editor->toPlainText(), QStringLiteral("Fe2O3 rust"));
    QCOMPARE(editor->textCursor().position(), 2);
    QVERIFY(!editor->textCursor().hasSelection());
}

void TestEntryBars::deeplyNestedPastedHtmlGoesInAsText()
{
    MolvaneTextEdit editor;
    // The clipboard takes ownership of the data in setMimeData(), so the test does not delete it.
    auto *mime = new QMimeData;
    // Tables eight deep: each further level doubles the time Qt's reader takes.
    mime->setHtml(QStringLiteral("<table><tr><td>").repeated(8) + QStringLiteral("H2O")
        + QStringLiteral("</td></tr></table>").repeated(8));
    // Both forms are offered, as a browser would do, so the editor has plain text to fall back on
    // when it turns the HTML down.
    mime->setText(QStringLiteral("H2O"));
    QGuiApplication::clipboard()->setMimeData(mime);
    editor.paste();
    QCOMPARE(editor.toPlainText(), QStringLiteral("H2O"));
    // The plain text would read much the same if the tables had been inserted, so the HTML is
    // searched as well.
    QVERIFY(!editor.toHtml().contains(QStringLiteral("<table")));

    // Rich text within the bounds keeps its form.
    editor.clear();
    auto *bold = new QMimeData;
    bold->setHtml(QStringLiteral("<b>NaCl</b>"));
    bold->setText(QStringLiteral("NaCl"));
    QGuiApplication::clipboard()->setMimeData(bold);
    editor.paste();
    QCOMPARE(editor.toPlainText(), QStringLiteral("NaCl"));
    QVERIFY(editor.toHtml().contains(QStringLiteral("font-weight")));
    // The clipboard is shared with the rest of the desktop session, so the test's data is not left
    // there.
    QGuiApplication::clipboard()->clear();
}

// The widgets need the application object that this macro creates. The class with Q_OBJECT is
// defined in this source file, hence the .moc file included after it.
QTEST_MAIN(TestEntryBars)
#include "tst_entrybars.moc"

/*
 * Drives the options dialog over a WzMOptions record and checks both directions of the link
 * between them. A test fills a record, builds a dialog on its address, finds the child widgets by
 * object name, moves or clicks them, and compares the record or the widgets. The dialog keeps the
 * pointer, so the record is declared before the dialog and outlives it. initTestCase has to run
 * first, because it sends QSettings to a temporary folder where the stored defaults end up.
 */
#include "WzMOptionEntryDlg.h"

#include "WzMOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Returns a reference, so a test can set a field before the dialog is built and read it
// afterwards. A name without its own branch falls through to ArrowWidth, so a row for another
// field needs a new branch here.
double &field(WzMOptions &options, const QString &name)
{
    if (name == QLatin1String("LevelArrow"))
        return options.LevelArrow;
    if (name == QLatin1String("LevelSuper"))
        return options.LevelSuper;
    if (name == QLatin1String("LevelSub"))
        return options.LevelSub;
    if (name == QLatin1String("LevelPhase"))
        return options.LevelPhase;
    if (name == QLatin1String("TextArrow"))
        return options.TextArrow;
    if (name == QLatin1String("TextSuper"))
        return options.TextSuper;
    if (name == QLatin1String("TextSub"))
        return options.TextSub;
    if (name == QLatin1String("TextPhase"))
        return options.TextPhase;
    return options.ArrowWidth;
}

// Gives null when the dialog has no slider of that object name. The callers dereference the result
// at once, so the names in the rows must match the dialog's object names exactly.
QSlider *slider(const WzMOptionEntryDlg &dialog, const QString &name)
{
    return dialog.findChild<QSlider *>(name);
}

// Pixels in the preview strip that are clearly darker than the dialog's background.
int inkedPixels(WzMOptionEntryDlg &dialog)
{
    const QImage image = dialog.grab(QRect(0, 0, dialog.width(), 60)).toImage();
    // The top right pixel stands for the background, so the preview must leave that corner free of
    // ink.
    const int background = qGray(image.pixel(image.width() - 1, 0));
    int count = 0;
    // Each comparison adds 0 or 1. A pixel counts when it is more than 80 gray levels darker than
    // the background: with a background of 240, gray 159 counts and 160 does not. The loops use
    // the image's own size, which is larger than the widget's on a scaled display.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < background - 80;
    }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase before the others, and
// calls a test once for each row of the _data slot that shares its name.
class TestWzMOptionEntryDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldToSlider_data();
    void fieldToSlider();
    void sliderToField_data();
    void sliderToField();
    void loadingDoesNotWriteBack();
    void arrowStyleAndItalics();
    void resetRestoresDefaults();
    void setAsDefaultStoresTheRecord();
    void previewFollowsTheOptions();

private:
    QTemporaryDir m_settingsFolder;
};

void TestWzMOptionEntryDlg::initTestCase()
{
    QVERIFY(m_settingsFolder.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_wzmoptionentrydlg"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Both scopes are redirected, since QSettings falls back to the system scope for a key that
    // the user scope lacks, and a value from the machine could then change a result.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_settingsFolder.path());
}

void TestWzMOptionEntryDlg::fieldToSlider_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<int>("position");

    // An inverted level gives (1 - value) * 100, so 0.25 puts the slider at 75, while the
    // subscript level gives value * 100 and lands on 25.
    QTest::newRow("superscript level is inverted") << "LevelSuper" << 0.25 << "levelSuper" << 75;
    QTest::newRow("subscript level is not") << "LevelSub" << 0.25 << "levelSubscript" << 25;
    QTest::newRow("arrow level is inverted") << "LevelArrow" << 0.1 << "levelArrows" << 90;
    QTest::newRow("phase level is inverted") << "LevelPhase" << 0.0 << "levelPhase" << 100;
    QTest::newRow("size truncated toward zero") << "TextSuper" << 0.337 << "textSuper" << 33;
    QTest::newRow("arrow size") << "TextArrow" << 1.0 << "textArrows" << 100;
    // The position is the width times 15: 3.0 gives 45. The slider ends at 99, so 7.0, which would
    // be 105, shows as 99, and 99 / 15 is the 6.6 of the row name.
    QTest::newRow("arrow width in fifteenths") << "ArrowWidth" << 3.0 << "arrowWidth" << 45;
    QTest::newRow("arrow width beyond 6.6 shows 99") << "ArrowWidth" << 7.0 << "arrowWidth" << 99;
    QTest::newRow("level above 1 clamps") << "LevelSuper" << 1.7 << "levelSuper" << 0;
    QTest::newRow("size below 0 clamps") << "TextPhase" << -0.2 << "textPhase" << 0;
    // 1e300 does not fit an int, so the limit has to be applied while the value is still a double.
    // The same goes for NaN, which is expected to end at 0.
    QTest::newRow("absurd size") << "TextSub" << 1e300 << "textSubscript" << 100;
    QTest::newRow("not a number") << "LevelSub" << std::numeric_limits<double>::quiet_NaN()
                                  << "levelSubscript" << 0;
}

void TestWzMOptionEntryDlg::fieldToSlider()
{
    QFETCH(QString, fieldName);
    QFETCH(double, value);
    QFETCH(QString, sliderName);
    WzMOptions options;
    field(options, fieldName) = value;
    WzMOptionEntryDlg dialog(&options);
    // QTEST compares with the "position" column directly, which is why that column is not fetched
    // above.
    QTEST(slider(dialog, sliderName)->value(), "position");
}

void TestWzMOptionEntryDlg::sliderToField_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("value");

    QTest::newRow("superscript level") << "levelSuper" << 50 << "LevelSuper" << 0.5;
    QTest::newRow("superscript level inverted") << "levelSuper" << 80 << "LevelSuper" << 0.2;
    QTest::newRow("subscript level") << "levelSubscript" << 30 << "LevelSub" << 0.3;
    QTest::newRow("phase level") << "levelPhase" << 100 << "LevelPhase" << 0.0;
    QTest::newRow("arrow text size") << "textArrows" << 70 << "TextArrow" << 0.7;
    QTest::newRow("phase size") << "textPhase" << 5 << "TextPhase" << 0.05;
    QTest::newRow("arrow width") << "arrowWidth" << 30 << "ArrowWidth" << 2.0;
    QTest::newRow("widest arrow") << "arrowWidth" << 99 << "ArrowWidth" << 6.6;
}

void TestWzMOptionEntryDlg::sliderToField()
{
    QFETCH(QString, sliderName);
    QFETCH(int, position);
    QFETCH(QString, fieldName);
    QFETCH(double, value);
    WzMOptions options;
    WzMOptionEntryDlg dialog(&options);
    slider(dialog, sliderName)->setValue(position);
    // Positions divided by 100 or 15 do not always give the exact double written in the row, hence
    // the small tolerance.
    QVERIFY(qAbs(field(options, fieldName) - value) < 1e-12);
}

// The three values cannot survive a trip through their sliders, so a dialog that wrote back while
// loading would change them and be noticed.
void TestWzMOptionEntryDlg::loadingDoesNotWriteBack()
{
    WzMOptions options;
    options.ArrowWidth = 7.0;
    options.LevelSuper = 0.333;
    options.TextSub = 1.5;
    WzMOptionEntryDlg dialog(&options);
    QCOMPARE(options.ArrowWidth, 7.0);
    QCOMPARE(options.LevelSuper, 0.333);
    QCOMPARE(options.TextSub, 1.5);

    // The next change writes every widget: the clamped and truncated values replace the record's.
    slider(dialog, QStringLiteral("textArrows"))->setValue(20);
    QVERIFY(qAbs(options.ArrowWidth - 6.6) < 1e-12);
    // 0.333 is inverted before it is truncated: 66.7 becomes 66, which reads back as 1 - 0.66 =
    // 0.34. Truncating first would give 0.33.
    QVERIFY(qAbs(options.LevelSuper - 0.34) < 1e-12);
    QCOMPARE(options.TextSub, 1.0);
    QCOMPARE(options.TextArrow, 0.2);
}

void TestWzMOptionEntryDlg::arrowStyleAndItalics()
{
    WzMOptions options;
    options.EquilibriumArrow = 2;
    options.ItalicPhase = false;
    WzMOptionEntryDlg dialog(&options);
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("doubleHarpoons"))->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("italicizePhase"))->isChecked());
    for (const char *name : {"singleHarpoons", "singleArrows", "doubleArrows"}) {
        auto button = dialog.findChild<QRadioButton *>(QLatin1String(name));
        QVERIFY(!button->isChecked());
        QVERIFY(!button->icon().isNull());
        // value(0) yields an invalid size for an icon without sizes, so the comparison fails where
        // indexing an empty list would abort.
        QCOMPARE(button->icon().availableSizes().value(0), QSize(70, 19));
    }

    QTest::mouseClick(
        dialog.findChild<QRadioButton *>(QStringLiteral("doubleArrows")), Qt::LeftButton);
    QCOMPARE(options.EquilibriumArrow, 3);
    QTest::mouseClick(
        dialog.findChild<QCheckBox *>(QStringLiteral("italicizePhase")), Qt::LeftButton);
    QCOMPARE(options.ItalicPhase, true);

    // Style 5 belongs to no button. None may be checked, and a write set off by another widget
    // must leave the 5 alone instead of replacing it with a button's number.
    WzMOptions unknownStyle;
    unknownStyle.EquilibriumArrow = 5;
    WzMOptionEntryDlg other(&unknownStyle);
    for (auto button : other.findChildren<QRadioButton *>())
        QVERIFY(!button->isChecked());
    slider(other, QStringLiteral("textSuper"))->setValue(10);
    QCOMPARE(unknownStyle.EquilibriumArrow, 5);
}

void TestWzMOptionEntryDlg::resetRestoresDefaults()
{
    WzMOptions options;
    options.EquilibriumArrow = 3;
    options.LevelSuper = 0.9;
    options.TextPhase = 0.1;
    options.ArrowWidth = 1.0;
    options.ItalicPhase = false;
    options.VerticalSpacing = 4;
    options.connectTarget = 9;
    options.Font = QFont(QStringLiteral("Arial"), 30);
    options.FontColor = QColor(Qt::red);
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    WzMOptionEntryDlg dialog(&options);

    QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("resetOptions")), Qt::LeftButton);
    // Reset leaves the two standard-font flags as they were, so the expected record is a fresh one
    // with both flags set.
    WzMOptions expected;
    expected.useStandardFont = true;
    expected.useStandardFontSize = true;
    QVERIFY(options == expected);
    // The equality above ignores connectTarget, so its return from 9 to 0 is checked on its own.
    QCOMPARE(options.connectTarget, 0);
    QCOMPARE(options.useStandardFont, true);
    // The widgets have to be reloaded too: LevelSuper of 0.9 had this slider at 10, and the
    // default 0.5 puts it at 50.
    QCOMPARE(slider(dialog, QStringLiteral("levelSuper"))->value(), 50);
    QCOMPARE(slider(dialog, QStringLiteral("arrowWidth"))->value(), 45);
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("doubleHarpoons"))->isChecked());
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("italicizePhase"))->isChecked());
}

void TestWzMOptionEntryDlg::setAsDefaultStoresTheRecord()
{
    WzMOptions options;
    WzMOptionEntryDlg dialog(&options);
    slider(dialog, QStringLiteral("levelSubscript"))->setValue(20);
    QTest::mouseClick(
        dialog.findChild<QRadioButton *>(QStringLiteral("singleHarpoons")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("setAsDefault")), Qt::LeftButton);

    // A fresh record holds 0.5 and style 2, so the 0.2 and the 0 below can only come from the
    // stored settings.
    WzMOptions stored;
    stored.load(WzMOptions::defaultsGroup());
    QCOMPARE(stored.LevelSub, 0.2);
    QCOMPARE(stored.EquilibriumArrow, 0);
    QVERIFY(stored == options);
}

void TestWzMOptionEntryDlg::previewFollowsTheOptions()
{
    WzMOptions options;
    WzMOptionEntryDlg dialog(&options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Molvane Options"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int inked = inkedPixels(dialog);
    // The floor of 100 pixels keeps an empty strip from passing as a preview.
    QVERIFY(inked > 100);

    // Position 99 widens the arrow from the default 3.0 to 6.6, which has to darken more pixels of
    // the strip.
    slider(dialog, QStringLiteral("arrowWidth"))->setValue(99);
    QVERIFY(inkedPixels(dialog) > inked);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestWzMOptionEntryDlg)
#include "tst_wzmoptionentrydlg.moc"

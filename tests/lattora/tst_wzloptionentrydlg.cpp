/*
 * Checks a dialog that edits a WzLOptions in place: the controls are filled from the record and
 * write changes straight back. The tests find controls by object name, operate them and read the
 * record. Two buttons take a longer path: SetAsDefault holds its result back until the dialog is
 * accepted, and equationOptions opens a nested dialog whose result counts only when that one is
 * accepted. The preview is judged by the number of painted pixels and not by an exact picture.
 */
#include "wzloptionentrydlg.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzLOptions.h"
#include "WzLineWidthCombo.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <functional>

namespace {

// The dialog with its chemistry options dialog answered by the test.
class AnsweredDialog : public wzloptionentrydlg
{
public:
    using wzloptionentrydlg::wzloptionentrydlg;
    // Plays the nested dialog: it edits the record it is given and returns true to accept. It has
    // to be set before equationOptions is clicked.
    std::function<bool(WzMOptions &)> answer;

protected:
    bool runEquationOptionsDialog(WzMOptions &options) override { return answer(options); }
};

// Pixels of the preview area that are not the dialog's background.
int previewInk(wzloptionentrydlg &dialog)
{
    // grab renders the dialog without showing it, so no window on screen is needed.
    const QImage image = dialog.grab(dialog.previewArea()->geometry()).toImage();
    // The corner pixel is taken as the background, so the count holds only while the preview
    // paints nothing there.
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

} // namespace

class TestWzLOptionEntryDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sliderRanges_data();
    void sliderRanges();
    void controlsShowAndWriteTheOptions();
    void lineWidthItems();
    void lineWidthKeepsFractions_data();
    void lineWidthKeepsFractions();
    void previewDrawsTheSampleAndFollowsTheDots();
    void setAsDefaultWaitsForOk();
    void equationOptionsEditTheEmbeddedRecord();

private:
    TemporaryUserFolders m_folders;
};

void TestWzLOptionEntryDlg::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
}

void TestWzLOptionEntryDlg::sliderRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("pageStep");

    QTest::newRow("structural bonds") << "StructuralBondLen" << 5 << 50 << 5 << 10;
    QTest::newRow("other bonds") << "NonStructBondLen" << 2 << 50 << 5 << 10;
    // Reading a step from a plain QSlider means that the dialog is expected to leave it at Qt's
    // default, whatever that is.
    QTest::newRow("benzene") << "BenzeneSize" << 5 << 100 << 5 << QSlider().pageStep();
    QTest::newRow("dots") << "DotSize" << 1 << 5 << QSlider().singleStep() << QSlider().pageStep();
}

void TestWzLOptionEntryDlg::sliderRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, singleStep);
    QFETCH(int, pageStep);

    WzLOptions options;
    wzloptionentrydlg dialog(&options);
    auto *slider = dialog.findChild<QSlider *>(name);
    QVERIFY(slider);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->singleStep(), singleStep);
    QCOMPARE(slider->pageStep(), pageStep);
}

void TestWzLOptionEntryDlg::controlsShowAndWriteTheOptions()
{
    WzLOptions options;
    options.StructuralBondLen = 40;
    options.DotSize = 2;
    // 0 goes with the BzCircle button and 1 with BzLines, as the checks below show.
    options.BenzeneBondStyle = 0;
    options.UsePh = false;
    options.LineWidth = 3;
    const WzLOptions before = options;
    wzloptionentrydlg dialog(&options);
    // Filling the controls writes nothing back.
    QVERIFY(options == before);
    QCOMPARE(dialog.findChild<QSlider *>("StructuralBondLen")->value(), 40);
    QVERIFY(dialog.findChild<QRadioButton *>("BzCircle")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("UsePh")->isChecked());
    QCOMPARE(dialog.findChild<WzLineWidthCombo *>("LineWidth")->currentText(), "3pt");

    // No accept is needed, as each control writes to the record when it changes.
    dialog.findChild<QSlider *>("NonStructBondLen")->setValue(22);
    QTest::mouseClick(dialog.findChild<QCheckBox *>("UsePh"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QCheckBox *>("ShowCoordinateBondArrow"), Qt::LeftButton);
    dialog.findChild<QRadioButton *>("BzLines")->click();
    QCOMPARE(options.NonStructBondLen, 22);
    QVERIFY(options.UsePh);
    QVERIFY(options.ShowCoordinateBondArrow);
    QCOMPARE(options.BenzeneBondStyle, 1);
    QCOMPARE(options.StructuralBondLen, 40);
    // The edit text alone is no choice of a line width.
    QCOMPARE(options.LineWidth, 3.0);
}

void TestWzLOptionEntryDlg::lineWidthItems()
{
    WzLineWidthCombo box;
    // The first sixteen items carry their own text as data. 5pt and 6pt, at 16 and 17, carry none,
    // so code that reads a width cannot rely on the data alone.
    QCOMPARE(box.count(), 18);
    QCOMPARE(box.itemText(0), QStringLiteral("0.25pt"));
    QCOMPARE(box.itemText(15), QStringLiteral("4pt"));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(box.itemData(i).toString(), box.itemText(i));
    QCOMPARE(box.itemText(16), QStringLiteral("5pt"));
    QCOMPARE(box.itemText(17), QStringLiteral("6pt"));
    QVERIFY(!box.itemData(16).isValid());
    QVERIFY(!box.itemData(17).isValid());
    QCOMPARE(box.toolTip(), QStringLiteral("Line Width"));
}

void TestWzLOptionEntryDlg::lineWidthKeepsFractions_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<double>("width");

    // Cut to whole numbers, 0.75 would become 0 and 2.5 would become 2, so the width has to stay a
    // double on its way to the options.
    QTest::newRow("thin, not none") << "0.75pt" << 0.75;
    QTest::newRow("a half point") << "2.5pt" << 2.5;
    QTest::newRow("whole") << "4pt" << 4.0;
    // This item has no data, so its width has to come from the text.
    QTest::newRow("without item data") << "6pt" << 6.0;
}

void TestWzLOptionEntryDlg::lineWidthKeepsFractions()
{
    QFETCH(QString, chosen);
    QFETCH(double, width);

    WzLOptions options;
    wzloptionentrydlg dialog(&options);
    auto *box = dialog.findChild<WzLineWidthCombo *>("LineWidth");
    // Choosing an item is what writes the width. findText gives -1 for an unknown text, which
    // would leave nothing selected.
    box->setCurrentIndex(box->findText(chosen));
    QCOMPARE(options.LineWidth, width);
}

void TestWzLOptionEntryDlg::previewDrawsTheSampleAndFollowsTheDots()
{
    WzLOptions options;
    options.fontColor.font = QFont(QStringLiteral("DejaVu Sans"), 40);
    options.DotSize = 1;
    wzloptionentrydlg dialog(&options);
    // One fixed size for both counts, so that the difference comes from the dots and not from the
    // area.
    dialog.resize(526, 359);
    const int small = previewInk(dialog);
    // The limit of 200 rules out an empty preview without tying the test to exact glyph shapes.
    QVERIFY2(small > 200, qPrintable(QString::number(small)));
    dialog.findChild<QSlider *>("DotSize")->setValue(5);
    QCOMPARE(options.DotSize, 5);
    const int large = previewInk(dialog);
    QVERIFY2(large > small, qPrintable(QStringLiteral("%1 -> %2").arg(small).arg(large)));
    // The graphic's own 40 point font is not what the preview draws with.
    QCOMPARE(options.fontColor.font.pointSize(), 40);
}

void TestWzLOptionEntryDlg::setAsDefaultWaitsForOk()
{
    // A group already in the settings would make the check after reject fail.
    QSettings().remove(QStringLiteral("Default"));
    WzLOptions options;
    options.StructuralBondLen = 45;
    {
        // The first dialog is rejected: its defaults are pending but must not be stored. The inner
        // scope destroys it before the settings are read, so its destructor is covered too.
        wzloptionentrydlg dialog(&options);
        dialog.findChild<QPushButton *>("SetAsDefault")->click();
        QVERIFY(dialog.pendingDefaults().has_value());
        dialog.reject();
    }
    QVERIFY(!QSettings().contains(QStringLiteral("Default/StructuralBondLen")));
    {
        wzloptionentrydlg dialog(&options);
        // The same click followed by accept has to store them.
        dialog.findChild<QPushButton *>("SetAsDefault")->click();
        dialog.accept();
    }
    // A new record is needed, since options holds 45 already and would prove nothing.
    WzLOptions stored;
    stored.loadSettings(QStringLiteral("Default"));
    QCOMPARE(stored.StructuralBondLen, 45);
    QSettings().remove(QStringLiteral("Default"));
}

void TestWzLOptionEntryDlg::equationOptionsEditTheEmbeddedRecord()
{
    WzLOptions options;
    AnsweredDialog dialog(&options);
    const WzMOptions before = options.wzmOptions;
    WzMOptions changed = before;
    // One more than before is sure to differ, so a taken result can be told from a refused one.
    changed.EquilibriumArrow = before.EquilibriumArrow + 1;
    dialog.answer = [&](WzMOptions &edited) {
        // The record is overwritten although the answer is false, so options keeps its old value
        // only if the nested dialog works on a copy.
        edited = changed;
        return false;
    };
    QTest::mouseClick(dialog.findChild<QPushButton *>("equationOptions"), Qt::LeftButton);
    QVERIFY(options.wzmOptions == before);
    dialog.answer = [&](WzMOptions &edited) {
        edited = changed;
        return true;
    };
    QTest::mouseClick(dialog.findChild<QPushButton *>("equationOptions"), Qt::LeftButton);
    QVERIFY(options.wzmOptions == changed);
}

QTEST_MAIN(TestWzLOptionEntryDlg)
#include "tst_wzloptionentrydlg.moc"

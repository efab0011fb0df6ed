/*
 * Checks four small widgets through their public interface: a colour button, a font size list, a
 * zoom box and a search field. The colour tests share two stores that outlive a test function, the
 * CustomColors array in QSettings and the static custom colours of QColorDialog, so they remove
 * the stored array before they begin. A subclass of the button stands in for the user at the
 * dialog, which lets changeColor run to its end without a window on screen. The table-driven tests
 * take their rows from the matching _data slot.
 */
#include "TemporaryUserFolders.h"
#include "WzColorButton.h"
#include "WzFontSizeCombo.h"
#include "WzGoogleSearchLineEdit.h"
#include "WzZoomSpinBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QSignalSpy>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>

namespace {

// Answers the colour dialog without showing it: edits a custom colour, then OK or Cancel.
class AnsweringColorButton : public WzColorButton
{
public:
    // Returned as the dialog's answer, true for OK and false for Cancel. It must be set before
    // changeColor is called.
    bool accept = true;
    QColor pick = QColor(10, 20, 30);

protected:
    // The custom colour is changed before the answer is given, on Cancel as well. That leaves an
    // edit in slot 3 which the button has to keep on OK and undo on Cancel.
    bool runColorDialog(QColorDialog &dialog) override
    {
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        dialog.setCurrentColor(pick);
        return accept;
    }
};

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void customColorsOnFirstUseAreWhite();
    void okStoresColorAndCustoms();
    void cancelKeepsColorAndCustoms();
    void marginFollowsHeight_data();
    void marginFollowsHeight();
    void fontSizes();
    void zoomRange();
    void searchTextIsOneQueryValue_data();
    void searchTextIsOneQueryValue();

private:
    TemporaryUserFolders m_folders;
};

void TestSmallWidgets::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none of them runs without the
    // installed folders.
    QVERIFY(m_folders.install(QStringLiteral("SmallWidgets")));
    // The default format reaches only QSettings objects built later with the plain constructor, so
    // it is set before a test makes one.
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

void TestSmallWidgets::customColorsOnFirstUseAreWhite()
{
    QSettings().remove(QStringLiteral("CustomColors"));
    // Red in slot 0 makes the check meaningful: loading with nothing stored has to overwrite old
    // values, not just leave the slots alone.
    QColorDialog::setCustomColor(0, Qt::red);
    WzColorButton::loadCustomColors();
    for (int i = 0; i < 16; ++i)
        QCOMPARE(QColorDialog::customColor(i), QColor(Qt::white));
}

void TestSmallWidgets::okStoresColorAndCustoms()
{
    QSettings().remove(QStringLiteral("CustomColors"));
    AnsweringColorButton button;
    QSignalSpy changes(&button, &WzColorButton::colorChange);
    button.changeColor();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(button.color(), QColor(10, 20, 30));
    QSettings settings;
    // The array holds all 16 slots, not just the edited one, so slot 4 below must be stored too,
    // as white.
    QCOMPARE(settings.beginReadArray(QStringLiteral("CustomColors")), 16);
    settings.setArrayIndex(3);
    QCOMPARE(QColor(settings.value(QStringLiteral("color")).toString()), QColor(1, 2, 3));
    settings.setArrayIndex(4);
    QCOMPARE(QColor(settings.value(QStringLiteral("color")).toString()), QColor(Qt::white));
    settings.endArray();
}

void TestSmallWidgets::cancelKeepsColorAndCustoms()
{
    QSettings().remove(QStringLiteral("CustomColors"));
    AnsweringColorButton button;
    button.accept = false;
    QSignalSpy changes(&button, &WzColorButton::colorChange);
    button.changeColor();
    QCOMPARE(changes.count(), 0);
    // Blue is the colour of a button that was never given one.
    QCOMPARE(button.color(), QColor(QStringLiteral("blue")));
    QVERIFY(!QSettings().childGroups().contains(QStringLiteral("CustomColors")));
    // The fake dialog had put QColor(1, 2, 3) into this slot, so white shows that the edit was
    // taken back in memory too.
    QCOMPARE(QColorDialog::customColor(3), QColor(Qt::white));
}

void TestSmallWidgets::marginFollowsHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("margin");
    // The expected margins fit a quarter of the height with a floor of 5: 40 gives 10, while 12
    // would give 3 and is raised to 5.
    QTest::newRow("20 pixels") << 20 << 5.0;
    QTest::newRow("40 pixels") << 40 << 10.0;
    QTest::newRow("12 pixels keeps the least margin") << 12 << 5.0;
}

void TestSmallWidgets::marginFollowsHeight()
{
    QFETCH(int, height);
    QFETCH(double, margin);
    WzColorButton button;
    button.setFixedSize(60, height);
    button.setColor(QColor(255, 0, 0, 40));
    QImage image(button.size(), QImage::Format_ARGB32);
    // On a transparent ground, a colour painted with its alpha of 40 would leave a see-through
    // pixel, and the comparison with opaque red would fail.
    image.fill(Qt::transparent);
    button.render(&image);
    QCOMPARE(button.margin(), margin);
    // Painted opaque, kept with its alpha.
    QCOMPARE(image.pixelColor(30, height / 2), QColor(255, 0, 0));
    QCOMPARE(button.color().alpha(), 40);
}

void TestSmallWidgets::fontSizes()
{
    WzFontSizeCombo combo;
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    QCOMPARE(items.join(QLatin1Char(',')),
        QStringLiteral("8,9,10,11,12,14,16,18,20,22,24,26,28,36,48,72"));
    QVERIFY(!combo.isEditable());
}

void TestSmallWidgets::zoomRange()
{
    WzZoomSpinBox zoom;
    QCOMPARE(zoom.minimum(), 25);
    QCOMPARE(zoom.maximum(), 500);
    QCOMPARE(zoom.singleStep(), 25);
    QCOMPARE(zoom.suffix(), QStringLiteral("%"));
}

void TestSmallWidgets::searchTextIsOneQueryValue_data()
{
    // The rows after the first hold characters with a meaning of their own in a URL. An unescaped
    // & would end the value at "R", and an unescaped # would move " code" into the fragment.
    QTest::addColumn<QString>("text");
    QTest::newRow("plain words") << "insert a table";
    QTest::newRow("ampersand") << "R&D";
    QTest::newRow("number sign") << "C# code";
    QTest::newRow("plus and equals") << "a+b=c";
    QTest::newRow("percent") << "50% off";
}

void TestSmallWidgets::searchTextIsOneQueryValue()
{
    QFETCH(QString, text);
    const QUrl url = WzGoogleSearchLineEdit::searchUrl(text);
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.path(), QStringLiteral("/search"));
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), text);
    QCOMPARE(query.queryItemValue(QStringLiteral("as_sitesearch")),
        QStringLiteral("volqen.com/documentation"));
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"

/*
 * Clicks the buttons of a display options bar and checks what the clicks leave in the two records
 * it is bound to. The option tests build a WzLOptions from a short text, bind it, click one button
 * and compare the options and checked buttons with the row's expectations. The structure tests do
 * the same with the rotation and reflection entries of a WzChemicalStructureData. connectButtons
 * comes before the first click, and the bar takes the records by pointer, so they must live
 * through the clicks. Further tests cover layout, pictures and a bar with nothing bound.
 */
#include "WzChemicalStructureData.h"
#include "WzLDisplayOptionsBar.h"
#include "WzLOptions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Object names from left to right. The first eleven are checkable setting buttons and the last
// five act on the structures, so the tests below depend on these positions through i < 11 and
// mid(11).
const QStringList buttonOrder {"showH", "combineH", "noCharge", "atomCharge", "overallCharge",
    "noBondNoPair", "noBondPair", "bondNoPair", "bondPair", "bondElectron", "allElectrons",
    "rotateAntiClockwise", "rotateClockwise", "reflectVertical", "reflectHorizontal", "eraser"};

// The six display settings as "H C U S N A": HideHydrogenBond, ShowChargeOption,
// UseUnbondedPairs, ShowUnbondedPairs, ShowNothing, ShowAllElectrons.
QString describe(const WzLOptions &o)
{
    // The arguments fill %1 to %6 in order, so they have to follow the letters.
    return QStringLiteral("H%1 C%2 U%3 S%4 N%5 A%6")
        .arg(int(o.HideHydrogenBond))
        .arg(o.ShowChargeOption)
        .arg(int(o.UseUnbondedPairs))
        .arg(int(o.ShowUnbondedPairs))
        .arg(int(o.ShowNothing))
        .arg(int(o.ShowAllElectrons));
}

// Reads the notation that describe writes. Settings that the text leaves out keep the default of
// WzLOptions.
WzLOptions optionsFrom(const QString &text)
{
    WzLOptions o;
    // Fields are parted by exactly one space; two in a row would give an empty field, for which
    // at(0) is out of range.
    for (const QString &field : text.split(QLatin1Char(' '))) {
        // For "C2" the letter picks ShowChargeOption and the rest, "2", becomes its value.
        const int value = field.mid(1).toInt();
        switch (field.at(0).toLatin1()) {
        case 'H':
            o.HideHydrogenBond = value;
            break;
        case 'C':
            o.ShowChargeOption = value;
            break;
        case 'U':
            o.UseUnbondedPairs = value;
            break;
        case 'S':
            o.ShowUnbondedPairs = value;
            break;
        case 'N':
            o.ShowNothing = value;
            break;
        case 'A':
            o.ShowAllElectrons = value;
            break;
        default:
            break;
        }
    }
    return o;
}

// The result is null when no child button has the name. The callers use it without a check, so
// they must pass names that exist, as those in buttonOrder do.
QPushButton *button(const WzLDisplayOptionsBar &bar, const QString &name)
{
    return bar.findChild<QPushButton *>(name);
}

QStringList checkedButtons(const WzLDisplayOptionsBar &bar)
{
    // The names come in bar order, whatever the order of clicks, so expected lists have to be
    // written in that order too.
    QStringList names;
    for (const QString &name : buttonOrder) {
        if (button(bar, name)->isChecked())
            names.append(name);
    }
    return names;
}

// Clicks the buttons in turn and counts the updates they ask for.
int clickAll(WzLDisplayOptionsBar &bar, const QStringList &names)
{
    // The spy starts here, so updates caused by binding records or by earlier clicks are not
    // counted.
    QSignalSpy updates(&bar, &WzLDisplayOptionsBar::needUpdate);
    for (const QString &name : names)
        QTest::mouseClick(button(bar, name), Qt::LeftButton);
    return int(updates.count());
}

} // namespace

// The slots share no state, as each builds its own bar and records. A slot ending in _data fills
// the rows for the slot named without that ending.
class TestWzLDisplayOptionsBar : public QObject
{
    Q_OBJECT

private slots:
    void buttonsInLayoutOrder();
    void buttonsShowTheirOwnPictures();
    void optionButtons_data();
    void optionButtons();
    void structureButtons_data();
    void structureButtons();
    void eraserResetsEveryStructure();
    void unboundBarOnlyAsksForUpdates();
};

void TestWzLDisplayOptionsBar::buttonsInLayoutOrder()
{
    WzLDisplayOptionsBar bar;
    QCOMPARE(bar.size(), QSize(1232, 52));
    QCOMPARE(bar.windowTitle(), QStringLiteral("WzLDisplayOptionsBar"));
    auto *layout = qobject_cast<QHBoxLayout *>(bar.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 2);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        auto *pushButton = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        // Null for a spacer or a nested layout as well, so the layout may hold nothing but push
        // buttons.
        QVERIFY(pushButton);
        names.append(pushButton->objectName());
        QCOMPARE(pushButton->isCheckable(), i < 11);
        QCOMPARE(pushButton->maximumSize(), QSize(52, 52));
        QCOMPARE(pushButton->iconSize(), QSize(24, 24));
        QVERIFY(pushButton->text().isEmpty());
    }
    QCOMPARE(names, buttonOrder);
}

// Every button's SVG picture loads from the resources, draws something at the bar's icon size and
// differs from every other button's.
void TestWzLDisplayOptionsBar::buttonsShowTheirOwnPictures()
{
    WzLDisplayOptionsBar bar;
    QList<QImage> pictures;
    for (const QString &name : buttonOrder) {
        const QIcon icon = button(bar, name)->icon();
        QVERIFY2(!icon.isNull(), qPrintable(name));
        // One fixed format gives each picture an alpha channel for the ink check and makes the
        // later comparison one of pixels.
        const QImage picture
            = icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY2(ink, qPrintable(name));
        // Pictures are stored in the order of buttonOrder, so index i also names the earlier
        // button in a failure message such as "showH = combineH".
        for (qsizetype i = 0; i < pictures.size(); ++i)
            QVERIFY2(pictures.at(i) != picture, qPrintable(buttonOrder.at(i) + " = " + name));
        pictures.append(picture);
    }
}

// Each row clicks one button on options given as "H C U S N A" and shows the options and the
// checked buttons after it.
void TestWzLDisplayOptionsBar::optionButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("showH") << "showH"
                           << "H1 C2 U0 S0 N0 A0"
                           << "H0 C2 U0 S0 N0 A0"
                           << QStringList {"showH", "overallCharge", "bondNoPair"};
    // A click on a checked button must not uncheck it. The options stay the same, yet
    // optionButtons still expects one update.
    QTest::newRow("showH when shown stays checked")
        << "showH"
        << "H0 C1 U1 S1 N0 A0"
        << "H0 C1 U1 S1 N0 A0" << QStringList {"showH", "atomCharge", "bondElectron"};
    // Hiding the hydrogens turns C1 into C2. It also clears U and S, which moves the bond choice
    // from bondElectron to bondNoPair.
    QTest::newRow("combineH turns an atom charge into the overall one")
        << "combineH"
        << "H0 C1 U1 S1 N0 A0"
        << "H1 C2 U0 S0 N0 A0" << QStringList {"combineH", "overallCharge", "bondNoPair"};
    QTest::newRow("combineH keeps no charge")
        << "combineH"
        << "H0 C0 U1 S1 N1 A1"
        << "H1 C0 U0 S0 N0 A0" << QStringList {"combineH", "noCharge", "bondNoPair"};
    QTest::newRow("noCharge") << "noCharge"
                              << "H1 C2 U0 S0 N0 A0"
                              << "H1 C0 U0 S0 N0 A0"
                              << QStringList {"combineH", "noCharge", "bondNoPair"};
    QTest::newRow("atomCharge shows the hydrogens")
        << "atomCharge"
        << "H1 C2 U0 S0 N0 A0"
        << "H0 C1 U0 S0 N0 A0" << QStringList {"showH", "atomCharge", "bondNoPair"};
    QTest::newRow("overallCharge keeps hidden hydrogens")
        << "overallCharge"
        << "H1 C0 U0 S0 N0 A0"
        << "H1 C2 U0 S0 N0 A0" << QStringList {"combineH", "overallCharge", "bondNoPair"};
    // The six bond buttons set U, S, N and A together: noBondNoPair gives 0 0 1 0, noBondPair 1 0
    // 1 0, bondNoPair 0 0 0 0, bondPair 1 0 0 0, bondElectron 1 1 0 0 and allElectrons 1 1 0 1. H1
    // with C1 is left alone here, although clicking combineH or atomCharge would not leave that
    // pair.
    QTest::newRow("noBondNoPair") << "noBondNoPair"
                                  << "H1 C1 U1 S1 N0 A1"
                                  << "H1 C1 U0 S0 N1 A0"
                                  << QStringList {"combineH", "atomCharge", "noBondNoPair"};
    QTest::newRow("noBondPair") << "noBondPair"
                                << "H0 C1 U0 S1 N0 A1"
                                << "H0 C1 U1 S0 N1 A0"
                                << QStringList {"showH", "atomCharge", "noBondPair"};
    QTest::newRow("bondNoPair keeps hidden hydrogens")
        << "bondNoPair"
        << "H1 C2 U1 S1 N1 A0"
        << "H1 C2 U0 S0 N0 A0" << QStringList {"combineH", "overallCharge", "bondNoPair"};
    // In the rows for bondPair, bondElectron and allElectrons H1 becomes H0, while noBondNoPair
    // and bondNoPair leave it at 1.
    QTest::newRow("bondPair shows the hydrogens")
        << "bondPair"
        << "H1 C2 U0 S1 N1 A1"
        << "H0 C2 U1 S0 N0 A0" << QStringList {"showH", "overallCharge", "bondPair"};
    QTest::newRow("bondElectron") << "bondElectron"
                                  << "H1 C0 U0 S0 N1 A1"
                                  << "H0 C0 U1 S1 N0 A0"
                                  << QStringList {"showH", "noCharge", "bondElectron"};
    QTest::newRow("allElectrons") << "allElectrons"
                                  << "H1 C1 U0 S0 N1 A0"
                                  << "H0 C1 U1 S1 N0 A1"
                                  << QStringList {"showH", "atomCharge", "allElectrons"};
}

void TestWzLDisplayOptionsBar::optionButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    WzLDisplayOptionsBar bar;
    bar.connectButtons();
    WzLOptions options = optionsFrom(before);
    // Copied before the click, so that fields outside the six settings can be compared afterwards.
    const WzLOptions untouched = options;
    bar.setOptions(&options);
    bar.syncButtons();
    QCOMPARE(clickAll(bar, {name}), 1);
    // QTEST compares with the current row's column of that name, which is why "after" and
    // "checked" are not fetched above.
    QTEST(describe(options), "after");
    QTEST(checkedButtons(bar), "checked");
    // Settings that no button names stay as they were.
    QCOMPARE(options.StructuralBondLen, untouched.StructuralBondLen);
    QCOMPARE(options.UsePh, untouched.UsePh);
}

void TestWzLDisplayOptionsBar::structureButtons_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("structure");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("reverse");
    QTest::addColumn<int>("reverseH");
    const QString clockwise = QStringLiteral("rotateClockwise");
    // Each turn adds 15 degrees, so eleven give 165. With -1 as the selection the buttons act on
    // structure 0.
    QTest::newRow("eleven turns clockwise")
        << -1 << QStringList(11, clockwise) << 0 << 165 << 0 << 0;
    // 24 x 15 = 360, which wraps to 0.
    QTest::newRow("a full turn comes back to 0")
        << 2 << QStringList(24, clockwise) << 2 << 0 << 0 << 0;
    // 0 - 15 would be negative and wraps to 345.
    QTest::newRow("anticlockwise from 0")
        << -1 << QStringList {"rotateAntiClockwise"} << 0 << 345 << 0 << 0;
    QTest::newRow("there and back")
        << 5 << QStringList {clockwise, "rotateAntiClockwise"} << 5 << 0 << 0 << 0;
    // 19 is the last valid index. The vertical button changes reverse and the horizontal one
    // reverseH.
    QTest::newRow("reflected vertically")
        << 19 << QStringList {"reflectVertical"} << 19 << 0 << 1 << 0;
    // Each click toggles the entry, from 0 to 1 and back to 0.
    QTest::newRow("reflected vertically twice")
        << 0 << QStringList {"reflectVertical", "reflectVertical"} << 0 << 0 << 0 << 0;
    QTest::newRow("reflected horizontally")
        << 3 << QStringList {"reflectHorizontal"} << 3 << 0 << 0 << 1;
}

void TestWzLDisplayOptionsBar::structureButtons()
{
    QFETCH(int, selected);
    QFETCH(QStringList, clicks);
    QFETCH(int, structure);
    WzLDisplayOptionsBar bar;
    bar.connectButtons();
    WzChemicalStructureData data;
    data.m_selectedStructure = selected;
    bar.setStructureData(&data);
    QCOMPARE(clickAll(bar, clicks), clicks.size());
    QTEST(data.m_rotate[structure], "rotation");
    QTEST(data.m_reverse[structure], "reverse");
    QTEST(data.m_reverseH[structure], "reverseH");
    // No other structure moves.
    WzChemicalStructureData others = data;
    // With the clicked structure set back to 0, the copy has to match a fresh record, so a change
    // to a wrong index shows up here.
    others.m_rotate[structure] = 0;
    others.m_reverse[structure] = 0;
    others.m_reverseH[structure] = 0;
    WzChemicalStructureData fresh;
    fresh.m_selectedStructure = selected;
    QVERIFY(others.m_rotate == fresh.m_rotate && others.m_reverse == fresh.m_reverse
        && others.m_reverseH == fresh.m_reverseH);
    QCOMPARE(data.m_selectedStructure, selected);
}

void TestWzLDisplayOptionsBar::eraserResetsEveryStructure()
{
    WzLDisplayOptionsBar bar;
    bar.connectButtons();
    WzLOptions options = optionsFrom(QStringLiteral("H0 C2 U1 S0 N1 A0"));
    WzChemicalStructureData data;
    for (int i = 0; i < WzChemicalStructureData::kStructures; ++i) {
        // Each structure gets at least one entry other than 0, so a skipped one is noticed:
        // structure 0 has reverseH 1, structure 3 has rotation 45 and reverse 1. The largest
        // rotation is 15 x 19 = 285, below a full turn.
        data.m_rotate[i] = 15 * i;
        data.m_reverse[i] = i % 2;
        data.m_reverseH[i] = 1 - i % 2;
    }
    data.m_numClicks = 7;
    data.m_selectedItem = 4;
    data.m_selectedStructure = 2;
    data.m_typed = QStringLiteral("CH4");
    bar.setOptions(&options);
    bar.setStructureData(&data);
    QCOMPARE(clickAll(bar, {QStringLiteral("eraser")}), 1);

    // The eraser has to lead back to a default record. m_typed and m_clicks are copied after the
    // click, so the comparison asks nothing of them.
    WzChemicalStructureData expected;
    expected.m_typed = data.m_typed;
    expected.m_clicks = data.m_clicks;
    QVERIFY(data == expected);
    QCOMPARE(data.m_numClicks, 0);
    QCOMPARE(data.m_selectedItem, -1);
    QCOMPARE(data.m_selectedStructure, -1);
    QCOMPARE(describe(options), QStringLiteral("H0 C2 U1 S0 N1 A0"));
    // This test never calls syncButtons itself, yet the checked buttons have to match the bound
    // options, which the eraser leaves alone.
    QCOMPARE(checkedButtons(bar), (QStringList {"showH", "overallCharge", "noBondPair"}));

    // A selection outside the twenty structures the record keeps changes nothing.
    data.m_selectedStructure = 20;
    // 20 is the first index past the end. The clicks still ask for three updates, but no entry may
    // change.
    QCOMPARE(clickAll(bar,
                 {QStringLiteral("rotateClockwise"), QStringLiteral("reflectVertical"),
                     QStringLiteral("reflectHorizontal")}),
        3);
    QVERIFY(data == expected);
}

void TestWzLDisplayOptionsBar::unboundBarOnlyAsksForUpdates()
{
    WzLDisplayOptionsBar bar;
    bar.connectButtons();
    QCOMPARE(clickAll(bar, buttonOrder), buttonOrder.size());

    // Options without structure data: the structure buttons still only ask for an update.
    WzLOptions options;
    const QString before = describe(options);
    bar.setOptions(&options);
    // mid(11) leaves out the setting buttons, which would change the bound options.
    QCOMPARE(clickAll(bar, buttonOrder.mid(11)), 5);
    QCOMPARE(describe(options), before);
}

// QTEST_MAIN supplies main with an application object and runs the private slots. The moc file is
// included because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWzLDisplayOptionsBar)
#include "tst_wzldisplayoptionsbar.moc"

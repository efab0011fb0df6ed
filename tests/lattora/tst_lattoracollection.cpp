/*
 * Drives a LattoraCollection through typed text, selection changes and wheel events, and checks
 * what reaches its graphics, its entry line and its two option bars. init() gives each test a
 * fresh collection, a line edit and a font bar binder that merely records the pointers it is
 * handed. Tests then add graphics with addGraphic(), whose last one becomes the current graphic,
 * and compare formulas and bindings. Because the recorded list keeps its order, a test can tell
 * that the font bar was released, seen as nullptr, before it was bound again.
 */
#include "LattoraCollection.h"

#include "LattoraWidget.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzLDisplayOptionsBar.h"

#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The formula is set before the graphic joins the collection, so the entry line already shows it
// when the graphic becomes current. The unchecked cast relies on createGraphic() making a
// LattoraWidget.
LattoraWidget *addGraphic(LattoraCollection &collection, const QString &formula)
{
    auto *graphic = static_cast<LattoraWidget *>(collection.createGraphic(QString(), QString()));
    graphic->setRaw(formula);
    collection.addGraphic(graphic);
    return graphic;
}

// The event is delivered synchronously, so it may live on the stack and its signals have been
// emitted on return. The angle goes into the vertical part, where 120 is one notch of a common
// mouse wheel.
void sendWheel(QWidget *widget, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

// The formulas a graphic was given, in order, as its repaints see them.
class FormulaRecorder : public QObject
{
public:
    explicit FormulaRecorder(LattoraWidget *graphic)
    {
        // The formula is read while the signal is being emitted, so a passing value such as a
        // single blank is caught too. With the recorder as context object, the connection ends
        // when the recorder is destroyed.
        connect(graphic, &WzGraphicBase::refreshScreen, this,
            [this, graphic] { formulas << graphic->raw(); });
    }
    QStringList formulas;
};

} // namespace

class TestLattoraCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newCollection();
    void emptyCollectionChangesNothing();
    void typingReachesTheCurrentGraphic_data();
    void typingReachesTheCurrentGraphic();
    void selectionBindsTheBars();
    void switchingToAnEmptyFormulaEmptiesTheEntryLine();
    void barsAreOptional();
    void wheel_data();
    void wheel();
    void displayBarRepaints();

private:
    TemporaryUserFolders m_folders;
    std::unique_ptr<LattoraCollection> m_collection;
    std::unique_ptr<QLineEdit> m_line;
    // Filled by the binder from init(). A test that needs setup clears it again, so that just the
    // bindings of the step under test remain.
    QList<WzLOptions *> m_fontBarBindings;
};

void TestLattoraCollection::initTestCase()
{
    // Runs once before the first init(), so every collection here is built with the folders and
    // the product in place.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
}

void TestLattoraCollection::init()
{
    m_collection = std::make_unique<LattoraCollection>();
    // The line starts with text so that newCollection() can see setEntryLine() empty it.
    m_line = std::make_unique<QLineEdit>(QStringLiteral("left over"));
    m_collection->setEntryLine(m_line.get());
    m_fontBarBindings.clear();
    m_collection->setFontBarBinder([this](WzLOptions *options) { m_fontBarBindings << options; });
}

void TestLattoraCollection::cleanup()
{
    // The collection goes first, while the line it was given still exists. Clearing the settings
    // keeps stored values from reaching the next test.
    m_collection.reset();
    m_line.reset();
    QSettings().clear();
}

void TestLattoraCollection::newCollection()
{
    QCOMPARE(m_collection->background(), QColor(100, 255, 100, 50));
    QCOMPARE(m_collection->count(), 0);
    QVERIFY(m_collection->displayOptionsBar());
    // Handing the entry line over empties it.
    QVERIFY(m_line->text().isEmpty());
}

void TestLattoraCollection::emptyCollectionChangesNothing()
{
    m_collection->updateFromTextEditor(QStringLiteral("CH4"), true);
    m_collection->updateSelected();
    QVERIFY(!m_collection->currentLattoraGraphic());
    QVERIFY(!m_collection->displayOptionsBar()->options());
    QVERIFY(!m_collection->displayOptionsBar()->structureData());
    // A single nullptr for both calls together: the font bar is released once and no options are
    // bound after it.
    QCOMPARE(m_fontBarBindings, (QList<WzLOptions *> {nullptr}));
}

void TestLattoraCollection::typingReachesTheCurrentGraphic_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<QStringList>("repaints");
    // On the first keystroke the graphic is repainted twice, first with a single blank and then
    // with the typed text. Later keystrokes repaint it once.
    QTest::newRow("first keystroke") << true << QStringList {" ", "C2H5OH"};
    QTest::newRow("later keystroke") << false << QStringList {"C2H5OH"};
}

void TestLattoraCollection::typingReachesTheCurrentGraphic()
{
    QFETCH(bool, first);
    LattoraWidget *other = addGraphic(*m_collection, QStringLiteral("NaCl"));
    LattoraWidget *current = addGraphic(*m_collection, QString());
    // Attached after both graphics were added, so repaints caused by the setup are not in the
    // list.
    FormulaRecorder recorder(current);
    m_collection->updateFromTextEditor(QStringLiteral("C2H5OH"), first);
    QTEST(recorder.formulas, "repaints");
    QCOMPARE(current->raw(), QStringLiteral("C2H5OH"));
    QCOMPARE(other->raw(), QStringLiteral("NaCl"));
}

void TestLattoraCollection::selectionBindsTheBars()
{
    LattoraWidget *first = addGraphic(*m_collection, QStringLiteral("CH4"));
    LattoraWidget *second = addGraphic(*m_collection, QStringLiteral("NH3"));
    QCOMPARE(m_line->text(), QStringLiteral("NH3"));
    // Adding the two graphics has bound the font bar already.
    m_fontBarBindings.clear();

    m_collection->changeSelection(first);
    WzLDisplayOptionsBar *bar = m_collection->displayOptionsBar();
    // Addresses are compared, because the bar has to work on the graphic's own options and data,
    // not on equal copies.
    QCOMPARE(bar->options(), &first->options());
    QCOMPARE(bar->structureData(), &first->structureData());
    QCOMPARE(m_line->text(), QStringLiteral("CH4"));
    // The font bar is let go before the line changes, then bound to the new graphic.
    QCOMPARE(m_fontBarBindings, (QList<WzLOptions *> {nullptr, &first->options()}));

    // Typing after the switch goes into the graphic switched to.
    m_collection->updateFromTextEditor(QStringLiteral("CH3Cl"), false);
    QCOMPARE(first->raw(), QStringLiteral("CH3Cl"));
    QCOMPARE(second->raw(), QStringLiteral("NH3"));
}

void TestLattoraCollection::switchingToAnEmptyFormulaEmptiesTheEntryLine()
{
    LattoraWidget *empty = addGraphic(*m_collection, QString());
    LattoraWidget *methane = addGraphic(*m_collection, QStringLiteral("CH4"));
    QCOMPARE(m_line->text(), QStringLiteral("CH4"));
    // The line's own edit signal goes on to the collection, as the font bar passes it on.
    connect(m_line.get(), &QLineEdit::textChanged, m_collection.get(),
        [this](const QString &text) { m_collection->updateFromTextEditor(text, false); });

    // Emptying the line emits textChanged, so updateFromTextEditor() runs with an empty text in
    // the middle of the switch. That must not wipe the formula of the graphic being left, which is
    // why methane is checked for CH4 at the end.
    m_collection->changeSelection(empty);
    QVERIFY(m_line->text().isEmpty());
    QVERIFY(empty->raw().isEmpty());
    m_line->setText(QStringLiteral("H"));
    QCOMPARE(empty->raw(), QStringLiteral("H"));
    QCOMPARE(methane->raw(), QStringLiteral("CH4"));
}

void TestLattoraCollection::barsAreOptional()
{
    // This collection gets neither an entry line nor a font bar binder, and typing must still
    // reach its graphic.
    LattoraCollection bare;
    auto *graphic = static_cast<LattoraWidget *>(bare.createGraphic(QString(), QString()));
    bare.addGraphic(graphic);
    bare.updateFromTextEditor(QStringLiteral("O2"), true);
    bare.updateSelected();
    QCOMPARE(graphic->raw(), QStringLiteral("O2"));
    QVERIFY(!bare.entryLine());

    // A line deleted by the tool bar that held it is forgotten.
    auto *line = new QLineEdit;
    bare.setEntryLine(line);
    delete line;
    bare.syncEntryBars(graphic);
    QVERIFY(!bare.entryLine());
}

void TestLattoraCollection::wheel_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("zoomOuts");
    QTest::newRow("ctrl up") << 120 << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("ctrl down") << -120 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 1;
    // Only a positive angle zooms in; with Ctrl held, zero falls on the same side as a negative
    // one.
    QTest::newRow("ctrl, no delta zooms out")
        << 0 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("no ctrl") << 120 << Qt::KeyboardModifiers(Qt::NoModifier) << 0 << 0;
}

void TestLattoraCollection::wheel()
{
    QFETCH(int, angle);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QSignalSpy zoomIns(m_collection.get(), &LattoraCollection::incZoom);
    QSignalSpy zoomOuts(m_collection.get(), &LattoraCollection::decZoom);
    sendWheel(m_collection.get(), angle, modifiers);
    // The count is cast because QTEST needs the same type as the int column.
    QTEST(int(zoomIns.count()), "zoomIns");
    QTEST(int(zoomOuts.count()), "zoomOuts");
}

void TestLattoraCollection::displayBarRepaints()
{
    LattoraWidget *graphic = addGraphic(*m_collection, QStringLiteral("CH3CH2OH"));
    // Selects the structure whose turn is read from m_rotate[0] below.
    graphic->structureData().m_selectedStructure = 0;
    m_collection->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_collection.get()));
    // A button of the bar changes the graphic's data and asks the collection to repaint.
    QMetaObject::invokeMethod(m_collection->displayOptionsBar(), "rotateClockwise");
    // The slot was called by name, so a renamed slot would still compile and would first show up
    // here as an unturned structure.
    QVERIFY(graphic->structureData().m_rotate[0] != 0);
    // Painting happens later, from the event loop, so the structure set is polled until the
    // formula has arrived in it. This is also why the window had to be exposed first.
    QTRY_VERIFY(graphic->structureSet().m_data.m_typed == QStringLiteral("CH3CH2OH"));
}

QTEST_MAIN(TestLattoraCollection)
#include "tst_lattoracollection.moc"

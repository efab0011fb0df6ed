/*
 * Drives the thumbnail row, and the film strip that frames it, with synthetic mouse events and
 * direct calls, then checks the order, selection, scroll offset and emitted signals. init() gives
 * a test a shown 600 by 75 row and a notifier that answers confirmation questions from m_answer
 * while recording them in m_notices; fill() then appends captioned graphics that m_graphics owns.
 * Cells are 112 pixels wide, so while the scroll offset is 0 an x position divided by 112 gives
 * the index it hits. cleanup() has to drop the row before the graphics it points to.
 */
#include "TestGraphic.h"

#include "ProcessValues.h"
#include "UserNotifier.h"
#include "WzFilmStrip.h"
#include "WzGraphicThumbnails.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A mouse move with the left button held, which QTest cannot send to a widget.
void dragTo(QWidget *widget, int x)
{
    // The y of 30 matches the presses and releases in the tests, so a drag is purely horizontal.
    const QPointF local(x, 30);
    // A move event is caused by no button, hence NoButton; the held button is reported in the
    // separate set of pressed buttons.
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns and does not take ownership, so an event on the stack
    // is enough and the tests can check the result straight away.
    QApplication::sendEvent(widget, &move);
}

// Valid only while the row is not scrolled: cell 1 gives x = 112 + 56 = 168. The y of 30 lies
// below the delete mark, which covers y 9 to 14, so a click here selects and does not ask to
// delete.
QPoint cellCentre(int cell)
{
    return QPoint(112 * cell + 56, 30);
}

} // namespace

class TestFilmStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newRow();
    void addGraphicSelectsTheLast();
    void clickSelects();
    void dragScrollsWithinTheRow();
    void holdAndMoveReorders();
    void releaseBeforeTheTimerPicksNothingUp();
    void deleteAsksFirst();
    void deleteTheOnlyThumbnail();
    void deleteTheFirstSelectsItsNeighbour();
    void rightClickAsksToEdit();
    void doubleClickSelects();
    void setCurrentGraphicDoesNotEcho();
    void stepThroughTheRow();
    void farThumbnailsAreNotDrawn();
    void deletedGraphicLeavesAnEmptyCell();
    void filmStripFramesTheRow();

private:
    TestGraphic *graphic(int index) { return m_graphics[index].get(); }
    void fill(int count);

    std::unique_ptr<WzGraphicThumbnails> m_thumbs;
    // Owns the graphics; the row is only given their addresses. As members are destroyed in
    // reverse order, these would go before m_thumbs if cleanup() did not reset the row first.
    std::vector<std::unique_ptr<TestGraphic>> m_graphics;
    // What the replaced notifier returns to a confirmation question. A test changes it before the
    // click that raises the question, and init() puts it back to Yes.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    QList<UserNotice> m_notices;
};

void TestFilmStrip::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    // Cell widths and mark positions are asserted in pixels, so the resolution is set here and not
    // taken from the machine.
    setScreenDpi(96);
}

void TestFilmStrip::init()
{
    m_notices.clear();
    m_answer = QMessageBox::Yes;
    // Answers at once, where a real message box would block the test waiting for a user. The
    // function captures this, so cleanup() has to uninstall it before the test object goes away.
    setUserNotifier(UserNotifier {[this](QWidget *, const UserNotice &notice) {
                                      m_notices.append(notice);
                                      return m_answer;
                                  },
        {}, {}, {}, {}});
    m_thumbs = std::make_unique<WzGraphicThumbnails>();
    m_thumbs->resize(600, 75);
    m_thumbs->show();
    // Qt ignores repaint() on a hidden widget, so tests that inspect drawing or the delete mark
    // need the window to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_thumbs.get()));
}

void TestFilmStrip::cleanup()
{
    m_thumbs.reset();
    m_graphics.clear();
    resetUserNotifier();
}

// Captions run A, B, C and so on from the count given. Adding selects the new graphic, so
// afterwards the last one is selected and not the first.
void TestFilmStrip::fill(int count)
{
    for (int i = 0; i < count; ++i) {
        m_graphics.push_back(std::make_unique<TestGraphic>());
        m_graphics.back()->setCaption(QString(QChar(u'A' + i)));
        m_thumbs->addGraphic(m_graphics.back().get());
    }
}

void TestFilmStrip::newRow()
{
    WzGraphicThumbnails thumbs;
    QCOMPARE(thumbs.objectName(), QStringLiteral("WzGraphicThumbnails"));
    QCOMPARE(thumbs.windowTitle(), QStringLiteral("WzGraphicThumbnails"));
    QCOMPARE(thumbs.contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(thumbs.selectedIndex(), -1);
    // An offset of -1 marks a row that has had nothing added; after fill() it is 0.
    QCOMPARE(thumbs.scrollOffset(), -1.0);
    QCOMPARE(thumbs.thumbnailWidth(), 112);
    QCOMPARE(thumbs.thumbnailHeight(), 75);
}

void TestFilmStrip::addGraphicSelectsTheLast()
{
    fill(3);
    QCOMPARE(m_thumbs->selectedIndex(), 2);
    QCOMPARE(m_thumbs->scrollOffset(), 0.0);
    TestGraphic extra;
    // addGraphic() returns the index of the new thumbnail, here 3 after the three from fill().
    QCOMPARE(m_thumbs->addGraphic(&extra), 3);
    m_thumbs->clear();
    QCOMPARE(m_thumbs->count(), 0);
    // clear() leaves the selected index as it was, so an index of 0 or more does not prove that a
    // thumbnail exists; count() has to be looked at too.
    QCOMPARE(m_thumbs->selectedIndex(), 3);
}

void TestFilmStrip::clickSelects()
{
    fill(4);
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(1));
    QCOMPARE(m_thumbs->selectedIndex(), 1);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection[0][0].value<WzGraphicBase *>(), graphic(1));
    // Beyond the last thumbnail the last one is selected.
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, QPoint(590, 30));
    // 590 / 112 falls in cell 5, which is past index 3, so the result is limited to the last
    // thumbnail.
    QCOMPARE(m_thumbs->selectedIndex(), 3);
}

void TestFilmStrip::dragScrollsWithinTheRow()
{
    fill(4);
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    QTest::mousePress(m_thumbs.get(), Qt::LeftButton, {}, QPoint(300, 30));
    dragTo(m_thumbs.get(), 100);
    QTest::mouseRelease(m_thumbs.get(), Qt::LeftButton, {}, QPoint(100, 30));
    // The content follows the mouse: 300 - 100 = 200 pixels. A press that turns into a drag only
    // scrolls, so the selection stays on the last thumbnail and no signal is sent.
    QCOMPARE(m_thumbs->scrollOffset(), 200.0);
    QCOMPARE(selection.size(), 0);
    QCOMPARE(m_thumbs->selectedIndex(), 3);

    // Never beyond the last thumbnail's left edge, nor before the first.
    QTest::mousePress(m_thumbs.get(), Qt::LeftButton, {}, QPoint(500, 30));
    dragTo(m_thumbs.get(), 10);
    QTest::mouseRelease(m_thumbs.get(), Qt::LeftButton, {}, QPoint(10, 30));
    // 200 + (500 - 10) would be 690, but the limit is the left edge of the last cell, 3 * 112 =
    // 336.
    QCOMPARE(m_thumbs->scrollOffset(), 336.0);
    QTest::mousePress(m_thumbs.get(), Qt::LeftButton, {}, QPoint(10, 30));
    dragTo(m_thumbs.get(), 590);
    QTest::mouseRelease(m_thumbs.get(), Qt::LeftButton, {}, QPoint(590, 30));
    // 336 - (590 - 10) would be -244, which is held at 0.
    QCOMPARE(m_thumbs->scrollOffset(), 0.0);
    QCOMPARE(selection.size(), 0);
}

// A press held still until the timer fires picks the thumbnail up, and later moves carry it along.
// The test calls timerFired() itself, so it does not depend on real waiting time.
void TestFilmStrip::holdAndMoveReorders()
{
    fill(4);
    QSignalSpy order(m_thumbs.get(), &WzGraphicThumbnails::updateList);
    QTest::mousePress(m_thumbs.get(), Qt::LeftButton, {}, QPoint(50, 30));
    // Half a second later the button is still down on the same spot.
    m_thumbs->timerFired();
    QVERIFY(m_thumbs->isMoving());
    QCOMPARE(m_thumbs->selectedIndex(), 0);
    // From x = 50 the mouse goes to 122, inside cell 1, and then to 234, inside cell 2. A
    // therefore passes B and then C, which turns A B C D into B C A D.
    dragTo(m_thumbs.get(), 122);
    dragTo(m_thumbs.get(), 234);
    QTest::mouseRelease(m_thumbs.get(), Qt::LeftButton, {}, QPoint(234, 30));
    const QList<WzGraphicBase *> expected = {graphic(1), graphic(2), graphic(0), graphic(3)};
    // Two cells were crossed but the new order is announced once, complete, and the selected index
    // follows A to position 2.
    QCOMPARE(order.size(), 1);
    QCOMPARE(order[0][0].value<QList<WzGraphicBase *>>(), expected);
    QCOMPARE(m_thumbs->graphics(), expected);
    QCOMPARE(m_thumbs->selectedIndex(), 2);
    // The next press ends the move.
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(3));
    QVERIFY(!m_thumbs->isMoving());
    QCOMPARE(order.size(), 1);
}

void TestFilmStrip::releaseBeforeTheTimerPicksNothingUp()
{
    fill(2);
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(0));
    m_thumbs->timerFired();
    QVERIFY(!m_thumbs->isMoving());
    // Nor does a press whose mouse moved before the timer.
    QTest::mousePress(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(0));
    // The press was at x = 56, so a shift of 4 pixels is already enough to keep the timer from
    // picking the thumbnail up.
    dragTo(m_thumbs.get(), 60);
    m_thumbs->timerFired();
    QVERIFY(!m_thumbs->isMoving());
    QTest::mouseRelease(m_thumbs.get(), Qt::LeftButton, {}, QPoint(60, 30));
}

void TestFilmStrip::deleteAsksFirst()
{
    fill(4);
    // repaint() draws immediately, where update() would only queue it, so the row has been drawn
    // with its present selection before the mark is read and clicked.
    m_thumbs->repaint();
    // The cross sits near the right edge of the selected (last) thumbnail.
    QCOMPARE(m_thumbs->deleteMark(), QRect(4 * 112 - 15, 9, 6, 6));
    QSignalSpy deleted(m_thumbs.get(), &WzGraphicThumbnails::deleteWidget);
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    m_answer = QMessageBox::No;
    // x = 435 and y = 11 lie inside the mark, which spans x 433 to 438 and y 9 to 14.
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, QPoint(4 * 112 - 13, 11));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices[0].title, QStringLiteral("Confirm Delete"));
    QCOMPARE(m_notices[0].text, QStringLiteral("Really Delete?"));
    QCOMPARE(m_notices[0].icon, QMessageBox::Warning);
    QCOMPARE(m_notices[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m_thumbs->count(), 4);
    QCOMPARE(deleted.size(), 0);

    m_answer = QMessageBox::Yes;
    // Drops whatever the declined click recorded, so entry 0 below belongs to the confirmed
    // deletion.
    selection.clear();
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, QPoint(4 * 112 - 13, 11));
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted[0][0].value<WzGraphicBase *>(), graphic(3));
    QCOMPARE(m_thumbs->graphics(), QList<WzGraphicBase *>({graphic(0), graphic(1), graphic(2)}));
    QCOMPARE(selection[0][0].value<WzGraphicBase *>(), graphic(2));
    // The last thumbnail has no right neighbour, so the selection moves to the one before it, C at
    // index 2.
    QCOMPARE(m_thumbs->selectedIndex(), 2);
}

void TestFilmStrip::deleteTheOnlyThumbnail()
{
    fill(1);
    m_thumbs->repaint();
    QSignalSpy deleted(m_thumbs.get(), &WzGraphicThumbnails::deleteWidget);
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, QPoint(112 - 13, 11));
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(m_thumbs->count(), 0);
    // With nothing left to select the index returns to -1, unlike after clear().
    QCOMPARE(m_thumbs->selectedIndex(), -1);
}

void TestFilmStrip::deleteTheFirstSelectsItsNeighbour()
{
    fill(3);
    m_thumbs->setCurrentGraphic(graphic(0));
    m_thumbs->repaint();
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    QSignalSpy deleted(m_thumbs.get(), &WzGraphicThumbnails::deleteWidget);
    // Two separate spies cannot tell which signal came first, so both signals also write into one
    // shared list.
    QStringList order;
    connect(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged, this,
        [&] { order << QStringLiteral("selection"); });
    connect(m_thumbs.get(), &WzGraphicThumbnails::deleteWidget, this,
        [&] { order << QStringLiteral("delete"); });
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, QPoint(112 - 13, 11));
    QCOMPARE(deleted[0][0].value<WzGraphicBase *>(), graphic(0));
    // The graphic about to go is never announced as the selection.
    QCOMPARE(selection[0][0].value<WzGraphicBase *>(), graphic(1));
    // Only the first two entries are compared, which leaves room for further signals after them. A
    // listener hears of the new selection before the old graphic is reported as deleted.
    QCOMPARE(order.mid(0, 2), QStringList({"selection", "delete"}));
    // B was announced as index 1's graphic and slides to index 0 once A is gone.
    QCOMPARE(m_thumbs->selectedIndex(), 0);
}

void TestFilmStrip::rightClickAsksToEdit()
{
    fill(3);
    QSignalSpy edit(m_thumbs.get(), &WzGraphicThumbnails::editSelection);
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    QTest::mouseClick(m_thumbs.get(), Qt::RightButton, {}, cellCentre(1));
    QCOMPARE(edit.size(), 1);
    QCOMPARE(edit[0][0].value<WzGraphicBase *>(), graphic(1));
    // The right click also selects the thumbnail under the mouse, so selection and edit request
    // name the same graphic.
    QCOMPARE(selection.size(), 1);
    QCOMPARE(m_thumbs->selectedIndex(), 1);
}

void TestFilmStrip::doubleClickSelects()
{
    fill(3);
    QTest::mouseDClick(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(0));
    QCOMPARE(m_thumbs->selectedIndex(), 0);
}

void TestFilmStrip::setCurrentGraphicDoesNotEcho()
{
    fill(3);
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    m_thumbs->setCurrentGraphic(graphic(1));
    QCOMPARE(m_thumbs->selectedIndex(), 1);
    QCOMPARE(selection.size(), 1);
    m_thumbs->setCurrentGraphic(graphic(1));
    // Setting the graphic that is already current is silent, which stops a listener that sets it
    // back from looping.
    QCOMPARE(selection.size(), 1);
    // A graphic the row does not hold (yet) passes no stale selection on: that would make
    // another graphic current.
    TestGraphic stranger;
    m_thumbs->setCurrentGraphic(&stranger);
    QCOMPARE(m_thumbs->selectedIndex(), 1);
    QCOMPARE(selection.size(), 1);
}

void TestFilmStrip::stepThroughTheRow()
{
    WzGraphicThumbnails empty;
    QSignalSpy none(&empty, &WzGraphicThumbnails::selectionChanged);
    empty.incStart();
    empty.decStart();
    QCOMPARE(none.size(), 0);

    fill(3);
    m_thumbs->setCurrentGraphic(graphic(0));
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    m_thumbs->incStart();
    // Stepping moves the selection by one and scrolls its cell to the left edge, so the offset is
    // 112 times the index.
    QCOMPARE(m_thumbs->scrollOffset(), 112.0);
    QCOMPARE(m_thumbs->selectedIndex(), 1);
    m_thumbs->incStart();
    m_thumbs->incStart();
    QCOMPARE(m_thumbs->scrollOffset(), 224.0);
    QCOMPARE(m_thumbs->selectedIndex(), 2);
    m_thumbs->decStart();
    QCOMPARE(m_thumbs->scrollOffset(), 112.0);
    QCOMPARE(m_thumbs->selectedIndex(), 1);
    m_thumbs->decStart();
    m_thumbs->decStart();
    QCOMPARE(m_thumbs->scrollOffset(), 0.0);
    QCOMPARE(m_thumbs->selectedIndex(), 0);
    // Three steps each way give six signals: a step that is stopped at either end still announces
    // the selection.
    QCOMPARE(selection.size(), 6);

    // moveLeft and moveRight are each both a slot without arguments and a signal carrying a
    // graphic, so the overload has to be named. Calling the slot emits the signal with the
    // selected graphic.
    QSignalSpy left(m_thumbs.get(), qOverload<WzGraphicBase *>(&WzGraphicThumbnails::moveLeft));
    QSignalSpy right(m_thumbs.get(), qOverload<WzGraphicBase *>(&WzGraphicThumbnails::moveRight));
    m_thumbs->moveLeft();
    m_thumbs->moveRight();
    QCOMPARE(left[0][0].value<WzGraphicBase *>(), graphic(0));
    QCOMPARE(right.size(), 1);
}

void TestFilmStrip::farThumbnailsAreNotDrawn()
{
    fill(20);
    for (auto &g : m_graphics)
        g->thumbnailLefts.clear();
    // Earlier paints may have filled the lists, hence the clearing above; what they hold now comes
    // from this repaint. The bound is 1612, so index 14 at 1568 is drawn and index 15 at 1680 is
    // not.
    m_thumbs->repaint();
    for (int i = 0; i < 20; ++i) {
        // Drawn while the left edge lies before thumbnail width + 1500.
        QCOMPARE(!graphic(i)->thumbnailLefts.isEmpty(), 112 * i < 112 + 1500);
        if (!graphic(i)->thumbnailLefts.isEmpty())
            QCOMPARE(graphic(i)->thumbnailLefts.first(), 112 * i);
    }
}

void TestFilmStrip::deletedGraphicLeavesAnEmptyCell()
{
    fill(3);
    m_graphics[1].reset();
    m_thumbs->repaint();
    // A destroyed graphic turns into a null entry and keeps its place, so the indexes of the
    // others do not shift. Code that walks graphics() has to expect null.
    QCOMPARE(m_thumbs->graphics(), QList<WzGraphicBase *>({graphic(0), nullptr, graphic(2)}));
    QSignalSpy selection(m_thumbs.get(), &WzGraphicThumbnails::selectionChanged);
    QTest::mouseClick(m_thumbs.get(), Qt::LeftButton, {}, cellCentre(1));
    QCOMPARE(selection[0][0].value<WzGraphicBase *>(), nullptr);
}

void TestFilmStrip::filmStripFramesTheRow()
{
    WzFilmStrip strip;
    QCOMPARE(strip.objectName(), QStringLiteral("WzFilmStrip"));
    QCOMPARE(strip.minimumSize(), QSize(200, 16));
    QCOMPARE(strip.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(strip.thumbnails()->objectName(), QStringLiteral("thumbs"));
    QCOMPARE(strip.leftButton()->objectName(), QStringLiteral("left"));
    QCOMPARE(strip.rightButton()->objectName(), QStringLiteral("right"));
    QVERIFY(strip.leftButton()->isHidden());
    QVERIFY(strip.rightButton()->isHidden());
    QVERIFY(!strip.leftButton()->icon().isNull());
    QVERIFY(!strip.rightButton()->icon().isNull());
    QCOMPARE(strip.rightButton()->minimumWidth(), 20);
    QCOMPARE(strip.leftButton()->minimumWidth(), 30);

    TestGraphic a;
    TestGraphic b;
    QSignalSpy selection(&strip, &WzFilmStrip::selectionChanged);
    QSignalSpy edited(&strip, &WzFilmStrip::selectionEdited);
    strip.addGraphic(&a);
    strip.addGraphic(&b);
    // Null selects nothing and is not passed on. The two additions before it changed the row's
    // selection without the strip announcing it either.
    strip.setCurrentGraphic(nullptr);
    QCOMPARE(selection.size(), 0);
    strip.setCurrentGraphic(&a);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection[0][0].value<WzGraphicBase *>(), &a);
    // Emitted on the inner row to show that the strip passes it on as selectionEdited.
    emit strip.thumbnails()->editSelection(&b);
    QCOMPARE(edited[0][0].value<WzGraphicBase *>(), &b);

    QSignalSpy right(
        strip.thumbnails(), qOverload<WzGraphicBase *>(&WzGraphicThumbnails::moveRight));
    QSignalSpy left(strip.thumbnails(), qOverload<WzGraphicBase *>(&WzGraphicThumbnails::moveLeft));
    // click() works on a hidden button as long as it is enabled, so the strip need not be shown.
    strip.rightButton()->click();
    strip.leftButton()->click();
    QCOMPARE(right.size(), 1);
    QCOMPARE(left.size(), 1);
    QCOMPARE(right[0][0].value<WzGraphicBase *>(), &a);
    strip.clear();
    QCOMPARE(strip.thumbnails()->count(), 0);
}

QTEST_MAIN(TestFilmStrip)
#include "tst_filmstrip.moc"

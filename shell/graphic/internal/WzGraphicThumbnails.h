#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class WzGraphicBase;

// The row of numbered thumbnails under the drawing area, one per graphic of the document. A
// click selects, a right click asks to edit, a drag scrolls the row, holding the mouse still
// for half a second picks a thumbnail up to move it, and the cross on the selected thumbnail
// deletes it after a confirmation. It never changes the collection: it signals, and the main
// window passes the signals on. A graphic deleted elsewhere leaves an empty cell until the row
// is filled again.
class WzGraphicThumbnails : public QWidget
{
    Q_OBJECT
    Q_MOC_INCLUDE("WzGraphicBase.h")

public:
    explicit WzGraphicThumbnails(QWidget *parent = nullptr);

    // Appends the graphic, scrolls to the start and selects the last thumbnail; returns the
    // selected index.
    int addGraphic(WzGraphicBase *graphic);
    // Empties the row; the selection and the scroll position stay.
    void clear();
    // Selects the graphic's last cell; nothing when it is current already, so that the
    // selections of film strip and collection do not echo each other.
    void setCurrentGraphic(WzGraphicBase *graphic);
    // Selects the thumbnail at x, within the row.
    void selectAt(int x);

    int count() const { return int(m_graphics.size()); }
    QList<WzGraphicBase *> graphics() const;
    int selectedIndex() const { return m_selected; }
    double scrollOffset() const { return m_scrollOffset; }
    int thumbnailWidth() const { return m_thumbnailWidth; }
    int thumbnailHeight() const { return m_thumbnailHeight; }
    // Where a click deletes the selected thumbnail; set by each paint.
    QRect deleteMark() const { return m_deleteMark; }
    bool isMoving() const { return m_moving; }

signals:
    void selectionChanged(WzGraphicBase *newWidget);
    void deleteWidget(WzGraphicBase *deletedWidget);
    void editSelection(WzGraphicBase *selectedWidget);
    void moveLeft(WzGraphicBase *widget);
    void moveRight(WzGraphicBase *widget);
    void updateList(QList<WzGraphicBase *> list);

public slots:
    void incStart();
    void decStart();
    void moveLeft();
    void moveRight();
    // Half a second after a press: a button still down on an unmoved mouse picks the
    // thumbnail up.
    void timerFired();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isValidIndex(int index) const { return index >= 0 && index < m_graphics.size(); }
    WzGraphicBase *graphicAt(int index) const;
    int cellAt(double x) const;
    void emitSelection();
    void confirmDelete();

    QList<QPointer<WzGraphicBase>> m_graphics;
    QPointer<WzGraphicBase> m_currentGraphic;
    double m_scrollOffset = -1.0;
    int m_selected = -1;
    int m_thumbnailWidth = 112;
    int m_thumbnailHeight = 75;
    int m_pressGlobalX = 0;
    int m_pressX = 0;
    int m_dragOffset = 0;
    int m_mouseX = 0;
    int m_mouseY = 0;
    QRect m_deleteMark;
    bool m_moving = false;
    bool m_pressed = false;
    QPointer<WzGraphicBase> m_pressedGraphic;
    // One timer restarted by every press, so a timer of an earlier press never picks up.
    QTimer m_pressTimer;
};

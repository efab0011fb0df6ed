/*
 * Declares a widget that hands graphics to a thumbnail row and repeats the row's selection and
 * edit notices as its own signals.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class WzGraphicBase;
class WzGraphicThumbnails;

// The thumbnail row framed by two arrow buttons; it passes the row's selection on.
class WzFilmStrip : public QWidget
{
    Q_OBJECT
    Q_MOC_INCLUDE("WzGraphicBase.h")

public:
    explicit WzFilmStrip(QWidget *parent = nullptr);

    void addGraphic(WzGraphicBase *graphic);
    void clear();
    // Ignored for null.
    void setCurrentGraphic(WzGraphicBase *graphic);

    WzGraphicThumbnails *thumbnails() const { return m_thumbs; }
    QPushButton *leftButton() const { return m_left; }
    QPushButton *rightButton() const { return m_right; }

signals:
    void selectionChanged(WzGraphicBase *newWidget);
    void selectionEdited(WzGraphicBase *graphic);

public slots:
    // Schedules a repaint.
    void update();
    // Emits selectionChanged only; the row's own selection stays as it was.
    void changeSelection(WzGraphicBase *graphic);
    void editSelection(WzGraphicBase *graphic);

private:
    void setupUi();

    QHBoxLayout *m_horizontalLayout = nullptr;
    // Created in setupUi with this widget as their parent, so Qt deletes them; the accessors above
    // hand them out without passing ownership.
    QPushButton *m_left = nullptr;
    WzGraphicThumbnails *m_thumbs = nullptr;
    QPushButton *m_right = nullptr;
};

#pragma once

#include <QList>

class WzGraphicBase;
class WzMainWindow;

// The edit commands of a main window on its current graphic (undo, redo, select all, copy as an
// image, degrees or radians, the graphic's properties, following its link) and the changes to
// the collection's list of graphics with the film strip that shows it. The window owns it and
// forwards its slots and operations here. Every step that is a window operation (the product's
// parameters and tool bar, the film strip's rebuilding, saving a record) is called on the window,
// so a product's override takes part as before.
class WzEditCommands
{
public:
    explicit WzEditCommands(WzMainWindow &window);
    WzEditCommands(const WzEditCommands &) = delete;
    WzEditCommands &operator=(const WzEditCommands &) = delete;

    void editUndo();
    void editRedo();
    void editSelectAll();
    void editCopy();
    void editDegRad();
    void editGraphicProperties();
    void followLink();
    void ensureGraphicsRectDefined();
    void deleteGraphic(WzGraphicBase *deletedWidget);
    void moveLeft(WzGraphicBase *widget);
    void moveRight(WzGraphicBase *widget);
    void updateList(const QList<WzGraphicBase *> &list);
    void rebuildFilmStrip();

private:
    // The collection's current graphic; null without a collection or a graphic.
    WzGraphicBase *currentGraphic() const;

    WzMainWindow &m_window;
};

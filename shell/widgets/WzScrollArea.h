#pragma once

#include <QScrollArea>

// The scroll area around the collection. Bare arrow and page keys travel on to the window, which
// gives them to the current graphic; Meta with an arrow scrolls the view.
class WzScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit WzScrollArea(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

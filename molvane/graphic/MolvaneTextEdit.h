#pragma once

#include <QTextEdit>

class QMimeData;
class QWheelEvent;

// The entry box's rich-text editor. Its text is shown zoomed by the view zoom: its point sizes
// are the graphic's sizes times the zoom. Ctrl+wheel without a selection asks for another zoom.
class MolvaneTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit MolvaneTextEdit(QWidget *parent = nullptr);

    // Multiplies every point size written in the text by newZoom / oldZoom and keeps the caret
    // where the selection began.
    void scaleSelectionFontSize(double oldZoom, double newZoom);

signals:
    void incZoom();
    void decZoom();

protected:
    void wheelEvent(QWheelEvent *event) override;
    // Rich text from another program whose nesting would hold Qt's reader for minutes goes in
    // as its plain text.
    void insertFromMimeData(const QMimeData *source) override;
};

/*
 * Keeps the entry text's written point sizes in step with the view zoom, turns Ctrl+wheel into
 * zoom signals, and lets rich text in only when its nesting is bounded.
 */
#include "MolvaneTextEdit.h"

#include "EntryHtml.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

MolvaneTextEdit::MolvaneTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setPlaceholderText(tr("Type Your Equation Here"));
    setWordWrapMode(QTextOption::NoWrap);
}

void MolvaneTextEdit::scaleSelectionFontSize(double oldZoom, double newZoom)
{
    QString html = toHtml();
    QTextCursor cursor = textCursor();
    // Kept as a plain number because setHtml replaces the content that the old cursor points into.
    const int position = cursor.selectionStart();
    cursor.clearSelection();
    setTextCursor(cursor);
    const double factor = newZoom / oldZoom;
    // From zoom 1 to 1.5 the factor is 1.5, so 12 points become 18. An old zoom of 0 gives no
    // finite factor, and the sizes stay.
    if (std::isfinite(factor) && factor > 0.0)
        html = rescaleFontSizes(html, factor, 1.0);
    setHtml(html);
    QTextCursor restored(document());
    // characterCount includes the final paragraph separator, so the last valid caret position is
    // one less.
    restored.setPosition(std::clamp(position, 0, std::max(document()->characterCount() - 1, 0)));
    setTextCursor(restored);
}

void MolvaneTextEdit::wheelEvent(QWheelEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) && !textCursor().hasSelection()) {
        const int delta = event->angleDelta().y();
        if (delta > 0)
            emit incZoom();
        else if (delta < 0)
            emit decZoom();
    }
    QTextEdit::wheelEvent(event);
}

void MolvaneTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasHtml() && !isBoundedEntryHtml(source->html())) {
        insertPlainText(source->text());
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

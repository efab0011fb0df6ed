#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>
#include <QUrl>

class QTextDocument;

// The HTML that the entry box gives back when a graphic's HTML is loaded into it: the editor's
// document settings (default font, style sheet, options) taken once, so that a graphic that was
// never shown in the box can still be given the very HTML the box would have made of it. An
// empty HTML is what the box gives back for a cleared text loaded again.
class EditorHtmlForm
{
public:
    explicit EditorHtmlForm(const QTextDocument &editorDocument);

    QString apply(const QString &html) const;

private:
    void setUp(QTextDocument &document) const;

    QFont m_defaultFont;
    QString m_defaultStyleSheet;
    QTextOption m_defaultTextOption;
    QUrl m_baseUrl;
    double m_documentMargin = 0.0;
    double m_indentWidth = 0.0;
    bool m_useDesignMetrics = false;
};

/*
 * Copies the settings of an editor's document, then runs a graphic's HTML through a temporary
 * document with the same settings, so the result matches what the editor would hand back without
 * touching the editor.
 */
#include "EditorHtmlForm.h"

#include <QTextDocument>

EditorHtmlForm::EditorHtmlForm(const QTextDocument &editorDocument)
    : m_defaultFont(editorDocument.defaultFont())
    , m_defaultStyleSheet(editorDocument.defaultStyleSheet())
    , m_defaultTextOption(editorDocument.defaultTextOption())
    , m_baseUrl(editorDocument.baseUrl())
    , m_documentMargin(editorDocument.documentMargin())
    , m_indentWidth(editorDocument.indentWidth())
    , m_useDesignMetrics(editorDocument.useDesignMetrics())
{
}

void EditorHtmlForm::setUp(QTextDocument &document) const
{
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(m_defaultFont);
    document.setDefaultStyleSheet(m_defaultStyleSheet);
    document.setDefaultTextOption(m_defaultTextOption);
    document.setBaseUrl(m_baseUrl);
    document.setDocumentMargin(m_documentMargin);
    document.setIndentWidth(m_indentWidth);
    document.setUseDesignMetrics(m_useDesignMetrics);
}

QString EditorHtmlForm::apply(const QString &html) const
{
    QTextDocument document;
    // The settings go in before the HTML, because a default style sheet affects only HTML that is
    // set after it.
    setUp(document);
    // The box empties itself for an empty text and reports that, then loads what it reported.
    const QString loaded = html.isEmpty() ? document.toHtml() : html;
    document.setHtml(loaded);
    return document.toHtml();
}

#pragma once

#include "WzAEDocument.h"
#include "WzGlobalParameters.h"
#include "WzGraphicBase.h"
#include "WzMOptions.h"
#include "WzQExtent.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class EditorHtmlForm;
class MolvaneCollection;
class QKeyEvent;
class QMouseEvent;
class QPainter;

// One graphic of the chemistry-text program: the entry HTML the user typed, its chemistry
// options, its output mode and its own parameter record. Every paint hands the HTML to the rich
// entry document (which reads it again only when something it depends on changed), lays it out
// and paints it; the document's paragraph positions let a click put the entry caret into the
// paragraph under the pointer. The point sizes written in the HTML follow the zoom, and the text
// goes to the clipboard in six markups.
class MolvaneWidget : public WzGraphicBase
{
    Q_OBJECT

public:
    // Pixels left around the text.
    static constexpr int textMargin = 2;

    // A graphic of the collection (which may be null), hidden: the collection paints it.
    explicit MolvaneWidget(MolvaneCollection *collection);
    // With the given options instead of the stored defaults (a graphic read from a document).
    MolvaneWidget(MolvaneCollection *collection, const WzMOptions &options);
    ~MolvaneWidget() override;

    // Rescales the point sizes written in the HTML from the zoom last applied to this one.
    void setZoom(double zoom) override;
    // The thumbnail, centred in the rectangle filled with the background.
    void drawThumbnailInRect(
        QPainter *painter, QColor *background, int x, int y, int width, int height) override;
    bool paint(QPainter *painter, QRect *rect) override;
    // A graphic never painted is laid out first, so that the render's image fits its text.
    QImage &thumbnail() override;
    // The text is selected in the entry box, not in the graphic.
    void selectAll() override;
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;
    WzGlobalParameters *globalParameters() override { return &m_parameters; }
    bool snapsBaselineToPoints() const override { return true; }

    void copyAsLatex();
    void copyAsUnwrappedLatex();
    void copyAsMoodle();
    void copyAsLibreOffice();
    void copyAsMathML();
    void copyAsOOML();

    // The MathML document and the Word HTML that the copies put on the clipboard.
    QString mathMLDocument();
    QString wordHtml();

    // The HTML in the entry box's form: a graphic added without being loaded into the box
    // takes that form here, the first time anything reads its HTML.
    QString html() const;
    void setHtml(const QString &html);
    // The HTML stays as it is until it is first read; it then takes the form the entry box would
    // have given it now (the box is only loaded with the graphic that is shown).
    void deferEditorForm(std::shared_ptr<const EditorHtmlForm> form);
    // False while the HTML still waits for the entry box's form.
    bool htmlSettled() const { return m_pendingForms.isEmpty(); }
    WzMOptions &options() { return m_options; }
    const WzMOptions &options() const { return m_options; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // A document stores the zoom its HTML was last adapted to; reading it back makes that the
    // zoom last applied, without rescaling the HTML.
    void restoreAppliedZoom(double zoom) { setAppliedZoom(zoom); }
    WzGlobalParameters &parameters() { return m_parameters; }
    WzAEDocument &document() { return m_document; }
    const WzAEDocument &document() const { return m_document; }
    MolvaneCollection *molvaneCollection() const;

    // 0 on screen; 1 for the next export render with an opaque background, 2 with a
    // transparent one: that paint draws the baseline mark, and every paint resets it to 0.
    int exportMarkMode() const { return m_exportMarkMode; }
    void setExportMarkMode(int mode) { m_exportMarkMode = mode; }
    // The text's extent from the last paint, scaled by the view zoom.
    const WzQExtent &scaledExtent() const { return m_scaledExtent; }
    // The first baseline of the last paint, below the top of the text.
    int baseline() const { return m_baseline; }

signals:
    void needUpdate();

protected:
    // A left press puts the entry caret at the start of the paragraph under the pointer.
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The document takes the HTML, with this graphic's parameter values substituted.
    void readIntoDocument();
    // Gives the HTML the forms and zoom rescalings that were put off, in the order they came.
    void settleHtml() const;
    // Everything of a paint but the drawing: the document read and measured on the painter's
    // device, the graphic's rectangle, bounds and extent.
    void layOut(QPainter *painter);
    // Clears the clipboard and puts one markup on it as text, with its diagnostics.
    void copyText(const QString &text, const char *message);

    int m_exportMarkMode = 0;
    WzAEDocument m_document;
    WzGlobalParameters m_parameters;
    // Mutable for settleHtml: the form a graphic's HTML is read in is decided when it is added.
    mutable QString m_html;
    // What the HTML still waits for, in order: an entry-box form, or (without one) a zoom ratio
    // its point sizes are rescaled by.
    struct PendingForm
    {
        std::shared_ptr<const EditorHtmlForm> form;
        double zoomRatio = 1.0;
    };
    mutable QList<PendingForm> m_pendingForms;
    int m_mode = 2;
    int m_margin = textMargin;
    WzQExtent m_scaledExtent;
    WzMOptions m_options;
    int m_baseline = 0;
    // Once laid out, the graphic's rectangle is its text's.
    bool m_laidOut = false;
    QPointer<MolvaneCollection> m_molvaneCollection;
};

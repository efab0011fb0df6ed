#pragma once

#include "WzGraphicCollection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QToolBar>

#include <array>
#include <functional>
#include <memory>

class EditorHtmlForm;
class MolvaneTextEdit;
class MolvaneWidget;
class QAction;
class QMenu;
class QSpinBox;
class QWheelEvent;
class WzMEntryButtonBar;
class WzMEntryTextBar;
class WzMainWindow;

// The chemistry-text program's document: its graphics in order with one current graphic, and
// the entry box through which the user edits the current one. Every edit in the entry box goes
// into the current graphic; a graphic that becomes current is loaded into the entry box; the
// editor and the view scroll together paragraph by paragraph; and the calculation-display bar
// shows and sets how the current graphic's parameter values are displayed.
class MolvaneCollection : public WzGraphicCollection
{
    Q_OBJECT

public:
    // The number of display types of a parameter record, 0 to 6.
    static constexpr int displayTypeCount = 7;

    // The window may be null (a collection of a merge).
    explicit MolvaneCollection(WzMainWindow *window = nullptr);
    ~MolvaneCollection() override;

    void addGraphic(WzGraphicBase *graphic, WzGraphicBase *before = nullptr,
        WzGraphicBase *after = nullptr) override;
    void setZoom(double zoom) override;
    WzGraphicBase *createGraphic(const QString &owner, const QString &username) override;
    // A graphic of the document's records (`MolvaneGraphicContent`), or the framework's for the
    // collection stream's keyed text.
    WzGraphicBase *graphicFromRecord(const WzGraphicRecord &record) override;
    // Both add their graphics as beginAddingGraphics does: only the graphic that ends up current
    // is loaded into the entry box.
    bool replaceGraphics(const std::vector<WzGraphicRecord> &records, int currentIndex) override;
    int appendGraphics(const std::vector<WzGraphicRecord> &records) override;

    virtual MolvaneWidget *newEmptyGraphic();
    virtual bool writeCurrentTextFile(const QString &fileName);
    virtual bool exportCurrentImage(
        const QString &fileName, const QString &text, bool opaque, bool trim);

    // The graphic's options and HTML into the entry box; an empty HTML leaves the editor as it
    // is.
    void loadGraphicIntoEditor(MolvaneWidget *graphic);
    // Between these two, graphics added are not loaded into the entry box one by one: each
    // takes the box's form of its HTML only when something reads it, and the end loads the
    // graphic that is then current. A document of many graphics opens without typesetting
    // each of them in the box. Nested calls count.
    void beginAddingGraphics();
    void endAddingGraphics();
    // Once the window's scroll area exists: the view and the editor scroll together.
    void buildScrollConnections();
    // The editor viewport y at which each paragraph begins, when the text changed since the
    // last measurement.
    void recordEditorBlockTops(MolvaneTextEdit *editor);

    MolvaneWidget *currentMolvaneGraphic() const;
    WzMainWindow *mainWindow() const { return m_window; }
    // Null once a tool bar that held them deleted them.
    WzMEntryButtonBar *entryButtonBar() const;
    WzMEntryTextBar *entryTextBar() const;
    MolvaneTextEdit *editor() const;

    bool editorChanged() const { return m_editorChanged; }
    bool scrollEntry() const { return m_scrollEntry; }
    bool scrollDisplay() const { return m_scrollDisplay; }
    const QList<int> &editorBlockTops() const { return m_editorBlockTops; }

    QAction *displayStyleAction() const;
    QMenu *styleMenu() const { return m_styleMenu.get(); }
    QAction *displayAction(int type) const;
    QSpinBox *decimalPlacesBox() const;

    // Runs the parameter dialog on the record modally and tells whether the user accepted it.
    // Until one is installed, showing the parameters only reports them as updated.
    void setParametersDialog(std::function<bool(WzGlobalParameters &)> dialog)
    {
        m_parametersDialog = std::move(dialog);
    }
    bool parametersDialogOpen() const { return m_parametersDialogOpen; }

signals:
    void updateWindow();
    void updatedGlobalParameters();
    // The user edited the current graphic through the entry box.
    void entryEdited();

public slots:
    // The parameter bar, then a repaint.
    virtual void update();
    // A fresh layout of the current graphic, with its HTML and mode kept.
    virtual void updateFromTextEditor();
    // Every edit in the entry box: the current graphic takes the editor's HTML.
    virtual void updateFromTextEditor(
        const QString &html, const QString &plainText, int mode, bool force);
    virtual void globalParametersRegen();
    virtual void globalParametersBreakLink();
    virtual void globalParametersCopy();
    virtual void globalParametersDisplay();
    // Steps the display type along 0, 4, 6, 1, 2, 3, 5.
    virtual void globalIncCalcDisplayStyle();
    virtual void globalSetCalcDP(int val);
    // The record's id and its number of variations, or "Error" without a current graphic.
    virtual QString globalParametersReport();

    void scrollValueChanged(int value);
    void moveCursorToBlock(int block);
    void textEditChanged();
    void textEditScrollValueChanged(int value);
    void createParameterBar(QToolBar *toolbar);
    void updateParameterToolbar();
    void clearEquation();
    void setAsFloat();
    void setAsFix();
    void setAsRound();
    void setAsSig();
    void setAsSci();
    void setAsExact();
    void setAsUns();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    // The display-type slot of type t: the style button's look, then the record's type.
    void showDisplayType(int type);
    // After the graphic's parameter values changed: every graphic holding the same parameter
    // set takes and shows them, the window stores them and the document counts as changed.
    void shareParameters(MolvaneWidget *graphic);
    void markDocumentModified();

    // Held by pointer: the window puts the bars into tool bars of its own, which may delete
    // them first.
    QPointer<WzMEntryButtonBar> m_buttonBar;
    QPointer<WzMEntryTextBar> m_textBar;
    bool m_editorChanged = true;
    // A graphic is being loaded into the entry box: what the editor reports is no edit.
    bool m_loadingEditor = false;
    // Open beginAddingGraphics calls, and the entry box's form their graphics wait for.
    int m_addingGraphics = 0;
    std::shared_ptr<const EditorHtmlForm> m_addingForm;
    // A refused document adds nothing: the box then keeps its text and its undo steps.
    bool m_addedGraphics = false;
    bool m_scrollEntry = true;
    bool m_scrollDisplay = true;
    QList<int> m_editorBlockTops;
    std::unique_ptr<QToolBar> m_parameterHostBar;
    QPointer<QAction> m_displayStyleAction;
    std::unique_ptr<QMenu> m_styleMenu;
    std::array<QPointer<QAction>, displayTypeCount> m_displayActions {};
    QPointer<QSpinBox> m_decimalPlaces;
    WzMainWindow *m_window = nullptr;
    // True while updateParameterToolbar fills the controls, so that filling never writes back.
    bool m_fillingParameterBar = false;
    std::function<bool(WzGlobalParameters &)> m_parametersDialog;
    bool m_parametersDialogOpen = false;
};

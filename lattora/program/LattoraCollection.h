#pragma once

#include "WzGraphicCollection.h"

#include <QPointer>
#include <QString>

#include <functional>

class LattoraWidget;
class QDataStream;
class QLineEdit;
class QWheelEvent;
class WzLDisplayOptionsBar;
class WzLOptions;
class WzMainWindow;
struct LattoraDocumentContents;

// The structure program's document: its structure graphics in order with one current graphic,
// and the three bars that edit the current one: the display options bar, the entry font bar
// and the entry line. Typing in the entry line changes the current graphic's formula; a graphic
// that becomes current is shown in the bars. The collection owns the display options bar; the
// entry line and the font bar belong to the window, which hands them over (both may be absent,
// as in a collection of a merge).
class LattoraCollection : public WzGraphicCollection
{
    Q_OBJECT

public:
    // Binds the entry font bar to a graphic's options, or unbinds it with null.
    using FontBarBinder = std::function<void(WzLOptions *)>;

    // The window may be null (a collection of a merge).
    explicit LattoraCollection(WzMainWindow *window = nullptr);
    ~LattoraCollection() override;

    void addGraphic(WzGraphicBase *graphic, WzGraphicBase *before = nullptr,
        WzGraphicBase *after = nullptr) override;
    WzGraphicBase *createGraphic(const QString &owner, const QString &username) override;

    // The graphic's formula into the entry line and the font bar onto the current graphic's
    // options.
    void syncEntryBars(LattoraWidget *graphic);

    // The ".wzl" collection record of the graphics and the current index.
    void writeStream(QDataStream &stream);
    // A collection record from the stream's position, or else the "WzLq1" graphic of an old
    // document searched from the start of the stream's device. Read whole before anything is
    // replaced: false, with the collection unchanged, for anything else.
    bool readStream(QDataStream &stream);
    // Replaces the graphics by those read (unless the record kept them) and selects the
    // current one, or the first when the stored index is outside the graphics.
    void takeContents(LattoraDocumentContents &contents);
    // A graphic of the document's records (`LattoraGraphicRecord`), or the framework's for the
    // collection stream's keyed text.
    WzGraphicBase *graphicFromRecord(const WzGraphicRecord &record) override;

    // The options a new graphic starts with: the settings group "Default".
    static WzLOptions newGraphicOptions();

    LattoraWidget *currentLattoraGraphic() const;
    WzMainWindow *mainWindow() const { return m_window; }
    // Null once a tool bar that held it deleted it.
    WzLDisplayOptionsBar *displayOptionsBar() const;
    QLineEdit *entryLine() const;
    void setEntryLine(QLineEdit *line);
    void setFontBarBinder(FontBarBinder binder) { m_bindFontBar = std::move(binder); }

signals:
    void incZoom();
    void decZoom();

public slots:
    // A repaint of the current graphic.
    virtual void update();
    // Every edit of the entry line: the current graphic takes the text. With first set, it is
    // drawn once with a single blank before.
    virtual void updateFromTextEditor(const QString &text, bool first);
    void scrollValueChanged(int value);
    void moveCursorToBlock(int block);
    void textEditChanged();
    void textEditScrollValueChanged(int value);
    // The bars follow the graphic that became current.
    void updateSelected();

protected:
    // Ctrl with the wheel zooms; without Ctrl the wheel is left to the scroll area.
    void wheelEvent(QWheelEvent *event) override;

private:
    void bindFontBar(WzLOptions *options);

    // Held by pointer: the window puts the bar into a tool bar of its own, which may delete it
    // first.
    QPointer<WzLDisplayOptionsBar> m_displayBar;
    QPointer<QLineEdit> m_entryLine;
    FontBarBinder m_bindFontBar;
    WzMainWindow *m_window = nullptr;
};

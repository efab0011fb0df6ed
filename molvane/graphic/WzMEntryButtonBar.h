#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class MolvaneTextEdit;
class QFontComboBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class WzColorButton;
class WzFontStyle;
class WzMOptions;

// The entry box's font tool bar: font, size, colour, bold, italic, strike-out and alignment for
// the editor's text, the chemistry options of the current graphic, the default font, and the
// controls the output target allows. Every change (and every edit of the text) ends in
// needUpdate with the editor's HTML, which the collection hands to the current graphic.
class WzMEntryButtonBar : public QWidget
{
    Q_OBJECT

public:
    // The settings group of the entry box's default font.
    static const QString defaultFontGroup;

    explicit WzMEntryButtonBar(QWidget *parent = nullptr);

    void setEditor(MolvaneTextEdit *editor);
    // Null once the editor is gone.
    MolvaneTextEdit *editor() const;
    // The current graphic's options, not owned.
    void setOptions(WzMOptions *options) { m_options = options; }
    WzMOptions *options() const { return m_options; }
    void connectControls();
    // Reads the default font of the group at the view zoom and gives it to the editor.
    void applyDefaultFont(const QString &settingsGroup);
    void focusEditor();

    QFont defaultFont() const { return m_defaultFont; }
    QColor defaultColor() const { return m_defaultColor; }
    QString settingsGroup() const { return m_settingsGroup; }
    double zoom() const { return m_zoom; }
    bool isUpdating() const { return m_updating; }

    QFontComboBox *fontNameBox() const { return m_fontName; }
    QComboBox *fontSizeBox() const { return m_fontSize; }
    WzColorButton *fontColorButton() const { return m_fontColor; }

signals:
    void needUpdate(QString html, QString plainText, int mode, bool forceUpdate);
    // The user changed the text, its formatting or the chemistry options; loading a graphic
    // into the editor and giving it the default font are no edits.
    void edited();

public slots:
    void fontFamily();
    void fontSize();
    void fontColor();
    void slotFontBold(bool checked);
    void slotFontBold();
    void slotFontItalic(bool checked);
    void slotFontItalic();
    void slotFontStrikeOut(bool checked);
    void slotFontUnderline(bool underline);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();
    void increaseFont();
    void decreaseFont();
    void setAsDefault();
    void editOptions();
    void updateToolbar();
    void textChanged();
    void clearTextEdit();
    void _applyStyle(WzFontStyle &style);
    // Enables the controls that the output target (its code) leaves to the user.
    void setupForConnection(int mode);
    void autoequate();

protected:
    // Runs the chemistry options dialog on the record; true when the user accepted it. Tests
    // answer it without showing it.
    virtual bool runOptionsDialog(WzMOptions &options);

private:
    void setupUi();
    void retranslateUi();
    QPushButton *addIconButton(const QString &name, const QString &icon, bool checkable);
    // The default font as the editor's style sheet, current format, widget font and default
    // document font.
    void giveEditorDefaultFont();
    // After a control was applied: repaint, focus the editor and send the text.
    void finishApplying();
    void emitNeedUpdate();
    // The size box's text in points.
    double sizeBoxPoints() const;
    void setSizeBoxPoints(double points);
    // The size the user typed into the box, once the typing is done: Enter, leaving the box.
    void sizeTyped();
    // True when the box held a size and the editor took it.
    bool applySizeBox();
    void stepSize(double points);
    void documentEdited();

    bool m_updating = false;
    // The editor is being given its default font or emptied for a new graphic.
    bool m_settingUp = false;
    // The size box's text was typed by the user and not applied yet.
    bool m_sizeTyped = false;
    QPointer<MolvaneTextEdit> m_editor;
    WzMOptions *m_options = nullptr;
    QFont m_defaultFont;
    QColor m_defaultColor;
    QString m_settingsGroup;
    double m_zoom;

    QHBoxLayout *m_layout = nullptr;
    QFontComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    WzColorButton *m_fontColor = nullptr;
    QFrame *m_line = nullptr;
    QPushButton *m_bold = nullptr;
    QPushButton *m_italic = nullptr;
    QPushButton *m_strikeOut = nullptr;
    QPushButton *m_increase = nullptr;
    QPushButton *m_decrease = nullptr;
    QPushButton *m_justifyLeft = nullptr;
    QPushButton *m_justifyCentre = nullptr;
    QPushButton *m_justifyRight = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    QPushButton *m_optionsButton = nullptr;
};

#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QFontComboBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class WzColorButton;
class WzLOptions;

// The structure program's font bar: family, size, colour, bold, italic, larger and smaller for
// the current graphic's drawing, "Set Default Font" for new graphics, and the structure options
// dialog. It edits the options of the graphic it is bound to; every change ends in needUpdate
// with the entry line's text, which the collection hands to the current graphic.
class WzLEntryButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit WzLEntryButtonBar(QWidget *parent = nullptr);

    // The entry line and its clear button belong to the text bar; either may be null.
    void setLineEdit(QLineEdit *line);
    void setClearButton(QPushButton *button);
    // Connects the controls, the entry line and the clear button; once, after they were handed
    // over.
    void connectControls();
    // The current graphic's options, not owned; null unbinds the bar.
    void setOptions(WzLOptions *options) { m_options = options; }
    WzLOptions *options() const { return m_options; }
    void setSettingsGroup(const QString &group) { m_settingsGroup = group; }
    QString settingsGroup() const { return m_settingsGroup; }
    bool isUpdating() const { return m_updating; }

    QLineEdit *lineEdit() const;
    QFontComboBox *fontNameBox() const { return m_fontName; }
    QComboBox *fontSizeBox() const { return m_fontSize; }
    WzColorButton *fontColorButton() const { return m_fontColor; }
    QPushButton *boldButton() const { return m_bold; }
    QPushButton *italicButton() const { return m_italic; }
    QPushButton *optionsButton() const { return m_optionsButton; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

signals:
    void needUpdate(QString text, bool forceUpdate);
    // The user changed the bound options (the graphic has unsaved work).
    void optionsEdited();

public slots:
    void updateToolbar();
    void setAsDefault();
    // Adapts the controls to the window's output target (its code).
    void setupForConnection(int mode);
    void clearTextEdit();
    void slotFontItalic(bool checked);
    void slotFontItalic();
    void slotFontBold(bool checked);
    void slotFontBold();
    void fontSize();
    void fontFamily();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void textChanged();
    void editOptions();

protected:
    // Runs the structure options dialog on the copy; true when the user accepted it. Tests
    // answer it without showing it.
    virtual bool runOptionsDialog(WzLOptions &options);

private:
    void setupUi();
    QPushButton *addIconButton(const QString &name, const QString &icon, bool checkable);
    // After a control was applied: focus the entry line and send its text.
    void finishApplying();
    // The size box's text in points.
    double sizeBoxPoints() const;
    void setSizeBoxPoints(double points);
    // Shows Cambria in the family box without writing it into the options.
    void showCambria();

    QPointer<QLineEdit> m_lineEdit;
    QPointer<QPushButton> m_clear;
    WzLOptions *m_options = nullptr;
    QString m_settingsGroup;
    bool m_updating = false;

    QFontComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    WzColorButton *m_fontColor = nullptr;
    QFrame *m_line = nullptr;
    QPushButton *m_bold = nullptr;
    QPushButton *m_italic = nullptr;
    QPushButton *m_increase = nullptr;
    QPushButton *m_decrease = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    QPushButton *m_optionsButton = nullptr;
};

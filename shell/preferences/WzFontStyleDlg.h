#pragma once

#include "WzFontStyle.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>

class QCheckBox;
class QPushButton;

// "Select Font Style": the user picks one of the four stored font styles by its preview, edits
// a stored style, or enters a one-off style. The caller sets the settings file, calls
// regenButtons (and showApplyOptions when the user chooses the targets), runs the dialog and,
// when it was accepted, reads chosenStyle().
class WzFontStyleDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzFontStyleDlg(QWidget *parent = nullptr);

    void setSettingsPath(const QString &path) { m_settingsPath = path; }
    QString settingsPath() const { return m_settingsPath; }

    // Loads the four stored styles and draws their previews onto the style buttons.
    void regenButtons();
    // Checks and shows the two apply boxes.
    void showApplyOptions();

    // Draws the style's preview, keeps it as the style's icon and returns it.
    static QIcon stylePreviewIcon(WzFontStyle &style);
    // The 190 x 140 preview: the text font's name and size above a small equation set in the
    // style's equation font.
    static QImage stylePreviewImage(const WzFontStyle &style);
    // "x2/4", followed by the forced size as a quoted note when the style forces it.
    static QString previewEquationText(const WzFontStyle &style);

    const WzFontStyle &chosenStyle() const { return m_chosenStyle; }
    // Stored style 1 to 4.
    const WzFontStyle &storedStyle(int number) const { return m_styles.at(number - 1); }
    QPushButton *styleButton(int number) const { return m_styleButtons.at(number - 1); }
    QPushButton *editButton(int number) const { return m_editButtons.at(number - 1); }
    QCheckBox *applyToEquationsBox() const { return m_applyToEquations; }
    QCheckBox *applyToDrawingsBox() const { return m_applyToDrawings; }

public slots:
    void style1();
    void style2();
    void style3();
    void style4();
    void editStyle1();
    void editStyle2();
    void editStyle3();
    void editStyle4();
    void manual();

private:
    void setupUi();
    void chooseStyle(int number);
    void editStyle(int number);
    void _editStyle(WzFontStyle &style, const QString &section);
    void takeApplyFlags(WzFontStyle &style) const;

    std::array<WzFontStyle, 4> m_styles;
    WzFontStyle m_chosenStyle;
    QString m_settingsPath;
    std::array<QPushButton *, 4> m_styleButtons {};
    std::array<QPushButton *, 4> m_editButtons {};
    QCheckBox *m_applyToEquations = nullptr;
    QCheckBox *m_applyToDrawings = nullptr;
};

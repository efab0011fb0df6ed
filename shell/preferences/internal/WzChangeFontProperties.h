#pragma once

#include "WzFontStyle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class WzFontSizeCombo;
class WzWebFontComboBox;

// The "Font Style" dialog: the user composes one font style, a text font applied once and a
// standard equation font applied from then on. A size box that does not hold a positive number
// keeps the size the dialog was last loaded with.
class WzChangeFontProperties : public QDialog
{
    Q_OBJECT

public:
    explicit WzChangeFontProperties(QWidget *parent = nullptr);

    void loadStyle(const WzFontStyle &style);
    // A new style from the widgets; both apply flags true, no icon.
    WzFontStyle readStyle() const;

    WzWebFontComboBox *textFontBox() const { return m_fontName; }
    QComboBox *textSizeBox() const;
    QCheckBox *modifySizeBox() const { return m_modifySize; }
    QCheckBox *standardEquationFontBox() const { return m_useStandardEquationFont; }
    WzWebFontComboBox *equationFontBox() const { return m_eqnFontName; }
    QComboBox *equationSizeBox() const;
    QCheckBox *equationModifySizeBox() const { return m_eqnModifySize; }

public slots:
    void modify();

private:
    void setupUi();

    WzWebFontComboBox *m_fontName = nullptr;
    WzFontSizeCombo *m_fontSize = nullptr;
    QCheckBox *m_modifySize = nullptr;
    QCheckBox *m_useStandardEquationFont = nullptr;
    WzWebFontComboBox *m_eqnFontName = nullptr;
    WzFontSizeCombo *m_eqnFontSize = nullptr;
    QCheckBox *m_eqnModifySize = nullptr;
    // The sizes last loaded, kept when a size box holds no number.
    double m_textSize = 12;
    double m_eqnSize = 12;
};

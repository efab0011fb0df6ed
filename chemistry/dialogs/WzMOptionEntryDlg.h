#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class WzMOptions;

// The modal dialog in which the user sets the chemistry typesetting options of a graphic, with a
// preview of a sample text at the top. Every change goes straight into the record it was given:
// callers pass a copy and take it back only when the dialog is accepted.
class WzMOptionEntryDlg : public QDialog
{
    Q_OBJECT

public:
    // The sample the preview typesets: an ion typed in small letters with its charge, a state,
    // an equilibrium arrow, a nuclide and a reaction arrow with text above and below, so that
    // every option shows.
    static const QString previewText;

    explicit WzMOptionEntryDlg(WzMOptions *options, QWidget *parent = nullptr);

    // Sets every widget from the record without writing back into it.
    void loadValues();
    void retranslateUi();

public slots:
    // Writes every widget into the record (unless the widgets are being loaded) and repaints.
    void needUpdate();
    // Back to the built-in defaults, the font and colour included.
    void resetOptions();
    // Stores the record as the default for new graphics.
    void setAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void connectSignals();
    QSlider *makeSlider(const QString &objectName, Qt::Orientation orientation);
    QRadioButton *makeArrowButton(const QString &objectName, const QString &picture);

    WzMOptions *m_options = nullptr;
    // False while the widgets are loaded from the record, so their signals do not write back.
    bool m_writeBack = false;

    QWidget *m_preview = nullptr;
    QGroupBox *m_levelsBox = nullptr;
    QGroupBox *m_sizesBox = nullptr;
    QGroupBox *m_arrowsBox = nullptr;
    QGroupBox *m_widthBox = nullptr;
    QList<QLabel *> m_levelLabels;
    QList<QLabel *> m_sizeLabels;
    QSlider *m_levelArrows = nullptr;
    QSlider *m_levelSuper = nullptr;
    QSlider *m_levelSubscript = nullptr;
    QSlider *m_levelPhase = nullptr;
    QSlider *m_textArrows = nullptr;
    QSlider *m_textSuper = nullptr;
    QSlider *m_textSubscript = nullptr;
    QSlider *m_textPhase = nullptr;
    QSlider *m_arrowWidth = nullptr;
    QRadioButton *m_singleHarpoons = nullptr;
    QRadioButton *m_singleArrows = nullptr;
    QRadioButton *m_doubleHarpoons = nullptr;
    QRadioButton *m_doubleArrows = nullptr;
    QCheckBox *m_italicizePhase = nullptr;
    QPushButton *m_resetOptions = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

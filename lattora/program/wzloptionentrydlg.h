#pragma once

#include "WzLOptions.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QFormLayout;
class QVBoxLayout;
class QRadioButton;
class QSlider;
class QWidget;
class WzLineWidthCombo;

// The "Structure Options" dialog: bond lengths, benzene size and style, dot size, line
// thickness and the drawing switches of one graphic, with a preview of a sample formula drawn
// with them. It edits the record it is given (callers pass a copy and take it back on OK), and
// can store it as the default of new graphics once the dialog is accepted.
class wzloptionentrydlg : public QDialog
{
    Q_OBJECT

public:
    // The formula the preview draws, whatever the graphic shows.
    static const QString previewText;

    explicit wzloptionentrydlg(WzLOptions *options, QWidget *parent = nullptr);

    QWidget *previewArea() const { return m_preview; }
    // The defaults "Set As Default" will store on OK; none before it was pressed.
    const std::optional<WzLOptions> &pendingDefaults() const { return m_pendingDefaults; }

public slots:
    void needUpdate();
    void setAsDefault();
    void editEquationOptions();
    void accept() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Runs the chemistry options dialog on the copy; true when it was accepted. Tests answer
    // it without showing it.
    virtual bool runEquationOptionsDialog(WzMOptions &options);

private:
    void setupUi();
    void fillFromOptions();
    QSlider *addSlider(QFormLayout *form, const QString &label, const QString &name, int minimum,
        int maximum, int singleStep, int pageStep);
    QCheckBox *addCheckBox(const QString &name, const QString &text);

    WzLOptions *m_options = nullptr;
    bool m_ready = false;
    std::optional<WzLOptions> m_pendingDefaults;

    QWidget *m_preview = nullptr;
    WzLineWidthCombo *m_lineWidth = nullptr;
    QSlider *m_structuralBond = nullptr;
    QSlider *m_otherBond = nullptr;
    QSlider *m_benzeneSize = nullptr;
    QSlider *m_dotSize = nullptr;
    QCheckBox *m_usePh = nullptr;
    QCheckBox *m_autoRing = nullptr;
    QCheckBox *m_coordinateArrow = nullptr;
    QCheckBox *m_coordinateCharge = nullptr;
    QRadioButton *m_circle = nullptr;
    QRadioButton *m_lines = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

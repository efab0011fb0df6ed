#pragma once

#include <QWizardPage>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// A wizard page asking whether equations take one standard font (and size) whatever the tool
// bar says, with three recommended fonts. A wizard creates it by its type and reads its fields
// "useStandardFont", "cambria", "timesNewRoman", "arialHelvetica", "useStandardSize" and
// "fontSize".
class WzQWizardPageStandardFont : public QWizardPage
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit WzQWizardPageStandardFont(QWidget *parent = nullptr);

public slots:
    // Enables what the two check boxes allow; the argument is not read.
    void updateWidgets(bool checked = false);

private:
    void setupUi();

    QCheckBox *m_useStandardFont = nullptr;
    QRadioButton *m_cambria = nullptr;
    QRadioButton *m_timesNewRoman = nullptr;
    QRadioButton *m_arialHelvetica = nullptr;
    QCheckBox *m_useStandardSize = nullptr;
    QSpinBox *m_fontSize = nullptr;
};

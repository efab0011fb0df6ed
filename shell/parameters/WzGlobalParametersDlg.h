#pragma once

#include "WzGlobalParameters.h"

#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTimer;
class QToolButton;

// The modal dialog in which the user edits one graphic's global parameters. It works on a copy
// of the record and writes it back only on OK; typed definitions and display types are taken
// into the copy at the next refresh (every 2000 ms), the options at once.
class WzGlobalParametersDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzGlobalParametersDlg(QWidget *parent = nullptr);
    ~WzGlobalParametersDlg() override;

    void setParameters(WzGlobalParameters *record);
    // The copy being edited, for callers that show or check it before OK.
    WzGlobalParameters &workingParameters() { return m_parameters; }

public slots:
    void regenerate();
    void copyParameters();
    void updateLocalParameters();
    void refresh();
    void updateAccept();
    void globalParametersFromClipboard(QString t);
    void breakLink();
    void toggleDegrees();
    void toggleNoRepeat();
    void togglePrimeSurds();
    void toggleLocked();
    void cycleDisplay();
    void changeDP(int v);
    void setAsFloat();
    void setAsFix();
    void setAsRound();
    void setAsSig();
    void setAsSci();
    void setAsExact();
    void setAsUns();

private:
    void setupUi();
    void retranslateUi();
    void buildDisplayMenu();
    void updateControls();
    void showDefinition();
    void markEdited();
    void applyDisplayAction(int index);
    // An option takes the state of its check box.
    void takeOption(bool &option, const QCheckBox *box);

    WzGlobalParameters *m_source = nullptr;
    WzGlobalParameters m_parameters;
    bool m_regenerated = false;
    bool m_edited = false;

    QPlainTextEdit *m_editor = nullptr;
    QGroupBox *m_currentBox = nullptr;
    QTextEdit *m_current = nullptr;
    QLabel *m_id = nullptr;
    // Why the last regeneration drew nothing; hidden after one that drew.
    QLabel *m_regenerationNotice = nullptr;
    QPushButton *m_recycle = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_breakLink = nullptr;
    QPushButton *m_degrees = nullptr;
    QToolButton *m_display = nullptr;
    QSpinBox *m_dp = nullptr;
    QCheckBox *m_noRepeats = nullptr;
    QCheckBox *m_primeSurds = nullptr;
    QCheckBox *m_locked = nullptr;
    QLabel *m_variations = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    QAction *m_displayActions[7] = {};
    QMenu *m_displayMenu = nullptr;
    QTimer *m_refreshTimer = nullptr;
};

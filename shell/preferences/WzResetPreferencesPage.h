#pragma once

#include "WzPropertiesPage.h"

#include <QString>

class QCheckBox;

// The "Advanced" preferences page of both programs: the connection and upload permissions, the
// factory reset of the running program, opening its settings files, exporting the graphics
// library, and the clean-up of each of the maker's programs. The permissions are the
// process-wide administrator flags; a change is stored in the registration file at once.
class WzResetPreferencesPage : public WzPropertiesPage
{
    Q_OBJECT

public:
    WzResetPreferencesPage(
        QString programSettingsFile, QString commonSettingsFile, QWidget *parent = nullptr);

    QCheckBox *allowConnectionBox() const { return m_allowConnection; }
    QCheckBox *allowDataUploadBox() const { return m_allowDataUpload; }

public slots:
    void reset();
    void editConfig();
    void editGlobalConfig();
    void exportData();
    void updateWidgets() override;
    virtual void updateOptions();
    void update() override;
    void fixPellio();
    void fixUmbreo();
    void fixQuenra();
    void fixHovin();
    void fixNastel();
    void fixMolvane();
    void fixLattora();

private:
    void setupUi();
    void editFile(const QString &file);

    QString m_programSettingsFile;
    QString m_commonSettingsFile;
    QCheckBox *m_allowConnection = nullptr;
    QCheckBox *m_allowDataUpload = nullptr;
};

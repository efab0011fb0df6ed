#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;

// The choice of Office integrations to install: the modern integration for Word and PowerPoint
// (with its "No Update" variant) and the classic Word templates for mathematics and science.
// It stores nothing itself; WzOfficeIntegration fills the boxes and reads them back.
class WzManageWordIntegration : public QDialog
{
    Q_OBJECT

public:
    explicit WzManageWordIntegration(QWidget *parent = nullptr);

    // The maker's documentation site, without a trailing "/"; the PowerPoint help page lies
    // below it. Until it is set the help button opens nothing.
    void setDocumentationSite(const QString &site) { m_documentationSite = site; }

    QCheckBox *modernMode() const { return m_modernMode; }
    QCheckBox *useNUP() const { return m_useNUP; }
    QCheckBox *classicMathematics() const { return m_classicMathematics; }
    QCheckBox *classicScience() const { return m_classicScience; }
    QPushButton *addPowerPoint() const { return m_addPowerPoint; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    // Opens the help page on adding the integration to PowerPoint; the dialog stays as it is.
    void showPowerPoint();

private:
    void buildForm();

    QString m_documentationSite;
    QCheckBox *m_modernMode = nullptr;
    QCheckBox *m_useNUP = nullptr;
    QCheckBox *m_classicMathematics = nullptr;
    QCheckBox *m_classicScience = nullptr;
    QPushButton *m_addPowerPoint = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

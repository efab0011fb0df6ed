#pragma once

#include <QDialog>

class QLabel;

// The About box: the running program's name, version and icon, the maker's notice line and how
// to reach the maker.
class WzAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WzAboutDialog(QWidget *parent = nullptr);

    // "Molvane - V24.09.26" for the running program.
    static QString productLine();

private:
    void setupUi();

    QLabel *m_icon = nullptr;
    QLabel *m_product = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_address1 = nullptr;
    QLabel *m_address2 = nullptr;
    QLabel *m_address3 = nullptr;
    QLabel *m_phone = nullptr;
    QLabel *m_fax = nullptr;
};

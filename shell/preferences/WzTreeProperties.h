#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class WzPropertiesPage;

// The preferences dialog of both programs: page titles in a list beside a stack of pages. A
// page's widgets are loaded when its row becomes current and applied when the row is left or the
// dialog is accepted; Cancel applies nothing further. Each program derives its own dialog, adds
// its pages and supplies setAsDefault. The dialog owns its pages.
class WzTreeProperties : public QDialog
{
    Q_OBJECT

public:
    explicit WzTreeProperties(bool showSetAsDefault, QWidget *parent = nullptr);
    ~WzTreeProperties() override;

    // Stacks the page and adds its row; the row is not made current.
    void addPage(const QString &title, WzPropertiesPage *page);

    // Makes the page's row current and the page visible, and gives the page the focus.
    virtual void showPage(WzPropertiesPage *page);

    const QList<WzPropertiesPage *> &pages() const { return m_pages; }
    WzPropertiesPage *currentPage() const { return m_currentPage; }
    QListWidget *pageList() const { return m_tree; }
    QStackedWidget *pageStack() const { return m_stackedWidget; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }
    QPushButton *applyButton() const { return m_applyButton; }

public slots:
    void accept() override;
    virtual void setAsDefault() = 0;
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void setupUi();
    static WzPropertiesPage *pageOf(const QListWidgetItem *item);

    WzPropertiesPage *m_currentPage = nullptr;
    bool m_showSetAsDefault;
    QList<WzPropertiesPage *> m_pages;
    QListWidget *m_tree = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    QPushButton *m_applyButton = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QImage;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// Recently created graphics of the library as a tree of group rows with thumbnail icons; the
// user picks one to load it. The main window fills it, runs it and loads what selectedId gives.
class WzGraphicHistory : public QDialog
{
    Q_OBJECT

public:
    explicit WzGraphicHistory(QWidget *parent = nullptr);

    // Adds an entry under the row "Graphics"; entries keep the order they are added in.
    void addGraphicEntry(const QString &id, const QString &label, const QImage *image);
    // An entry under the given group row; without an image it has no icon.
    void addEntry(
        QTreeWidgetItem *group, const QString &id, const QString &label, const QImage *image);
    // Expands the first group row with entries and hides the rows without any.
    void showGroups();
    // The id of the current entry; empty for a group row or no current item.
    QString selectedId() const;

    QTreeWidget *list() const { return m_list; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QTreeWidgetItem *graphicsGroup() const { return m_graphics; }
    QTreeWidgetItem *yesterdayGroup() const { return m_yesterday; }
    QTreeWidgetItem *weekGroup() const { return m_week; }
    QTreeWidgetItem *monthGroup() const { return m_month; }
    QTreeWidgetItem *threeMonthsGroup() const { return m_threeMonths; }

signals:
    void deleteID(QString id);

public slots:
    // Finds the entry under the point; no menu is offered.
    void onCustomContextMenu(const QPoint &p);

private:
    void setupUi();
    void retranslateUi();

    QVBoxLayout *m_layout = nullptr;
    QTreeWidget *m_list = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QTreeWidgetItem *m_graphics = nullptr;
    QTreeWidgetItem *m_yesterday = nullptr;
    QTreeWidgetItem *m_week = nullptr;
    QTreeWidgetItem *m_month = nullptr;
    QTreeWidgetItem *m_threeMonths = nullptr;
    QWidget *m_parent = nullptr;
};

#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QImage;
class QLabel;
class QLineEdit;

// The library facts of one graphic (thumbnail, owner, creation time) with its topic and link to
// edit. The main window fills the widgets, runs the dialog and reads the two line edits back.
class WzGraphicProperties : public QDialog
{
    Q_OBJECT

public:
    explicit WzGraphicProperties(QWidget *parent = nullptr);

    void setThumbnail(const QImage &image);

    QLabel *thumb = nullptr;
    // Shown, never read.
    QCheckBox *graphicPublic = nullptr;
    QLineEdit *tags = nullptr;
    QLineEdit *meta = nullptr;
    QLabel *owner = nullptr;
    QLabel *created = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_topicLabel = nullptr;
    QLabel *m_linkLabel = nullptr;
    QLabel *m_ownerLabel = nullptr;
    QLabel *m_createdLabel = nullptr;
};

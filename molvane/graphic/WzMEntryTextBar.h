#pragma once

#include <QWidget>

class MolvaneTextEdit;
class QVBoxLayout;

// The entry line of the chemistry-text program: the entry editor in a slim frame, passing on
// the editor's zoom requests.
class WzMEntryTextBar : public QWidget
{
    Q_OBJECT

public:
    explicit WzMEntryTextBar(QWidget *parent = nullptr);

    MolvaneTextEdit *editor() const { return m_editor; }

signals:
    void incZoom();
    void decZoom();

private:
    QVBoxLayout *m_layout = nullptr;
    MolvaneTextEdit *m_editor = nullptr;
};

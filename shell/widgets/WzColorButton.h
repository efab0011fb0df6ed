#pragma once

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A push button that shows a colour and lets the user pick another with Qt's colour dialog; the
// dialog's sixteen custom colours are kept in the program's settings ("CustomColors").
class WzColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WzColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double margin() const { return m_margin; }

    // The custom-colour slots from the settings (white where an entry is missing), and back.
    static void loadCustomColors();
    static void storeCustomColors();

signals:
    void colorChange();

public slots:
    void changeColor();
    void setStandardColors(QColorDialog *dlg);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Runs the dialog modally; true for OK. Tests answer it without showing it.
    virtual bool runColorDialog(QColorDialog &dialog);

private:
    QColor m_color = QColor(QStringLiteral("blue"));
    double m_margin = 5.0;
};

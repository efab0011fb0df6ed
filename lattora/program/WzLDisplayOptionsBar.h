#pragma once

#include <QWidget>

class QPushButton;
class WzChemicalStructureData;
class WzLOptions;

// The row of buttons that chooses how the current structure graphic shows hydrogen atoms,
// charges and electrons, and that turns, reflects or resets its selected structure. It works
// on the graphic's own records, which the collection binds; every button ends in needUpdate.
class WzLDisplayOptionsBar : public QWidget
{
    Q_OBJECT

public:
    explicit WzLDisplayOptionsBar(QWidget *parent = nullptr);

    // Joins each button to the slot of its name; called once after construction.
    void connectButtons();

    // The current graphic's records, not owned; null when no graphic is bound.
    void setOptions(WzLOptions *options) { m_options = options; }
    WzLOptions *options() const { return m_options; }
    void setStructureData(WzChemicalStructureData *data) { m_data = data; }
    WzChemicalStructureData *structureData() const { return m_data; }

    // Checks each option button whose setting the bound options hold.
    void syncButtons();

signals:
    void needUpdate();

public slots:
    void allElectrons();
    void atomCharge();
    void bondElectron();
    void bondNoPair();
    void bondPair();
    void combineH();
    void eraser();
    void noBondNoPair();
    void noBondPair();
    void noCharge();
    void overallCharge();
    void reflectHorizontal();
    void reflectVertical();
    void rotateAntiClockwise();
    void rotateClockwise();
    void showH();

private:
    void changeOptions(void (*change)(WzLOptions &));
    void changeStructure(void (*change)(WzChemicalStructureData &, int));
    void finish();

    QList<QPushButton *> m_buttons;
    WzLOptions *m_options = nullptr;
    WzChemicalStructureData *m_data = nullptr;
};

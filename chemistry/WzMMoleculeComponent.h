#pragma once

#include <QString>

// One part of a chemical formula: an element with its subscript (WzMElement) or a species or
// bracketed group (WzMMolecule). Components are owned by the molecule that parsed them and are
// compared by identity, so they are not copyable.
class WzMMoleculeComponent
{
public:
    virtual ~WzMMoleculeComponent() = default;
    WzMMoleculeComponent(const WzMMoleculeComponent &) = delete;
    WzMMoleculeComponent &operator=(const WzMMoleculeComponent &) = delete;

    virtual int componentCount() const = 0;
    virtual QString formulaText() const = 0;
    // The count becomes count x factor; a product beyond the int range stops at its end.
    virtual void multiplyCount(int factor);
    virtual void setBracketed(bool value) = 0;
    virtual double molarMass() const = 0;
    virtual bool testIons() const = 0;
    virtual bool findIon(const QString &ionText) const = 0;
    virtual bool isBracketed() const { return m_bracketed; }
    virtual bool equals(const WzMMoleculeComponent &other) const = 0;

    // The multiplier: an element's subscript, the number after a group's ")", or a species'
    // leading coefficient.
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    bool isElement() const { return m_isElement; }

protected:
    WzMMoleculeComponent(int count, bool isElement)
        : m_count(count)
        , m_isElement(isElement)
    {
    }

    int m_count = 0;
    bool m_bracketed = false;
    bool m_isElement = false;
};

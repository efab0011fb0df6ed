/*
 * Maps the typed formula of an ion, charge included, to its English name. The constructor loads
 * two constant lists into one map: names with a single spelling, and names for which a flag picks
 * the American or the British form. The default constructor takes that flag from the locale, and
 * instance() keeps one table built this way. Lookups then only read the map.
 */
#include "WzMIonNameTable.h"

#include "WzLocaleInfo.h"

namespace {

struct IonEntry
{
    const char *formula;
    const char *name;
};

// Keys run the subscript and the charge together without a separator: "CO32-" is CO3 with charge
// 2-, and "Cr2O72-" is Cr2O7 with charge 2-. A single charge has no digit, as in "NO3-". A new key
// must be written the same way, or lookups will miss it.
constexpr IonEntry fixedNames[] = {
    {"Mg2+", "magnesium"},
    {"Cu+", "copper(I)"},
    {"Li+", "lithium"},
    {"K+", "potassium"},
    {"NH4+", "ammonium"},
    {"Ag+", "silver"},
    {"Ba2+", "barium"},
    {"Ca2+", "calcium"},
    {"Cu2+", "copper(II)"},
    {"Fe2+", "iron(II)"},
    {"Pb2+", "lead(II)"},
    {"Ni2+", "nickel"},
    {"Sn2+", "tin(II)"},
    {"Zn2+", "zinc"},
    {"Fe3+", "iron(III)"},
    {"Pb4+", "lead(IV)"},
    {"Sn4+", "tin(IV)"},
    {"CH3COO-", "acetate"},
    {"Br-", "bromide"},
    {"Cl-", "chloride"},
    {"H2PO4-", "dihydrogen phosphate"},
    {"F-", "fluoride"},
    {"OH-", "hydroxide"},
    {"HCO3-", "bicarbonate"},
    {"ClO-", "hypochlorite"},
    {"I-", "iodide"},
    {"NO3-", "nitrate"},
    {"MnO4-", "permanganate"},
    {"SCN-", "thiocyanate"},
    {"CO32-", "carbonate"},
    {"CrO42-", "chromate"},
    {"Cr2O72-", "dichromate"},
    {"HPO42-", "hydrogen phosphate"},
    {"O2-", "oxide"},
    {"N3-", "nitride"},
    {"PO43-", "phosphate"},
};

struct SpelledIonEntry
{
    const char *formula;
    const char *american;
    const char *british;
};

constexpr SpelledIonEntry spelledNames[] = {
    {"SO42-", "sulfate", "sulphate"},
    {"SO32-", "sulfite", "sulphite"},
    {"S2-", "sulfide", "sulphide"},
    {"Al3+", "aluminum", "aluminium"},
    {"HSO4-", "hydrogen sulfate", "hydrogen sulphate"},
};

} // namespace

WzMIonNameTable::WzMIonNameTable()
    : WzMIonNameTable(WzLocaleInfo().americanSpelling())
{
}

WzMIonNameTable::WzMIonNameTable(bool americanSpelling)
{
    for (const IonEntry &entry : fixedNames)
        m_names.insert(QLatin1String(entry.formula), QLatin1String(entry.name));
    // No formula occurs in both lists, so the order of the two loops does not matter. If one did,
    // this later insert would replace the fixed name.
    for (const SpelledIonEntry &entry : spelledNames)
        m_names.insert(QLatin1String(entry.formula),
            QLatin1String(americanSpelling ? entry.american : entry.british));
}

const WzMIonNameTable &WzMIonNameTable::instance()
{
    // The spelling is settled when the first call builds the table; a locale change after that
    // does not alter the names.
    static const WzMIonNameTable table;
    return table;
}

QString WzMIonNameTable::ionName(const QString &formula) const
{
    // A missing key gives a default-constructed QString, so callers can test the result for
    // emptiness without calling contains() first.
    return m_names.value(formula);
}

#!/usr/bin/env python3
"""Writes the 118 comma-separated element rows that chemistry/WzMElementTable.cpp carries.

Sources, both Debian packages unpacked into a scratch folder (apt-get download + dpkg -x):
  bodr                  /usr/share/bodr/elements.xml, isotopes.xml (Blue Obelisk Data Repository)
  python3-periodictable names of elements 113 to 118, densities of solids and liquids

Run:  make_element_table.py <unpacked root>  > rows.txt
The atomic masses are the standard atomic weights at three decimals (IUPAC/CIAAW 2024); where
IUPAC gives an interval, its conventional value (H 1.008, Li 6.94, B 10.81, C 12.011, ...).
Elements without a standard atomic weight keep the mass number the program has always shipped.
A few rows keep other values the program has always shipped (see SHIPPED below).
"""
import math
import sys
import xml.etree.ElementTree as ET

root = sys.argv[1]
sys.path.insert(0, root + "/usr/lib/python3/dist-packages")
import periodictable  # noqa: E402

NS = {"c": "http://www.xml-cml.org/schema"}

MASSES = [float(m) for m in """
1.008 4.003 6.94 9.012 10.81 12.011 14.007 15.999 18.998 20.18 22.99 24.305 26.982 28.085
30.974 32.06 35.45 39.95 39.098 40.078 44.956 47.867 50.942 51.996 54.938 55.845 58.933
58.693 63.546 65.38 69.723 72.63 74.922 78.971 79.904 83.798 85.468 87.62 88.906 91.222 92.906
95.95 98 101.07 102.905 106.42 107.868 112.414 114.818 118.71 121.76 127.6 126.904 131.293
132.905 137.327 138.905 140.116 140.908 144.242 145 150.36 151.964 157.249 158.925 162.5 164.93
167.259 168.934 173.045 174.967 178.486 180.948 183.84 186.207 190.23 192.217 195.084 196.967
200.592 204.38 207.2 208.98 210 210 222 223 226 227 232.038 231.036 238.029 237 244 243 247
247 251 252 257 258 259 262 261 262 266 264 267 268 271 272 285 284 289 288 292 295 294
""".split()]

SYMBOLS = """H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga
Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu
Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am
Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og""".split()

FAMILY = {
    "Non-Metal": "Nonmetal", "Noblegas": "Noble Gas", "Alkali_Earth": "Alkali Metal",
    "Alkaline_Earth": "Alkaline Earth Metal", "Halogen": "Halogen", "Metalloids": "Metalloid",
    "Other_Metal": "Metal", "Transition": "Transition Metal",
}
METALS = {"Alkali Metal", "Alkaline Earth Metal", "Transition Metal", "Metal", "Lanthanide",
          "Actinide", "Transactinide"}
NONMETALS = {"Nonmetal", "Noble Gas", "Halogen"}
DIATOMIC = {1, 7, 8, 9, 17}
STP_MOLAR_VOLUME = 22414.0  # cm3/mol of an ideal gas at 273.15 K and 1 atm
ROOM = 298.15

# Values the program has always shipped for these rows (column index -> text).
SHIPPED = {
    1: {16: "0.79", 20: "14.175", 23: "Cavendish", 24: "1766", 25: "14.304"},
    2: {20: "", 23: "Janssen", 24: "1868", 27: ""},
    6: {20: "3948.15", 23: "Prehistoric", 24: "", 27: "4"},
    43: {20: "2473.15", 23: "Perrier and Segre", 24: "1937", 27: ""},
    118: {9: "artificial", 15: "Noble Gas", 17: "", 20: "", 21: "", 24: "2006", 27: "8"},
}


def num(value):
    if value is None:
        return ""
    value = float(value)
    if value != 0 and abs(value) < 0.01:
        mantissa, exponent = f"{value:.2E}".split("E")
        return f"{mantissa}E{exponent[0]}{int(exponent[1:]):02d}"
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return text


def positive(value):
    return num(value) if value is not None and float(value) > 0 else ""


def period_and_group(z):
    starts = [1, 3, 11, 19, 37, 55, 87, 119]
    period = next(p for p in range(1, 8) if starts[p - 1] <= z < starts[p])
    offset = z - starts[period - 1]
    length = starts[period] - starts[period - 1]
    if period == 1:
        return period, 1 if z == 1 else 18
    if length == 8:
        return period, offset + 1 if offset < 2 else offset + 11
    if length == 18:
        return period, offset + 1
    # periods 6 and 7: La/Ac in group 3, the f-block without a group
    if offset < 2:
        return period, offset + 1
    if offset == 2:
        return period, 3
    if offset < 17:
        return period, None
    return period, offset - 13


def read_elements():
    rows = {}
    tree = ET.parse(root + "/usr/share/bodr/elements.xml").getroot()
    for atom in tree.findall("c:atom", NS):
        data = {}
        for child in atom:
            key = child.get("dictRef", "")[3:]
            data[key] = child.get("value") if child.get("value") is not None else child.text
        z = int(data["atomicNumber"])
        if 1 <= z <= 118:
            rows[z] = data
    return rows


def isotope_counts():
    counts = {}
    tree = ET.parse(root + "/usr/share/bodr/isotopes.xml").getroot()
    for isotope in tree.iter("{%s}isotope" % NS["c"]):
        refs = {s.get("dictRef") for s in isotope}
        if "bo:relativeAbundance" in refs or "bo:halfLife" in refs:
            z = int(next(s.text for s in isotope if s.get("dictRef") == "bo:atomicNumber"))
            counts[z] = counts.get(z, 0) + 1
    return counts


def shells(z, period):
    # Palladium ([Kr] 4d10) is the one element whose outermost shell is below its period.
    return 4 if z == 46 else period


def main():
    bodr = read_elements()
    isotopes = isotope_counts()
    for z in range(1, 119):
        data = bodr.get(z, {})
        mass = MASSES[z - 1]
        period, group = period_and_group(z)
        if 104 <= z <= 112:
            kind = "Transactinide"
        elif 57 <= z <= 71:
            kind = "Lanthanide"
        elif 89 <= z <= 103:
            kind = "Actinide"
        else:
            kind = FAMILY.get(data.get("family"), "")
        natural = z <= 92 and z not in (43, 61)
        radioactive = z in (43, 61) or z >= 84
        melt = float(data["meltingpoint"]) if data.get("meltingpoint") else None
        boil = float(data["boilingpoint"]) if data.get("boilingpoint") else None
        if not natural:
            phase = "artificial"
        elif boil is not None and boil < ROOM:
            phase = "gas"
        elif melt is not None and melt < ROOM:
            phase = "liq"
        else:
            phase = "solid"
        if phase == "gas":
            density = (2 if z in DIATOMIC else 1) * mass / STP_MOLAR_VOLUME
        else:
            density = periodictable.elements[z].density
        if z <= 112:
            name = data["name"]
        else:
            name = periodictable.elements[z].name.capitalize()
        if data.get("discoveryCountry") == "ancient":
            discoverer, year = "Prehistoric", ""
        else:
            people = [p.strip() for p in (data.get("discoverers") or "").split(";") if p.strip()]
            people = [p for p in people if p != "et al."]
            # institutes and teams are named in sentences; keep the surnames of people only
            people = [p.replace("Münzenber", "Münzenberg") if p.endswith("Münzenber") else p
                      for p in people]
            surnames = [p.split()[-1] for p in people if len(p.split()) <= 4
                        and "scientists" not in p and "Research" not in p]
            discoverer = " and ".join(s for s in surnames if s)
            year = data.get("discoveryDate") or ""
            year = "" if year in ("0", "") else year
        if group in (1, 2):
            valence = str(group)
        elif group is not None and group >= 13:
            valence = str(group - 10)
        else:
            valence = ""
        fields = [
            str(z), name, SYMBOLS[z - 1], num(mass), str(round(mass) - z), str(z), str(z),
            str(period), "" if group is None else str(group), phase,
            "yes" if radioactive else "", "yes" if natural else "",
            "yes" if kind in METALS else "", "yes" if kind in NONMETALS else "",
            "yes" if kind == "Metalloid" else "", kind, "",
            num(data.get("electronegativityPauling")), positive(data.get("ionization")),
            num(density), num(melt), num(boil), str(isotopes.get(z, "")), discoverer, year, "",
            str(shells(z, period)), valence,
        ]
        for column, text in SHIPPED.get(z, {}).items():
            fields[column] = text
        assert len(fields) == 28 and not any("," in f for f in fields), fields
        print(",".join(fields))


main()

/*
 * Holds the element data as text lines compiled into the program and serves it as parsed records.
 * The constructor turns each line into a WzMElementInfo, appends it to a list and enters its
 * symbol in a map, after which neither container changes. A lookup usually takes two steps:
 * numberForSymbol turns a symbol into an atomic number, and row, given that number minus 1,
 * returns the record. This works only while the lines stay in atomic-number order without gaps,
 * since the map stores the number column and row counts positions. Callers share one table through
 * instance().
 */
#include "WzMElementTable.h"

#include <iterator>

namespace {

// One line per element, 28 columns: atomic number, name, symbol, atomic mass, neutrons, protons,
// electrons, period, group, phase, radioactive, natural, metal, nonmetal, metalloid, type,
// atomic radius, electronegativity, first ionisation energy (eV), density (g/cm3), melting
// point (K), boiling point (K), isotopes, discoverer, year of discovery, specific heat
// (J/(g K)), shells, valence electrons. Empty columns are unknown; flags read "yes".
// The reference columns come from the Blue Obelisk Data Repository (Debian package bodr,
// elements.xml and isotopes.xml) and, for the names of elements 113 to 118 and the densities of
// solids and liquids, from Debian's python3-periodictable; gas densities are at 0 degC and
// 1 atm. The atomic masses are the standard atomic weights at three decimals (IUPAC 2024), the
// conventional value where IUPAC gives an interval (H 1.008, Cl 35.45), so that molar masses
// agree with the values students look up; elements without a standard atomic weight give the
// mass number of a long-lived isotope. tools/make_element_table.py writes these lines from the
// two packages.
// clang-format off
constexpr const char *elementLines[] = {
    "1,Hydrogen,H,1.008,0,1,1,1,1,gas,,yes,,yes,,Nonmetal,0.79,2.2,13.5984,8.99E-05,14.175,20.28,3,Cavendish,1766,14.304,1,1",
    "2,Helium,He,4.003,2,2,2,1,18,gas,,yes,,yes,,Noble Gas,,,24.5874,1.79E-04,,4.216,4,Janssen,1868,,1,",
    "3,Lithium,Li,6.94,4,3,3,2,1,solid,,yes,yes,,,Alkali Metal,,0.98,5.3917,0.534,453.7,1615,5,Arfvedson,1817,,2,1",
    "4,Beryllium,Be,9.012,5,4,4,2,2,solid,,yes,yes,,,Alkaline Earth Metal,,1.57,9.3227,1.848,1560,3243,6,Vauquelin,1797,,2,2",
    "5,Boron,B,10.81,6,5,5,2,13,solid,,yes,,,yes,Metalloid,,2.04,8.298,2.34,2365,4275,8,Gay-Lussac and Thenard,1808,,2,3",
    "6,Carbon,C,12.011,6,6,6,2,14,solid,,yes,,yes,,Nonmetal,,2.55,11.2603,2.2,3948.15,5100,12,Prehistoric,,,2,4",
    "7,Nitrogen,N,14.007,7,7,7,2,15,gas,,yes,,yes,,Nonmetal,,3.04,14.5341,1.25E-03,63.15,77.344,11,Rutherford,1772,,2,5",
    "8,Oxygen,O,15.999,8,8,8,2,16,gas,,yes,,yes,,Nonmetal,,3.44,13.6181,1.43E-03,54.8,90.188,12,Priestley,1774,,2,6",
    "9,Fluorine,F,18.998,10,9,9,2,17,gas,,yes,,yes,,Halogen,,3.98,17.4228,1.70E-03,53.55,85,9,Moissan,1886,,2,7",
    "10,Neon,Ne,20.18,10,10,10,2,18,gas,,yes,,yes,,Noble Gas,,,21.5645,9.00E-04,24.55,27.1,13,Ramsay and Travers,1898,,2,8",
    "11,Sodium,Na,22.99,12,11,11,3,1,solid,,yes,yes,,,Alkali Metal,,0.93,5.1391,0.971,371,1156,16,Davy,1807,,3,1",
    "12,Magnesium,Mg,24.305,12,12,12,3,2,solid,,yes,yes,,,Alkaline Earth Metal,,1.31,7.6462,1.738,922,1380,15,Davy,1808,,3,2",
    "13,Aluminium,Al,26.982,14,13,13,3,13,solid,,yes,yes,,,Metal,,1.61,5.9858,2.6989,933.5,2740,11,Oersted,1825,,3,3",
    "14,Silicon,Si,28.085,14,14,14,3,14,solid,,yes,,,yes,Metalloid,,1.9,8.1517,2.33,1683,2630,14,Berzelius,1823,,3,4",
    "15,Phosphorus,P,30.974,16,15,15,3,15,solid,,yes,,yes,,Nonmetal,,2.19,10.4867,1.82,317.3,553,18,Brandt,1669,,3,5",
    "16,Sulfur,S,32.06,16,16,16,3,16,solid,,yes,,yes,,Nonmetal,,2.58,10.36,2.07,392.2,717.82,18,Prehistoric,,,3,6",
    "17,Chlorine,Cl,35.45,18,17,17,3,17,gas,,yes,,yes,,Halogen,,3.16,12.9676,3.16E-03,172.17,239.18,15,Scheele,1774,,3,7",
    "18,Argon,Ar,39.95,22,18,18,3,18,gas,,yes,,yes,,Noble Gas,,,15.7596,1.78E-03,83.95,87.45,18,Ramsay and Rayleigh,1894,,3,8",
    "19,Potassium,K,39.098,20,19,19,4,1,solid,,yes,yes,,,Alkali Metal,,0.82,4.3407,0.862,336.8,1033,20,Davy,1807,,4,1",
    "20,Calcium,Ca,40.078,20,20,20,4,2,solid,,yes,yes,,,Alkaline Earth Metal,,1,6.1132,1.55,1112,1757,18,Davy,1808,,4,2",
    "21,Scandium,Sc,44.956,24,21,21,4,3,solid,,yes,yes,,,Transition Metal,,1.36,6.5615,2.989,1814,3109,13,Nilson,1879,,4,",
    "22,Titanium,Ti,47.867,26,22,22,4,4,solid,,yes,yes,,,Transition Metal,,1.54,6.8281,4.54,1935,3560,18,Gregor,1791,,4,",
    "23,Vanadium,V,50.942,28,23,23,4,5,solid,,yes,yes,,,Transition Metal,,1.63,6.7462,6.11,2163,3650,18,Sefström,1830,,4,",
    "24,Chromium,Cr,51.996,28,24,24,4,6,solid,,yes,yes,,,Transition Metal,,1.66,6.7665,7.19,2130,2945,21,Vauquelin,1797,,4,",
    "25,Manganese,Mn,54.938,30,25,25,4,7,solid,,yes,yes,,,Transition Metal,,1.55,7.434,7.33,1518,2235,20,Scheele,1774,,4,",
    "26,Iron,Fe,55.845,30,26,26,4,8,solid,,yes,yes,,,Transition Metal,,1.83,7.9024,7.874,1808,3023,22,Prehistoric,,,4,",
    "27,Cobalt,Co,58.933,32,27,27,4,9,solid,,yes,yes,,,Transition Metal,,1.88,7.881,8.9,1768,3143,22,Brandt,1737,,4,",
    "28,Nickel,Ni,58.693,31,28,28,4,10,solid,,yes,yes,,,Transition Metal,,1.91,7.6398,8.902,1726,3005,23,Cronstedt,1751,,4,",
    "29,Copper,Cu,63.546,35,29,29,4,11,solid,,yes,yes,,,Transition Metal,,1.9,7.7264,8.96,1356.6,2840,23,Prehistoric,,,4,",
    "30,Zinc,Zn,65.38,35,30,30,4,12,solid,,yes,yes,,,Transition Metal,,1.65,9.3942,7.133,692.73,1180,25,Marggraf,1746,,4,",
    "31,Gallium,Ga,69.723,39,31,31,4,13,solid,,yes,yes,,,Metal,,1.81,5.9993,5.904,302.92,2478,24,,1875,,4,3",
    "32,Germanium,Ge,72.63,41,32,32,4,14,solid,,yes,,,yes,Metalloid,,2.01,7.8994,5.323,1211.5,3107,22,Winkler,1886,,4,4",
    "33,Arsenic,As,74.922,42,33,33,4,15,solid,,yes,,,yes,Metalloid,,2.18,9.7886,5.73,1090,876,23,Prehistoric,,,4,5",
    "34,Selenium,Se,78.971,45,34,34,4,16,solid,,yes,,yes,,Nonmetal,,2.55,9.7524,4.79,494,958,23,Berzelius,1817,,4,6",
    "35,Bromine,Br,79.904,45,35,35,4,17,liq,,yes,,yes,,Halogen,,2.96,11.8138,3.12,265.95,331.85,25,Balard,1826,,4,7",
    "36,Krypton,Kr,83.798,48,36,36,4,18,gas,,yes,,yes,,Noble Gas,,3,13.9996,3.74E-03,116,120.85,24,Ramsay and Travers,1898,,4,8",
    "37,Rubidium,Rb,85.468,48,37,37,5,1,solid,,yes,yes,,,Alkali Metal,,0.82,4.1771,1.532,312.63,961,29,Bunsen and Kirchhoff,1861,,5,1",
    "38,Strontium,Sr,87.62,50,38,38,5,2,solid,,yes,yes,,,Alkaline Earth Metal,,0.95,5.6949,2.54,1042,1655,27,Davy,1790,,5,2",
    "39,Yttrium,Y,88.906,50,39,39,5,3,solid,,yes,yes,,,Transition Metal,,1.22,6.2173,4.469,1795,3611,19,Gadolin,1794,,5,",
    "40,Zirconium,Zr,91.222,51,40,40,5,4,solid,,yes,yes,,,Transition Metal,,1.33,6.6339,6.506,2128,4682,24,Klaproth,1789,,5,",
    "41,Niobium,Nb,92.906,52,41,41,5,5,solid,,yes,yes,,,Transition Metal,,1.6,6.7589,8.57,2742,5015,15,Hatchett,1801,,5,",
    "42,Molybdenum,Mo,95.95,54,42,42,5,6,solid,,yes,yes,,,Transition Metal,,2.16,7.0924,10.22,2896,4912,25,Scheele,1778,,5,",
    "43,Technetium,Tc,98,55,43,43,5,7,artificial,yes,,yes,,,Transition Metal,,1.9,7.28,11.5,2473.15,4538,17,Perrier and Segre,1937,,5,",
    "44,Ruthenium,Ru,101.07,57,44,44,5,8,solid,,yes,yes,,,Transition Metal,,2.2,7.3605,12.41,2610,4425,26,Klaus,1844,,5,",
    "45,Rhodium,Rh,102.905,58,45,45,5,9,solid,,yes,yes,,,Transition Metal,,2.28,7.4589,12.41,2236,3970,16,Wollaston,1803,,5,",
    "46,Palladium,Pd,106.42,60,46,46,5,10,solid,,yes,yes,,,Transition Metal,,2.2,8.3369,12.02,1825,3240,25,,1803,,4,",
    "47,Silver,Ag,107.868,61,47,47,5,11,solid,,yes,yes,,,Transition Metal,,1.93,7.5762,10.5,1235.1,2436,34,Prehistoric,,,5,",
    "48,Cadmium,Cd,112.414,64,48,48,5,12,solid,,yes,yes,,,Transition Metal,,1.69,8.9938,8.65,594.26,1040,34,Stromeyer,1817,,5,",
    "49,Indium,In,114.818,66,49,49,5,13,solid,,yes,yes,,,Metal,,1.78,5.7864,7.31,429.78,2350,35,Reich and Richter,1863,,5,3",
    "50,Tin,Sn,118.71,69,50,50,5,14,solid,,yes,yes,,,Metal,,1.96,7.3439,7.31,505.12,2876,34,Prehistoric,,,5,4",
    "51,Antimony,Sb,121.76,71,51,51,5,15,solid,,yes,,,yes,Metalloid,,2.05,8.6084,6.691,903.91,1860,29,Prehistoric,,,5,5",
    "52,Tellurium,Te,127.6,76,52,52,5,16,solid,,yes,,,yes,Metalloid,,2.1,9.0096,6.24,722.72,1261,32,,1782,,5,6",
    "53,Iodine,I,126.904,74,53,53,5,17,solid,,yes,,yes,,Halogen,,2.66,10.4513,4.93,386.7,457.5,34,Courtois,1811,,5,7",
    "54,Xenon,Xe,131.293,77,54,54,5,18,gas,,yes,,yes,,Noble Gas,,2.6,12.1298,5.86E-03,161.39,165.1,36,Ramsay and Travers,1898,,5,8",
    "55,Caesium,Cs,132.905,78,55,55,6,1,solid,,yes,yes,,,Alkali Metal,,0.79,3.8939,1.873,301.54,944,36,Bunsen and Kirchhoff,1860,,6,1",
    "56,Barium,Ba,137.327,81,56,56,6,2,solid,,yes,yes,,,Alkaline Earth Metal,,0.89,5.2117,3.5,1002,2078,37,Davy,1808,,6,2",
    "57,Lanthanum,La,138.905,82,57,57,6,3,solid,,yes,yes,,,Lanthanide,,1.1,5.5769,6.145,1191,3737,30,Mosander,1839,,6,",
    "58,Cerium,Ce,140.116,82,58,58,6,,solid,,yes,yes,,,Lanthanide,,1.12,5.5387,6.77,1071,3715,30,Berzelius and Hisinger and Klaproth,1803,,6,",
    "59,Praseodymium,Pr,140.908,82,59,59,6,,solid,,yes,yes,,,Lanthanide,,1.13,5.473,6.773,1204,3785,31,,1885,,6,",
    "60,Neodymium,Nd,144.242,84,60,60,6,,solid,,yes,yes,,,Lanthanide,,1.14,5.525,7.008,1294,3347,30,,1885,,6,",
    "61,Promethium,Pm,145,84,61,61,6,,artificial,yes,,yes,,,Lanthanide,,,5.582,7.264,1315,3273,26,Marinsky and Coryell and Glendenin,1945,,6,",
    "62,Samarium,Sm,150.36,88,62,62,6,,solid,,yes,yes,,,Lanthanide,,1.17,5.6437,7.52,1347,2067,30,Boisbaudran,1879,,6,",
    "63,Europium,Eu,151.964,89,63,63,6,,solid,,yes,yes,,,Lanthanide,,,5.6704,5.244,1095,1800,29,Demarcay,1901,,6,",
    "64,Gadolinium,Gd,157.249,93,64,64,6,,solid,,yes,yes,,,Lanthanide,,1.2,6.1498,7.901,1585,3545,25,Marignac,1880,,6,",
    "65,Terbium,Tb,158.925,94,65,65,6,,solid,,yes,yes,,,Lanthanide,,,5.8638,8.23,1629,3500,24,Mosander,1843,,6,",
    "66,Dysprosium,Dy,162.5,96,66,66,6,,solid,,yes,yes,,,Lanthanide,,1.22,5.9389,8.551,1685,2840,28,,1886,,6,",
    "67,Holmium,Ho,164.93,98,67,67,6,,solid,,yes,yes,,,Lanthanide,,1.23,6.0215,8.795,1747,2968,29,Soret and Cleve,1878,,6,",
    "68,Erbium,Er,167.259,99,68,68,6,,solid,,yes,yes,,,Lanthanide,,1.24,6.1077,9.066,1802,3140,31,Mosander,1843,,6,",
    "69,Thulium,Tm,168.934,100,69,69,6,,solid,,yes,yes,,,Lanthanide,,1.25,6.1843,9.321,1818,2223,31,Cleve,1879,,6,",
    "70,Ytterbium,Yb,173.045,103,70,70,6,,solid,,yes,yes,,,Lanthanide,,,6.2542,6.966,1092,1469,30,Marignac,1878,,6,",
    "71,Lutetium,Lu,174.967,104,71,71,6,,solid,,yes,yes,,,Lanthanide,,1.27,5.4259,9.841,1936,3668,33,Urbain,1907,,6,",
    "72,Hafnium,Hf,178.486,106,72,72,6,4,solid,,yes,yes,,,Transition Metal,,1.3,6.8251,13.31,2504,4875,30,Coster and Hevesy,1923,,6,",
    "73,Tantalum,Ta,180.948,108,73,73,6,5,solid,,yes,yes,,,Transition Metal,,1.5,7.5496,16.654,3293,5730,30,Ekeberg,1802,,6,",
    "74,Tungsten,W,183.84,110,74,74,6,6,solid,,yes,yes,,,Transition Metal,,2.36,7.864,19.3,3695,5825,33,Scheele,1783,,6,",
    "75,Rhenium,Re,186.207,111,75,75,6,7,solid,,yes,yes,,,Transition Metal,,1.9,7.8335,21.02,3455,5870,32,Noddack and Tacke-Noddack and Berg,1925,,6,",
    "76,Osmium,Os,190.23,114,76,76,6,8,solid,,yes,yes,,,Transition Metal,,2.2,8.4382,22.57,3300,5300,34,Tennant,1804,,6,",
    "77,Iridium,Ir,192.217,115,77,77,6,9,solid,,yes,yes,,,Transition Metal,,2.2,8.967,22.42,2720,4700,34,Tennant,1804,,6,",
    "78,Platinum,Pt,195.084,117,78,78,6,10,solid,,yes,yes,,,Transition Metal,,2.28,8.9588,21.45,2042.1,4100,34,Ulloa,1735,,6,",
    "79,Gold,Au,196.967,118,79,79,6,11,solid,,yes,yes,,,Transition Metal,,2.54,9.2255,19.3,1337.58,3130,34,Prehistoric,,,6,",
    "80,Mercury,Hg,200.592,121,80,80,6,12,liq,,yes,yes,,,Transition Metal,,2,10.4375,13.546,234.31,629.88,34,Prehistoric,,,6,",
    "81,Thallium,Tl,204.38,123,81,81,6,13,solid,,yes,yes,,,Metal,,1.62,6.1082,11.85,577,1746,29,Crookes,1861,,6,3",
    "82,Lead,Pb,207.2,125,82,82,6,14,solid,,yes,yes,,,Metal,,2.33,7.4167,11.35,600.65,2023,32,Prehistoric,,,6,4",
    "83,Bismuth,Bi,208.98,126,83,83,6,15,solid,,yes,yes,,,Metal,,2.02,7.2855,9.747,544.59,1837,32,Prehistoric,,,6,5",
    "84,Polonium,Po,210,126,84,84,6,16,solid,yes,yes,,,yes,Metalloid,,2,8.414,9.32,527,,28,Sklodowska-Curie and Curie,1898,,6,6",
    "85,Astatine,At,210,125,85,85,6,17,solid,yes,yes,,yes,,Halogen,,2.2,,,575,610,31,Corson and McKenzie and Segre,1940,,6,7",
    "86,Radon,Rn,222,136,86,86,6,18,gas,yes,yes,,yes,,Noble Gas,,,10.7485,9.90E-03,202,211.4,33,Dorn,1898,,6,8",
    "87,Francium,Fr,223,136,87,87,7,1,solid,yes,yes,yes,,,Alkali Metal,,0.7,4.0727,,300,950,32,Perey,1939,,7,1",
    "88,Radium,Ra,226,138,88,88,7,2,solid,yes,yes,yes,,,Alkaline Earth Metal,,0.9,5.2784,,973,1413,32,Sklodowska-Curie and Curie,1898,,7,2",
    "89,Actinium,Ac,227,138,89,89,7,3,solid,yes,yes,yes,,,Actinide,,1.1,5.17,,1324,3470,29,Debierne,1899,,7,",
    "90,Thorium,Th,232.038,142,90,90,7,,solid,yes,yes,yes,,,Actinide,,1.3,6.3067,11.72,2028,5060,30,Berzelius,1828,,7,",
    "91,Protactinium,Pa,231.036,140,91,91,7,,solid,yes,yes,yes,,,Actinide,,1.5,5.89,15.37,1845,4300,27,Hahn and Meitern and Wollaston,1917,,7,",
    "92,Uranium,U,238.029,146,92,92,7,,solid,yes,yes,yes,,,Actinide,,1.38,6.1941,18.95,1408,4407,21,Klaproth,1789,,7,",
    "93,Neptunium,Np,237,144,93,93,7,,artificial,yes,,yes,,,Actinide,,1.36,6.2657,20.25,912,4175,19,McMillan and Aberson,1940,,7,",
    "94,Plutonium,Pu,244,150,94,94,7,,artificial,yes,,yes,,,Actinide,,1.28,6.026,19.84,913,3505,16,Seaborg and McMillan and Kennedy and Wahl,1940,,7,",
    "95,Americium,Am,243,148,95,95,7,,artificial,yes,,yes,,,Actinide,,1.3,5.9738,13.67,1449,2880,14,Seaborg and Morgan and James and Ghiors,1945,,7,",
    "96,Curium,Cm,247,151,96,96,7,,artificial,yes,,yes,,,Actinide,,1.3,5.9914,13.51,1620,3383,12,Seaborg and James and Ghiors,1944,,7,",
    "97,Berkelium,Bk,247,150,97,97,7,,artificial,yes,,yes,,,Actinide,,1.3,6.1979,14,1258,983,12,Seaborg and Ghiors and Thompson,1949,,7,",
    "98,Californium,Cf,251,153,98,98,7,,artificial,yes,,yes,,,Actinide,,1.3,6.2817,,1172,1173,20,Seaborg and Ghiors and Thompson,1950,,7,",
    "99,Einsteinium,Es,252,153,99,99,7,,artificial,yes,,yes,,,Actinide,,1.3,6.42,,1130,,16,Seaborg,1952,,7,",
    "100,Fermium,Fm,257,157,100,100,7,,artificial,yes,,yes,,,Actinide,,1.3,6.5,,1800,,18,Seaborg,1953,,7,",
    "101,Mendelevium,Md,258,157,101,101,7,,artificial,yes,,yes,,,Actinide,,1.3,6.58,,1100,,15,Seaborg and Ghiorso and Harvey and Choppin and Thompson,1955,,7,",
    "102,Nobelium,No,259,157,102,102,7,,artificial,yes,,yes,,,Actinide,,1.3,6.65,,1100,,12,,1958,,7,",
    "103,Lawrencium,Lr,262,159,103,103,7,,artificial,yes,,yes,,,Actinide,,,4.9,,1900,,10,Ghiorso and Sikkeland and Larsh and Latimer,1961,,7,",
    "104,Rutherfordium,Rf,261,157,104,104,7,4,artificial,yes,,yes,,,Transactinide,,,6,,,,10,,1964,,7,",
    "105,Dubnium,Db,262,157,105,105,7,5,artificial,yes,,yes,,,Transactinide,,,,,,,8,,1967,,7,",
    "106,Seaborgium,Sg,266,160,106,106,7,6,artificial,yes,,yes,,,Transactinide,,,,,,,7,Ghiorso,1974,,7,",
    "107,Bohrium,Bh,264,157,107,107,7,7,artificial,yes,,yes,,,Transactinide,,,,,,,4,Armbruster and Münzenberg,1981,,7,",
    "108,Hassium,Hs,267,159,108,108,7,8,artificial,yes,,yes,,,Transactinide,,,,,,,4,Armbruster and Münzenberg,1984,,7,",
    "109,Meitnerium,Mt,268,159,109,109,7,9,artificial,yes,,yes,,,Transactinide,,,,,,,2,Armbruster and Münzenberg,1982,,7,",
    "110,Darmstadtium,Ds,271,161,110,110,7,10,artificial,yes,,yes,,,Transactinide,,,,,,,4,Hofmann and Ninov and Hessberger and Armbruster and Folger and Münzenberg and Schött,1994,,7,",
    "111,Roentgenium,Rg,272,161,111,111,7,11,artificial,yes,,yes,,,Transactinide,,,,,,,1,Hofmann and Ninov and Hessberger and Armbruster and Folger and Münzenberg,1994,,7,",
    "112,Copernicium,Cn,285,173,112,112,7,12,artificial,yes,,yes,,,Transactinide,,,,,,,1,,1996,,7,",
    "113,Nihonium,Nh,284,171,113,113,7,13,artificial,yes,,yes,,,Metal,,,,,,,,,2003,,7,3",
    "114,Flerovium,Fl,289,175,114,114,7,14,artificial,yes,,yes,,,Metal,,,,,,,5,,1998,,7,4",
    "115,Moscovium,Mc,288,173,115,115,7,15,artificial,yes,,yes,,,Metal,,,,,,,,,2004,,7,5",
    "116,Livermorium,Lv,292,176,116,116,7,16,artificial,yes,,yes,,,Metal,,,,,,,,,2000,,7,6",
    "117,Tennessine,Ts,295,178,117,117,7,17,artificial,yes,,,yes,,Halogen,,,,,,,,,,,7,7",
    "118,Oganesson,Og,294,176,118,118,7,18,artificial,yes,,,yes,,Noble Gas,,,,,,,,,2006,,7,8",
};
// clang-format on

} // namespace

// Fills both containers in a single pass over the lines, so the list and the symbol map describe
// the same elements. Nothing here sorts the rows or compares a row's position with its number
// column; the order of the array alone decides which element row(i) returns. A new element
// therefore belongs at the end of the array, with a number one above the last.
WzMElementTable::WzMElementTable()
{
    // std::size takes the line count from the array itself, so adding a line needs no change here.
    // Its result is unsigned while QList counts in the signed qsizetype, hence the cast. Reserving
    // first gives the list room for all 118 records at once, so it need not move the earlier ones
    // as it grows.
    m_rows.reserve(qsizetype(std::size(elementLines)));
    for (const char *line : elementLines) {
        // A fresh record for each line matters because fromCsv leaves its object untouched when it
        // rejects a line. With one record reused across the loop, a rejected line would be stored
        // as a second copy of the element before it.
        WzMElementInfo info;
        // Decoding as UTF-8 keeps accented discoverer names such as Sefström and Münzenberg whole;
        // read as Latin-1, each accented letter would turn into two wrong characters. For the
        // hydrogen line the call sets number 1, symbol "H" and mass 1.008, the empty radioactive
        // column gives false and the "yes" after it makes natural true. In the helium line the
        // last column is empty, so valenceElectrons becomes the smallest int, and code reading
        // such a column must expect that value.
        info.fromCsv(QString::fromUtf8(line));
        // The record is appended whatever fromCsv returned. A line with the wrong number of
        // columns thus still takes up its place, as a default record with number 0 and an empty
        // symbol, and the elements after it keep their positions.
        m_rows.append(info);
        // The value stored is the number column, not the list position. Iron is the 26th line, so
        // its record sits at index 25 while the map holds "Fe" with 26, and callers subtract 1
        // before they call row. Inserting a key that is already present replaces its value, so if
        // two lines had the same symbol the later one would win.
        m_symbolIndex.insert(info.symbol, info.atomicNumber);
    }
}

// Gives the shared table by const reference, so callers can neither alter it nor pay for a copy.
// The constructor is public as well, but each table built directly parses all the lines again and
// holds its own records.
const WzMElementTable &WzMElementTable::instance()
{
    // A function-local static is constructed when control first reaches it, so the cost of parsing
    // falls on the first caller and later calls only return the reference. Since C++11, threads
    // that arrive during the construction wait until it has finished. As the object is const and
    // has no mutable members, later lookups only read it.
    static const WzMElementTable table;
    return table;
}

// Looks the symbol up in the map rather than scanning the records. For "Fe" it returns 26, which
// is an atomic number and not an index: passing it to row unchanged would give cobalt, the element
// after iron.
int WzMElementTable::numberForSymbol(const QString &symbol) const
{
    // The explicit default is needed because value() would otherwise return 0 for an unknown
    // symbol. A lookup that misses adds nothing to the map. If a caller subtracts 1 from the -1
    // without testing it, row(-2) still ends at the empty record.
    return m_symbolIndex.value(symbol, -1);
}

// Returns a reference into the list, with no copy of the record and its strings. The list does not
// change after construction, so the reference stays valid as long as the table does; for the table
// from instance() that is until static objects are destroyed at program exit.
const WzMElementInfo &WzMElementTable::row(int index) const
{
    // The fallback has to be static because the function returns a reference, and an ordinary
    // local would be gone once the caller used it. Every failed lookup shares this one object. Its
    // defaults are number 0, an empty symbol and mass 0.0, so it adds nothing to a formula text or
    // to a sum of masses.
    static const WzMElementInfo emptyRow;
    // With 118 rows the valid indexes are 0 to 117. Atomic number 0 arrives as -1 and is caught by
    // the first test; 119 arrives as 118 and is caught by the second, which must be >= because the
    // size itself is already one past the last row.
    if (index < 0 || index >= m_rows.size())
        return emptyRow;
    // at() does no range handling of its own for release builds, so it relies on the test above.
    // It returns a const reference, which is what lets this function hand out the stored record
    // itself.
    return m_rows.at(index);
}

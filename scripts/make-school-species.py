#!/usr/bin/python3
"""Writes tests/data/lattora/school_species.tsv: typed formulas of school chemistry with the
structure chemistry gives them, worked out by RDKit from a SMILES written for each species.

Run by hand (Debian: apt-get install python3-rdkit) after changing the list below:
    /usr/bin/python3 scripts/make-school-species.py
The tests read the committed file and need no RDKit.

Each output row: typed formula, SMILES, atoms, bonds (tab-separated).
- atoms: "symbol:formal charge/unshared electrons" for every atom, sorted; a metal ion counts
  no unshared electrons, as the structure model draws none on it.
- bonds: "A-B", "A=B" or "A#B" for every bond, the two symbols in alphabetical order, sorted.
A species may have further rows with the same typed formula: other structures chemistry also
accepts (an expanded octet, dative bonds, another resonance form).
"""

import os
import sys

from rdkit import Chem
from rdkit.Chem import rdchem

# (typed formula, SMILES of the textbook structure, [other accepted SMILES])
SPECIES = [
    # Elements and simple molecules
    ("H2", "[H][H]", []),
    ("N2", "N#N", []),
    ("O2", "O=O", []),
    ("F2", "FF", []),
    ("Cl2", "ClCl", []),
    ("Br2", "BrBr", []),
    ("I2", "II", []),
    ("HF", "F", []),
    ("HCl", "Cl", []),
    ("HBr", "Br", []),
    ("HI", "I", []),
    ("H2O", "O", []),
    ("H2S", "S", []),
    ("H2Se", "[SeH2]", []),
    ("H2O2", "OO", []),
    ("NH3", "N", []),
    ("PH3", "P", []),
    ("AsH3", "[AsH3]", []),
    ("N2H4", "NN", []),
    ("NH2OH", "NO", []),
    ("CH4", "C", []),
    ("SiH4", "[SiH4]", []),
    ("CO", "[C-]#[O+]", []),
    ("CO2", "O=C=O", []),
    ("CS2", "S=C=S", []),
    ("HCN", "C#N", []),
    ("NO", "[N]=O", []),
    ("NO2", "[O-][N+]=O", []),
    ("N2O", "[N-]=[N+]=O", ["N#[N+][O-]"]),
    ("SO2", "O=S=O", ["[O-][S+]=O"]),
    ("SO3", "O=S(=O)=O", ["[O-][S+3]([O-])[O-]", "[O-][S+2]([O-])=O"]),
    ("O3", "[O-][O+]=O", []),
    ("BF3", "FB(F)F", []),
    ("BCl3", "ClB(Cl)Cl", []),
    ("BeCl2", "Cl[Be]Cl", []),
    ("PCl3", "ClP(Cl)Cl", []),
    ("PCl5", "ClP(Cl)(Cl)(Cl)Cl", []),
    ("PF5", "FP(F)(F)(F)F", []),
    ("SF6", "FS(F)(F)(F)(F)F", []),
    ("SCl2", "ClSCl", []),
    ("NCl3", "ClN(Cl)Cl", []),
    ("NF3", "FN(F)F", []),
    ("OF2", "FOF", []),
    ("Cl2O", "ClOCl", []),
    ("CCl4", "ClC(Cl)(Cl)Cl", []),
    ("CF4", "FC(F)(F)F", []),
    ("SiCl4", "Cl[Si](Cl)(Cl)Cl", []),
    ("CHCl3", "ClC(Cl)Cl", []),
    ("CH2Cl2", "ClCCl", []),
    ("CH3Cl", "CCl", []),
    ("CH3Br", "CBr", []),
    ("CH3I", "CI", []),
    ("CH3F", "CF", []),
    ("COCl2", "O=C(Cl)Cl", []),
    ("XeF2", "F[Xe]F", []),
    ("XeF4", "F[Xe](F)(F)F", []),
    ("ClF", "FCl", []),
    ("BrCl", "ClBr", []),
    ("ICl", "ClI", []),
    # Radicals
    ("CH3", "[CH3]", []),
    ("OH", "[OH]", []),
    ("ClO2", "O=[Cl]=O", ["[O]Cl=O"]),
    # Acids
    ("HNO3", "O[N+](=O)[O-]", []),
    ("HNO2", "ON=O", []),
    ("H2SO4", "OS(=O)(=O)O", ["O[S+2]([O-])([O-])O"]),
    ("H2SO3", "OS(=O)O", ["O[S+]([O-])O"]),
    ("H3PO4", "OP(=O)(O)O", ["O[P+]([O-])(O)O"]),
    ("H2CO3", "OC(=O)O", []),
    ("HClO", "OCl", []),
    ("HOCl", "OCl", []),
    ("HClO4", "OCl(=O)(=O)=O", ["O[Cl+3]([O-])([O-])[O-]"]),
    ("HClO3", "OCl(=O)=O", ["O[Cl+2]([O-])[O-]"]),
    ("HCOOH", "OC=O", []),
    ("CH3COOH", "CC(=O)O", []),
    ("H2CrO4", "O[Cr](=O)(=O)O", []),
    # Anions
    ("OH-", "[OH-]", []),
    ("F-", "[F-]", []),
    ("Cl-", "[Cl-]", []),
    ("Br-", "[Br-]", []),
    ("I-", "[I-]", []),
    ("S2-", "[S-2]", []),
    ("HS-", "[SH-]", []),
    ("CN-", "[C-]#N", []),
    ("NH2-", "[NH2-]", []),
    ("O22-", "[O-][O-]", []),
    ("N3-", "[N-3]", []),
    ("NO2-", "[O-]N=O", []),
    ("NO3-", "[O-][N+](=O)[O-]", []),
    ("SO42-", "[O-]S(=O)(=O)[O-]", ["[O-][S+2]([O-])([O-])[O-]"]),
    ("SO32-", "[O-]S(=O)[O-]", ["[O-][S+]([O-])[O-]"]),
    ("HSO4-", "OS(=O)(=O)[O-]", ["O[S+2]([O-])([O-])[O-]"]),
    ("S2O32-", "[O-]S(=O)(=O)[S-]", ["[O-]S(=O)(=S)[O-]"]),
    ("CO32-", "[O-]C(=O)[O-]", []),
    ("HCO3-", "OC(=O)[O-]", []),
    ("PO43-", "[O-]P(=O)([O-])[O-]", ["[O-][P+]([O-])([O-])[O-]"]),
    ("HPO42-", "OP(=O)([O-])[O-]", ["O[P+]([O-])([O-])[O-]"]),
    ("H2PO4-", "OP(=O)(O)[O-]", ["O[P+]([O-])(O)[O-]"]),
    ("ClO-", "[O-]Cl", []),
    ("ClO2-", "[O-]Cl=O", ["[O-][Cl+][O-]"]),
    ("ClO3-", "[O-]Cl(=O)=O", ["[O-][Cl+2]([O-])[O-]"]),
    ("ClO4-", "[O-]Cl(=O)(=O)=O", ["[O-][Cl+3]([O-])([O-])[O-]"]),
    ("MnO4-", "[O-][Mn](=O)(=O)=O", []),
    ("CrO42-", "[O-][Cr](=O)(=O)[O-]", []),
    ("Cr2O72-", "[O-][Cr](=O)(=O)O[Cr](=O)(=O)[O-]", []),
    ("CH3COO-", "CC(=O)[O-]", []),
    ("HCOO-", "[O-]C=O", []),
    ("C2O42-", "[O-]C(=O)C(=O)[O-]", []),
    ("BF4-", "F[B-](F)(F)F", []),
    ("BH4-", "[BH4-]", []),
    ("CH3-", "[CH3-]", []),
    ("SiO44-", "[O-][Si]([O-])([O-])[O-]", []),
    # Cations
    ("H3O+", "[OH3+]", []),
    ("NH4+", "[NH4+]", []),
    ("CH3+", "[CH3+]", []),
    ("NO+", "N#[O+]", []),
    ("NO2+", "O=[N+]=O", []),
    ("N2H5+", "N[NH3+]", []),
    ("PH4+", "[PH4+]", []),
    # Salts
    ("NaCl", "[Na+].[Cl-]", []),
    ("KCl", "[K+].[Cl-]", []),
    ("KBr", "[K+].[Br-]", []),
    ("KI", "[K+].[I-]", []),
    ("NaF", "[Na+].[F-]", []),
    ("NaBr", "[Na+].[Br-]", []),
    ("NaI", "[Na+].[I-]", []),
    ("LiCl", "[Li+].[Cl-]", []),
    ("LiF", "[Li+].[F-]", []),
    ("CsCl", "[Cs+].[Cl-]", []),
    ("MgCl2", "[Mg+2].[Cl-].[Cl-]", []),
    ("CaCl2", "[Ca+2].[Cl-].[Cl-]", []),
    ("BaCl2", "[Ba+2].[Cl-].[Cl-]", []),
    ("CaF2", "[Ca+2].[F-].[F-]", []),
    ("ZnCl2", "[Zn+2].[Cl-].[Cl-]", []),
    ("CuCl2", "[Cu+2].[Cl-].[Cl-]", []),
    ("CuCl", "[Cu+].[Cl-]", []),
    ("FeCl2", "[Fe+2].[Cl-].[Cl-]", []),
    ("FeCl3", "[Fe+3].[Cl-].[Cl-].[Cl-]", []),
    ("AlCl3", "[Al+3].[Cl-].[Cl-].[Cl-]", []),
    ("AgCl", "[Ag+].[Cl-]", []),
    ("AgBr", "[Ag+].[Br-]", []),
    ("AgI", "[Ag+].[I-]", []),
    ("PbI2", "[Pb+2].[I-].[I-]", []),
    ("MgO", "[Mg+2].[O-2]", []),
    ("CaO", "[Ca+2].[O-2]", []),
    ("BaO", "[Ba+2].[O-2]", []),
    ("ZnO", "[Zn+2].[O-2]", []),
    ("CuO", "[Cu+2].[O-2]", []),
    ("Na2O", "[Na+].[Na+].[O-2]", []),
    ("K2O", "[K+].[K+].[O-2]", []),
    ("Li2O", "[Li+].[Li+].[O-2]", []),
    ("Cu2O", "[Cu+].[Cu+].[O-2]", []),
    ("Al2O3", "[Al+3].[Al+3].[O-2].[O-2].[O-2]", []),
    ("Fe2O3", "[Fe+3].[Fe+3].[O-2].[O-2].[O-2]", []),
    ("FeO", "[Fe+2].[O-2]", []),
    ("Na2S", "[Na+].[Na+].[S-2]", []),
    ("ZnS", "[Zn+2].[S-2]", []),
    ("FeS", "[Fe+2].[S-2]", []),
    ("NaOH", "[Na+].[OH-]", []),
    ("KOH", "[K+].[OH-]", []),
    ("LiOH", "[Li+].[OH-]", []),
    ("Ca(OH)2", "[Ca+2].[OH-].[OH-]", []),
    ("Mg(OH)2", "[Mg+2].[OH-].[OH-]", []),
    ("Ba(OH)2", "[Ba+2].[OH-].[OH-]", []),
    ("Al(OH)3", "[Al+3].[OH-].[OH-].[OH-]", []),
    ("Fe(OH)3", "[Fe+3].[OH-].[OH-].[OH-]", []),
    ("Cu(OH)2", "[Cu+2].[OH-].[OH-]", []),
    ("KCN", "[K+].[C-]#N", []),
    ("NaCN", "[Na+].[C-]#N", []),
    ("NaNO3", "[Na+].[O-][N+](=O)[O-]", []),
    ("KNO3", "[K+].[O-][N+](=O)[O-]", []),
    ("AgNO3", "[Ag+].[O-][N+](=O)[O-]", []),
    ("NaNO2", "[Na+].[O-]N=O", []),
    ("KNO2", "[K+].[O-]N=O", []),
    ("Na2CO3", "[Na+].[Na+].[O-]C(=O)[O-]", []),
    ("K2CO3", "[K+].[K+].[O-]C(=O)[O-]", []),
    ("CaCO3", "[Ca+2].[O-]C(=O)[O-]", []),
    ("MgCO3", "[Mg+2].[O-]C(=O)[O-]", []),
    ("NaHCO3", "[Na+].OC(=O)[O-]", []),
    ("Na2SO4", "[Na+].[Na+].[O-]S(=O)(=O)[O-]", ["[Na+].[Na+].[O-][S+2]([O-])([O-])[O-]"]),
    ("K2SO4", "[K+].[K+].[O-]S(=O)(=O)[O-]", ["[K+].[K+].[O-][S+2]([O-])([O-])[O-]"]),
    ("CaSO4", "[Ca+2].[O-]S(=O)(=O)[O-]", ["[Ca+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("MgSO4", "[Mg+2].[O-]S(=O)(=O)[O-]", ["[Mg+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("CuSO4", "[Cu+2].[O-]S(=O)(=O)[O-]", ["[Cu+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("ZnSO4", "[Zn+2].[O-]S(=O)(=O)[O-]", ["[Zn+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("FeSO4", "[Fe+2].[O-]S(=O)(=O)[O-]", ["[Fe+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("BaSO4", "[Ba+2].[O-]S(=O)(=O)[O-]", ["[Ba+2].[O-][S+2]([O-])([O-])[O-]"]),
    ("Na2SO3", "[Na+].[Na+].[O-]S(=O)[O-]", ["[Na+].[Na+].[O-][S+]([O-])[O-]"]),
    ("NaHSO4", "[Na+].OS(=O)(=O)[O-]", ["[Na+].O[S+2]([O-])([O-])[O-]"]),
    ("Na3PO4", "[Na+].[Na+].[Na+].[O-]P(=O)([O-])[O-]", ["[Na+].[Na+].[Na+].[O-][P+]([O-])([O-])[O-]"]),
    ("K3PO4", "[K+].[K+].[K+].[O-]P(=O)([O-])[O-]", ["[K+].[K+].[K+].[O-][P+]([O-])([O-])[O-]"]),
    ("NaClO", "[Na+].[O-]Cl", []),
    ("KClO3", "[K+].[O-]Cl(=O)=O", ["[K+].[O-][Cl+2]([O-])[O-]"]),
    ("KClO4", "[K+].[O-]Cl(=O)(=O)=O", ["[K+].[O-][Cl+3]([O-])([O-])[O-]"]),
    ("KMnO4", "[K+].[O-][Mn](=O)(=O)=O", []),
    ("K2CrO4", "[K+].[K+].[O-][Cr](=O)(=O)[O-]", []),
    ("K2Cr2O7", "[K+].[K+].[O-][Cr](=O)(=O)O[Cr](=O)(=O)[O-]", []),
    ("Na2S2O3", "[Na+].[Na+].[O-]S(=O)(=O)[S-]", ["[Na+].[Na+].[O-]S(=O)(=S)[O-]"]),
    ("CH3COONa", "CC(=O)[O-].[Na+]", []),
    ("NH4Cl", "[NH4+].[Cl-]", []),
    ("NH4Br", "[NH4+].[Br-]", []),
    ("NH4NO3", "[NH4+].[O-][N+](=O)[O-]", []),
    ("(NH4)2SO4", "[NH4+].[NH4+].[O-]S(=O)(=O)[O-]", ["[NH4+].[NH4+].[O-][S+2]([O-])([O-])[O-]"]),
    ("(NH4)2CO3", "[NH4+].[NH4+].[O-]C(=O)[O-]", []),
    ("(NH4)3PO4", "[NH4+].[NH4+].[NH4+].[O-]P(=O)([O-])[O-]", ["[NH4+].[NH4+].[NH4+].[O-][P+]([O-])([O-])[O-]"]),
    ("NaH", "[Na+].[H-]", []),
    ("LiH", "[Li+].[H-]", []),
    # Simple organics
    ("C2H6", "CC", []),
    ("CH3CH3", "CC", []),
    ("C3H8", "CCC", []),
    ("CH3CH2CH3", "CCC", []),
    ("CH3CH2CH2CH3", "CCCC", []),
    ("C2H4", "C=C", []),
    ("CH2CH2", "C=C", []),
    ("C2H2", "C#C", []),
    ("CHCH", "C#C", []),
    ("CH2CHCH3", "C=CC", []),
    ("CH3CHCH2", "CC=C", []),
    ("CH3CCH", "CC#C", []),
    ("CH2CHCl", "C=CCl", []),
    ("C6H6", "c1ccccc1", []),
    ("CH3OH", "CO", []),
    ("C2H5OH", "CCO", []),
    ("CH3CH2OH", "CCO", []),
    ("CH3CH2CH2OH", "CCCO", []),
    ("CH3OCH3", "COC", []),
    ("HCHO", "C=O", []),
    ("CH3CHO", "CC=O", []),
    ("CH3COCH3", "CC(C)=O", []),
    ("CH3CH2COOH", "CCC(=O)O", []),
    ("CH3COOCH3", "CC(=O)OC", []),
    ("CH3NH2", "CN", []),
    ("CH3CH2NH2", "CCN", []),
    ("CH3CN", "CC#N", []),
    ("CH3NO2", "C[N+](=O)[O-]", []),
    ("CH3CH2Cl", "CCCl", []),
    ("CH3CH2Br", "CCBr", []),
    ("CH2ClCH2Cl", "ClCCCl", []),
    ("CO(NH2)2", "NC(N)=O", []),
    ("HCONH2", "NC=O", []),
    ("CH3SH", "CS", []),
    ("N(CH3)3", "CN(C)C", []),
    ("N(CH3)4", "C[N+](C)(C)C", []),
    ("N(CH3)4+", "C[N+](C)(C)C", []),
    ("NH(CH3)2", "CNC", []),
    ("CH3CH2CH2CH2OH", "CCCCO", []),
    ("CH3CH2CH2NH2", "CCCN", []),
    ("CH3CH2OCH2CH3", "CCOCC", []),
    ("CH3CH2CHO", "CCC=O", []),
    ("CH2O", "C=O", []),
    ("HCOOCH3", "COC=O", []),
    ("CH3COCl", "CC(=O)Cl", []),
    ("CH3CONH2", "CC(N)=O", []),
    ("CH3NHCH3", "CNC", []),
    ("C2H5NH2", "CCN", []),
    ("NH2CH2COOH", "NCC(=O)O", []),
    ("H2C2O4", "OC(=O)C(=O)O", []),
    # More ions and salts
    ("S22-", "[S-][S-]", []),
    ("N2H62+", "[NH3+][NH3+]", []),
    ("CH3NH3+", "C[NH3+]", []),
    ("N(CH3)4Cl", "C[N+](C)(C)C.[Cl-]", []),
    ("CaC2O4", "[Ca+2].[O-]C(=O)C(=O)[O-]", []),
    ("Na2C2O4", "[Na+].[Na+].[O-]C(=O)C(=O)[O-]", []),
    ("NaOCl", "[Na+].[O-]Cl", []),
    ("KHCO3", "[K+].OC(=O)[O-]", []),
    ("NH4HCO3", "[NH4+].OC(=O)[O-]", []),
    ("NaH2PO4", "[Na+].OP(=O)(O)[O-]", ["[Na+].O[P+]([O-])(O)[O-]"]),
    ("Na2HPO4", "[Na+].[Na+].OP(=O)([O-])[O-]", ["[Na+].[Na+].O[P+]([O-])([O-])[O-]"]),
    ("(NH4)2Cr2O7", "[NH4+].[NH4+].[O-][Cr](=O)(=O)O[Cr](=O)(=O)[O-]", []),
    ("Mg3N2", "[Mg+2].[Mg+2].[Mg+2].[N-3].[N-3]", []),
    ("Li3N", "[Li+].[Li+].[Li+].[N-3]", []),
    ("CaH2", "[Ca+2].[H-].[H-]", []),
    ("AlF3", "[Al+3].[F-].[F-].[F-]", []),
    ("SnCl2", "[Sn+2].[Cl-].[Cl-]", []),
]


def outer_electrons(atom):
    return Chem.GetPeriodicTable().GetNOuterElecs(atom.GetAtomicNum())


def is_metal(atom):
    return atom.GetSymbol() in METALS


METALS = {
    "Li", "Na", "K", "Rb", "Cs", "Be", "Mg", "Ca", "Sr", "Ba", "Al", "Zn", "Cu", "Ag", "Fe",
    "Pb", "Cr", "Mn", "Sn", "Ni", "Co", "Hg",
}


def describe(smiles):
    mol = Chem.MolFromSmiles(smiles, sanitize=False)
    if mol is None:
        sys.exit("unreadable SMILES: " + smiles)
    # Kept as written: RDKit's clean-up would turn an expanded octet (Cl=O in perchlorate) into
    # its charge-separated form. The dative forms (S+3 in SO3) are no valences RDKit allows, so
    # their valences go unchecked; every other structure is checked.
    checks = Chem.SanitizeFlags.SANITIZE_ALL ^ Chem.SanitizeFlags.SANITIZE_CLEANUP
    try:
        Chem.SanitizeMol(mol, checks)
    except Exception:  # pylint: disable=broad-except
        mol.UpdatePropertyCache(strict=False)
        Chem.SanitizeMol(mol, checks ^ Chem.SanitizeFlags.SANITIZE_PROPERTIES)
    Chem.Kekulize(mol, clearAromaticFlags=True)
    mol = Chem.AddHs(mol)
    atoms = []
    for atom in mol.GetAtoms():
        bonded = sum(int(bond.GetBondTypeAsDouble()) for bond in atom.GetBonds())
        charge = atom.GetFormalCharge()
        unshared = 0 if is_metal(atom) else outer_electrons(atom) - charge - bonded
        atoms.append("%s:%d/%d" % (atom.GetSymbol(), charge, unshared))
    bonds = []
    signs = {1: "-", 2: "=", 3: "#"}
    for bond in mol.GetBonds():
        ends = sorted([bond.GetBeginAtom().GetSymbol(), bond.GetEndAtom().GetSymbol()])
        bonds.append(signs[int(bond.GetBondTypeAsDouble())].join(ends))
    return " ".join(sorted(atoms)), " ".join(sorted(bonds))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "tests", "data", "lattora", "school_species.tsv")
    typed = [row[0] for row in SPECIES]
    duplicates = {t for t in typed if typed.count(t) > 1}
    if duplicates:
        sys.exit("listed twice: " + ", ".join(sorted(duplicates)))
    lines = [
        "# Written by scripts/make-school-species.py from RDKit %s; do not edit by hand."
        % Chem.rdBase.rdkitVersion,
        "# typed\tSMILES\tatoms (symbol:charge/unshared)\tbonds",
    ]
    for formula, smiles, others in SPECIES:
        for each in [smiles] + others:
            atoms, bonds = describe(each)
            lines.append("\t".join([formula, each, atoms, bonds]))
    with open(out, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")
    print("%d species, %d structures written to %s" % (len(SPECIES), len(lines) - 2, out))


if __name__ == "__main__":
    main()

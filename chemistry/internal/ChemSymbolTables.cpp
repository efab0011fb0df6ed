/*
 * Holds the raw texts of the symbol lists and known ions and turns them into the lookup tables
 * that the symbol passes search. Each comma-separated text is split into a list, and a hash built
 * from that list gives a symbol's position, so that comparing two positions settles which symbol
 * wins. The tables are built on the first call and shared by reference from then on. Reordering a
 * text therefore changes how typed formulas are read.
 */
#include "ChemSymbolTables.h"

#include <array>

namespace {

// The lower-case list is tried first in typed lower-case text; the order is the tie-break.
const char *const lowerSymbolTexts[3] = {
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,p,s,i,fe,n,u,f,ag,ar,au,ba,br,b,li,mn,"
    "co,ra,rn,sb,si,w,ce,as,at,be,bi,bk,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,in,"
    "ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,pd,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,tc,"
    "te,th,ti,tl,tm,v,y,ac,am",
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,li,"
    "mn,co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,"
    "in,ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,"
    "tc,te,th,ti,tl,tm,v,y,ac,pd,me,et,*,am",
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,ph,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,"
    "li,mn,co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,"
    "ho,in,ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,"
    "tb,tc,te,th,ti,tl,tm,v,y,ac,pd,me,et,*,am",
};

// Two-letter symbols stand before the single letter they begin with, except those the group R
// precedes: "Co" at entry 7 beats C near the end, so Co is cobalt. In the lower-case lists c comes
// before co, so "co" is read as carbon and oxygen.
const char *const upperSymbolTexts[3] = {
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Ce,"
    "As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,Md,"
    "Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,Y,"
    "Ac,Am,H,C,O,K,P,S,I,N,U,F,B,W",
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Bz,"
    "Ce,As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,"
    "Md,Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,"
    "Y,Ac,Am,H,C,O,K,P,S,I,N,U,F,B,W,Me,Et,*",
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Ce,"
    "As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,Md,"
    "Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,Y,"
    "Ac,Am,Bz,Ph,H,C,O,K,P,S,I,N,U,F,B,W,Me,Et,*",
};

// Each text ends in one digit and one sign, since markKnownIons takes the last two positions for
// them: with Ca2+ at token 0, token 2 becomes the charge. An ion of more than nine characters
// needs a larger longestKnownIon.
const char *const knownIonTexts[] = {
    "Ba2+",
    "Ca2+",
    "Cr2+",
    "Co2+",
    "Cu2+",
    "Fe2+",
    "Pb2+",
    "Mg2+",
    "Mn2+",
    "Hg2+",
    "Sn2+",
    "Zn2+",
    "Al3+",
    "Cr3+",
    "Fe3+",
    "O2-",
    "S2-",
    "N3-",
    "P3-",
    "Sn4+",
    "Ni2+",
    "Cd2+",
    "Co3+",
    "Ga3+",
    "Ge2+",
    "Au3+",
    "La3+",
    "Pb4+",
    "Mn3+",
    "Pd2+",
    "Pt2+",
    "Ra2+",
    "Sc2+",
    "Ag2+",
    "Sr2+",
    "Te2-",
    "Tl3+",
    "Ti2+",
    "Ti3+",
    "U4+",
    "U3+",
    "V3+",
    "V2+",
    "Ce3+",
    "Ce4+",
    "Fe(SCN)2+",
    "Bi3+",
    "Be2+",
    "Ti4+",
    "Ce2+",
};

// Counting starts at 1, which leaves the placeholder out of the hash, so a typed "zz" finds
// nothing.
QHash<QString, int> firstIndices(const QStringList &list)
{
    QHash<QString, int> indices;
    for (int i = 1; i < list.size(); ++i) {
        // QHash::insert replaces an existing value, so without this test a repeated symbol would
        // take its last position and lose its priority.
        if (!indices.contains(list.at(i)))
            indices.insert(list.at(i), i);
    }
    return indices;
}

} // namespace

const ChemSymbolTables::SymbolSet &ChemSymbolTables::symbolSet(int set)
{
    static const auto tables = [] {
        std::array<SymbolSet, 4> result;
        for (int i = 0; i < 3; ++i) {
            result[i].lower = QString::fromLatin1(lowerSymbolTexts[i]).split(QLatin1Char(','));
            result[i].upper = QString::fromLatin1(upperSymbolTexts[i]).split(QLatin1Char(','));
            result[i].lowerIndex = firstIndices(result[i].lower);
            result[i].upperIndex = firstIndices(result[i].upper);
        }
        // The hashes of this fallback set stay empty, so every search in it gives -1.
        result[3].lower = QStringList {QString()};
        result[3].upper = QStringList {QString()};
        return result;
    }();
    return (set >= 0 && set < 3) ? tables[set] : tables[3];
}

const QStringList &ChemSymbolTables::knownIons()
{
    static const QStringList ions = [] {
        QStringList list;
        for (const char *ion : knownIonTexts)
            list.append(QString::fromLatin1(ion));
        return list;
    }();
    return ions;
}

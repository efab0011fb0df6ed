/*
 * Supplies the evaluator's function names and keeps one process-wide pointer to the function that
 * style 7 takes its names from. Setting the pointer only stores it: the names are fetched when
 * WzQOptions::setStyleDefaults(7) runs, so a source set afterwards does not reach options that are
 * already built.
 */
#include "EvaluatorFunctionNames.h"

namespace {

// Null until a source is set, so whoever fetches it tests it before calling. No lock guards it,
// which is why it belongs to start-up.
FunctionNamesSource style7Source = nullptr;

} // namespace

QString defaultFunctionNames()
{
    return QStringLiteral(
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,groupdefns,cosh,mode,"
        "sinh,tanh,ln,log,abs,arg,normalc,normal,exp,sgn,gint,cis,asec,acosec,freqtable,freqs,"
        "acot,arcsec,arccosec,arccot,round,fix,sci,quadl,quadr,floor,ceil,fnmax,fnmin,fnmaxval,"
        "fnminval,fnval,fnzero,discriminate,max,min,hcf,lcm,frac,div,mod,exact,rat,dec,"
        "toenglishcap,toenglish,toroman,compareeq,compare,if,and,nor,xor,or,not,numfactors,"
        "isprime,iscomposite,issquare,iscube,isfactor,isodd,iseven,isnatural,isinteger,"
        "iscoprime,mean,sdp,sd,variance,mode,median,iqr,uq,lq,range,sort,count,sum,contains,"
        "join,unique,vowels,consonants,union,intersection,complement,ispropersubset,issubset,"
        "hex,bin,regslope,regintercept,regr,mpa,total,freq,group,groupdefn,xvalue,datavalue,"
        "yvalue,xvalues,yvalues,maxref,minref,regresiduals,currentday,currentmonth,currentyear,"
        "tobivariate,evaluate,mixed,tohms,tohm,hours,minutes,seconds,sig,conj,real,imaginary,"
        "numerator,denominator,mostcommon,unsimplified,simplify,ifnotsimple,primefactorstring,"
        "primefactors,toupper,tolower,capitalise,capitalize,compound,charge,molarmass,need,"
        "name");
}

void setStyle7FunctionNamesSource(FunctionNamesSource source)
{
    style7Source = source;
}

FunctionNamesSource style7FunctionNamesSource()
{
    return style7Source;
}

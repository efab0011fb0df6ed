/*
 * Steps one named constant or variable through its range and stores the animation state. Each
 * timer timeout moves a shared step counter, looks the animated name up in both name tables,
 * rewrites the matching entry's value text and then emits the tick signal. Constants are
 * recomputed from their start value and the counter, while variables advance from their own
 * current text and keep their own direction. Counter and direction are stored, so a reloaded set
 * continues at the same step.
 */
#include "WzConstantSet.h"

#include "ConstantValueText.h"
#include "NumberText.h"
#include "WzConstant.h"
#include "WzKeyedArchive.h"
#include "WzVariable.h"

namespace {

// A position here is also the index into `constants` and part of the archive key, so reordering
// would change what stored data means: "constant[0]" is a and "constant[4]" is m.
constexpr const char16_t *constantNames[] = {u"a", u"b", u"c", u"d", u"m", u"k", u"v"};
constexpr const char16_t *variableNames[] = {u"x", u"y", u"z", u"r", u"t", u"th", u"ph"};
// The constant v counts whole steps up to this and back.
constexpr int turnOfV = 36;
// Only a, b, c, d and m are stored.
constexpr int storedConstants = 5;

template<std::size_t N>
int indexOfName(const QString &name, const char16_t *const (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QStringView(names[i]))
            return int(i);
    }
    return -1;
}

} // namespace

WzConstantSet::WzConstantSet()
{
    setName(QStringLiteral("WzConstantSet"));
    for (int i = 0; i < constantCount; ++i) {
        const QString label = QString::fromUtf16(constantNames[i]);
        const QString start
            = label == QLatin1String("v") ? QString::number(turnOfV) : QStringLiteral("1");
        constants[i] = new WzConstant(label, start, this);
    }
    for (int i = 0; i < variableCount; ++i)
        variables[i] = new WzVariable(QString::fromUtf16(variableNames[i]));
    connect(&timer, &QTimer::timeout, this, &WzConstantSet::animateTimer);
}

WzConstantSet::~WzConstantSet()
{
    // The arrays hold owning raw pointers; since copying a set is deleted, no two sets free the
    // same objects.
    for (WzConstant *constant : constants)
        delete constant;
    for (WzVariable *variable : variables)
        delete variable;
}

int constantIndex(const WzConstantSet &set)
{
    return indexOfName(set._currentlyAnimated, constantNames);
}

int variableIndex(const WzConstantSet &set)
{
    return indexOfName(set._currentlyAnimated, variableNames);
}

void WzConstantSet::animateTimer()
{
    // The counter moves on every timeout, even when a variable or an unknown name is animated; an
    // unknown name changes no value but still emits the signal.
    currentAnimateInc += currentAnimateReverse ? -1 : 1;
    if (const int index = constantIndex(*this); index >= 0)
        stepConstant(*constants[index]);
    if (const int index = variableIndex(*this); index >= 0)
        stepVariable(*variables[index]);
    emit animateTick(_currentlyAnimated);
}

void WzConstantSet::stepConstant(WzConstant &constant)
{
    // The constant v shows the counter itself; the others are rebuilt from start value and step
    // count, so no rounding error builds up over the ticks.
    const bool isV = constant.label == QLatin1String("v");
    if (isV)
        constant.value = numberToText(currentAnimateInc, -1);
    else
        constant.value = constantValueText(constant, currentAnimateInc);

    // With 5 steps the counter runs from -5 to 5. With Reverse it goes 4, 5, 4 and so on down to
    // -5, then -4; without it, 5 is followed by a counter of -6, which the next tick raises to -5.
    const int last = isV ? turnOfV : NumberOfSteps;
    const int first = isV ? 0 : -NumberOfSteps;
    if (currentAnimateInc >= last) {
        if (Reverse) {
            currentAnimateReverse = true;
        } else {
            // The next step starts again at the first value.
            currentAnimateInc = isV ? 0 : first - 1;
            currentAnimateReverse = false;
        }
    }
    if (currentAnimateInc <= first)
        currentAnimateReverse = false;
}

void WzConstantSet::stepVariable(WzVariable &variable) const
{
    double number = textToNumber(variable.value, true);
    // Switching Reverse off during a downward run makes the variable climb again at once.
    if (!Reverse)
        variable.descending = false;
    if (variable.descending) {
        number -= variable.step;
        if (number < variable.minimum) {
            number = variable.minimum + variable.step;
            variable.descending = false;
        }
    } else {
        number += variable.step;
        // Passing the limit means the limit was already shown, so the turn continues one step
        // inside it: with maximum 10 and step 1, 10 would become 11 and is set to 9.
        if (number > variable.maximum) {
            if (Reverse) {
                number = variable.maximum - variable.step;
                variable.descending = true;
            } else {
                number = variable.minimum;
            }
        }
    }
    variable.value = numberToText(number, -1);
}

void WzConstantSet::updateConstant()
{
}

void WzConstantSet::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeInt(QStringLiteral("currentAnimateInc"), currentAnimateInc, mode);
    archive.exchangeBool(QStringLiteral("currentAnimateReverse"), currentAnimateReverse, mode);
    archive.exchangeDouble(QStringLiteral("FamilyFactor"), FamilyFactor, mode);
    archive.exchangeInt(QStringLiteral("AnimateSpeed"), AnimateSpeed, mode);
    archive.exchangeInt(QStringLiteral("NumberOfSteps"), NumberOfSteps, mode);
    archive.exchangeBool(QStringLiteral("Reverse"), Reverse, mode);
    archive.exchangeBool(QStringLiteral("GradeCurves"), GradeCurves, mode);
    archive.exchangeInt(QStringLiteral("DrawFamilyConstant"), DrawFamilyConstant, mode);
    archive.exchangeString(QStringLiteral("_currentlyAnimated"), _currentlyAnimated, mode);
    for (int i = 0; i < storedConstants; ++i) {
        const QString key = QStringLiteral("constant[%1]").arg(i);
        if (WzKeyedArchive::isReading(mode)) {
            QString text;
            archive.exchangeString(key, text, mode);
            // A key absent from the archive leaves the constant as it is, instead of handing an
            // empty text to its reader.
            if (archive.contains(key))
                constants[i]->fromKeyedText(text);
        } else {
            QString text = constants[i]->toKeyedText(mode);
            archive.exchangeString(key, text, mode);
        }
    }
}

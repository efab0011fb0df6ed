#include "WzEvaluator.h"

#include "CalcRegression.h"
#include "CalcSets.h"
#include "CalcSorting.h"
#include "CalcStatistics.h"
#include "EvaluatorOpcodes.h"

namespace {

// One function of a single list: the value operation it calls, and whether its result keeps the
// forms the operation gave it whatever display type the evaluator has.
struct ListStatistic
{
    int opcode;
    WzCalcValue (*operation)(WzCalcValue &value);
    bool keepsForm;
};

const ListStatistic listStatistics[] = {
    {Opcode::Mean, CalcStatistics::mean, false},
    {Opcode::StandardDeviation, CalcStatistics::standardDeviation, false},
    {Opcode::PopulationStandardDeviation, CalcStatistics::populationStandardDeviation, false},
    {Opcode::Variance, CalcStatistics::variance, false},
    {Opcode::Median, CalcStatistics::median, false},
    {Opcode::InterquartileRange, CalcStatistics::interquartileRange, false},
    {Opcode::UpperQuartile, CalcStatistics::upperQuartile, false},
    {Opcode::LowerQuartile, CalcStatistics::lowerQuartile, false},
    {Opcode::Range, CalcStatistics::range, false},
    {Opcode::Sum, CalcStatistics::sum, false},
    {Opcode::Mode, CalcStatistics::mode, false},
    {Opcode::Total, CalcStatistics::total, false},
    {Opcode::Frequencies, [](WzCalcValue &value) { return CalcSets::frequencies(value); }, false},
    {Opcode::MostCommon, [](WzCalcValue &value) { return CalcSets::mostCommon(value); }, false},
    {Opcode::MinimumPosition, CalcStatistics::minimumPosition, false},
    {Opcode::MaximumPosition, CalcStatistics::maximumPosition, false},
    {Opcode::RegressionSlope, CalcStatistics::regressionSlope, false},
    {Opcode::RegressionIntercept, CalcStatistics::regressionIntercept, false},
    {Opcode::RegressionR, CalcStatistics::regressionR, false},
    {Opcode::RegressionResiduals, CalcStatistics::regressionResiduals, false},
    {Opcode::XValues, [](WzCalcValue &value) { return CalcSorting::xValues(value); }, false},
    {Opcode::YValues, [](WzCalcValue &value) { return CalcSorting::yValues(value); }, false},
    {Opcode::DataValue, [](WzCalcValue &value) { return value.dataValue(); }, false},
    {Opcode::GroupDefinitions,
        [](WzCalcValue &value) { return CalcRegression::groupDefinitions(value); }, false},
    {Opcode::Group, [](WzCalcValue &value) { return CalcRegression::group(value); }, true},
    {Opcode::FrequencyTable, [](WzCalcValue &value) { return CalcSets::frequencyTable(value); },
        true},
};

const ListStatistic *findListStatistic(int opcode)
{
    for (const ListStatistic &statistic : listStatistics) {
        if (statistic.opcode == opcode)
            return &statistic;
    }
    return nullptr;
}

} // namespace

bool WzEvaluator::executeStatistics(int opcode)
{
    if (opcode == Opcode::MovingAverage) {
        // The moving average of data has no angle in it: it reads neither the angle mode nor the
        // function table, whatever the evaluator's angle setting is.
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        m_work3.assign(popValue());
        pushValue(CalcRegression::movingAverage(m_work3, m_work2, m_work1));
        return true;
    }
    const ListStatistic *statistic = findListStatistic(opcode);
    if (statistic == nullptr)
        return false;
    // The operations leave their running totals in m_work1, so the value pushed carries none.
    m_work1.assign(popValue());
    pushValue(statistic->operation(m_work1));
    if (statistic->keepsForm)
        m_formFixed = true;
    return true;
}

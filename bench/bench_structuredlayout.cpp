#include "EquationLayoutBench.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

namespace {

// Structured school equations: fractions, radicals, brackets that grow, sums, products,
// integrals and small matrices.
const char *const structuredEquations[] = {
    "(a+b)/(c+d) = sqrt(x^2+1)",
    "f(x) = 4/(x - 3)",
    "x = (-b + sqrt(b^2 - 4ac))/(2a)",
    "V = 4/3 pi r^3",
    "s = ut + 1/2 at^2",
    "x/4 + x/6 = 5",
    "1/x + 1/y = 1/f",
    "sqrt(16) + sqrt(9) = 7",
    "m = (y\\2 - y\\1)/(x\\2 - x\\1)",
    "d = sqrt((x\\2-x\\1)^2 + (y\\2-y\\1)^2)",
    "3root(27) = 3",
    "3root(x + 1) = 2",
    "sqrt(1/2) = 1/sqrt(2)",
    "((1/2) + 1)/3 = 1/2",
    "[x/2] + {y/3}",
    "|x/2| < 1",
    "((a + b)/2)^2",
    "sum(i=1,n) i = (n(n+1))/2",
    "sum(i=1,n) i^2 = (n(n+1)(2n+1))/6",
    "sum(k=0,n) x^k",
    "product(k=1,n) k = n!",
    "product(i=1,n) (1 + 1/i)",
    "int(0,1) x^2 dx = 1/3",
    "int(a,b) f(x) dx",
    "int(0,pi) sin x dx = 2",
    "int(1,e) 1/x dx = 1",
    "E = 1/2 m v^2",
    "P = (nRT)/V",
    "c = sqrt(a^2 + b^2)",
    "r = sqrt((x - a)^2 + (y - b)^2)",
    "y = (x^2 - 1)/(x + 1)",
    "a/b + c/d = (ad + bc)/(bd)",
    "(1/2)/(3/4) = 2/3",
    "x = 3root(y/2)",
    "T = 2pi sqrt(l/g)",
    "sum(n=1,10) 1/n^2",
    "int(0,2) (x + 1)/2 dx",
    "matrix(1&2&3@4&5&6@7&8&9)",
    "matrix(a&b&c@d&e&f@g&h&i)",
    "matrix(1&0&0@0&1&0@0&0&1)",
};
// Quenra::Set, measure and draw onto a 600x300 image, per structured equation.
void structuredSetMeasureAndDraw(benchmark::State &state)
{
    setMeasureAndDrawEach(state, structuredEquations, QSize(600, 300), 180);
}
BENCHMARK(structuredSetMeasureAndDraw)->Unit(benchmark::kMillisecond);

// Parsed structured equations drawn again: measuring is cached, so this is the drawing alone.
void structuredDrawMeasured(benchmark::State &state)
{
    drawMeasuredEach(state, structuredEquations, QSize(600, 300), 180);
}
BENCHMARK(structuredDrawMeasured)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}

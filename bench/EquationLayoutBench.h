#pragma once

// What the equation layout benchmarks share: the font and options they lay out with, and the
// timed loops over a list of typed equations.
#include "BenchmarkRun.h"
#include "Quenra.h"
#include "WzQOptions.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

inline QFont equationFont()
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(20);
    return font;
}

inline WzQOptions layoutOptions()
{
    WzQOptions options;
    options.Font = equationFont();
    options.AlwaysReparse = true;
    return options;
}

inline std::vector<std::unique_ptr<Quenra>> parsedEquations(
    std::span<const char *const> texts, WzQOptions &options)
{
    std::vector<std::unique_ptr<Quenra>> equations;
    for (const char *text : texts) {
        equations.push_back(std::make_unique<Quenra>());
        equations.back()->Set(QString::fromUtf8(text), options);
    }
    return equations;
}

// Quenra::Set, measure and draw of every text per round, onto an image of `size` with the
// baseline at `baseline`; reports microseconds per equation.
inline void setMeasureAndDrawEach(
    benchmark::State &state, std::span<const char *const> texts, QSize size, double baseline)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Quenra equation;
    for (auto _ : state) {
        for (const char *text : texts) {
            equation.Set(QString::fromUtf8(text), options);
            painter.setFont(equationFont());
            equation.Draw(&painter, 10, baseline, &options);
        }
    }
    state.counters["us_per_equation"] = timePerItem(double(texts.size()) * 1e-6);
}

// Parsed and measured equations drawn again per round: measuring is cached, so this is the
// drawing alone.
inline void drawMeasuredEach(
    benchmark::State &state, std::span<const char *const> texts, QSize size, double baseline)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    std::vector<std::unique_ptr<Quenra>> equations = parsedEquations(texts, options);
    for (auto _ : state) {
        for (auto &equation : equations) {
            painter.setFont(equationFont());
            equation->Draw(&painter, 10, baseline, &options);
        }
    }
    state.counters["us_per_equation"] = timePerItem(double(texts.size()) * 1e-6);
}

#include "ladder/rating_plot.h"

#include <QChart>
#include <QCursor>
#include <QLegend>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace zentrik::gui {

namespace {

constexpr qsizetype kLegendLines = 12;

}  // namespace

RatingPlot::RatingPlot(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::transparent);
    setStyleSheet("background: transparent;");
    setMinimumHeight(220);
    setToolTip("Each program's rating after every game it played; a new program starts at 25. Point at a line to see its program.");
    setHistory({}, {});
}

void RatingPlot::setHistory(const std::vector<store::RatingPoint>& history, const std::map<int, std::string>& names) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSizeF(7.5);
    chart->legend()->setFont(legendFont);

    std::map<int, QLineSeries*> lines;
    for (const auto& [id, name] : names) {
        auto* line = new QLineSeries(chart);
        line->setName(QString::fromStdString(name));
        lines[id] = line;
    }
    double low = Rating{}.mu, high = Rating{}.mu;
    int lastGame = 10;
    for (const store::RatingPoint& p : history) {
        const auto line = lines.find(p.program);
        if (line == lines.end()) continue;
        // The line starts at the fresh rating just before the program's first game.
        if (line->second->count() == 0) line->second->append(p.game - 1, Rating{}.mu);
        line->second->append(p.game, p.rating.mu);
        low = std::min(low, p.rating.mu);
        high = std::max(high, p.rating.mu);
        lastGame = std::max(lastGame, p.game);
    }
    auto* games = new QValueAxis(chart);
    games->setTitleText("Game");
    games->setLabelFormat("%d");
    games->setRange(0, lastGame);
    games->applyNiceNumbers();
    auto* ratings = new QValueAxis(chart);
    ratings->setTitleText("Rating");
    ratings->setRange(low - 1, high + 1);
    ratings->applyNiceNumbers();
    chart->addAxis(games, Qt::AlignBottom);
    chart->addAxis(ratings, Qt::AlignLeft);
    for (const auto& [id, line] : lines) {
        // A program still waiting for its first game has nothing to draw.
        if (line->count() < 2) {
            delete line;
            continue;
        }
        chart->addSeries(line);
        line->attachAxis(games);
        line->attachAxis(ratings);
        connect(line, &QLineSeries::hovered, this, [this, name = line->name()](const QPointF&, bool over) {
            if (over) QToolTip::showText(QCursor::pos(), name, this);
        });
    }
    // Beyond a dozen lines the names would not fit beside the plot: pointing at a line names it.
    chart->legend()->setVisible(chart->series().size() <= kLegendLines);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

int RatingPlot::lineCount() const { return static_cast<int>(chart()->series().size()); }

}  // namespace zentrik::gui

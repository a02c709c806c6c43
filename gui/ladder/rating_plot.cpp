#include "ladder/rating_plot.h"

#include <QChart>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <iterator>

namespace zentrik::gui {

namespace {

// Eight colours told apart with every common kind of colour blindness, bright
// enough on the dark chart; past eight the dash pattern tells lines apart.
constexpr QRgb kLineColours[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x3D8FE0, 0xD55E00, 0xCC79A7, 0xE8E8E8};
constexpr Qt::PenStyle kLineDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
constexpr qreal kLineWidth = 2;
constexpr qreal kPickedLineWidth = 4.5;

QPen linePen(std::size_t index) {
    const std::size_t colours = std::size(kLineColours);
    QPen pen(QColor::fromRgb(kLineColours[index % colours]));
    pen.setWidthF(kLineWidth);
    pen.setStyle(kLineDashes[(index / colours) % std::size(kLineDashes)]);
    return pen;
}

// The line pointed at (on the plot or in the legend) stands out over the others.
void pickLine(QChart* chart, QLineSeries* picked) {
    for (QAbstractSeries* series : chart->series()) {
        auto* line = static_cast<QLineSeries*>(series);
        QPen pen = line->pen();
        pen.setWidthF(line == picked ? kPickedLineWidth : kLineWidth);
        QColor colour = pen.color();
        colour.setAlphaF(picked == nullptr || line == picked ? 1.0f : 0.35f);
        pen.setColor(colour);
        line->setPen(pen);
    }
}

}  // namespace

RatingPlot::RatingPlot(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::transparent);
    setStyleSheet("background: transparent;");
    setMinimumHeight(220);
    setToolTip(
        "Each program's rating after every game it played; a new program starts at 25. Point at a line to see its "
        "program.");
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
        line->setPen(linePen(static_cast<std::size_t>(chart->series().size())));
        chart->addSeries(line);
        line->attachAxis(games);
        line->attachAxis(ratings);
        connect(line, &QLineSeries::hovered, this, [this, chart, line](const QPointF&, bool over) {
            pickLine(chart, over ? line : nullptr);
            if (over) QToolTip::showText(QCursor::pos(), line->name(), this);
        });
    }
    // Every line is named in the legend, drawn with its own colour and dashes;
    // pointing at a name picks its line out too.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    for (QLegendMarker* marker : chart->legend()->markers()) {
        auto* line = static_cast<QLineSeries*>(marker->series());
        connect(marker, &QLegendMarker::hovered, this,
                [chart, line](bool over) { pickLine(chart, over ? line : nullptr); });
    }
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

int RatingPlot::lineCount() const { return static_cast<int>(chart()->series().size()); }

}  // namespace zentrik::gui

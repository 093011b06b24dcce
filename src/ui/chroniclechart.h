// One chart of the chronicle window: some figures of the chronicle drawn over
// the years with Qt Charts, as lines or stacked one on another. The legend
// switches a figure off and on; the pointer over the plot shows the year
// under it and the exact figures of that year; the axes are fitted to the
// figures shown, with numbers grouped by thousands (Russian style) and never
// in scientific notation.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "screen/chronicleview.h"

class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QGraphicsLineItem;
class QLegendMarker;
class QLineSeries;

namespace tv::ui {

// The records of `count` years to draw on `columns` pixel columns: every one
// when they fit twice over, else in each column the one of the lowest and the
// one of the highest `value`, in their order, so that no spike is lost; the
// first and the last year always.
std::vector<size_t> YearsToDraw(size_t count, int columns, const std::function<double(size_t)>& value);

// The points of figure `f` over `years`, thinned by YearsToDraw. With `floor`
// set, figures below it are drawn at it (a logarithmic axis starts at 1).
QList<QPointF> LinePoints(const std::deque<YearFigures>& years, Figure f, int columns, double floor = -1e300);

// A step of 1, 2 or 5 times a power of ten that divides `span` into at most
// `ticks` parts, never below 1 (the figures are whole numbers).
double TickStep(double span, int ticks);

class ChronicleChart : public QChartView {
    Q_OBJECT
public:
    explicit ChronicleChart(QWidget* parent = nullptr);
    ~ChronicleChart() override;

    // What to draw; figures the player switched off stay off.
    void Draw(const ChartLines& lines);
    void SetLogarithmic(bool on);
    // The chronicle to draw from (null: none), drawn again now.
    void Show(const Chronicle* chronicle);

    // The figures drawn, left axis first.
    std::span<const Figure> Drawn() const { return drawn_; }
    // The line of a figure: its own, or the upper edge of its area.
    QLineSeries* Line(Figure f) const { return lines_[static_cast<size_t>(f)]; }
    // The series in the chart and the legend for a figure (the line or the area).
    QAbstractSeries* Plotted(Figure f) const;
    bool Shown(Figure f) const { return !hidden_[static_cast<size_t>(f)]; }
    // What the pointer shows over `year` (rich text), empty outside the chronicle.
    QString ValuesAt(int32_t year) const;
    // The year under a point of the view, if the point lies on the plot.
    std::optional<int32_t> YearAt(QPointF viewPoint) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyFonts();
    void Build();
    void Fill();
    void FillStacked(const std::deque<YearFigures>* years, int columns);
    void FitAxes();
    void Toggle(QLegendMarker* marker);
    void Hover(std::optional<int32_t> year, QPoint globalPos);
    int Columns() const;
    bool OnLeft(size_t i) const { return i < spec_.Left.size(); }
    const std::deque<YearFigures>* Years() const;

    ChartLines spec_{};
    std::vector<Figure> drawn_;  // left, then right
    bool logarithmic_ = false;
    const Chronicle* chronicle_ = nullptr;
    std::bitset<FigureCount> hidden_;
    std::array<QLineSeries*, FigureCount> lines_{};
    std::array<QAreaSeries*, FigureCount> areas_{};
    QAbstractAxis* years_ = nullptr;
    QAbstractAxis* left_ = nullptr;
    QAbstractAxis* right_ = nullptr;
    QGraphicsLineItem* cursor_ = nullptr;
    int filledColumns_ = 0;
};

}  // namespace tv::ui

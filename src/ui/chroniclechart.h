// One chart of the chronicle window: some figures of the chronicle drawn over
// the years with Qt Charts, as lines or steps, or stacked one on another, as
// the core's view table says. The legend switches a figure off and on; the
// pointer over the plot shows the year under it and the exact figures of
// that year in a box within the plot; the axes are fitted to the figures
// shown (two value axes share their grid lines), with numbers grouped by
// thousands (Russian style) and never in scientific notation.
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
#include <utility>
#include <vector>

#include "screen/chronicleview.h"

class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsTextItem;
class QLegendMarker;
class QLineSeries;
class QXYSeries;

namespace tv::ui {

// The records of `count` years to draw on `columns` pixel columns: every one
// when they fit twice over, else in each column the one of the lowest and the
// one of the highest `value`, in their order, so that no spike is lost; the
// first and the last year always.
std::vector<size_t> YearsToDraw(size_t count, int columns, const std::function<double(size_t)>& value);

// How a figure is placed on its value axis: as it is, or where a
// logarithmic axis puts it.
using AxisPlace = double (*)(double);

// The runs of records [begin, end) among `count` for which `has` holds,
// drawn on `columns` pixel columns: a record without it is a gap, but a gap
// narrower than a column would not show, and joins the runs beside it.
using Run = std::pair<size_t, size_t>;
std::vector<Run> YearRuns(size_t count, int columns, const std::function<bool(size_t)>& has);

// The line of figure `f` over `years`: a piece for each run of years that
// have the figure (YearRuns), each thinned by YearsToDraw to its share of
// the columns, each value placed by `place`.
std::vector<QList<QPointF>> LinePieces(const std::deque<YearFigures>& years, Figure f, int columns,
                                       AxisPlace place = nullptr);

// The same points drawn as steps: each level from half a year before its
// year to half a year before the next point's (after the last, half a year
// after it), then straight up or down to the next level.
QList<QPointF> StepPoints(const QList<QPointF>& points);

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
    // The line of a figure: its own, or the upper edge of its area; its
    // first piece where the figure has gaps.
    QLineSeries* Line(Figure f) const { return lines_[static_cast<size_t>(f)]; }
    // The series in the chart and the legend for a figure (the line or the area).
    QAbstractSeries* Plotted(Figure f) const;
    // Every piece of a figure, the first (Plotted) and those after its gaps.
    std::vector<QAbstractSeries*> Pieces(Figure f) const;
    bool Shown(Figure f) const { return !hidden_[static_cast<size_t>(f)]; }
    // What the pointer shows over `year` (rich text), empty outside the chronicle.
    QString ValuesAt(int32_t year) const;
    // The year under a point of the view, if the point lies on the plot.
    std::optional<int32_t> YearAt(QPointF viewPoint) const;
    // The box of figures the pointer shows, in the chart's coordinates (as
    // plotArea() is), and what it says; hidden while the pointer is off the plot.
    QGraphicsRectItem* Tip() const { return tip_; }
    QString TipText() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyFonts();
    bool LogarithmicNow() const;
    void Build();
    void Fill();
    void FillStacked(const std::deque<YearFigures>* years, int columns);
    void FitAxes();
    void Toggle(QLegendMarker* marker);
    void Hover(std::optional<int32_t> year, QPointF at);
    void PlaceTip(double x, double y);
    QXYSeries* Piece(size_t figure, size_t piece, bool upper);
    void EndPieces(size_t figure, size_t used);
    int Columns() const;
    bool OnLeft(size_t i) const { return i < spec_.Left.size(); }
    const std::deque<YearFigures>* Years() const;

    ChartLines spec_{};
    std::vector<Figure> drawn_;  // left, then right
    bool logarithmic_ = false;
    const Chronicle* chronicle_ = nullptr;
    std::bitset<FigureCount> hidden_;
    std::bitset<FigureCount> known_;  // figures drawn before: the player's choice holds
    std::array<QLineSeries*, FigureCount> lines_{};
    std::array<QAreaSeries*, FigureCount> areas_{};
    std::array<std::vector<QAbstractSeries*>, FigureCount> more_{};  // the pieces after the first
    QAbstractAxis* years_ = nullptr;
    QAbstractAxis* left_ = nullptr;
    QAbstractAxis* right_ = nullptr;
    QGraphicsLineItem* cursor_ = nullptr;
    QGraphicsRectItem* tip_ = nullptr;
    QGraphicsTextItem* tipText_ = nullptr;
    QString tipHtml_;  // what the box says
    int filledColumns_ = 0;
};

}  // namespace tv::ui

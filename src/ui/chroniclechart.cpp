#include "ui/chroniclechart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>

#include "ui/widgets.h"

namespace tv::ui {

namespace {

constexpr int LineWidth = 2;
constexpr int PixelsPerYearLabel = 90;   // room for one label of the years axis
constexpr int PixelsPerValueLabel = 45;  // and of a value axis
constexpr int PixelsPerPoint = 10;       // years this far apart show their points
constexpr int LegendAtTheSideFrom = 7;   // lines: more than a row of the legend holds
// A filled area shows no more with two points a column than with two every
// other column, and costs half as much to fill.
constexpr int ColumnsPerAreaPair = 2;

// The colour of a figure's line, from the chronicle's table.
QColor LineColour(size_t figure) { return ToQColor(FigureColours[figure]); }

const QLocale& Russian() {
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

QString Name(Figure f) { return ToQString(Tr(SpecOf(f).Name)); }

double FirstYear(const std::deque<YearFigures>& years) { return Get(years.front(), Figure::Year); }

// The legend names a figure once, by its first piece.
void OutOfTheLegend(QAbstractSeries* piece) {
    for (QLegendMarker* marker : piece->chart()->legend()->markers(piece)) marker->setVisible(false);
}

// A line in the legend shows whether it is drawn: a switched-off line is pale.
void Mark(QLegendMarker* marker, bool shown, const QColor& colour, const QColor& text) {
    marker->setVisible(true);
    QColor line = colour, label = text;
    if (!shown) {
        line.setAlphaF(0.25);
        label.setAlphaF(0.4);
    }
    marker->setBrush(line);
    marker->setPen(QPen(line));
    marker->setLabelBrush(label);
}

}  // namespace

std::vector<size_t> YearsToDraw(size_t count, int columns, const std::function<double(size_t)>& value) {
    std::vector<size_t> drawn;
    const size_t buckets = size_t(std::max(columns, 1));
    if (count <= 2 * buckets) {
        drawn.resize(count);
        for (size_t i = 0; i < count; ++i) drawn[i] = i;
        return drawn;
    }
    drawn.reserve(2 * buckets + 2);
    for (size_t c = 0; c < buckets; ++c) {
        const size_t begin = count * c / buckets, end = count * (c + 1) / buckets;
        size_t low = begin, high = begin;
        double lowest = value(begin), highest = lowest;
        for (size_t i = begin + 1; i < end; ++i) {
            const double v = value(i);
            if (v < lowest) low = i, lowest = v;
            if (v > highest) high = i, highest = v;
        }
        drawn.push_back(std::min(low, high));
        if (low != high) drawn.push_back(std::max(low, high));
    }
    // The line runs from the first year to the last, whatever they hold.
    if (drawn.front() != 0) drawn.insert(drawn.begin(), 0);
    if (drawn.back() != count - 1) drawn.push_back(count - 1);
    return drawn;
}

std::vector<Run> YearRuns(size_t count, int columns, const std::function<bool(size_t)>& has) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < count) {
        if (!has(i)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < count && has(end)) ++end;
        // Too narrow a gap before this run: the run before goes on.
        if (!runs.empty() && (i - runs.back().second) * size_t(std::max(columns, 1)) < count)
            runs.back().second = end;
        else
            runs.push_back({i, end});
        i = end;
    }
    return runs;
}

std::vector<QList<QPointF>> LinePieces(const std::deque<YearFigures>& years, Figure f, int columns, AxisPlace place) {
    std::vector<QList<QPointF>> pieces;
    if (years.empty()) return pieces;
    // The years run on from the first, one a record: the axis never sees a
    // counter that wrapped.
    const double first = FirstYear(years);
    for (const auto& [begin, end] : YearRuns(years.size(), columns, [&](size_t i) { return years[i].Has(f); })) {
        std::vector<size_t> had;  // the records of the run that have the figure
        for (size_t i = begin; i < end; ++i)
            if (years[i].Has(f)) had.push_back(i);
        const auto value = [&](size_t j) {
            const double v = Get(years[had[j]], f);
            return place ? place(v) : v;
        };
        const int share = int((size_t(std::max(columns, 1)) * had.size() + years.size() - 1) / years.size());
        QList<QPointF>& points = pieces.emplace_back();
        for (size_t j : YearsToDraw(had.size(), share, value)) points.append(QPointF(first + double(had[j]), value(j)));
    }
    return pieces;
}

QList<QPointF> StepPoints(const QList<QPointF>& points) {
    QList<QPointF> steps;
    steps.reserve(2 * points.size());
    for (qsizetype j = 0; j < points.size(); ++j) {
        const double to = j + 1 < points.size() ? points[j + 1].x() - 0.5 : points[j].x() + 0.5;
        steps << QPointF(points[j].x() - 0.5, points[j].y()) << QPointF(to, points[j].y());
    }
    return steps;
}

double TickStep(double span, int ticks) {
    const double raw = span / std::max(ticks, 1);
    if (!(raw > 1)) return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw) return m * magnitude;
    return 10 * magnitude;
}

ChronicleChart::ChronicleChart(QWidget* parent) : QChartView(parent) {
    auto* c = new QChart;
    c->setLocale(Russian());
    c->setLocalizeNumbers(true);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundRoundness(0);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setMargins(QMargins(4, 8, 8, 4));
    setChart(c);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    cursor_ = new QGraphicsLineItem(c);
    cursor_->setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DashLine));
    cursor_->setZValue(100);
    cursor_->hide();
    tip_ = new QGraphicsRectItem(c);
    tip_->setBrush(QColor(255, 255, 255, 235));
    tip_->setPen(QPen(QColor(0, 0, 0, 90), 1));
    tip_->setZValue(101);
    tip_->hide();
    tipText_ = new QGraphicsTextItem(tip_);
    tipText_->setDefaultTextColor(palette().color(QPalette::ToolTipText));
}

ChronicleChart::~ChronicleChart() = default;

const std::deque<YearFigures>* ChronicleChart::Years() const {
    return chronicle_ && !chronicle_->Empty() ? &chronicle_->Years() : nullptr;
}

int ChronicleChart::Columns() const { return std::max(viewport()->width(), 1); }

bool ChronicleChart::LogarithmicNow() const { return logarithmic_ && spec_.MayBeLogarithmic; }

QAbstractSeries* ChronicleChart::Plotted(Figure f) const {
    const size_t k = static_cast<size_t>(f);
    return areas_[k] ? static_cast<QAbstractSeries*>(areas_[k]) : lines_[k];
}

std::vector<QAbstractSeries*> ChronicleChart::Pieces(Figure f) const {
    std::vector<QAbstractSeries*> pieces = {Plotted(f)};
    const auto& more = more_[static_cast<size_t>(f)];
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

// The line (or with `upper` unset, the lower edge of the area) of piece
// `piece` of a figure; the pieces after the first are made as the gaps
// need them, drawn as the first, on its axes, and kept out of the legend.
QXYSeries* ChronicleChart::Piece(size_t figure, size_t piece, bool upper) {
    auto* const area = areas_[figure];
    const auto edge = [upper](QAreaSeries* a) { return upper ? a->upperSeries() : a->lowerSeries(); };
    if (piece == 0) return area ? edge(area) : lines_[figure];
    auto& more = more_[figure];
    while (more.size() < piece) {
        QAbstractSeries* added = nullptr;
        if (area) {
            auto* a = new QAreaSeries(new QLineSeries, new QLineSeries);
            a->upperSeries()->setParent(a);
            a->lowerSeries()->setParent(a);
            a->setBrush(area->brush());
            a->setPen(area->pen());
            added = a;
        } else {
            auto* line = new QLineSeries;
            line->setPen(lines_[figure]->pen());
            line->setPointsVisible(lines_[figure]->pointsVisible());
            added = line;
        }
        chart()->addSeries(added);
        for (QAbstractAxis* axis : Plotted(Figure(figure))->attachedAxes()) added->attachAxis(axis);
        added->setVisible(!hidden_[figure]);
        more.push_back(added);
        OutOfTheLegend(added);
    }
    QAbstractSeries* s = more[piece - 1];
    return area ? edge(static_cast<QAreaSeries*>(s)) : static_cast<QXYSeries*>(s);
}

// The pieces of a figure from `used` on hold nothing now.
void ChronicleChart::EndPieces(size_t figure, size_t used) {
    for (size_t piece = used; piece <= more_[figure].size(); ++piece) {
        Piece(figure, piece, true)->clear();
        if (areas_[figure]) Piece(figure, piece, false)->clear();
    }
}

void ChronicleChart::Draw(const ChartLines& lines) {
    spec_ = lines;
    drawn_.assign(lines.Left.begin(), lines.Left.end());
    drawn_.insert(drawn_.end(), lines.Right.begin(), lines.Right.end());
    // A figure met for the first time is on unless the view has it off;
    // one the player switched stays as he left it.
    for (Figure f : drawn_) {
        const size_t k = static_cast<size_t>(f);
        if (known_[k]) continue;
        known_.set(k);
        hidden_[k] = std::find(lines.Off.begin(), lines.Off.end(), f) != lines.Off.end();
    }
    Build();
}

void ChronicleChart::SetLogarithmic(bool on) {
    if (on == logarithmic_) return;
    logarithmic_ = on;
    if (!drawn_.empty()) Build();
}

void ChronicleChart::Show(const Chronicle* chronicle) {
    chronicle_ = chronicle;
    Fill();
}

// Series and axes anew, for the figures of `spec_`.
void ChronicleChart::Build() {
    QChart* c = chart();
    Hover(std::nullopt, {});
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    lines_.fill(nullptr);
    areas_.fill(nullptr);
    for (auto& more : more_) more.clear();  // the chart removed them with the rest

    // The years, and the values of a logarithmic axis, are labelled where
    // the chart puts them: on round years, on the powers of ten.
    const auto placedAxis = [](std::string_view title) {
        auto* axis = new QCategoryAxis;
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setTitleText(ToQString(title));
        return axis;
    };
    const auto valueAxis = [](std::string_view title) {
        auto* axis = new QValueAxis;
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTitleText(ToQString(title));
        return axis;
    };
    years_ = placedAxis(Tr(SpecOf(Figure::Year).Name));
    left_ = LogarithmicNow() ? placedAxis(Tr(spec_.LeftTitle)) : valueAxis(Tr(spec_.LeftTitle));
    right_ = spec_.Right.empty() ? nullptr : valueAxis(Tr(spec_.RightTitle));
    c->addAxis(years_, Qt::AlignBottom);
    c->addAxis(left_, Qt::AlignLeft);
    if (right_) {
        c->addAxis(right_, Qt::AlignRight);
        right_->setGridLineVisible(false);  // its ticks lie on the left axis's lines
    }

    const QColor text = palette().color(QPalette::WindowText);
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const Figure f = drawn_[i];
        const size_t k = static_cast<size_t>(f);
        const QColor colour = LineColour(k);
        const QString name = ToQString(LegendName(spec_, f));
        auto* line = new QLineSeries;
        line->setName(name);
        line->setPen(QPen(colour, LineWidth));
        lines_[k] = line;
        QAbstractSeries* plotted = line;
        if (spec_.Stacked && OnLeft(i)) {
            auto* lower = new QLineSeries;
            auto* area = new QAreaSeries(line, lower);
            line->setParent(area);  // the area does not own its edges
            lower->setParent(area);
            area->setName(name);
            area->setBrush(colour);
            area->setPen(Qt::NoPen);  // a layer of nothing leaves no trace
            areas_[k] = area;
            plotted = area;
        }
        c->addSeries(plotted);
        plotted->attachAxis(years_);
        plotted->attachAxis(OnLeft(i) ? left_ : right_);
        plotted->setVisible(!hidden_[k]);
        for (QLegendMarker* marker : c->legend()->markers(plotted)) {
            Mark(marker, !hidden_[k], colour, text);
            connect(marker, &QLegendMarker::clicked, this, [this, marker] { Toggle(marker); });
        }
    }
    ApplyFonts();
    c->legend()->setVisible(drawn_.size() > 1);
    c->legend()->setAlignment(drawn_.size() >= LegendAtTheSideFrom ? Qt::AlignRight : Qt::AlignBottom);
    Fill();
}

void ChronicleChart::Fill() {
    const std::deque<YearFigures>* years = Years();
    const int columns = Columns();
    const AxisPlace place = LogarithmicNow() ? &SymmetricLog : nullptr;
    for (size_t i = 0; i < drawn_.size(); ++i) {
        if (spec_.Stacked && OnLeft(i)) continue;
        const size_t k = static_cast<size_t>(drawn_[i]);
        lines_[k]->setPointsVisible(years && !spec_.Steps && int(years->size()) * PixelsPerPoint <= columns);
        const std::vector<QList<QPointF>> pieces =
            years ? LinePieces(*years, drawn_[i], columns, OnLeft(i) ? place : nullptr) : std::vector<QList<QPointF>>{};
        for (size_t piece = 0; piece < pieces.size(); ++piece)
            Piece(k, piece, true)->replace(spec_.Steps ? StepPoints(pieces[piece]) : pieces[piece]);
        EndPieces(k, pieces.size());
    }
    if (spec_.Stacked) FillStacked(years, columns);
    filledColumns_ = columns;
    FitAxes();
}

// Each figure shown lies on those before it; the years drawn are chosen by
// the total, so that all the layers are drawn at the same years. Where a
// figure shown is missing from a year, the heights of those above it are
// unknown: the whole stack has a gap there (switched off, that figure is no
// longer in the way).
void ChronicleChart::FillStacked(const std::deque<YearFigures>* years, int columns) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < spec_.Left.size(); ++i)
        if (!hidden_[static_cast<size_t>(drawn_[i])]) shown.push_back(static_cast<size_t>(drawn_[i]));
    const auto whole = [&](size_t year) {
        for (size_t k : shown)
            if ((*years)[year].Absent[k]) return false;
        return true;
    };
    const auto total = [&](size_t year) {
        double sum = 0;
        for (size_t k : shown) sum += (*years)[year][k];
        return sum;
    };
    const std::vector<Run> runs = years ? YearRuns(years->size(), columns, whole) : std::vector<Run>{};
    const double first = years ? FirstYear(*years) : 0;
    const auto place = [this](double v) { return LogarithmicNow() ? SymmetricLog(v) : v; };
    for (size_t r = 0; r < runs.size(); ++r) {
        std::vector<size_t> had;  // the years of the run with every figure shown
        for (size_t y = runs[r].first; y < runs[r].second; ++y)
            if (whole(y)) had.push_back(y);
        const int share = int((size_t(columns / ColumnsPerAreaPair) * had.size() + years->size() - 1) / years->size());
        std::vector<size_t> drawn = YearsToDraw(had.size(), share, [&](size_t j) { return total(had[j]); });
        for (size_t& j : drawn) j = had[j];
        std::vector<double> base(drawn.size(), 0.0);
        for (size_t k : shown) {
            QList<QPointF> lower, upper;
            lower.reserve(qsizetype(drawn.size()));
            upper.reserve(qsizetype(drawn.size()));
            for (size_t j = 0; j < drawn.size(); ++j) {
                const double x = first + double(drawn[j]);
                lower.append(QPointF(x, place(base[j])));
                base[j] += (*years)[drawn[j]][k];
                upper.append(QPointF(x, place(base[j])));
            }
            Piece(k, r, false)->replace(spec_.Steps ? StepPoints(lower) : lower);
            Piece(k, r, true)->replace(spec_.Steps ? StepPoints(upper) : upper);
        }
    }
    for (size_t i = 0; i < spec_.Left.size(); ++i) {
        const size_t k = static_cast<size_t>(drawn_[i]);
        EndPieces(k, hidden_[k] ? 0 : runs.size());
    }
}

namespace {

// Round ticks over [low, high] for a linear axis: from a multiple of the
// step below the lowest figure to one above the highest, which lies below
// the top line, never on it.
struct LinearTicks {
    double Low, Step;
    int Intervals;
};
LinearTicks FitLinear(double low, double high, int ticks) {
    const double step = TickStep(high - low, ticks);
    const double from = std::floor(low / step) * step;
    const double to = high > 0 ? (std::floor(high / step) + 1) * step : std::max(0.0, from + step);
    return {from, step, int(std::lround((to - from) / step))};
}

void SetTicks(QValueAxis* axis, const LinearTicks& t) {
    axis->setTickAnchor(t.Low);
    axis->setTickInterval(t.Step);
    axis->setRange(t.Low, t.Low + t.Intervals * t.Step);
}

void ClearLabels(QCategoryAxis* axis) {
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
}

// A logarithmic axis over [low, high]: from nothing (or the power of ten
// below the lowest figure) to the power of ten above the highest, labelled
// at 0 and at the powers of ten, each or every few as the room for `ticks`
// labels allows. 1 lies close to 0: it is labelled only where it has half a
// label's room.
void FitLogarithmic(QCategoryAxis* axis, double low, double high, int ticks) {
    const int up = int(std::floor(std::log10(std::max(high, 1.0)))) + 1;
    const int down = low <= -1 ? int(std::floor(std::log10(-low))) + 1 : 0;
    const double bottom = down ? -std::pow(10.0, down) : 0, top = std::pow(10.0, up);
    const double span = SymmetricLog(top) - SymmetricLog(bottom);
    const int fromOne = SymmetricLog(1) / span * ticks >= 0.5 ? 0 : 1;
    std::vector<double> values;  // -10^down, ..., -1, 0, 1, ..., 10^up
    for (int k = down; down > 0 && k >= fromOne; --k) values.push_back(-std::pow(10.0, k));
    const int zero = int(values.size());
    values.push_back(0);
    for (int k = fromOne; k <= up; ++k) values.push_back(std::pow(10.0, k));
    const int every = std::max(1, (int(values.size()) + ticks - 1) / ticks);
    ClearLabels(axis);
    axis->setStartValue(SymmetricLog(bottom));
    axis->setRange(SymmetricLog(bottom), SymmetricLog(top));
    for (int i = 0; i < int(values.size()); ++i)
        if ((i - zero) % every == 0)
            axis->append(Russian().toString(qlonglong(values[size_t(i)])), SymmetricLog(values[size_t(i)]));
}

}  // namespace

// The years axis spans the chronicle, labelled at round years; each value
// axis spans the figures shown on it, from 0 (or below it); two value axes
// have as many steps each, so that their ticks share the grid's lines.
void ChronicleChart::FitAxes() {
    const std::deque<YearFigures>* years = Years();
    const double first = years ? FirstYear(*years) : 0;
    const double last = years ? first + double(years->size() - 1) : 1;
    // One year alone: up to the next. Steps: each year from half a year
    // before it to half a year after it.
    const double from = spec_.Steps ? first - 0.5 : first;
    const double to = spec_.Steps ? last + 0.5 : std::max(last, first + 1);

    auto* yearAxis = static_cast<QCategoryAxis*>(years_);
    ClearLabels(yearAxis);
    yearAxis->setStartValue(from);
    yearAxis->setRange(from, to);
    const double yearStep = TickStep(to - from, std::max(2, viewport()->width() / PixelsPerYearLabel));
    for (double y = std::ceil(from / yearStep) * yearStep; y <= to; y += yearStep)
        yearAxis->append(QString::number(qint64(y)), y);

    const int valueTicks = std::max(2, viewport()->height() / PixelsPerValueLabel);
    const auto range = [&](size_t begin, size_t end, bool stacked) {
        double low = 0, high = 0;
        for (size_t y = 0; years && y < years->size(); ++y) {
            double sum = 0;
            for (size_t i = begin; i < end; ++i) {
                const size_t k = static_cast<size_t>(drawn_[i]);
                if (hidden_[k] || (*years)[y].Absent[k]) continue;
                const double v = (*years)[y][k];
                sum += v;
                low = std::min(low, v);
                high = std::max(high, stacked ? sum : v);
            }
        }
        return std::pair{low, high};
    };
    const auto [leftLow, leftHigh] = range(0, spec_.Left.size(), spec_.Stacked);
    if (LogarithmicNow()) {
        FitLogarithmic(static_cast<QCategoryAxis*>(left_), leftLow, leftHigh, valueTicks);
        return;
    }
    LinearTicks left = FitLinear(leftLow, leftHigh, valueTicks);
    if (right_) {
        const auto [rightLow, rightHigh] = range(spec_.Left.size(), drawn_.size(), false);
        LinearTicks right = FitLinear(rightLow, rightHigh, valueTicks);
        left.Intervals = right.Intervals = std::max(left.Intervals, right.Intervals);
        SetTicks(static_cast<QValueAxis*>(right_), right);
    }
    SetTicks(static_cast<QValueAxis*>(left_), left);
}

void ChronicleChart::Toggle(QLegendMarker* marker) {
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const Figure f = drawn_[i];
        if (Plotted(f) != marker->series()) continue;
        const size_t k = static_cast<size_t>(f);
        hidden_.flip(k);
        for (QAbstractSeries* piece : Pieces(f)) piece->setVisible(!hidden_[k]);
        for (QAbstractSeries* piece : more_[k]) OutOfTheLegend(piece);  // shown again with its series
        Mark(marker, !hidden_[k], LineColour(k), palette().color(QPalette::WindowText));
        Hover(std::nullopt, {});
        if (spec_.Stacked && OnLeft(i))
            Fill();  // the layers above move
        else
            FitAxes();
        return;
    }
}

std::optional<int32_t> ChronicleChart::YearAt(QPointF viewPoint) const {
    const std::deque<YearFigures>* years = Years();
    if (!years || drawn_.empty()) return std::nullopt;
    const QPointF at = chart()->mapFromScene(mapToScene(viewPoint.toPoint()));
    if (!chart()->plotArea().contains(at)) return std::nullopt;
    const double x = chart()->mapToValue(at, Plotted(drawn_.front())).x();
    const double index = std::clamp(std::round(x - FirstYear(*years)), 0.0, double(years->size() - 1));
    return Get((*years)[size_t(index)], Figure::Year);
}

QString ChronicleChart::ValuesAt(int32_t year) const {
    const std::deque<YearFigures>* years = Years();
    if (!years) return {};
    const int64_t index = int64_t(year) - int64_t(FirstYear(*years));
    if (index < 0 || index >= int64_t(years->size())) return {};
    const YearFigures& y = (*years)[size_t(index)];
    const auto row = [](const QString& name, const QString& value) {
        return QStringLiteral("<tr><td>%1</td><td align=\"right\">&nbsp;&nbsp;%2</td></tr>").arg(name, value);
    };
    QString html = QStringLiteral("<b>%1 %2</b><table cellspacing=\"0\" cellpadding=\"1\">")
                       .arg(Name(Figure::Year), QString::number(year));
    // A figure the year lacks, and a total of figures one of which it lacks, are not known.
    const QString unknown = ToQString(Tr(ChronicleAbsent));
    int64_t total = 0;
    bool whole = true;
    for (Figure f : drawn_) {
        const size_t k = static_cast<size_t>(f);
        if (hidden_[k]) continue;
        total += y[k];
        whole = whole && y.Has(f);
        html += row(QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2")
                        .arg(LineColour(k).name(), Name(f).toHtmlEscaped()),
                    y.Has(f) ? Russian().toString(y[k]) : unknown);
    }
    if (spec_.Stacked)
        html += row(QStringLiteral("<b>%1</b>").arg(ToQString(Tr(ChronicleTotal))),
                    whole ? Russian().toString(qlonglong(total)) : unknown);
    return html + QStringLiteral("</table>");
}

QString ChronicleChart::TipText() const { return tip_->isVisible() ? tipHtml_ : QString(); }

// The year under the pointer marked with a line, and the box of its figures
// beside the line, below the pointer (`at`, in the chart's coordinates).
void ChronicleChart::Hover(std::optional<int32_t> year, QPointF at) {
    if (!year) {
        cursor_->hide();
        tip_->hide();
        return;
    }
    const double x = chart()->mapToPosition(QPointF(*year, 0), Plotted(drawn_.front())).x();
    const QRectF plot = chart()->plotArea();
    cursor_->setLine(x, plot.top(), x, plot.bottom());
    cursor_->show();
    const QString html = ValuesAt(*year);
    if (html != tipHtml_) {
        tipHtml_ = html;
        tipText_->setHtml(html);
        tip_->setRect(QRectF(QPointF(0, 0), tipText_->boundingRect().size()));
    }
    PlaceTip(x, at.y());
    tip_->show();
}

// On the side of the line with room, within the plot: never over the axes'
// labels or the legend (where the plot is too small for the box, from its
// top left corner).
void ChronicleChart::PlaceTip(double x, double y) {
    constexpr double Gap = 12;
    const QRectF plot = chart()->plotArea();
    const QSizeF size = tip_->rect().size();
    const double left = x + Gap + size.width() <= plot.right() ? x + Gap : x - Gap - size.width();
    const double top = y + Gap;
    tip_->setPos(std::clamp(left, plot.left(), std::max(plot.left(), plot.right() - size.width())),
                 std::clamp(top, plot.top(), std::max(plot.top(), plot.bottom() - size.height())));
}

void ChronicleChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    Hover(YearAt(event->position()), at);
}

void ChronicleChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    Hover(std::nullopt, {});
}

// More room may show more of a long chronicle; the axes get labels to fit.
void ChronicleChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    Hover(std::nullopt, {});
    const std::deque<YearFigures>* years = Years();
    if (years && years->size() > size_t(std::min(filledColumns_, Columns())) && Columns() != filledColumns_)
        Fill();
    else if (years_)
        FitAxes();
}

// The chart's texts are the widget's: they grow with the zoom of its window.
void ChronicleChart::ApplyFonts() {
    QFont title = font();
    title.setBold(true);
    for (QAbstractAxis* axis : chart()->axes()) {
        axis->setLabelsFont(font());
        axis->setTitleFont(title);
    }
    chart()->legend()->setFont(font());
    tipText_->setFont(font());
    tipHtml_.clear();  // laid out again at the next hover
}

void ChronicleChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyFonts();
}

}  // namespace tv::ui

#include "ui/chroniclechart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/widgets.h"

namespace tv::ui {

namespace {

constexpr double NoFloor = -1e300;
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

QString Name(Figure f) { return ToQString(SpecOf(f).Name); }

double FirstYear(const std::deque<YearFigures>& years) { return Get(years.front(), Figure::Year); }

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

QList<QPointF> LinePoints(const std::deque<YearFigures>& years, Figure f, int columns, double floor) {
    QList<QPointF> points;
    if (years.empty()) return points;
    // The years run on from the first, one a record: the axis never sees a
    // counter that wrapped.
    const double first = FirstYear(years);
    const auto value = [&](size_t i) { return std::max<double>(Get(years[i], f), floor); };
    const std::vector<size_t> drawn = YearsToDraw(years.size(), columns, value);
    points.reserve(qsizetype(drawn.size()));
    for (size_t i : drawn) points.append(QPointF(first + double(i), value(i)));
    return points;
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
}

ChronicleChart::~ChronicleChart() = default;

const std::deque<YearFigures>* ChronicleChart::Years() const {
    return chronicle_ && !chronicle_->Empty() ? &chronicle_->Years() : nullptr;
}

int ChronicleChart::Columns() const { return std::max(viewport()->width(), 1); }

QAbstractSeries* ChronicleChart::Plotted(Figure f) const {
    const size_t k = static_cast<size_t>(f);
    return areas_[k] ? static_cast<QAbstractSeries*>(areas_[k]) : lines_[k];
}

void ChronicleChart::Draw(const ChartLines& lines) {
    spec_ = lines;
    drawn_.assign(lines.Left.begin(), lines.Left.end());
    drawn_.insert(drawn_.end(), lines.Right.begin(), lines.Right.end());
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
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    lines_.fill(nullptr);
    areas_.fill(nullptr);

    auto* years = new QCategoryAxis;
    years->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    years->setTitleText(Name(Figure::Year));
    years_ = years;
    const auto valueAxis = [](std::string_view title) {
        auto* axis = new QValueAxis;
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTitleText(ToQString(title));
        return axis;
    };
    if (logarithmic_ && spec_.MayBeLogarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setMinorTickCount(8);
        axis->setTitleText(ToQString(spec_.LeftTitle));
        left_ = axis;
    } else {
        left_ = valueAxis(spec_.LeftTitle);
    }
    right_ = spec_.Right.empty() ? nullptr : valueAxis(spec_.RightTitle);
    c->addAxis(years_, Qt::AlignBottom);
    c->addAxis(left_, Qt::AlignLeft);
    if (right_) {
        c->addAxis(right_, Qt::AlignRight);
        right_->setGridLineVisible(false);  // the left axis's lines are enough
    }

    const QColor text = palette().color(QPalette::WindowText);
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const Figure f = drawn_[i];
        const size_t k = static_cast<size_t>(f);
        const QColor colour = LineColour(k);
        auto* line = new QLineSeries;
        line->setName(Name(f));
        line->setPen(QPen(colour, LineWidth));
        lines_[k] = line;
        QAbstractSeries* plotted = line;
        if (spec_.Stacked && OnLeft(i)) {
            auto* lower = new QLineSeries;
            auto* area = new QAreaSeries(line, lower);
            line->setParent(area);  // the area does not own its edges
            lower->setParent(area);
            area->setName(Name(f));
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
    const bool log = qobject_cast<QLogValueAxis*>(left_) != nullptr;
    for (size_t i = 0; i < drawn_.size(); ++i) {
        if (spec_.Stacked && OnLeft(i)) continue;
        QLineSeries* line = lines_[static_cast<size_t>(drawn_[i])];
        const double floor = log && OnLeft(i) ? 1.0 : NoFloor;
        line->replace(years ? LinePoints(*years, drawn_[i], columns, floor) : QList<QPointF>{});
        line->setPointsVisible(years && int(years->size()) * PixelsPerPoint <= columns);
    }
    if (spec_.Stacked) FillStacked(years, columns);
    filledColumns_ = columns;
    FitAxes();
}

// Each figure shown lies on those before it; the years drawn are chosen by
// the total, so that all the layers are drawn at the same years.
void ChronicleChart::FillStacked(const std::deque<YearFigures>* years, int columns) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < spec_.Left.size(); ++i)
        if (!hidden_[static_cast<size_t>(drawn_[i])]) shown.push_back(static_cast<size_t>(drawn_[i]));
    const auto total = [&](size_t year) {
        double sum = 0;
        for (size_t k : shown) sum += (*years)[year][k];
        return sum;
    };
    const std::vector<size_t> drawn =
        years ? YearsToDraw(years->size(), columns / ColumnsPerAreaPair, total) : std::vector<size_t>{};
    const double first = years ? FirstYear(*years) : 0;
    std::vector<double> base(drawn.size(), 0.0);
    for (size_t i = 0; i < spec_.Left.size(); ++i) {
        const size_t k = static_cast<size_t>(drawn_[i]);
        QList<QPointF> lower, upper;
        if (!hidden_[k]) {
            lower.reserve(qsizetype(drawn.size()));
            upper.reserve(qsizetype(drawn.size()));
            for (size_t j = 0; j < drawn.size(); ++j) {
                const double x = first + double(drawn[j]);
                lower.append(QPointF(x, base[j]));
                base[j] += (*years)[drawn[j]][k];
                upper.append(QPointF(x, base[j]));
            }
        }
        areas_[k]->lowerSeries()->replace(lower);
        areas_[k]->upperSeries()->replace(upper);
    }
}

// The years axis spans the chronicle, labelled at round years; each value
// axis spans the figures shown on it, from 0 (or 1 on a logarithmic scale).
void ChronicleChart::FitAxes() {
    const std::deque<YearFigures>* years = Years();
    const double first = years ? FirstYear(*years) : 0;
    const double last = years ? first + double(years->size() - 1) : 1;
    const double from = first, to = std::max(last, first + 1);  // one year alone: up to the next

    auto* yearAxis = static_cast<QCategoryAxis*>(years_);
    for (const QString& label : yearAxis->categoriesLabels()) yearAxis->remove(label);
    yearAxis->setStartValue(from);
    yearAxis->setRange(from, to);
    const double yearStep = TickStep(to - from, std::max(2, viewport()->width() / PixelsPerYearLabel));
    for (double y = std::ceil(from / yearStep) * yearStep; y <= to; y += yearStep)
        yearAxis->append(QString::number(qint64(y)), y);

    const int valueTicks = std::max(2, viewport()->height() / PixelsPerValueLabel);
    const auto fit = [&](QAbstractAxis* axis, size_t begin, size_t end, bool stacked) {
        double low = 0, high = 0;
        for (size_t y = 0; years && y < years->size(); ++y) {
            double sum = 0;
            for (size_t i = begin; i < end; ++i) {
                const size_t k = static_cast<size_t>(drawn_[i]);
                if (hidden_[k]) continue;
                const double v = (*years)[y][k];
                sum += v;
                low = std::min(low, v);
                high = std::max(high, stacked ? sum : v);
            }
        }
        // The highest figure lies below the top line, never on it.
        if (auto* log = qobject_cast<QLogValueAxis*>(axis)) {
            log->setRange(1, std::pow(10.0, std::floor(std::log10(std::max(high, 1.0))) + 1));
            return;
        }
        auto* linear = static_cast<QValueAxis*>(axis);
        const double step = TickStep(high - low, valueTicks);
        low = std::floor(low / step) * step;
        high = high > 0 ? (std::floor(high / step) + 1) * step : std::max(0.0, low + step);
        linear->setTickInterval(step);
        linear->setRange(low, high);
    };
    fit(left_, 0, spec_.Left.size(), spec_.Stacked);
    if (right_) fit(right_, spec_.Left.size(), drawn_.size(), false);
}

void ChronicleChart::Toggle(QLegendMarker* marker) {
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const Figure f = drawn_[i];
        if (Plotted(f) != marker->series()) continue;
        const size_t k = static_cast<size_t>(f);
        hidden_.flip(k);
        Plotted(f)->setVisible(!hidden_[k]);
        Mark(marker, !hidden_[k], LineColour(k), palette().color(QPalette::WindowText));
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
    int64_t total = 0;
    for (Figure f : drawn_) {
        const size_t k = static_cast<size_t>(f);
        if (hidden_[k]) continue;
        total += y[k];
        html += row(QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2")
                        .arg(LineColour(k).name(), Name(f).toHtmlEscaped()),
                    Russian().toString(y[k]));
    }
    if (spec_.Stacked)
        html += row(QStringLiteral("<b>%1</b>").arg(ToQString(ChronicleTotal)), Russian().toString(qlonglong(total)));
    return html + QStringLiteral("</table>");
}

void ChronicleChart::Hover(std::optional<int32_t> year, QPoint globalPos) {
    if (!year) {
        cursor_->hide();
        QToolTip::hideText();
        return;
    }
    const double x = chart()->mapToPosition(QPointF(*year, 0), Plotted(drawn_.front())).x();
    const QRectF plot = chart()->plotArea();
    cursor_->setLine(x, plot.top(), x, plot.bottom());
    cursor_->show();
    QToolTip::showText(globalPos, ValuesAt(*year), this);
}

void ChronicleChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    Hover(YearAt(event->position()), event->globalPosition().toPoint());
}

void ChronicleChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    Hover(std::nullopt, {});
}

// More room may show more of a long chronicle; the axes get labels to fit.
void ChronicleChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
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
}

void ChronicleChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyFonts();
}

}  // namespace tv::ui

#include "ui/mapcanvas.h"

#include <QPainter>
#include <utility>

#include "rules/catalogue.h"
#include "screen/layout.h"
#include "screen/screen.h"
#include "ui/pictures.h"

namespace tv::ui {

QRect SquareRect(int x, int y) { return QRect(x * CellPitch + 1, y * CellPitch + 1, SquarePixels, SquarePixels); }

namespace {

// Every grid line is as wide as one design pixel at the zoom step, so that
// no line looks heavier than the next where the step is no whole multiple.
int LineWidth(const ControlScale& s) { return ScaleLength(1, s.Percent()); }

// Where grid line `i` (0 to MapSize) ends, along an axis whose design
// pixels `scaled` places: at the end of its own design pixel, where the
// square after it begins (the square before it reaches up to the line, as
// the pointer on the line names that square); the first line begins at the
// edge of the map.
template <class Scaled>
int LineEnd(int i, const ControlScale& s, Scaled scaled) {
    return i == 0 ? LineWidth(s) : scaled(i * CellPitch + 1);
}

template <class Scaled>
std::pair<int, int> SquareSpan(int i, const ControlScale& s, Scaled scaled) {
    return {LineEnd(i, s, scaled), LineEnd(i + 1, s, scaled) - LineWidth(s)};
}

}  // namespace

QRect SquareRect(int x, int y, const ControlScale& scale) {
    const auto [left, right] = SquareSpan(x, scale, [&](int d) { return scale.X(d); });
    const auto [top, bottom] = SquareSpan(y, scale, [&](int d) { return scale.Y(d); });
    return QRect(left, top, right - left, bottom - top);
}

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent), ScaledPainting(ControlId::imPole) {
    for (auto& column : squares_) column.fill(BareGrid);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapCanvas::setSquare(int x, int y, int picture) {
    if (picture < BareGrid || picture >= CellTypeCount) picture = BareGrid;
    if (squares_[x][y] == picture) return;
    squares_[x][y] = static_cast<int8_t>(picture);
    if (canvas_.isNull()) return;  // painted with the rest on first show
    paintSquare(x, y);
    update(SquareRect(x, y, scale()));
}

void MapCanvas::setScale(const ControlScale& scale) {
    if (scale.Percent() == this->scale().Percent()) return;
    ScaledPainting::setScale(scale);
    canvas_ = QImage();  // painted anew at the next paint
    update();
}

// The canvas at the zoom step and the screen's pixel ratio: the field, the
// grid lines at 0, 31, ..., 465 both ways, then every square that shows a picture.
void MapCanvas::rebuild(qreal dpr) {
    const ControlScale& s = scale();
    const int width = s.X(MapPixels), height = s.Y(MapPixels);
    canvas_ = QImage(QSize(qRound(width * dpr), qRound(height * dpr)), QImage::Format_ARGB32_Premultiplied);
    canvas_.setDevicePixelRatio(dpr);
    {
        QPainter p(&canvas_);
        p.fillRect(QRect(0, 0, width, height), QColor::fromRgb(FieldGreen));
        const int line = LineWidth(s);
        for (int i = 0; i <= MapSize; ++i) {
            const int x = LineEnd(i, s, [&](int d) { return s.X(d); }) - line;
            const int y = LineEnd(i, s, [&](int d) { return s.Y(d); }) - line;
            p.fillRect(QRect(x, 0, line, height), QColor::fromRgb(GridSilver));
            p.fillRect(QRect(0, y, width, line), QColor::fromRgb(GridSilver));
        }
    }
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (squares_[x][y] != BareGrid) paintSquare(x, y);
}

// A picture covers its square whole: whatever stood there before is gone,
// and the grid lines around it stay.
void MapCanvas::paintSquare(int x, int y) {
    QPainter p(&canvas_);
    const QRect r = SquareRect(x, y, scale());
    p.fillRect(r, QColor::fromRgb(FieldGreen));
    const int picture = squares_[x][y];
    if (picture == BareGrid) return;
    p.drawImage(r.topLeft(), Picture(QString::fromUtf8(CellPicture[picture]), r.size(), canvas_.devicePixelRatio()));
}

void MapCanvas::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (canvas_.isNull() || canvas_.devicePixelRatio() != dpr) rebuild(dpr);
    QPainter p(this);
    p.drawImage(QPoint(0, 0), canvas_);
    paintMarks(p);
}

void MapCanvas::updateSquares(const SquareMarks& squares) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (squares[x][y]) update(SquareRect(x, y, scale()));
}

void MapCanvas::setPlacementMarks(const SquareMarks& marks) {
    if (marks == placement_) return;
    SquareMarks changed{};
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) changed[x][y] = marks[x][y] != placement_[x][y];
    placement_ = marks;
    updateSquares(changed);
}

void MapCanvas::setHighlight(const std::vector<MapSquare>& squares, QColor colour) {
    if (squares == highlight_ && colour == highlightColour_) return;
    SquareMarks changed{};
    for (const MapSquare& q : highlight_) changed[q.X][q.Y] = true;
    for (const MapSquare& q : squares) changed[q.X][q.Y] = true;
    highlight_ = squares;
    highlightColour_ = colour;
    updateSquares(changed);
}

// A square where the waiting building may stand shows a light wash of the
// mark's colour inside a frame of it; a square of the advisor's line a
// thicker frame in its severity's colour, over the picture. The frames lie
// inside the square, so the grid lines stay as they are.
void MapCanvas::paintMarks(QPainter& p) const {
    const int percent = scale().Percent();
    const auto frame = [&](const QRect& r, QColor colour, int width) {
        const int w = ScaleLength(width, percent);
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
        p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
        p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), colour);
    };
    const QColor mark = ToQColor(PlacementMarkColour);
    QColor wash = mark;
    wash.setAlpha(90);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            if (!placement_[x][y]) continue;
            const QRect r = SquareRect(x, y, scale());
            p.fillRect(r, wash);
            frame(r, mark, 2);
        }
    for (const MapSquare& q : highlight_) frame(SquareRect(q.X, q.Y, scale()), highlightColour_, 3);
}

}  // namespace tv::ui

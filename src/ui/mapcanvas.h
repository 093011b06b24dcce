// The map picture: a green field with a silver grid of 15 by 15 squares, and
// in each square the picture of what covers it. It keeps what is painted on
// it and repaints only the squares that change. At a zoom step every grid
// line is equally wide and ends where the scaled pixels of its square
// begin, so the squares drawn are the squares the pointer's position names
// (to the pixel next to a line, where the step is no whole multiple).
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>

#include <vector>

#include "screen/advice.h"
#include "screen/layout.h"
#include "state/state.h"
#include "ui/widgets.h"

namespace tv::ui {

inline constexpr QRgb FieldGreen = ToQRgb(MapField);
inline constexpr QRgb GridSilver = ToQRgb(MapGrid);
inline constexpr int SquarePixels = CellPitch - 1;

// The 30 by 30 area of square (x, y), between the grid lines.
QRect SquareRect(int x, int y);
// The same area at the map's zoom step, in its scaled pixels: from the grid
// line before it to the one after it, each line one width at every step.
QRect SquareRect(int x, int y, const ControlScale& scale);

class MapCanvas : public QWidget, public ScaledPainting {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent);

    // What square (x, y) shows: a cell type's picture, or the bare field (-1).
    void setSquare(int x, int y, int picture);
    int square(int x, int y) const { return squares_[x][y]; }
    void setScale(const ControlScale& scale) override;

    // Marks over the pictures, painted above the map and never into it: the
    // squares where a waiting building may stand, and the squares of the
    // advisor's line under the pointer in the colour of its severity. With
    // no marks the map is painted exactly as without them.
    void setPlacementMarks(const SquareMarks& marks);
    const SquareMarks& placementMarks() const { return placement_; }
    void setHighlight(const std::vector<MapSquare>& squares, QColor colour);
    const std::vector<MapSquare>& highlight() const { return highlight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild(qreal dpr);
    void paintSquare(int x, int y);
    void paintMarks(QPainter& p) const;
    void updateSquares(const SquareMarks& squares);

    std::array<std::array<int8_t, MapSize>, MapSize> squares_;
    QImage canvas_;
    SquareMarks placement_{};
    std::vector<MapSquare> highlight_;
    QColor highlightColour_;
};

}  // namespace tv::ui

#include "rules/commands/cellinfo.h"

#include <algorithm>
#include <string>

#include "rules/catalogue.h"

namespace tv {

namespace {

// The square of an image pixel. A drag that leaves the map still reports
// positions beyond it; those count as the nearest square on the edge.
int SquareOf(int pixel) { return std::clamp((pixel - 1) / CellPitch, 0, MapSize - 1); }

std::string IncomeLine(const TBuilding& b) {
    std::string s(" доход: (");
    for (int r = 0; r < ResourceCount; ++r) {
        if (r > 0) s.push_back('-');
        s.append(std::to_string(b.Income[r]));
    }
    s.push_back(')');
    return s;
}

}  // namespace

void imPoleMouseMove(Game& g, int X, int Y) {
    TCounters& c = g.S.C;
    c.HoverCellX = SquareOf(X);
    c.HoverCellY = SquareOf(Y);
    const TMapCell& cell = g.S.Map[c.HoverCellX][c.HoverCellY];
    const HoverInfo& info = CellTypes[cell.Type].Hover;
    const TBuilding& b = g.S.Buildings[cell.Building];

    std::string first(" (");
    first.append(std::to_string(c.HoverCellX + 1));
    first.push_back(':');
    first.append(std::to_string(c.HoverCellY + 1));
    first.append(")  ");
    first.append(info.Description);
    if (cell.Type > ctHut) {
        first.append(" (прослужит: ");
        first.append(std::to_string(b.Lifetime - b.Age));
        first.append(" лет)");
    }
    SetText(g.Scr, ControlId::LText2,
            info.How == Second::Income ? IncomeLine(b) : std::string(info.SecondLine));
    SetText(g.Scr, ControlId::LText, std::move(first));
}

}  // namespace tv

#include "rules/commands/cellinfo.h"

#include <algorithm>
#include <string>

#include "rules/catalogue.h"
#include "rules/commands/placement.h"
#include "rules/text.h"

namespace tv {

namespace {

// The square of an image pixel. A drag that leaves the map still reports
// positions beyond it; those count as the nearest square on the edge.
int SquareOf(int pixel) { return std::clamp((pixel - 1) / CellPitch, 0, MapSize - 1); }

std::string IncomeLine(const TBuilding& b) { return Join(" доход: (", Dashed(b.Income), ")"); }

}  // namespace

void imPoleMouseMove(Game& g, int X, int Y) {
    TCounters& c = g.S.C;
    c.HoverCellX = SquareOf(X);
    c.HoverCellY = SquareOf(Y);
    const TMapCell& cell = g.S.Map[c.HoverCellX][c.HoverCellY];
    const HoverInfo& info = CellTypes[cell.Type].Hover;
    const TBuilding& b = g.S.Buildings[cell.Building];

    std::string first = Join(" (", SquareNumbers(c.HoverCellX, c.HoverCellY), ")  ");
    // While a building waits to be placed, a square it may not stand on says
    // why, in the words the click there would use; the others describe
    // themselves as ever.
    const PlacementVerdict verdict = MarkedVerdict(g, c.HoverCellX, c.HoverCellY);
    if (!verdict.Allowed) {
        first.append(verdict.Refusal);
    } else {
        first.append(info.Description);
        if (cell.Type > ctHut) first.append(Join(" (прослужит: ", b.Lifetime - b.Age, " лет)"));
    }
    SetText(g.Scr, ControlId::LText2, info.How == Second::Income ? IncomeLine(b) : std::string(info.SecondLine));
    SetText(g.Scr, ControlId::LText, std::move(first));
}

}  // namespace tv

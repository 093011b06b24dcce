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

Phrase IncomeLine(const TBuilding& b) { return Phrase(N_(" доход: ({0})"), Dashed(b.Income)); }

}  // namespace

void imPoleMouseMove(Game& g, int X, int Y) {
    TCounters& c = g.S.C;
    c.HoverCellX = SquareOf(X);
    c.HoverCellY = SquareOf(Y);
    const TMapCell& cell = g.S.Map[c.HoverCellX][c.HoverCellY];
    const CellTypeSpec& type = CellTypes[cell.Type];
    const HoverInfo& info = type.Hover;
    const TBuilding& b = g.S.Buildings[cell.Building];

    // " (3:12)  ДОМ. ... (прослужит: 5 лет)": the square, what stands there, and
    // for a building of the player's the years it has left. While a building
    // waits to be placed, a square it may not stand on says why, in the words
    // the click there would use; the others describe themselves as ever.
    const std::string square = SquareNumbers(c.HoverCellX, c.HoverCellY);
    const PlacementVerdict verdict = MarkedVerdict(g, c.HoverCellX, c.HoverCellY);
    SetText(g.Scr, ControlId::LText2, info.How == Second::Income ? IncomeLine(b) : SaidOf(type, info.SecondLine));
    if (!verdict.Allowed) {
        SetText(g.Scr, ControlId::LText, Phrase(" ({0})  {1}", square, verdict.Refusal));
        return;
    }
    const Phrase what = SaidOf(type, info.Description);
    SetText(g.Scr, ControlId::LText,
            cell.Type > ctHut ? Phrase(N_(" ({0})  {1} (прослужит: {2} лет)"), square, what, b.Lifetime - b.Age)
                              : Phrase(" ({0})  {1}", square, what));
}

}  // namespace tv

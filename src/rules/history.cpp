#include "rules/history.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "rules/catalogue.h"
#include "rules/game.h"
#include "rules/settlers.h"
#include "rules/text.h"
#include "screen/layout.h"

namespace tv {

using history::Changes;
using history::ControlChange;
using history::Pointer;
using history::SquareChange;
using history::Step;
using history::WordChanges;

namespace {

// ------------------------------------------------------------------ the saved state as words

// The saved state is compared and changed word by word, through its bytes.
static_assert(std::is_trivially_copyable_v<TGameState>);
static_assert(sizeof(TGameState) % sizeof(uint32_t) == 0);
constexpr size_t StateWords = sizeof(TGameState) / sizeof(uint32_t);
static_assert(StateWords < (size_t(1) << 30), "a word's place fits the packing");

constexpr uint32_t CounterWord(size_t offset) { return uint32_t((offsetof(TGameState, C) + offset) / 4); }
constexpr uint32_t HoverX = CounterWord(offsetof(TCounters, HoverCellX));
constexpr uint32_t HoverY = CounterWord(offsetof(TCounters, HoverCellY));
static_assert(HoverY == HoverX + 1);
// The player's view of the game: which square the pointer is over, which
// one was clicked last, which settler the census shows.
constexpr uint32_t ViewWords[] = {HoverX, HoverY, CounterWord(offsetof(TCounters, SelCellX)),
                                  CounterWord(offsetof(TCounters, SelCellY)),
                                  CounterWord(offsetof(TCounters, CensusIndex))};

bool IsViewWord(uint32_t w) { return std::find(std::begin(ViewWords), std::end(ViewWords), w) != std::end(ViewWords); }

unsigned char* Bytes(TGameState& s) { return reinterpret_cast<unsigned char*>(&s); }
const unsigned char* Bytes(const TGameState& s) { return reinterpret_cast<const unsigned char*>(&s); }

uint32_t WordAt(const unsigned char* bytes, uint32_t w) {
    uint32_t v;
    std::memcpy(&v, bytes + size_t(w) * 4, 4);
    return v;
}
void PutWord(unsigned char* bytes, uint32_t w, uint32_t v) { std::memcpy(bytes + size_t(w) * 4, &v, 4); }

Pointer PointerOf(const TGameState& s) { return {s.C.HoverCellX, s.C.HoverCellY}; }

// ------------------------------------------------------------------ packed word changes

// A change of one word: the new value less the old, as 32-bit words wrap.
struct WordChange {
    uint32_t Word;
    uint32_t Difference;
};

void PutNumber(std::vector<uint8_t>& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}

uint32_t TakeNumber(const uint8_t*& p) {
    uint32_t v = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = *p++;
        v |= uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
}

uint32_t Signed(uint32_t d) { return (d << 1) ^ uint32_t(int32_t(d) >> 31); }  // small either way: small
uint32_t Unsigned(uint32_t z) { return (z >> 1) ^ (0u - (z & 1)); }

// Each entry is the gap to the word before it (the first from word 0), with
// a flag in its lowest bit, then the difference; with the flag, a count of
// further changes follows, each at the same gap from the one before it with
// the same difference. Hiring a doctor, +1 for every settler's life span
// word 6 words apart, is one entry.
WordChanges Pack(const std::vector<WordChange>& changes) {
    WordChanges packed;
    uint32_t last = 0;
    for (size_t i = 0; i < changes.size();) {
        const uint32_t gap = changes[i].Word - last;
        const uint32_t difference = changes[i].Difference;
        size_t j = i + 1;
        while (j < changes.size() && changes[j].Word - changes[j - 1].Word == gap &&
               changes[j].Difference == difference)
            ++j;
        const uint32_t more = uint32_t(j - i - 1);
        PutNumber(packed.Code, gap << 1 | (more > 0 ? 1u : 0u));
        PutNumber(packed.Code, Signed(difference));
        if (more > 0) PutNumber(packed.Code, more);
        last = changes[j - 1].Word;
        i = j;
    }
    packed.Code.shrink_to_fit();
    return packed;
}

template <class F>
void ForEachChange(const WordChanges& packed, F&& f) {
    const uint8_t* p = packed.Code.data();
    const uint8_t* const end = p + packed.Code.size();
    uint32_t word = 0;
    while (p < end) {
        const uint32_t head = TakeNumber(p);
        const uint32_t difference = Unsigned(TakeNumber(p));
        const uint32_t more = (head & 1) ? TakeNumber(p) : 0;
        for (uint32_t k = 0; k <= more; ++k) {
            word += head >> 1;
            f(WordChange{word, difference});
        }
    }
}

std::vector<WordChange> Unpack(const WordChanges& packed) {
    std::vector<WordChange> changes;
    ForEachChange(packed, [&](WordChange c) { changes.push_back(c); });
    return changes;
}

// One set of changes followed by another, as one.
std::vector<WordChange> Then(const std::vector<WordChange>& first, const std::vector<WordChange>& second) {
    std::vector<WordChange> both;
    both.reserve(first.size() + second.size());
    size_t i = 0, j = 0;
    while (i < first.size() || j < second.size()) {
        if (j == second.size() || (i < first.size() && first[i].Word < second[j].Word)) {
            both.push_back(first[i++]);
        } else if (i == first.size() || second[j].Word < first[i].Word) {
            both.push_back(second[j++]);
        } else {
            const WordChange c{first[i].Word, first[i].Difference + second[j].Difference};
            if (c.Difference != 0) both.push_back(c);
            ++i, ++j;
        }
    }
    return both;
}

// The words forward (sign +1) or back (-1).
void Apply(unsigned char* state, const WordChanges& packed, int sign) {
    ForEachChange(packed, [&](WordChange c) {
        const uint32_t d = sign > 0 ? c.Difference : 0u - c.Difference;
        PutWord(state, c.Word, WordAt(state, c.Word) + d);
    });
}

// ------------------------------------------------------------------ what an event changed

// The help panel is no part of the game: taking a step back leaves it open
// or closed as it is.
bool Tracked(ControlId c) { return c != ControlId::PHelp; }

struct Seen {
    std::vector<WordChange> Words;  // the pointer's words left out
    bool Game = false;              // words beyond the player's view changed
    bool PointerMoved = false;
    std::vector<ControlChange> Controls;
    std::vector<SquareChange> Squares;
    bool InChanged = false;
    bool Anything() const {
        return !Words.empty() || PointerMoved || !Controls.empty() || !Squares.empty() || InChanged;
    }
};

// What changed since the history last looked.
Seen Compare(const History& h, const Game& g) {
    Seen seen;
    const unsigned char* was = Bytes(h.Seen.front());
    const unsigned char* now = Bytes(g.S);
    constexpr size_t Block = 256;  // words compared at once: most of the state is the same
    for (size_t first = 0; first < StateWords; first += Block) {
        const size_t n = std::min(Block, StateWords - first);
        if (std::memcmp(was + first * 4, now + first * 4, n * 4) == 0) continue;
        for (uint32_t w = uint32_t(first); w < first + n; ++w) {
            const uint32_t a = WordAt(was, w), b = WordAt(now, w);
            if (a == b) continue;
            if (w == HoverX || w == HoverY) {
                seen.PointerMoved = true;
                continue;
            }
            seen.Words.push_back({w, b - a});
            if (!IsViewWord(w)) seen.Game = true;
        }
    }
    for (int i = 0; i < ControlCount; ++i)
        if (Tracked(ControlId(i)) && !(g.Scr.Ctl[i] == h.SeenControls[i]))
            seen.Controls.push_back({ControlId(i), h.SeenControls[i], g.Scr.Ctl[i]});
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (g.Scr.Cell[x][y] != h.SeenSquares[x][y])
                seen.Squares.push_back({uint8_t(x * MapSize + y), h.SeenSquares[x][y], g.Scr.Cell[x][y]});
    seen.InChanged = !(g.I == h.SeenIn);
    return seen;
}

// The order waiting on the panels, as far as it would act: the price and
// record of a building chosen, the price of fortifying.
bool SameOrder(const TInteraction& a, const TInteraction& b) {
    if (a.BuildPending != b.BuildPending || a.DemolishPending != b.DemolishPending ||
        a.FortifyPending != b.FortifyPending)
        return false;
    if (a.BuildPending &&
        (a.PendingType != b.PendingType || a.PendingCost != b.PendingCost || !(a.NewBuilding == b.NewBuilding)))
        return false;
    return !a.FortifyPending || a.PendingCost == b.PendingCost;
}

void Remember(History& h, const Game& g) {
    if (h.Seen.empty()) h.Seen.resize(1);
    std::memcpy(Bytes(h.Seen.front()), Bytes(g.S), sizeof(TGameState));
    h.SeenIn = g.I;
    h.SeenControls = g.Scr.Ctl;
    h.SeenSquares = g.Scr.Cell;
}

void Begin(History& h, const Game& g) {
    h.Steps.clear();
    h.Done = 0;
    h.Chronicle = g.Chron.Version();
    Remember(h, g);
}

// The seen game brought up to what `seen` says changed.
void TakeIn(History& h, const Game& g, const Seen& seen) {
    unsigned char* was = Bytes(h.Seen.front());
    for (const WordChange& c : seen.Words) PutWord(was, c.Word, WordAt(was, c.Word) + c.Difference);
    h.Seen.front().C.HoverCellX = g.S.C.HoverCellX;
    h.Seen.front().C.HoverCellY = g.S.C.HoverCellY;
    for (const ControlChange& c : seen.Controls) h.SeenControls[Idx(c.Id)] = c.After;
    for (const SquareChange& c : seen.Squares) h.SeenSquares[c.At / MapSize][c.At % MapSize] = c.After;
    h.SeenIn = g.I;
}

// The changes of the events after a step join those it already has.
void Join(Changes& into, const Seen& seen) {
    if (!seen.Words.empty()) into.Words = Pack(Then(Unpack(into.Words), seen.Words));
    for (const ControlChange& c : seen.Controls) {
        auto it = std::find_if(into.Controls.begin(), into.Controls.end(),
                               [&](const ControlChange& d) { return d.Id == c.Id; });
        if (it != into.Controls.end())
            it->After = c.After;
        else
            into.Controls.push_back(c);
    }
    for (const SquareChange& c : seen.Squares) {
        auto it =
            std::find_if(into.Squares.begin(), into.Squares.end(), [&](const SquareChange& d) { return d.At == c.At; });
        if (it != into.Squares.end())
            it->After = c.After;
        else
            into.Squares.push_back(c);
    }
}

// ------------------------------------------------------------------ naming a step

std::string SquareOf(const TCounters& c) { return SquareNumbers(c.SelCellX, c.SelCellY); }

bool OnMap(int32_t x, int32_t y) { return x >= 0 && x < MapSize && y >= 0 && y < MapSize; }

// The step's name, as the memo would tell what the click did: from the game
// before it (`was`, `in`) and after it.
Phrase Describe(const TGameState& was, const TInteraction& in, const Game& g, ControlId sender) {
    namespace t = undo_text;
    const TGameState& s = g.S;
    const TCounters& c = s.C;
    const auto typeName = [](int32_t type) {
        return type >= 0 && type < CellTypeCount ? CellTypeNames[size_t(type)] : std::string_view();
    };
    const auto selected = [&](const TGameState& at) {
        return OnMap(c.SelCellX, c.SelCellY) ? typeName(at.Map[c.SelCellX][c.SelCellY].Type) : std::string_view();
    };
    const bool censusOnSettler = c.CensusIndex >= 0 && c.CensusIndex < c.Population;
    const auto settler = [&](const TGameState& at) -> const TSettler& { return at.Settlers[c.CensusIndex]; };
    const auto trade = [](const TSettler& p) {
        return p.Profession >= 0 && p.Profession < ProfessionCount ? ProfessionNames[size_t(p.Profession)]
                                                                   : std::string_view();
    };
    switch (LayoutOf(sender).Click) {
        case Handler::imPoleClick:
            if (in.BuildPending && s.BuildingCount > was.BuildingCount)
                return Phrase(t::Built, selected(s), SquareOf(c));
            if (in.BuildPending) return Phrase(t::OrderDropped, typeName(in.PendingType));
            if (in.DemolishPending) return Phrase(t::Demolished, selected(was), SquareOf(c));
            if (in.FortifyPending) return Phrase(t::Fortified, selected(s), SquareOf(c));
            break;
        case Handler::imHoomClick:
            if (g.I.BuildPending) return Phrase(t::Ordered, typeName(g.I.PendingType));
            if (in.BuildPending) return Phrase(t::OrderDropped, typeName(in.PendingType));
            break;
        case Handler::imPustoClick: return t::DemolishChosen;
        case Handler::imUkrepitClick: return t::FortifyChosen;
        case Handler::imOtmenaClick: return t::Cancelled;
        case Handler::BPlusClick: return Phrase(t::Hired, selected(s), SquareOf(c));
        case Handler::BMinusClick: return Phrase(t::Fired, selected(s), SquareOf(c));
        case Handler::BUvolitClick:
            if (censusOnSettler) return Phrase(t::FiredInCensus, SettlerName(settler(s)), trade(settler(s)));
            break;
        case Handler::BPereuchitClick:
            if (censusOnSettler) return Phrase(t::FeePaid, SettlerName(settler(s)), trade(settler(s)));
            break;
        case Handler::Button3Click:
            if (censusOnSettler)
                return Phrase(t::Retrained, SettlerName(settler(s)), trade(settler(was)), trade(settler(s)));
            break;
        default: break;
    }
    return t::Other;
}

// ------------------------------------------------------------------ taking steps

bool Current(const Game& g) { return !g.Hist.Seen.empty() && g.Hist.Chronicle == g.Chron.Version(); }

// Looks at what changed since the last look and files it: a new step, the
// tail of the step before, or, with no step this year, nothing to keep.
void Notice(Game& g, ControlId sender, bool click) {
    History& h = g.Hist;
    if (!Current(g)) return Begin(h, g);
    const Seen seen = Compare(h, g);
    if (!seen.Anything()) return;
    const bool step = click && (seen.Game || !SameOrder(h.SeenIn, g.I));
    // Only the pointer's moves leave the steps taken back waiting: anything
    // else makes doing them again mean something else.
    const bool pointerOnly = seen.Words.empty() && seen.Squares.empty() && !seen.InChanged;
    if (h.Done < h.Steps.size() && !pointerOnly) h.Steps.resize(h.Done);
    if (step) {
        Step s;
        s.What = Describe(h.Seen.front(), h.SeenIn, g, sender);
        s.Main.Words = Pack(seen.Words);
        s.Main.Controls = seen.Controls;
        s.Main.Squares = seen.Squares;
        s.InBefore = h.SeenIn;
        s.InAfter = g.I;
        s.PointerBefore = PointerOf(h.Seen.front());
        s.PointerAfter = PointerOf(g.S);
        h.Steps.push_back(std::move(s));
        h.Done = h.Steps.size();
    } else if (h.Done > 0) {
        Step& last = h.Steps[h.Done - 1];
        Join(last.Tail, seen);
        last.InAfter = g.I;
        last.PointerAfter = PointerOf(g.S);
    }
    TakeIn(h, g, seen);
}

void ShowSide(Game& g, const Changes& c, bool after) {
    for (const ControlChange& k : c.Controls) g.Scr[k.Id] = after ? k.After : k.Before;
    for (const SquareChange& k : c.Squares) g.Scr.Cell[k.At / MapSize][k.At % MapSize] = after ? k.After : k.Before;
}

void Tell(Game& g, std::string_view pattern, const Phrase& what) {
    MemoClear(g.Scr);
    MemoAdd(g.Scr, Phrase(pattern, what));
}

void PutPointer(TGameState& s, const Pointer& p) {
    s.C.HoverCellX = p[0];
    s.C.HoverCellY = p[1];
}

size_t Held(const Changes& c) {
    size_t n = c.Words.Code.capacity() + c.Controls.capacity() * sizeof(ControlChange) +
               c.Squares.capacity() * sizeof(SquareChange);
    for (const ControlChange& k : c.Controls) {
        const size_t inPlace = std::string().capacity();
        if (k.Before.Text.capacity() > inPlace) n += k.Before.Text.capacity() + 1;
        if (k.After.Text.capacity() > inPlace) n += k.After.Text.capacity() + 1;
        n += k.Before.Source.HeldBytes() + k.After.Source.HeldBytes();
    }
    return n;
}

}  // namespace

void NoteEvent(Game& g, ControlId sender, bool click) { Notice(g, sender, click); }

bool CanUndo(const Game& g) { return Current(g) && g.Hist.Done > 0; }
bool CanRedo(const Game& g) { return Current(g) && g.Hist.Done < g.Hist.Steps.size(); }

std::string NextUndo(const Game& g) { return CanUndo(g) ? g.Hist.Steps[g.Hist.Done - 1].What.Text() : std::string(); }
std::string NextRedo(const Game& g) { return CanRedo(g) ? g.Hist.Steps[g.Hist.Done].What.Text() : std::string(); }

namespace {

// Takes the last step done back, or does the first step taken back again.
// Whatever changed since the last event (nothing, as a rule: every change
// comes through the dispatch or begins a new year) is taken in first, as the
// events after the last step are.
void Take(Game& g, bool back) {
    if (ModalWaiting(g.Scr)) return;
    Notice(g, ControlId::Count, false);
    if (!(back ? CanUndo(g) : CanRedo(g))) return;
    History& h = g.Hist;
    const Step& s = h.Steps[back ? h.Done - 1 : h.Done];
    // The step's own changes first going forward, the later events' first going back.
    const Changes* order[] = {&s.Main, &s.Tail};
    if (back) std::swap(order[0], order[1]);
    for (const Changes* c : order) {
        Apply(Bytes(g.S), c->Words, back ? -1 : +1);
        ShowSide(g, *c, !back);
    }
    PutPointer(g.S, back ? s.PointerBefore : s.PointerAfter);
    g.I = back ? s.InBefore : s.InAfter;
    if (!s.Main.Squares.empty() || !s.Tail.Squares.empty()) ++g.Scr.MapRevision;
    Tell(g, back ? undo_text::Undone : undo_text::Redone, s.What);
    back ? --h.Done : ++h.Done;
    Remember(h, g);
}

}  // namespace

void Undo(Game& g) { Take(g, true); }
void Redo(Game& g) { Take(g, false); }

std::optional<CommandState> CoreCommand(const Game& g, Extra e) {
    if (e != Extra::Undo && e != Extra::Redo) return std::nullopt;
    const std::string what = e == Extra::Undo ? NextUndo(g) : NextRedo(g);
    const std::string_view caption = Tr(ExtraOf(e).Caption);
    if (what.empty()) return CommandState{std::string(caption), false};
    return CommandState{Format(undo_text::Command, {std::string(caption), what}), !ModalWaiting(g.Scr)};
}

void RunCoreCommand(Game& g, Extra e) {
    if (e == Extra::Undo) Undo(g);
    if (e == Extra::Redo) Redo(g);
}

size_t HistoryBytes(const Game& g) {
    const History& h = g.Hist;
    size_t n = sizeof(History) + h.Seen.capacity() * sizeof(TGameState) + h.Steps.capacity() * sizeof(Step);
    for (const Step& s : h.Steps) n += s.What.HeldBytes() + Held(s.Main) + Held(s.Tail);
    return n;
}

void RelabelHistory(History& h) {
    const auto relabel = [](Changes& c) {
        for (ControlChange& k : c.Controls) {
            k.Before.Text = k.Before.Source.Text();
            k.After.Text = k.After.Source.Text();
        }
    };
    for (ControlState& c : h.SeenControls) c.Text = c.Source.Text();
    for (Step& s : h.Steps) {
        relabel(s.Main);
        relabel(s.Tail);
    }
}

}  // namespace tv

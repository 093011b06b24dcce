// Plays a recorded game on the desktop edition's core, for the web
// edition's tests: the same seed and the same actions must give a saved
// game byte for byte the same as the page's, and every file one edition
// writes must open in the other.
//
//   tervania_replay GAME OUT      plays GAME ("seed N", then one action a
//                                 line, as tests/actions.h writes them) and
//                                 saves the game through "Сохранить" to OUT
//   tervania_replay --open FILE   opens FILE through "Открыть" in a fresh
//                                 session; prints what the game says and
//                                 succeeds when it took the file
//
// Only the actions a page can make are known here: clicks, mouse moves,
// closing a message box, the suns' ticks, "Отменить" and "Вернуть", and
// ending a reign and closing its summary.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "actions.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/history.h"
#include "rules/reign.h"

namespace {

using namespace tv;
using tv::test::play::Op;

// The message boxes the game has asked for, closed one by one as a player does.
bool CloseMessages(Game& g, bool print) {
    const bool any = !g.Scr.Messages.empty();
    while (!g.Scr.Messages.empty()) {
        if (print) std::cout << g.Scr.Messages.front().Text << "\n";
        MessageClosed(g);
    }
    return any;
}

int Replay(const char* gameFile, const char* out) {
    std::ifstream in(gameFile);
    const test::play::RecordedGame game = test::play::ReadGame(in);
    if (!game.Error.empty()) {
        std::cerr << gameFile << ": " << game.Error << "\n";
        return 2;
    }
    const std::unique_ptr<Game> g = MakeGame(game.Seed);
    for (const test::play::Action& a : game.Actions) {
        switch (a.Kind) {
            case Op::Click: Dispatch(*g, a.Control, EventKind::Click); break;
            case Op::Move: Dispatch(*g, a.Control, EventKind::MouseMove, a.X, a.Y); break;
            case Op::CloseBox:
                if (!g->Scr.Messages.empty()) MessageClosed(*g);
                break;
            case Op::Tick: (a.X == 0 ? TimerSolTimer : TimerSol_2Timer)(*g); break;
            case Op::Undo: Undo(*g); break;
            case Op::Redo: Redo(*g); break;
            case Op::EndReign: MEndReignClick(*g); break;
            case Op::CloseReign: ReignClosed(*g, a.Text); break;
            case Op::Answer:
            case Op::Cancel:
                std::cerr << gameFile << ": not an action a page makes: " << test::play::Format(a) << "\n";
                return 2;
        }
    }
    Dispatch(*g, ControlId::MSave, EventKind::Click);
    if (g->Scr.File != FileRequest::Save) {
        std::cerr << "the game did not ask for a file to save to\n";
        return 1;
    }
    FileChosen(*g, std::string(out));
    CloseMessages(*g, true);
    return 0;
}

int Open(const char* file) {
    const std::unique_ptr<Game> g = MakeGame(1);
    Dispatch(*g, ControlId::MOpen, EventKind::Click);
    FileChosen(*g, std::string(file));
    if (CloseMessages(*g, true)) return 1;
    std::cout << "opened: year " << g->S.C.Year << ", " << g->S.C.Population << " settlers\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open") return Open(argv[2]);
    if (argc == 3) return Replay(argv[1], argv[2]);
    std::cerr << "usage: tervania_replay GAME OUT | --open FILE\n";
    return 2;
}

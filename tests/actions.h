// The actions of a recorded game as text, one a line: what the window hands
// the game (a click or a mouse move on a control by its name, the answer to
// a file dialog, the closing of a message box, a tick of a sun's timer,
// "Отменить" and "Вернуть" of the menu "Правка", the end of a reign the
// player chose and the closing of its summary with the name typed there). The
// random play prints and replays its games in it, and the web edition's
// tests replay a game played in the page with it.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/controls.h"
#include "screen/controlnames.h"

namespace tv::test::play {

// ------------------------------------------------------------------ actions

enum class Op : uint8_t {
    Click,     // a click on Control
    Move,      // the pointer over Control at (X, Y)
    CloseBox,  // the oldest message box closes
    Answer,    // the file dialog answers a path: Target(X), with parameter Y
    Cancel,    // the file dialog is cancelled
    Tick,      // a timer of the suns: X = 0 the fast one, 1 the slow one
    Undo,      // "Правка", "Отменить"
    Redo,      // "Правка", "Вернуть"
    EndReign,  // "Завершить правление", and the player says yes
    CloseReign,  // "Итоги правления" closes with Text in its name's field
};

// Where a file dialog's answer points.
enum class Target : int32_t {
    Slot,      // one of a few files of this game (saved earlier, or not yet)
    Missing,   // a file that does not exist
    Corrupt,   // a damaged copy of a slot (or of the game now), made from seed Y
    Folder,    // a folder
    NoFolder,  // a file in a folder that does not exist
};
inline constexpr int32_t Slots = 3;
inline constexpr int32_t TargetCount = 5;

struct Action {
    Op Kind = Op::Click;
    ControlId Control = ControlId::Count;
    int32_t X = 0;
    int32_t Y = 0;
    std::string Text = {};  // the ruler's name of CloseReign
    friend bool operator==(const Action&, const Action&) = default;
};

inline Action Click(ControlId c) { return {Op::Click, c, 0, 0}; }
inline Action Move(ControlId c, int32_t x, int32_t y) { return {Op::Move, c, x, y}; }
inline Action Answer(Target t, int32_t param = 0) { return {Op::Answer, ControlId::Count, int32_t(t), param}; }

inline constexpr std::array<std::string_view, TargetCount> TargetNames = {"slot", "missing", "corrupt", "folder",
                                                                          "nofolder"};

inline std::string Format(const Action& a) {
    const auto name = [](ControlId c) { return std::string(ControlName(c)); };
    switch (a.Kind) {
        case Op::Click: return "click " + name(a.Control);
        case Op::Move: return "move " + name(a.Control) + " " + std::to_string(a.X) + " " + std::to_string(a.Y);
        case Op::CloseBox: return "close";
        case Op::Answer:
            return "answer " + std::string(TargetNames[size_t(a.X) % TargetCount]) + " " + std::to_string(a.Y);
        case Op::Cancel: return "cancel";
        case Op::Tick: return "tick " + std::to_string(a.X);
        case Op::Undo: return "undo";
        case Op::Redo: return "redo";
        case Op::EndReign: return "end-reign";
        case Op::CloseReign: return a.Text.empty() ? "close-reign" : "close-reign " + a.Text;
    }
    return "?";
}

inline std::optional<Action> Parse(const std::string& line) {
    std::istringstream in(line);
    std::string op, word;
    in >> op;
    Action a;
    if (op == "click" || op == "move") {
        in >> word;
        const auto c = ControlByName(word);
        if (!c) return std::nullopt;
        a.Kind = op == "click" ? Op::Click : Op::Move;
        a.Control = *c;
        if (a.Kind == Op::Move && !(in >> a.X >> a.Y)) return std::nullopt;
        return a;
    }
    if (op == "close") return Action{Op::CloseBox};
    if (op == "end-reign") return Action{Op::EndReign};
    if (op == "close-reign") {
        // The name is the rest of the line after one space, exactly as typed.
        a.Kind = Op::CloseReign;
        if (line.size() > op.size()) a.Text = line.substr(op.size() + 1);
        return a;
    }
    if (op == "cancel") return Action{Op::Cancel};
    if (op == "undo") return Action{Op::Undo};
    if (op == "redo") return Action{Op::Redo};
    if (op == "tick") {
        a.Kind = Op::Tick;
        return in >> a.X ? std::optional(a) : std::nullopt;
    }
    if (op == "answer") {
        in >> word >> a.Y;
        for (int32_t t = 0; t < TargetCount; ++t)
            if (TargetNames[t] == word) {
                a.Kind = Op::Answer;
                a.X = t;
                return a;
            }
    }
    return std::nullopt;
}

// A game as text: "seed N", then one action a line.
inline std::string FormatGame(uint32_t seed, const std::vector<Action>& actions) {
    std::string text = "seed " + std::to_string(seed) + "\n";
    for (const Action& a : actions) text += Format(a) + "\n";
    return text;
}

// A game read back from its text. On failure `Error` says what is wrong,
// with the number of the line at fault.
struct RecordedGame {
    uint32_t Seed = 0;
    std::vector<Action> Actions;
    std::string Error;
};

inline RecordedGame ReadGame(std::istream& in) {
    RecordedGame game;
    std::string line;
    std::string word;
    if (!std::getline(in, line) || !(std::istringstream(line) >> word >> game.Seed) || word != "seed") {
        game.Error = "the first line must be \"seed N\"";
        return game;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const auto a = Parse(line);
        if (!a) {
            game.Error = "line " + std::to_string(number) + " is not an action: " + line;
            return game;
        }
        game.Actions.push_back(*a);
    }
    return game;
}

}  // namespace tv::test::play

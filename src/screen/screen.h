// What the window shows, as plain data. The logic writes here; the window
// renders it once at the end of every event and writes nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/phrase.h"
#include "screen/controls.h"
#include "state/chronicle.h"
#include "state/reign.h"
#include "state/state.h"

namespace tv {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb clOlive{128, 128, 0};
inline constexpr Rgb clTeal{0, 128, 128};
inline constexpr Rgb clNavy{0, 0, 128};
inline constexpr Rgb clGray{128, 128, 128};
inline constexpr Rgb clSilver{192, 192, 192};
inline constexpr Rgb clAqua{0, 255, 255};
inline constexpr Rgb clYellow{255, 255, 0};
inline constexpr Rgb clRed{255, 0, 0};
inline constexpr Rgb clBlue{0, 0, 255};
inline constexpr Rgb clWhite{255, 255, 255};
inline constexpr Rgb clBlack{0, 0, 0};
inline constexpr Rgb clGreen{0, 128, 0};

struct ControlState {
    std::string Text;  // caption (labels, buttons, group boxes, menu items)
    Phrase Source;     // what the caption says, to say it again in another language
    bool Visible = true;
    bool Enabled = true;
    Rgb Color{};  // background colour where the logic changes it (census filters)
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// A modal message box waiting to be shown, and what closing it leads to:
// nothing, or (the settlement died out) the end of the reign and a new game.
enum class AfterMessage : int8_t { Nothing, NewGame };
struct PendingMessage {
    std::string Text;
    AfterMessage After = AfterMessage::Nothing;
};

// "Итоги правления" waiting to be shown: a reign that has just ended
// (closing it enters the reign in the top ten and starts the new game), or
// one of the top ten looked at again.
struct ReignReport {
    ReignEntry Entry;
    int Place = 0;                           // in the top ten, from 1; 0: outside it
    bool AskName = false;                    // a new entry: the player names the ruler
    std::string DefaultName;                 // offered in the name's field
    bool EndsGame = false;                   // the reign has just ended
    std::shared_ptr<const Chronicle> Chron;  // the reign's years; null when none was kept
};

// A file dialog the window must show next.
enum class FileRequest : int8_t { None, Save, Open };

// The last saved game the player named, and what became of it: written,
// read, or gone from where the list of recent games had it. The front end
// keeps its list of recent games by these reports.
enum class FileOutcome : int8_t { None, Saved, Opened, Gone };
struct FileReport {
    FileOutcome What = FileOutcome::None;
    std::string Path;
    uint64_t Revision = 0;  // grows with every report
};

inline constexpr int8_t BareGrid = -1;

// A mark on some squares of the map, [x][y] as the squares are painted.
using SquareMarks = std::array<std::array<bool, MapSize>, MapSize>;

struct Screen {
    std::array<ControlState, ControlCount> Ctl{};
    std::vector<std::string> Memo;                            // lines of MText
    uint64_t MemoRevision = 0;                                // grows with every change of Memo
    std::array<std::array<int8_t, MapSize>, MapSize> Cell{};  // [x][y]: picture painted, or BareGrid
    uint64_t MapRevision = 0;                                 // grows with every painted square
    std::array<int, 2> SunFrame{};                            // frame shown by imSol and imSol_2
    std::vector<PendingMessage> Messages;                     // modal message boxes, oldest first
    FileRequest File = FileRequest::None;
    std::optional<ReignReport> Reign;  // shown after the message boxes
    FileReport LastFile;
    bool CloseRequested = false;  // "Выход": the window closes

    ControlState& operator[](ControlId c) { return Ctl[Idx(c)]; }
    const ControlState& operator[](ControlId c) const { return Ctl[Idx(c)]; }
};

// A message box, a file dialog or a reign's summary waits: the window takes no
// other input, and nothing else may change the game, until it is closed.
inline bool ModalWaiting(const Screen& s) {
    return !s.Messages.empty() || s.File != FileRequest::None || s.Reign.has_value();
}

// The information memo's two operations. A line is written in the current
// language and stays as it was written; a std::string is added as it is, a
// literal or a phrase is a text of the catalogue.
void MemoClear(Screen& s);
void MemoAdd(Screen& s, std::string line);
void MemoAdd(Screen& s, const char* line);
void MemoAdd(Screen& s, const Phrase& line);

// Caption helpers. A caption is a phrase, said in the current language and
// said again by Relabel when the language changes; a std::string is shown as
// it is in every language (figures), a literal is a text of the catalogue.
void SetText(Screen& s, ControlId c, Phrase text);
void SetText(Screen& s, ControlId c, const char* text);
void SetText(Screen& s, ControlId c, std::string text);
// Every caption said again in the current language. The memo keeps its lines
// as they were written: only the lines that come after follow the language.
void Relabel(Screen& s);
void Show(Screen& s, ControlId c, bool visible);
void Enable(Screen& s, ControlId c, bool enabled);
void ReportFile(Screen& s, FileOutcome what, std::string path);
// A message box that waits its turn behind those already waiting, its text
// as MemoAdd takes a line.
void QueueMessage(Screen& s, std::string text, AfterMessage after = AfterMessage::Nothing);
void QueueMessage(Screen& s, const char* text, AfterMessage after = AfterMessage::Nothing);
void QueueMessage(Screen& s, const Phrase& text, AfterMessage after = AfterMessage::Nothing);

// Fresh screen as the window is designed: captions, visibility and enabled
// state from the layout table, memo empty, map a bare grid.
void InitScreen(Screen& s);

}  // namespace tv

/*
 * Changes the screen's plain data. Literals and phrases become text here, in the language of the
 * moment; captions also keep their phrase, which is what lets Relabel say them again.
 */
#include "screen/screen.h"

#include <utility>

#include "screen/layout.h"

namespace tv {

void MemoClear(Screen& s) {
    // Clearing an empty memo changes nothing, so the revision stays put.
    if (s.Memo.empty()) return;
    s.Memo.clear();
    ++s.MemoRevision;
}

void MemoAdd(Screen& s, std::string line) {
    s.Memo.push_back(std::move(line));
    ++s.MemoRevision;
}
void MemoAdd(Screen& s, const char* line) { MemoAdd(s, Phrase(line)); }
void MemoAdd(Screen& s, const Phrase& line) { MemoAdd(s, line.Text()); }

void SetText(Screen& s, ControlId c, Phrase text) {
    ControlState& state = s[c];
    // The text is taken before the phrase is moved away.
    state.Text = text.Text();
    state.Source = std::move(text);
}
void SetText(Screen& s, ControlId c, const char* text) { SetText(s, c, Phrase(Msg(text))); }
void SetText(Screen& s, ControlId c, std::string text) { SetText(s, c, Phrase::Verbatim(std::move(text))); }

void Relabel(Screen& s) {
    // Text is rebuilt from Source, so a caption written to Text alone would be lost here.
    for (ControlState& c : s.Ctl) c.Text = c.Source.Text();
}
void Show(Screen& s, ControlId c, bool visible) { s[c].Visible = visible; }
void Enable(Screen& s, ControlId c, bool enabled) { s[c].Enabled = enabled; }

void ReportFile(Screen& s, FileOutcome what, std::string path) {
    s.LastFile.What = what;
    s.LastFile.Path = std::move(path);
    // Counts even a repeat of the same outcome and path as a new report.
    ++s.LastFile.Revision;
}

void QueueMessage(Screen& s, std::string text, AfterMessage after) { s.Messages.push_back({std::move(text), after}); }
void QueueMessage(Screen& s, const char* text, AfterMessage after) { QueueMessage(s, Phrase(text), after); }
void QueueMessage(Screen& s, const Phrase& text, AfterMessage after) { QueueMessage(s, text.Text(), after); }

void InitScreen(Screen& s) {
    // Replaces everything, so waiting messages, the last file report and the revision counters
    // start over too.
    s = Screen{};
    for (const LayoutEntry& e : Layout) {
        ControlState& c = s[e.Id];
        SetText(s, e.Id, e.Text);
        c.Visible = e.Visible;
        c.Enabled = e.Enabled;
        c.Color = e.L.Bg;
    }
    // A new Cell holds zeros, which differ from BareGrid (-1), so every column has to be filled.
    for (auto& column : s.Cell) column.fill(BareGrid);
}

}  // namespace tv

#include "screen/screen.h"

#include <utility>

namespace tv {

void MemoClear(Screen& s) {
    if (s.Memo.empty()) return;
    s.Memo.clear();
    ++s.MemoRevision;
}

void MemoAdd(Screen& s, std::string line) {
    s.Memo.push_back(std::move(line));
    ++s.MemoRevision;
}

void SetText(Screen& s, ControlId c, std::string text) { s[c].Text = std::move(text); }
void Show(Screen& s, ControlId c, bool visible) { s[c].Visible = visible; }
void Enable(Screen& s, ControlId c, bool enabled) { s[c].Enabled = enabled; }

void ReportFile(Screen& s, FileOutcome what, std::string path) {
    s.LastFile.What = what;
    s.LastFile.Path = std::move(path);
    ++s.LastFile.Revision;
}

}  // namespace tv

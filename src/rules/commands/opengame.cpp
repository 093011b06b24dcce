#include "rules/commands/opengame.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "rules/commands/files.h"
#include "rules/events.h"

namespace tv {

namespace {

// Nothing at all is there: not even a folder that cannot be looked into.
bool Gone(const std::string& path) {
    std::error_code error;
    return !std::filesystem::exists(path, error) && !error;
}

Phrase GoneText(const std::string& path) {
    // TRANSLATORS: {0} is the file's name.
    return Phrase(N_("Файл «{0}» не найден: его переместили или удалили. Игра убрана из списка недавних игр."),
                  std::filesystem::path(path).filename().string());
}

}  // namespace

void OpenGameFile(Game& g, const std::string& path) {
    Dispatch(g, ControlId::MOpen, EventKind::Click);
    if (g.Scr.File == FileRequest::Open) FileChosen(g, path);
}

void OpenRecentGame(Game& g, const std::string& path) {
    Dispatch(g, ControlId::MOpen, EventKind::Click);
    if (g.Scr.File != FileRequest::Open) return;
    if (!Gone(path)) return FileChosen(g, path);
    g.Scr.File = FileRequest::None;
    QueueMessage(g.Scr, GoneText(path));
    ReportFile(g.Scr, FileOutcome::Gone, path);
}

}  // namespace tv

// Saved games opened without the file dialog, and "Игра" → "Недавние игры":
// the last games saved or opened, newest first, by file name with the folder
// as the pop-up hint. Choosing one opens it as "Открыть" would.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/commands/opengame.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// One path for one file, however it was named: absolute, without "." and
// "..", in the system's bytes, so that a name that is not UTF-8 still opens.
std::string FullPath(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

QString Shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

void MainWindow::SetUpRecentGames() {
    QMenu* menu = extraMenu(Extra::RecentGames);
    if (!menu) return;
    menu->setToolTipsVisible(true);
    // Another running copy may have saved a game meanwhile.
    if (QMenu* games = menuAction(ControlId::N1)->menu())
        connect(games, &QMenu::aboutToShow, this, [this] { FillRecentGames(); });
    FillRecentGames();
}

// The list is read from the settings each time. Old entries are deleted
// later, not at once: this may run while one of them is being chosen.
void MainWindow::FillRecentGames() {
    QMenu* menu = extraMenu(Extra::RecentGames);
    if (!menu) return;
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    const std::vector<std::string> games = prefs_->RecentGames();
    for (const std::string& path : games) {
        const QFileInfo file(Shown(path));
        auto* action = new QAction(QString(file.fileName()).replace(QLatin1Char('&'), QLatin1String("&&")), menu);
        action->setToolTip(QDir::toNativeSeparators(file.absolutePath()));
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentGame(path); });
        menu->addAction(action);
    }
    // With no games yet the submenu is there, greyed.
    menu->menuAction()->setEnabled(!games.empty());
}

// A game saved or opened goes to the top of the list; one found gone leaves it.
void MainWindow::NoteFileReport() {
    const FileReport& report = game_->Scr.LastFile;
    if (report.Revision == shownFile_) return;
    shownFile_ = report.Revision;
    const std::string path = FullPath(report.Path);
    if (report.What != FileOutcome::Gone) dialogs_->FileUsed(Shown(path));
    ChangeSettings([&](Settings& s) {
        if (report.What == FileOutcome::Gone)
            std::erase(s.RecentGames, path);
        else
            s.RecentGames = WithRecentGame(std::move(s.RecentGames), path);
    });
    FillRecentGames();
}

}  // namespace tv::ui

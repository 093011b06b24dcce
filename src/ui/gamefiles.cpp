// Saved games opened without the file dialog, and "Игра" → "Недавние игры":
// the last games saved or opened, newest first, by file name with the folder
// as the pop-up hint. Choosing one opens it as "Открыть" would.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "rules/rules.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// One path for one file, however it was named.
QString FullPath(const std::string& path) {
    return QDir::cleanPath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath());
}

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
    const QStringList games = prefs_->RecentGames();
    for (const QString& path : games) {
        const QFileInfo file(path);
        auto* action = new QAction(QString(file.fileName()).replace(QLatin1Char('&'), QLatin1String("&&")), menu);
        action->setToolTip(QDir::toNativeSeparators(file.absolutePath()));
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentGame(path); });
        menu->addAction(action);
    }
    // With no games yet the submenu is there, greyed.
    menu->menuAction()->setEnabled(!games.isEmpty());
}

// A game saved or opened goes to the top of the list; one found gone leaves it.
void MainWindow::NoteFileReport() {
    const FileReport& report = game_->Scr.LastFile;
    if (report.Revision == shownFile_) return;
    shownFile_ = report.Revision;
    const QString path = FullPath(report.Path);
    QStringList games = prefs_->RecentGames();
    if (report.What == FileOutcome::Gone) {
        games.removeAll(path);
    } else {
        games = WithRecentGame(games, path);
        dialogs_->FileUsed(path);
    }
    prefs_->SetRecentGames(games);
    FillRecentGames();
}

}  // namespace tv::ui

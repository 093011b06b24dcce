// The modal questions the window asks: the file dialogs of "Открыть" and
// "Сохранить" and the message box with one text and OK. Behind an interface
// so that tests can answer them without a person at the screen.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "persist/savefile.h"
#include "screen/screen.h"

class QDialog;
class QFileDialog;
class QWidget;

namespace tv::ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The file the player chose for `request`, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(QWidget* parent, FileRequest request) = 0;
    // A message box with the game's title, `text` and OK; returns when closed.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // An error that escaped an event handler; the game goes on afterwards.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A saved game was written or read at `path`, through a dialog or not.
    virtual void FileUsed(const QString& path) { (void)path; }
    // A question with two answers, the first `yes`; true when the player
    // chose it.
    virtual bool Ask(QWidget* parent, const QString& text, const QString& yes, const QString& no);
    // "Итоги правления" of `report`; returns when closed, with the name
    // typed in it (UTF-8; empty when it asked for none).
    virtual std::string ShowReign(QWidget* parent, const ReignReport& report);
    // "Десятка лучших", set up and at the game's zoom: shown modally.
    virtual void ShowTopTen(QDialog& dialog);
};

// A message box with the game's title, `text` and OK, modal over `parent`;
// returns when closed. The error box is the same with the error's icon.
void ShowMessageBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text);

// The filter both file dialogs show, "Тервания (*.tvn)"; a saved game gets
// GameFileSuffix.
QString GameFileFilter();

// Where the file dialogs open until the player has chosen a file: the
// player's documents folder, or the home folder when there is no such folder.
QString DocumentsFolder();

// Shows a file dialog set up for the game and returns how it closed
// (QDialog::Accepted or Rejected). The real one runs the dialog modally;
// tests answer in its place.
using FileDialogRunner = std::function<int(QFileDialog&)>;

// The real dialogs. The save dialog replaces an existing file without asking
// and adds ".tvn" to a bare name; the open dialog accepts any name, even of a
// missing file, and leaves the refusal to the game. Both open in the folder
// of the last file chosen, or game opened without them, during this run, at
// first in DocumentsFolder().
std::unique_ptr<Dialogs> MakeQtDialogs(FileDialogRunner run = {});

}  // namespace tv::ui

// The file commands of the menu: saving the game and opening a saved one.
// The commands only ask the window for a file dialog (Screen::File); the
// window then hands the chosen path, or nothing when cancelled, to
// FileChosen. Answers go to modal message boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "lang/tr.h"
#include "rules/game.h"

namespace tv {

// What the player is told when a file cannot be written; the chronicle's
// export says the same.
inline constexpr const char* CannotCreate = N_("Файл не удается создать! :(");

// MSaveClick — menu "Игра", "Сохранить": asks for the save dialog, at any moment.
void MSaveClick(Game& g);
// MOpenClick — menu "Игра", "Открыть": asks for the open dialog, unless an
// action is pending or a dialog is open.
void MOpenClick(Game& g);

// The file dialog asked for has closed with `path`, or with nothing.
void FileChosen(Game& g, const std::optional<std::string>& path);

// Opens the image of a saved game, `bytes`, in place of the game in play, as
// "Открыть" opens a file, when it is one; the game in play is kept first
// (rules/keeping.h). Else tells the reader's refusal and changes nothing.
// The chronicle and the settlement are the caller's to take.
bool OpenGameImage(Game& g, std::span<const uint8_t> bytes);

}  // namespace tv

// The windows and dialogs added beside the game's own window (the chronicle,
// and every one like it) behave alike: they are shown at the zoom step of
// the game's window, following each change of it, and Esc or Ctrl+W closes
// them, as a player expects of a window that lies beside the game.
//
// A window of its own:    TakeAsAddedWindow(window);  once it has its size
// A dialog shown modally: FollowGameZoom(&dialog);     before exec()
// Opened the first time:  PlaceBeside(window, &mainWindow);
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace tv::ui {

// The zoom step of the game's window, in per cent; the normal size while
// there is none. Every window that follows the game's zoom is shown at it.
int GameZoom();
// The game's window sets its step here; every window that follows it is
// shown at the new step at once.
void SetGameZoom(int percent);

// `natural` (a widget's font as the desktop gives it) at `percent`.
QFont ZoomedFont(const QFont& natural, int percent);
// Shows the texts of `w` and all that lies in it at `percent`, and the
// style's parts that grow with them (scroll bars, frames); at the normal
// size the widget has the desktop's font again.
void SetTextZoom(QWidget* w, int percent);

// Shows `window` at the game's zoom step from now on, following every
// change while it lives: its texts, the style's scroll bars and frames, and
// the size and the least size it was given at the normal size.
void FollowGameZoom(QWidget* window);

// Makes `window` a window added beside the game: it follows the game's zoom
// (FollowGameZoom), and Esc and Ctrl+W close it.
void TakeAsAddedWindow(QWidget* window);

// Where a window of `wanted` size (at least `least`) opens beside the game's
// window, whose frame is `game`, within the free area `screen` of the
// screen: at its right, else at its left, where the larger room is, the
// window made narrower to fit but never below `least`; over the game, in the
// middle of the screen, where neither side has room. `frame` is what the
// desktop adds around a window (title bar, borders).
QRect PlaceBeside(QRect game, QSize wanted, QSize least, QRect screen, QSize frame = QSize(0, 0));
// Moves and sizes `window` so, beside the window `game`, on the screen `game` is on.
void PlaceBeside(QWidget* window, const QWidget* game);

}  // namespace tv::ui

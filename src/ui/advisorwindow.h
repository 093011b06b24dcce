// The advisor's window: "Вид" → "Советник" (F3) opens it beside the game, a
// window of its own that the game goes on next to, and it asks the advisor
// again after every event, so it follows every action and every year turn.
// At the top, in a game's first years, the first steps tick themselves off;
// below, what the coming years bring, most urgent first, each line with what
// to do about it. The pointer on a line (or the keys on it) marks its
// squares on the map. At the program's first start for a player the window
// opens by itself with the first steps.
#pragma once

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "rules/game.h"
#include "screen/advice.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tv::ui {

class MainWindow;

// One line of the advisor: its severity's colour at the left, the line, and
// what to do below it. It tells when the pointer or the focus comes onto it
// and leaves it.
class AdviceRow : public QFrame {
    Q_OBJECT
public:
    AdviceRow(const AdviceLine& line, QWidget* parent);
    const AdviceLine& Line() const { return line_; }
    bool Pointed() const { return pointed_; }

signals:
    void pointed(bool on);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Point(bool on);
    AdviceLine line_;
    bool under_ = false, focused_ = false, pointed_ = false;
};

class AdvisorWindow : public QWidget {
    Q_OBJECT
public:
    explicit AdvisorWindow(const Game& game, QWidget* parent = nullptr);

    // Asks the advisor and shows what it says, when it says something new.
    void Follow();
    // Receives the line whose squares are to be marked, or null for none.
    void SetMarker(std::function<void(const AdviceLine*)> mark) { mark_ = std::move(mark); }

    const Advice& Shown() const { return shown_; }
    QGroupBox* firstSteps() const { return steps_; }
    QLabel* summary() const { return summary_; }
    std::vector<AdviceRow*> rows() const;
    std::vector<QLabel*> stepLabels() const;

protected:
    void hideEvent(QHideEvent* event) override;
    // The language changed: everything is said again in the new one.
    void changeEvent(QEvent* event) override;

private:
    void ShowSteps();
    void ShowLines();
    void Mark();

    const Game& game_;
    Advice shown_;
    bool drawn_ = false;
    QGroupBox* steps_ = nullptr;
    QVBoxLayout* stepList_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* heading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* lineList_ = nullptr;
    std::function<void(const AdviceLine*)> mark_;
};

// Where the advisor opens, and where the game's window stands then.
struct Arrangement {
    QRect Advisor;  // the corner of its frame, and its own size
    QPoint Game;    // the corner of the game's frame
};
// The advisor of `size` (at least `least` wide) beside the game's window,
// whose frame is `frame`, on the free area `screen`, `decoration` being what
// the desktop adds around a window: to the game's right, or else its left,
// where it fits as it is; else the game moves aside just enough for the two
// to stand side by side, the advisor as wide as the room allows; and on a
// screen too small even for that, the advisor goes on the side of the map
// `map` with more room, over the panels beside it, but never over the map.
// The game's own windows may lie over the game; this one is read while the
// map is played.
Arrangement ArrangeBeside(const QRect& frame, const QRect& map, const QRect& screen, QSize size, int least,
                          QSize decoration = QSize(0, 0));

// Lets "Советник" of `main` open the advisor's window (made at its first
// use, closed with the main window) and keeps it following the game.
void OfferAdvisor(MainWindow& main);
// The advisor's window of `main`, once it has been opened.
AdvisorWindow* AdvisorWindowOf(const MainWindow& main);
// At the first start for the player (as `main`'s preferences remember it),
// the advisor opens beside the game with its first steps, leaving the game
// the active window.
void ShowFirstStepsOnce(MainWindow& main);

}  // namespace tv::ui

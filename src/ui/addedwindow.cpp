#include "ui/addedwindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "screen/zoom.h"
#include "ui/zoomstyle.h"

namespace tv::ui {

namespace {

// Tells every window that follows the game's zoom of a new step.
class ZoomSignal : public QObject {
    Q_OBJECT
public:
    int Percent = NormalZoom;
signals:
    void changed(int percent);
};

ZoomSignal& Signal() {
    static ZoomSignal signal;
    return signal;
}

QSize Scaled(QSize design, int percent) {
    return {ScaleLength(design.width(), percent), ScaleLength(design.height(), percent)};
}

// Keeps one window at the game's zoom: what it was given at the normal
// size, and the step it is shown at now. A child of the window, so it goes
// with it.
class ZoomFollower : public QObject {
    Q_OBJECT
public:
    explicit ZoomFollower(QWidget* window)
        : QObject(window),
          window_(window),
          least_(window->minimumSize()),
          sized_(window->testAttribute(Qt::WA_Resized)) {
        connect(&Signal(), &ZoomSignal::changed, this, [this](int percent) { Show(percent); });
        Show(GameZoom());
    }

private:
    void Show(int percent) {
        if (percent == shown_) return;
        SetTextZoom(window_, percent);
        const QScreen* screen = window_->screen();
        const QSize room = screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!least_.isEmpty()) window_->setMinimumSize(Scaled(least_, percent).boundedTo(room));
        // A size the window was given grows with the step, whatever the
        // player made of it since; one its layout finds follows the texts.
        if (sized_)
            window_->resize(
                QSize(window_->width() * percent / shown_, window_->height() * percent / shown_).boundedTo(room));
        shown_ = percent;
    }

    QWidget* window_;
    QSize least_;
    bool sized_;
    int shown_ = NormalZoom;
};

}  // namespace

int GameZoom() { return Signal().Percent; }

void SetGameZoom(int percent) {
    percent = ValidZoom(percent);
    if (percent == Signal().Percent) return;
    Signal().Percent = percent;
    emit Signal().changed(percent);
}

QFont ZoomedFont(const QFont& natural, int percent) {
    QFont font = natural;
    if (natural.pixelSize() > 0)
        font.setPixelSize(ScaleLength(natural.pixelSize(), percent));
    else if (natural.pointSizeF() > 0)
        font.setPointSizeF(natural.pointSizeF() * percent / NormalZoom);
    return font;
}

void SetTextZoom(QWidget* w, int percent) {
    SetAreaZoom(w, percent);
    w->setFont(percent == NormalZoom ? QFont() : ZoomedFont(QApplication::font(w), percent));
}

void FollowGameZoom(QWidget* window) { new ZoomFollower(window); }

void TakeAsAddedWindow(QWidget* window) {
    FollowGameZoom(window);
    QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::Key_W)};
    // A dialog closes with Esc by itself, and knows better when it may.
    if (!qobject_cast<QDialog*>(window)) keys << QKeySequence(Qt::Key_Escape);
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

QRect PlaceBeside(QRect game, QSize wanted, QSize least, QRect screen, QSize frame) {
    const QSize most = screen.size() - frame;
    QSize size = wanted.boundedTo(most).expandedTo(least.boundedTo(most));
    const int top = std::clamp(game.top(), screen.top(), screen.bottom() + 1 - (size.height() + frame.height()));
    const int right = screen.right() - game.right(), left = game.left() - screen.left();
    const int room = std::max(right, left) - frame.width();
    if (room < std::min(least.width(), size.width()))  // over the game, in the middle of the screen
        return QRect(screen.topLeft() + QPoint((most.width() - size.width()) / 2, (most.height() - size.height()) / 2),
                     size);
    size.setWidth(std::min(size.width(), room));
    const bool atRight = right - frame.width() >= size.width() || right >= left;
    return QRect(QPoint(atRight ? game.right() + 1 : game.left() - size.width() - frame.width(), top), size);
}

void PlaceBeside(QWidget* window, const QWidget* game) {
    const QScreen* screen = game->screen();
    if (!screen) return;
    const QSize frame = game->frameGeometry().size() - game->size();
    const QRect place =
        PlaceBeside(game->frameGeometry(), window->size(), window->minimumSize(), screen->availableGeometry(), frame);
    window->resize(place.size());
    window->move(place.topLeft());
}

}  // namespace tv::ui

#include "addedwindow.moc"

// The window's zoom: "Вид" → "Крупнее", "Мельче", "Обычный размер". The
// client area is laid out again from the layout table at the chosen step;
// the window keeps its fixed size at each step and stays on its screen.
#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "screen/layout.h"
#include "ui/addedwindow.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"
#include "ui/zoomstyle.h"

namespace tv::ui {

void MainWindow::SetUpZoom() {
    SetExtraCommand(Extra::ZoomIn, [this] {
        const int next = ZoomInStep(zoom_);
        if (next <= LargestZoom()) SetZoom(next);
    });
    SetExtraCommand(Extra::ZoomOut, [this] { SetZoom(ZoomOutStep(zoom_)); });
    SetExtraCommand(Extra::ZoomReset, [this] { SetZoom(NormalZoom); });
    // The screen may have changed since: the commands are offered afresh
    // whenever the menu opens.
    if (QMenu* view = extraMenu(Extra::View))
        connect(view, &QMenu::aboutToShow, this, [this] { UpdateZoomCommands(); });
    RestoreZoom();
}

void MainWindow::SetZoom(int percent) {
    percent = ValidZoom(percent);
    ChangeSettings([percent](Settings& s) { s.Zoom = percent; });
    ShowAtZoom(percent);
}

void MainWindow::RestoreZoom() { ShowAtZoom(std::min(prefs_->Zoom(), LargestZoom())); }

void MainWindow::SetAvailableArea(std::optional<QSize> area) {
    availableArea_ = area;
    UpdateZoomCommands();
}

// On another screen there may be more room, or less.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (QWindow* w = windowHandle(); w && !watchingScreen_) {
            connect(w, &QWindow::screenChanged, this, [this] { UpdateZoomCommands(); });
            watchingScreen_ = true;
        }
        UpdateZoomCommands();
    }
    return QMainWindow::event(event);
}

int MainWindow::LargestZoom() const {
    QSize area = availableArea_.value_or(QSize());
    if (!availableArea_) {
        const QScreen* s = screen();
        if (!s) return NormalZoom;
        area = s->availableGeometry().size();
    }
    // Beyond the client area: the desktop's frame (known once the window is
    // on the screen; until then, a title bar's height), and the menu bar,
    // whose texts grow with the step.
    const QSize frame = frameGeometry().size() - size();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int menuAtNormalSize = menuBar()->sizeHint().height() * NormalZoom / zoom_;
    return FittingZoom(ZoomSteps.back(), area.width(), area.height(), frame.width(), std::max(frame.height(), title),
                       menuAtNormalSize);
}

void MainWindow::ShowAtZoom(int percent) {
    if (percent != zoom_) {
        zoom_ = percent;
        centralWidget()->setFixedSize(DesignRect(LayoutOf(ControlId::FTervaniy), percent).size());
        SetAreaZoom(centralWidget(), percent);
        for (const LayoutEntry& e : Layout)
            if (QWidget* w = control(e.Id)) ApplyZoom(w, e, percent);
        // The newest line of the information memo stays in view.
        static_cast<QPlainTextEdit*>(control(ControlId::MText))->moveCursor(QTextCursor::End);
        ShowMenusAtZoom(percent);
        layout()->activate();
        KeepOnScreen();
    }
    // The windows and dialogs beside the game follow it.
    SetGameZoom(percent);
    UpdateZoomCommands();
}

// The menu bar and every menu of the window show their texts at the step.
void MainWindow::ShowMenusAtZoom(int percent) {
    SetTextZoom(menuBar(), percent);
    for (QMenu* menu : findChildren<QMenu*>()) SetTextZoom(menu, percent);
}

// A window that grew past the edge of its screen's free area moves back in,
// as far as it fits.
void MainWindow::KeepOnScreen() {
    const QScreen* s = screen();
    if (!s || !isVisible()) return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint to = frame.topLeft();
    to.setX(std::max(area.left(), std::min(to.x(), area.right() + 1 - frame.width())));
    to.setY(std::max(area.top(), std::min(to.y(), area.bottom() + 1 - frame.height())));
    if (to != frame.topLeft()) move(to);
}

void MainWindow::UpdateZoomCommands() {
    if (QAction* in = extraAction(Extra::ZoomIn))
        in->setEnabled(ZoomInStep(zoom_) != zoom_ && ZoomInStep(zoom_) <= LargestZoom());
    if (QAction* out = extraAction(Extra::ZoomOut)) out->setEnabled(zoom_ != NormalZoom);
    if (QAction* normal = extraAction(Extra::ZoomReset)) normal->setEnabled(zoom_ != NormalZoom);
}

}  // namespace tv::ui

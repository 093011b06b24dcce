// What the window benchmarks need from Qt: the real window with dialogs that
// never wait for a person, and a count of the paint events the window's
// widgets receive, so that a measurement ends only once the window has been
// painted.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>
#include <memory>

#include "ui/dialogs.h"
#include "ui/mainwindow.h"

namespace tv::bench {

// No box or file dialog is expected while measuring; should one come, it is
// answered at once (cancelled, closed) and remembered, and the run is wrong.
struct NoDialogs : ui::Dialogs {
    int asked = 0;
    std::optional<std::string> ChooseFile(QWidget*, FileRequest) override { return ++asked, std::nullopt; }
    void ShowMessage(QWidget*, const QString&) override { ++asked; }
    void ShowError(QWidget*, const QString&) override { ++asked; }
};

// Counts the paint events of every widget of the application.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

// Runs the event loop until the window has painted since `before` paint
// events: Qt paints all of a window's widgets in one pass while it handles
// the window's update request, so when processEvents returns after a paint,
// the window is painted whole. Gives up (false) after `limit` rounds.
inline bool PaintedSince(const PaintCounter& paints, int before, int limit = 100000) {
    for (int round = 0; round < limit; ++round) {
        QApplication::processEvents();
        if (paints.Count() > before) return true;
    }
    return false;
}

// Qt's offscreen platform unless the caller chose another one.
inline void UseOffscreenByDefault() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace tv::bench

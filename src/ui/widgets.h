// The kinds of control the window is built of, as Qt widgets, and how a row of
// the layout table becomes one.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "screen/layout.h"
#include "screen/zoom.h"

namespace tv::ui {

QColor ToQColor(Rgb c);
constexpr QRgb ToQRgb(Rgb c) { return qRgb(c.R, c.G, c.B); }
QString ToQString(std::string_view s);

QRect ToQRect(const Rect& r);

// The rectangle a control occupies in its parent widget at a zoom step.
QRect DesignRect(const LayoutEntry& e, int percent = NormalZoom);

// "MS Sans Serif" of the given pixel height (times the zoom step), bold or
// italic: Liberation Sans, which has the metrics of the fonts the window was
// designed with.
QFont DesignFont(const Look& look, int percent = NormalZoom);

// A control that paints itself in its design's pixels and shows them at the
// window's zoom step.
class ScaledPainting {
public:
    explicit ScaledPainting(ControlId c) : scale_(c, NormalZoom) {}
    virtual ~ScaledPainting() = default;
    const ControlScale& scale() const { return scale_; }
    virtual void setScale(const ControlScale& scale) { scale_ = scale; }

private:
    ControlScale scale_;
};

// A panel: a fill colour framed by an optional sunken client edge, an outer
// bevel, a border in the fill colour and an inner bevel.
class BevelPanel : public QFrame, public ScaledPainting {
    Q_OBJECT
public:
    BevelPanel(const LayoutEntry& e, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QSize design_;
};

// A picture control: shows one picture, drawn at the screen's pixel ratio.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    void setPicture(const QString& path);
    QString picture() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
};

// A group box: a frame whose top edge carries the caption; flat boxes get a
// single dark line, the others an etched one.
class CaptionBox : public QGroupBox, public ScaledPainting {
    Q_OBJECT
public:
    CaptionBox(const LayoutEntry& e, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

// The widget for one row of the layout table (every kind but the window and
// its menu), with its geometry, font, colours and fixed text at the normal
// size. The map is made by the caller.
QWidget* CreateControl(const LayoutEntry& e, QWidget* parent);

// Gives the widget its pop-up hint from the layout, in the current language.
void SetPopup(QWidget* w, const LayoutEntry& e);

// Gives the widget of a control its geometry, font, frames and glyph at the
// zoom step `percent`; its caption and colours stay.
void ApplyZoom(QWidget* w, const LayoutEntry& e, int percent);

// Sets a label's caption. A line a little too long for its label is set a
// little tighter rather than cut off: the stand-in font runs slightly wider
// than the one the window was designed for.
void SetCaption(QLabel* label, const QString& text, int percent = NormalZoom);

// Paints `colour` behind the control (the census filters change theirs).
void SetBackground(QWidget* w, const LayoutEntry& e, QColor colour);

}  // namespace tv::ui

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

namespace tv::ui {

QColor ToQColor(Rgb c);
constexpr QRgb ToQRgb(Rgb c) { return qRgb(c.R, c.G, c.B); }
QString ToQString(std::string_view s);

// The rectangle a control occupies in its parent widget.
QRect DesignRect(const LayoutEntry& e);

// "MS Sans Serif" of the given pixel height, bold or italic: Liberation Sans,
// which has the metrics of the fonts the window was designed with.
QFont DesignFont(const Look& look);

// A panel: a fill colour framed by an optional sunken client edge, an outer
// bevel, a border in the fill colour and an inner bevel.
class BevelPanel : public QFrame {
    Q_OBJECT
public:
    BevelPanel(const Look& look, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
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
class CaptionBox : public QGroupBox {
    Q_OBJECT
public:
    CaptionBox(const Look& look, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

// The widget for one row of the layout table (every kind but the window and
// its menu), with its geometry, font, colours and fixed text. The map is made
// by the caller.
QWidget* CreateControl(const LayoutEntry& e, QWidget* parent);

// Sets a label's caption. A line a little too long for its label is set a
// little tighter rather than cut off: the stand-in font runs slightly wider
// than the one the window was designed for.
void SetCaption(QLabel* label, const QString& text);

// Paints `colour` behind the control (the census filters change theirs).
void SetBackground(QWidget* w, const LayoutEntry& e, QColor colour);

}  // namespace tv::ui

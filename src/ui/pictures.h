// The game's pictures, drawn from their SVG sources at the size and device
// pixel ratio they are shown at, so they stay crisp on scaled screens.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tv::ui {

// The picture at the resource `path` (":/cells/house.svg"), `logical` pixels
// large at `dpr` device pixels per pixel. A missing or unreadable picture
// gives a transparent image: the control shows nothing rather than failing.
// Results are kept, so asking again for the same picture is cheap.
QImage Picture(const QString& path, QSize logical, qreal dpr);

}  // namespace tv::ui

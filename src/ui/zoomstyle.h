// The parts of a control that Qt's style draws (a memo's scroll bar and
// frame) at the zoom step of the area they are in: the client area, the
// menu bar, or a window or dialog that follows the game's zoom
// (ui/addedwindow.h). Everything else the style draws keeps the desktop's
// own size.
#pragma once

#include <QProxyStyle>

namespace tv::ui {

class ZoomStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ZoomStyle(QStyle* base);
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Marks `area` and all that lies in it as shown at `percent`.
void SetAreaZoom(QWidget* area, int percent);
// The zoom step `w` is shown at: that of the nearest marked widget it lies in.
int AreaZoom(const QWidget* w);

}  // namespace tv::ui

/*
 * Enlarges three of the base style's pixel metrics by the zoom percent kept on a widget or one of
 * its parents. SetAreaZoom stores the percent as a dynamic property, and pixelMetric asks AreaZoom
 * for it on each call, so no copy has to be kept in step here.
 */
#include "ui/zoomstyle.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "screen/zoom.h"

namespace tv::ui {

namespace {

const char* const ZoomProperty = "tervaniaZoom";

// Sizes of the style's own parts that grow with the controls around them.
constexpr QStyle::PixelMetric Scaled[] = {
    QStyle::PM_ScrollBarExtent,
    QStyle::PM_ScrollBarSliderMin,
    QStyle::PM_DefaultFrameWidth,
};

}  // namespace

ZoomStyle::ZoomStyle(QStyle* base) : QProxyStyle(base) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    if (!widget || std::find(std::begin(Scaled), std::end(Scaled), metric) == std::end(Scaled)) return value;
    const int percent = AreaZoom(widget);
    return percent == NormalZoom ? value : ScaleLength(value, percent);
}

void SetAreaZoom(QWidget* area, int percent) { area->setProperty(ZoomProperty, percent); }

int AreaZoom(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant percent = w->property(ZoomProperty);
        if (percent.isValid()) return percent.toInt();
        // A dialog's parent is the window that owns it; stopping here keeps an unmarked dialog
        // from taking over its owner's step.
        if (w->isWindow()) break;
    }
    return NormalZoom;
}

}  // namespace tv::ui

/*
 * Renders a picture once for each path and device size, then answers from the stored images,
 * giving each returned copy the caller's pixel ratio.
 */
#include "ui/pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tv::ui {

namespace {

QImage Render(const QString& path, QSize device) {
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (path.isEmpty() || !QFile::exists(path)) return image;
    QPainter painter(&image);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(path);
        if (svg.isValid()) svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    } else {
        QImage raster(path);
        if (!raster.isNull())
            painter.drawImage(QRect(QPoint(0, 0), device),
                              raster.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return image;
}

}  // namespace

QImage Picture(const QString& path, QSize logical, qreal dpr) {
    const QSize device(qRound(logical.width() * dpr), qRound(logical.height() * dpr));
    // The ratio is not part of the key: 30 by 30 at ratio 2 and 60 by 60 at ratio 1 both need
    // 60x60 device pixels and share one entry.
    const QString key =
        path + QLatin1Char('@') + QString::number(device.width()) + QLatin1Char('x') + QString::number(device.height());
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, Render(path, device));
    QImage image = *it;
    // Set on the returned copy, which detaches from the stored image, so the entry can serve
    // another ratio.
    image.setDevicePixelRatio(dpr);
    return image;
}

}  // namespace tv::ui

#include "ui/pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <utility>

#include "rules/catalogue.h"
#include "state/state.h"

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

// Pictures with no building behind them; the building buttons take their
// type's own name.
constexpr std::array<std::pair<ControlId, const char*>, 20> Names = {{
    {ControlId::imPole, "Карта"},
    {ControlId::imSol, "Солнце"},
    {ControlId::imSol_2, "Солнце"},
    {ControlId::imsol1, "Солнце"},
    {ControlId::imsol2, "Солнце"},
    {ControlId::imsol3, "Солнце"},
    {ControlId::imsol4, "Солнце"},
    {ControlId::imFood, "Еда"},
    {ControlId::imDerevo, "Древесина"},
    {ControlId::imKamen, "Камень"},
    {ControlId::imSchkura, "Шкуры"},
    {ControlId::imJelezo, "Железо"},
    {ControlId::imUkrepit, "Укрепить"},
    {ControlId::imPusto, "Снести"},
    {ControlId::imOtmena, "Отмена"},
    {ControlId::imGory, "Горы"},
    {ControlId::imLes, "Лес"},
    {ControlId::imOzero, "Озеро"},
    {ControlId::imMogila, "Кладбище"},
    {ControlId::imLachuga, "Лачуга"},
}};

}  // namespace

QImage Picture(const QString& path, QSize logical, qreal dpr) {
    const QSize device(qRound(logical.width() * dpr), qRound(logical.height() * dpr));
    const QString key = path + QLatin1Char('@') + QString::number(device.width()) + QLatin1Char('x') +
                        QString::number(device.height());
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, Render(path, device));
    QImage image = *it;
    image.setDevicePixelRatio(dpr);
    return image;
}

QString PictureName(ControlId c) {
    if (const int32_t type = TypeOfButton(c); type != ctEmpty)
        return QString::fromUtf8(CellTypeNames[type].data(), qsizetype(CellTypeNames[type].size()));
    for (const auto& [id, name] : Names)
        if (id == c) return QString::fromUtf8(name);
    return {};
}

}  // namespace tv::ui

#include "ui/app.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/zoomstyle.h"

// The pictures are compiled into the static library of the window; a static
// library's resources must be registered by name.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace tv::ui {

void EnsureAssets() {
    static const bool registered = (RegisterAssets(), true);
    (void)registered;
}

void PrepareApplication(QApplication& app) {
    EnsureAssets();
    const QString title = QString::fromUtf8(AppTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QString::fromUtf8(DesktopFileName));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new ZoomStyle(style));
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/tervania.svg")));
}

}  // namespace tv::ui

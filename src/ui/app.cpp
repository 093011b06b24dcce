/*
 * Sets up the application object once at the start, then keeps its language-dependent parts
 * current. PrepareApplication registers the pictures before the icon is loaded from them, and
 * leaves translator and title to FollowLanguage, which can be called again at each change of
 * language.
 */
#include "ui/app.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "lang/tr.h"
#include "screen/layout.h"
#include "ui/widgets.h"
#include "ui/zoomstyle.h"

// The pictures are compiled into the static library of the window; a static
// library's resources must be registered by name.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace tv::ui {

void EnsureAssets() {
    // The static's initialiser runs once, at the first call; later calls find it done.
    static const bool registered = (RegisterAssets(), true);
    (void)registered;
}

QString AppTitle() { return ToQString(Tr(LayoutOf(ControlId::FTervaniy).Text)); }

void PrepareApplication(QApplication& app) {
    EnsureAssets();
    (void)app;
    // Taken without Tr, unlike the display name, so it doesn't change with the language.
    QApplication::setApplicationName(ToQString(LayoutOf(ControlId::FTervaniy).Text));
    QApplication::setDesktopFileName(QString::fromUtf8(DesktopFileName));
    // If Fusion can't be made, the style already in use stays, without ZoomStyle.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new ZoomStyle(style));
    FollowLanguage();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/tervania.svg")));
}

void FollowLanguage() {
    // Null, or the one translator now installed; the next call removes it first, so repeated calls
    // never pile up translators.
    static QTranslator* qtTexts = nullptr;  // Qt's Russian, while the game speaks it
    if (qtTexts) {
        QApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    if (CurrentLanguage() == Language::Russian) {
        auto* russian = new QTranslator(qApp);
        if (russian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QApplication::installTranslator(russian);
            qtTexts = russian;
        } else {
            // A failed load is not an error: Qt's own texts just stay English.
            delete russian;
        }
    }
    QApplication::setApplicationDisplayName(AppTitle());
}

}  // namespace tv::ui

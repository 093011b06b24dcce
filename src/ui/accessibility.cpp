#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "rules/accessible.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// A picture of the window: a button when it has a click, a graphic otherwise.
// Which it is comes from the layout, looked up by the control's name when
// asked: the interface may be made before the widget is named.
class PictureInterface : public QAccessibleWidget {
public:
    explicit PictureInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return Clickable() ? QAccessible::Button : QAccessible::Graphic; }

    QStringList actionNames() const override {
        return Clickable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    // A press is the click the player makes: down and up in the middle of
    // the picture, through the same path as the mouse.
    void doAction(const QString& action) override {
        if (!Clickable() || action != pressAction()) return QAccessibleWidget::doAction(action);
        QWidget* w = widget();
        const QPointF centre = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centre);
        QMouseEvent down(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QApplication::sendEvent(w, &up);
    }

private:
    bool Clickable() const {
        const std::optional<ControlId> c = ControlByName(widget()->objectName().toStdString());
        return c && LayoutOf(*c).Click != Handler::None;
    }
};

QAccessibleInterface* PictureFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(PictureBox::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new PictureInterface(static_cast<QWidget*>(object));
}

}  // namespace

void DescribeControl(QWidget* w, ControlId c) {
    w->setAccessibleDescription(ToQString(AccessibleDescription(c)));
    if (const std::string_view picture = PictureName(c); !picture.empty()) w->setAccessibleName(ToQString(picture));
    if (const std::string name = IntroducedName(c); !name.empty()) w->setAccessibleName(ToQString(name));
}

void InstallPictureAccessibility() {
    static const bool installed = (QAccessible::installFactory(&PictureFactory), true);
    (void)installed;
}

}  // namespace tv::ui

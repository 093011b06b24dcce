#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

#include "rules/commands/hints.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// Controls with no caption of their own, and the control whose caption
// introduces each of them.
constexpr std::pair<ControlId, ControlId> IntroducedBy[] = {
    {ControlId::MText, ControlId::GroupBox1},  // the information memo in its frame
    {ControlId::Memo1, ControlId::NHelp},      // the help text
    {ControlId::PHelp, ControlId::NHelp},
    {ControlId::Panel7, ControlId::BPerepis},  // the census
    {ControlId::Panel9, ControlId::StaticText3},
};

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
    if (className != QLatin1String(PictureBox::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new PictureInterface(static_cast<QWidget*>(object));
}

}  // namespace

QString HintDescription(ControlId c) {
    if (const std::optional<std::string> hint = HintText(c)) return ToQString(*hint).trimmed();
    return {};
}

QString IntroducedName(ControlId c) {
    for (const auto& [control, by] : IntroducedBy) {
        if (control != c) continue;
        QString caption = QString::fromUtf8(LayoutOf(by).Text).trimmed();
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        return caption;
    }
    return {};
}

void DescribeControl(QWidget* w, ControlId c) {
    QString description = HintDescription(c);
    if (description.isEmpty()) description = QString::fromUtf8(LayoutOf(c).Popup);
    w->setAccessibleDescription(description);
    if (const QString name = IntroducedName(c); !name.isEmpty()) w->setAccessibleName(name);
}

void InstallPictureAccessibility() {
    static const bool installed = (QAccessible::installFactory(&PictureFactory), true);
    (void)installed;
}

}  // namespace tv::ui

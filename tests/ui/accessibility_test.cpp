// What a screen reader reads: every text the player reads, through Qt's
// accessibility interface; the hint line's explanation of each control as its
// description; names for the pictures and the captionless text areas.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "rules/commands/hints.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "ui/accessibility.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

QAccessibleInterface* Reader(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
QString Read(QWidget* w, QAccessible::Text what) { return Reader(w)->text(what); }

// The status panels, read out as they change.
TEST_F(WindowTest, TheStatusCaptionsAreReadAsTheyStand) {
    const C status[] = {C::LFood, C::LDerevo, C::LKamen, C::LSchkura, C::LJelezo, C::LGod,  C::LChel,
                        C::LRab,  C::LSvob,   C::LKinder, C::LBomj,   C::LRodilos, C::LKill, C::LLife,
                        C::LSchet, C::LHoom,  C::LPole};
    EXPECT_EQ(Read(W(C::LGod), QAccessible::Name), QStringLiteral("Тервания 2"));
    Menu(C::MNew);
    Click(C::BHod);
    for (C c : status) {
        SCOPED_TRACE(ControlName(c));
        const QString shown = QString::fromStdString(g().Scr[c].Text);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(Read(W(c), QAccessible::Name), shown);
        EXPECT_EQ(Reader(W(c))->role(), QAccessible::StaticText);
    }
    EXPECT_EQ(Read(W(C::LGod), QAccessible::Name), QString::fromStdString(g().Scr[C::LGod].Text));
    EXPECT_NE(Read(W(C::LGod), QAccessible::Name), QStringLiteral("Тервания 2"));
    // The hint line itself is read as it is written.
    Move(C::LChel);
    EXPECT_EQ(Read(W(C::LText), QAccessible::Name), QString::fromStdString(g().Scr[C::LText].Text));
}

// The description is what the hint line would say of the control, word for
// word (blanks at the ends aside), or else its pop-up hint.
TEST_F(WindowTest, EveryControlDescribesItselfAsItsHintLineDoes) {
    Menu(C::MNew);
    // Both dialogs shown, so that every control takes its move.
    Show(g().Scr, C::GB1, true);
    Show(g().Scr, C::Panel7, true);
    int described = 0;
    for (const LayoutEntry& e : Layout) {
        QWidget* w = W(e.Id);
        if (!w) continue;
        SCOPED_TRACE(ControlName(e.Id));
        const QString description = Read(w, QAccessible::Description);
        if (e.Move != Handler::None && e.Move != Handler::imPoleMouseMove) {
            SetText(g().Scr, C::LText, "-");
            Move(e.Id);
            EXPECT_EQ(description, QString::fromStdString(g().Scr[C::LText].Text).trimmed());
        } else {
            EXPECT_EQ(description, QString::fromUtf8(e.Popup));
        }
        described += !description.isEmpty();
    }
    EXPECT_GT(described, 70);

    const std::pair<C, const char*> samples[] = {
        {C::LFood, "Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год]."},
        {C::imPol, "Щелкни, чтобы распахать: Поле (20000-300-80-60-0)"},
        {C::BPlus, "Нажмите сюда, чтобы принять на работу работника."},
        {C::LVce, "Щелкайте на профессии, которые Вы хотите просматривать в переписи!"},
        {C::Button1, "предыдущий"},
        {C::BUvolit, "убрать с работ"},
        {C::Panel2, ""},
    };
    for (const auto& [c, text] : samples) EXPECT_EQ(Read(W(c), QAccessible::Description), QString::fromUtf8(text));
    EXPECT_FALSE(Read(W(C::imOtmena), QAccessible::Description).isEmpty()) << "the cancel button's own hint";
}

// Pictures say what they show; the text areas say what they are; a picture
// with a click is a button a screen reader can press.
TEST_F(WindowTest, PicturesAndTextAreasHaveNamesAndClickablePicturesArePressable) {
    for (const LayoutEntry& e : Layout) {
        const bool named = e.K == Kind::Image || e.K == Kind::Memo || e.K == Kind::Button ||
                           e.K == Kind::PictureButton;
        if (!named) continue;
        EXPECT_FALSE(Read(W(e.Id), QAccessible::Name).isEmpty()) << ControlName(e.Id);
    }
    EXPECT_EQ(Read(W(C::MText), QAccessible::Name), QStringLiteral("Информационное окно"));
    EXPECT_EQ(Read(W(C::Memo1), QAccessible::Name), QStringLiteral("Помощь"));
    EXPECT_EQ(Read(W(C::Panel7), QAccessible::Name), QStringLiteral("Перепись"));
    EXPECT_EQ(Read(W(C::imRybackay), QAccessible::Name), QStringLiteral("Рыбацкая"));

    EXPECT_EQ(Reader(W(C::imSol))->role(), QAccessible::Graphic);
    EXPECT_EQ(Reader(W(C::imFood))->role(), QAccessible::Graphic);
    QAccessibleInterface* field = Reader(W(C::imPol));
    ASSERT_EQ(field->role(), QAccessible::Button);
    ASSERT_TRUE(field->actionInterface());
    EXPECT_EQ(field->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    field->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(g().I.BuildPending) << "no game yet: the panel is disabled, for a screen reader too";
    Menu(C::MNew);
    field->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(g().I.BuildPending);
    EXPECT_EQ(g().I.PendingType, ctField);
}

}  // namespace
}  // namespace tv::ui::test

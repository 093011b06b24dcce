// "Правка": "Отменить" and "Вернуть" in the window, their captions and
// enabled state as the game says, their keys; and the picture of the menu
// for the README (TERVANIA_EDIT_SCREENSHOT names the file).
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdlib>

#include "rules/catalogue.h"
#include "rules/history.h"
#include "ui/mapcanvas.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

class EditMenu : public WindowTest {
protected:
    QAction* UndoItem() { return window->extraAction(Extra::Undo); }
    QAction* RedoItem() { return window->extraAction(Extra::Redo); }

    // A field put through the panel and the map on an empty square in the
    // middle row with an empty square to its right.
    QPoint BuildField() {
        int x = 5, y = 7;
        while (g().S.Map[x][y].Type != ctEmpty || g().S.Map[x + 1][y].Type != ctEmpty) ++x;
        Click(C::imPol);
        Click(C::imPole, SquareRect(x, y).center());
        EXPECT_EQ(g().S.Map[x][y].Type, ctField);
        return {x, y};
    }
};

TEST_F(EditMenu, ItsItemsSayWhatTheyWillDoAndTheKeysDoIt) {
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_FALSE(RedoItem()->isEnabled());
    EXPECT_EQ(UndoItem()->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(RedoItem()->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                            QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    Menu(C::MNew);
    const QString food = window->findChild<QWidget*>(QStringLiteral("LFood"))->property("text").toString();
    const QPoint square = BuildField();
    const QString where = QStringLiteral("«Поле» (%1:%2)").arg(square.x() + 1).arg(square.y() + 1);
    EXPECT_TRUE(UndoItem()->isEnabled());
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("Отменить: постройка ") + where);
    EXPECT_FALSE(RedoItem()->isEnabled());
    EXPECT_EQ(RedoItem()->text(), QStringLiteral("Вернуть"));

    // Ctrl+Z with the memo holding the keyboard, as after a click into it.
    W(C::MText)->setFocus();
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(g().S.Map[square.x()][square.y()].Type, ctEmpty);
    EXPECT_EQ(window->map()->square(square.x(), square.y()), ctEmpty) << "the map shows the square empty again";
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("LFood"))->property("text").toString(), food);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(W(C::MText))->toPlainText(), QStringLiteral("Отменено: постройка ") + where);
    EXPECT_EQ(RedoItem()->text(), QStringLiteral("Вернуть: постройка ") + where);
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("Отменить: выбор постройки «Поле»"));

    for (const QKeyCombination keys : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
        Press(keys);
        EXPECT_EQ(window->map()->square(square.x(), square.y()), ctField) << QKeySequence(keys).toString().toStdString();
        Press(Qt::CTRL | Qt::Key_Z);
    }
    // The menu's item does the same as its key.
    RedoItem()->trigger();
    EXPECT_EQ(window->map()->square(square.x(), square.y()), ctField);

    // The next year cannot be taken back.
    Click(C::BHod);
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("Отменить"));
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(g().S.C.Year, 1);
    EXPECT_EQ(window->map()->square(square.x(), square.y()), ctField);
}

// An open game replaces the one in play outside any click on the window:
// the menu says at once that nothing is left to take back.
TEST_F(EditMenu, AnOpenedGameLeavesNothingToTakeBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.tvn"));
    Menu(C::MNew);
    dialogs->files = {path.toStdString()};
    Menu(C::MSave);
    BuildField();
    ASSERT_TRUE(UndoItem()->isEnabled());
    window->OpenGame(path.toStdString());
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("Отменить"));
}

// The README's picture: the menu open over a settlement, after a field, a
// house and a hire, one of them taken back.
TEST_F(EditMenu, PictureOfTheMenu) {
    Menu(C::MNew);
    const QPoint field = BuildField();
    Click(C::imPole, SquareRect(field.x(), field.y()).center());
    static_cast<QAbstractButton*>(W(C::BPlus))->click();
    static_cast<QAbstractButton*>(W(C::BPlus))->click();
    static_cast<QAbstractButton*>(W(C::BOk))->click();
    Click(C::imHoom);
    Click(C::imPole, SquareRect(field.x() + 1, field.y()).center());
    ASSERT_EQ(g().S.Map[field.x() + 1][field.y()].Type, ctHouse);
    Press(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(RedoItem()->isEnabled());

    QMenu* menu = window->extraMenu(Extra::Edit);
    const QRect item = window->menuBar()->actionGeometry(menu->menuAction());
    window->menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    const QStringList texts = {menu->actions()[0]->text(), menu->actions()[1]->text()};
    EXPECT_EQ(texts[0], QStringLiteral("Отменить: выбор постройки «Дом»"));
    EXPECT_EQ(texts[1], QStringLiteral("Вернуть: постройка «Дом» (%1:%2)").arg(field.x() + 2).arg(field.y() + 1));
    // Every caption whole in the menu.
    for (QAction* a : menu->actions())
        EXPECT_LE(menu->fontMetrics().horizontalAdvance(a->text()), menu->actionGeometry(a).width()) << a->text().toStdString();

    if (const char* file = std::getenv("TERVANIA_EDIT_SCREENSHOT")) {
        QImage picture = window->grab().toImage();
        QPainter painter(&picture);
        const QPoint at = window->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
        painter.drawPixmap(at.isNull() ? window->menuBar()->mapTo(window.get(), item.bottomLeft()) : at, menu->grab());
        painter.end();
        ASSERT_TRUE(picture.save(QString::fromLocal8Bit(file)));
    }
    menu->hide();
}

}  // namespace
}  // namespace tv::ui::test

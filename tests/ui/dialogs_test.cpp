// The real file dialogs, set up as the game needs them: where they open, the
// folder they remember, the filter, the extension of a saved game, and no
// question before replacing a file. A runner stands in for the person: it
// looks at the dialog as it would be shown, types a name and presses the
// dialog's own OK, so Qt's handling of the typed name is what is tested.
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <optional>
#include <vector>

#include "screen/zoom.h"
#include "ui/addedwindow.h"
#include "ui/dialogs.h"

// Paths in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace tv::ui::test {
namespace {

// How one dialog looked when it was shown.
struct Shown {
    QString Title;
    QString Folder;
    QStringList Filters;
    QString Suffix;
    QFileDialog::AcceptMode Mode;
    QFileDialog::FileMode Files;
    bool AsksBeforeReplacing;
    QStringList Texts;  // its buttons' and labels' texts
    qreal Points;       // its font's size
};

// A home folder of the test's own, so that the documents folder is one the
// test controls; the player's real settings are not read meanwhile.
class FileDialogs : public ::testing::Test {
protected:
    FileDialogs() : savedHome_(qgetenv("HOME")) {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", home.path().toLocal8Bit());
        QDir(home.path()).mkdir(QStringLiteral("Documents"));
    }
    ~FileDialogs() override {
        qputenv("HOME", savedHome_);
        QStandardPaths::setTestModeEnabled(false);
    }

    QString Documents() const { return home.path() + QStringLiteral("/Documents"); }

    // The dialogs, answering each request with the next name in `typed`
    // (relative to the folder the dialog shows, or absolute), or cancelling
    // on nothing.
    std::unique_ptr<Dialogs> Make() {
        return MakeQtDialogs([this](QFileDialog& dialog) {
            shown.push_back({dialog.windowTitle(), dialog.directory().absolutePath(), dialog.nameFilters(), dialog.defaultSuffix(),
                             dialog.acceptMode(), dialog.fileMode(),
                             !dialog.testOption(QFileDialog::DontConfirmOverwrite), Texts(dialog),
                             dialog.font().pointSizeF()});
            std::optional<QString> name;
            if (!typed.empty()) {
                name = typed.front();
                typed.erase(typed.begin());
            }
            // A question before replacing a file, or a warning that a file
            // is missing, would wait for an answer nobody gives here.
            const Shown& now = shown.back();
            const bool wouldAsk = now.Files != QFileDialog::AnyFile ||
                                  (now.Mode == QFileDialog::AcceptSave && now.AsksBeforeReplacing);
            if (!name || wouldAsk) return int(QDialog::Rejected);
            dialog.selectFile(*name);
            QMetaObject::invokeMethod(&dialog, "accept");  // the dialog's own OK
            return dialog.result();
        });
    }

    static QStringList Texts(const QFileDialog& dialog) {
        QStringList texts;
        for (const QPushButton* b : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            texts << b->text();
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (!l->text().isEmpty()) texts << l->text();
        return texts;
    }

    QTemporaryDir home;
    std::vector<std::optional<QString>> typed;
    std::vector<Shown> shown;

private:
    QByteArray savedHome_;
};

std::optional<QString> Chosen(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(*path));
}

TEST_F(FileDialogs, OpenInTheDocumentsFolderOrElseTheHomeFolder) {
    EXPECT_EQ(DocumentsFolder(), Documents());
    QDir(Documents()).removeRecursively();
    EXPECT_EQ(DocumentsFolder(), home.path()) << "no documents folder is created behind the player's back";
    EXPECT_FALSE(QDir(Documents()).exists());
}

TEST_F(FileDialogs, SaveOffersGameFilesAndAddsTheirExtension) {
    auto dialogs = Make();
    typed = {QStringLiteral("поселение")};
    const auto path = Chosen(dialogs->ChooseFile(nullptr, FileRequest::Save));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("Сохранить"));
    EXPECT_EQ(shown[0].Folder, Documents());
    EXPECT_EQ(shown[0].Filters, QStringList{QStringLiteral("Тервания (*.tvn)")});
    EXPECT_EQ(shown[0].Suffix, QStringLiteral("tvn"));
    EXPECT_EQ(shown[0].Mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(shown[0].AsksBeforeReplacing);
    EXPECT_EQ(path, Documents() + QStringLiteral("/поселение.tvn"));

    // An existing file is replaced without a question.
    QFile existing(Documents() + QStringLiteral("/старое.tvn"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    typed = {QStringLiteral("старое.tvn")};
    EXPECT_EQ(Chosen(dialogs->ChooseFile(nullptr, FileRequest::Save)), existing.fileName());
}

TEST_F(FileDialogs, OpenAcceptsAnyNameAndAddsNothing) {
    auto dialogs = Make();
    typed = {QStringLiteral("нет такого")};
    EXPECT_EQ(Chosen(dialogs->ChooseFile(nullptr, FileRequest::Open)), Documents() + QStringLiteral("/нет такого"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("Открыть"));
    EXPECT_EQ(shown[0].Mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(shown[0].Files, QFileDialog::AnyFile);
    EXPECT_EQ(shown[0].Filters, QStringList{QStringLiteral("Тервания (*.tvn)")});
    EXPECT_TRUE(shown[0].Suffix.isEmpty());
}

// Both dialogs share one memory: the folder of the last file chosen, kept
// through cancelled dialogs, and given up when that folder goes away.
TEST_F(FileDialogs, RememberTheFolderOfTheLastFileChosen) {
    auto dialogs = Make();
    const QString games = home.path() + QStringLiteral("/игры");
    ASSERT_TRUE(QDir().mkpath(games));

    typed = {games + QStringLiteral("/первая"), std::nullopt, QStringLiteral("вторая.tvn")};
    ASSERT_EQ(Chosen(dialogs->ChooseFile(nullptr, FileRequest::Save)), games + QStringLiteral("/первая.tvn"));
    EXPECT_FALSE(dialogs->ChooseFile(nullptr, FileRequest::Open).has_value()) << "cancelled";
    EXPECT_EQ(Chosen(dialogs->ChooseFile(nullptr, FileRequest::Open)), games + QStringLiteral("/вторая.tvn"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Folder, Documents());
    EXPECT_EQ(shown[1].Folder, games);
    EXPECT_EQ(shown[2].Folder, games);

    QDir(games).removeRecursively();
    dialogs->ChooseFile(nullptr, FileRequest::Save);
    EXPECT_EQ(shown.back().Folder, Documents());

    // Each run starts afresh.
    auto another = Make();
    another->ChooseFile(nullptr, FileRequest::Open);
    EXPECT_EQ(shown.back().Folder, Documents());
}

// Qt's own texts in the dialogs are Russian, as the player's are, and the
// dialogs are shown at the game's zoom step.
TEST_F(FileDialogs, SpeakRussianAndFollowTheGamesZoom) {
    auto dialogs = Make();
    SetGameZoom(200);
    dialogs->ChooseFile(nullptr, FileRequest::Save);
    SetGameZoom(NormalZoom);
    dialogs->ChooseFile(nullptr, FileRequest::Open);
    ASSERT_EQ(shown.size(), 2u);
    const QStringList labels = {QStringLiteral("Перейти к:"), QStringLiteral("&Имя файла:"), QStringLiteral("Типы файлов:")};
    EXPECT_EQ(shown[0].Texts, QStringList({QStringLiteral("&Сохранить"), QStringLiteral("Отмена")}) + labels);
    EXPECT_EQ(shown[1].Texts, QStringList({QStringLiteral("&Открыть"), QStringLiteral("Отмена")}) + labels);
    EXPECT_EQ(shown[0].Points, 2 * shown[1].Points);
}

// A game opened without them (from the command line or the recent games)
// moves both dialogs to its folder too.
TEST_F(FileDialogs, FollowAGameOpenedWithoutThem) {
    auto dialogs = Make();
    const QString games = home.path() + QStringLiteral("/игры");
    ASSERT_TRUE(QDir().mkpath(games));
    dialogs->FileUsed(games + QStringLiteral("/старая.tvn"));
    dialogs->ChooseFile(nullptr, FileRequest::Save);
    dialogs->ChooseFile(nullptr, FileRequest::Open);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Folder, games);
    EXPECT_EQ(shown[1].Folder, games);
}

}  // namespace
}  // namespace tv::ui::test

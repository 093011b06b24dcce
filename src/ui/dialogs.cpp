/*
 * Puts the game's questions to the player in modal Qt windows and hands the answers back as plain
 * values. The message boxes, the question and the file dialog are brought to the game's zoom
 * before they run. The one state kept between calls is the last folder: a finished file choice or
 * a game file used without a dialog sets it, and the next file dialog starts from it. Ask,
 * ShowReign and ShowTopTen have bodies in the interface itself, so an implementation that doesn't
 * override them shows real windows.
 */
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "lang/tr.h"
#include "persist/savefile.h"
#include "screen/layout.h"
#include "ui/addedwindow.h"
#include "ui/app.h"
#include "ui/reignwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

void ShowBox(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, AppTitle(), text, QMessageBox::Ok, parent);
    FollowGameZoom(&box);
    box.exec();
}

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(FileDialogRunner run) : run_(std::move(run)) {
        // Calling an empty std::function throws, so a missing runner becomes the plain modal run.
        // The member is tested because the parameter has already been moved from.
        if (!run_) run_ = [](QFileDialog& dialog) { return dialog.exec(); };
    }

    std::optional<std::string> ChooseFile(QWidget* parent, FileRequest request) override {
        // Titled after the menu command that asks.
        const ControlId command = request == FileRequest::Save ? ControlId::MSave : ControlId::MOpen;
        QFileDialog dialog(parent, ToQString(Tr(LayoutOf(command).Text)), StartFolder(), GameFileFilter());
        // Qt's own dialog, so that the options below hold on every desktop.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (request == FileRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // Qt adds this only to a name without a suffix: "north" becomes "north.tvn",
            // "north.old" stays.
            dialog.setDefaultSuffix(QString::fromUtf8(GameFileSuffix));
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        }
        FollowGameZoom(&dialog);
        // A cancelled dialog leaves the remembered folder as it was.
        if (run_(dialog) != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        lastFolder_ = QFileInfo(files.first()).absolutePath();
        // Back to the system's bytes, the form the command line and the recent games also use for
        // paths.
        return QFile::encodeName(files.first()).toStdString();
    }

    void FileUsed(const QString& path) override { lastFolder_ = QFileInfo(path).absolutePath(); }

    void ShowMessage(QWidget* parent, const QString& text) override { ShowMessageBox(parent, text); }
    void ShowError(QWidget* parent, const QString& text) override { ShowErrorBox(parent, text); }

private:
    // The folder of the last file chosen, while it still exists.
    QString StartFolder() const {
        // Checked at each use, since the folder may have been removed since.
        if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
        return DocumentsFolder();
    }

    FileDialogRunner run_;
    QString lastFolder_;
};

}  // namespace

bool Dialogs::Ask(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* agreed = box.addButton(yes, QMessageBox::AcceptRole);
    // Enter answers no. Esc and closing the box count as the reject button, so they answer no too.
    box.setDefaultButton(box.addButton(no, QMessageBox::RejectRole));
    FollowGameZoom(&box);
    box.exec();
    return box.clickedButton() == agreed;
}

std::string Dialogs::ShowReign(QWidget* parent, const ReignReport& report) { return ShowReignDialog(parent, report); }

void Dialogs::ShowTopTen(QDialog& dialog) { dialog.exec(); }

QString GameFileFilter() {
    return ToQString(Tr(GameFileKind)) + QStringLiteral(" (*.") + QString::fromUtf8(GameFileSuffix) + QLatin1Char(')');
}

void ShowMessageBox(QWidget* parent, const QString& text) { ShowBox(parent, text, QMessageBox::NoIcon); }

void ShowErrorBox(QWidget* parent, const QString& text) { ShowBox(parent, text, QMessageBox::Critical); }

QString DocumentsFolder() {
    // Qt may return an empty path or name a folder that was never created, so both are tested.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

std::unique_ptr<Dialogs> MakeQtDialogs(FileDialogRunner run) { return std::make_unique<QtDialogs>(std::move(run)); }

}  // namespace tv::ui

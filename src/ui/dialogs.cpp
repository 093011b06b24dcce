#include "ui/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/app.h"

namespace tv::ui {

namespace {

class QtDialogs final : public Dialogs {
public:
    std::optional<std::string> ChooseFile(QWidget* parent, FileRequest request) override {
        QFileDialog dialog(parent, QString(), QString(), QStringLiteral("Тервания (*.tvn)"));
        // Qt's own dialog, so that the options below hold on every desktop.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (request == FileRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QStringLiteral("tvn"));
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        return QFile::encodeName(files.first()).toStdString();
    }

    void ShowMessage(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void ShowError(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(AppTitle), text, QMessageBox::Ok, parent);
        box.exec();
    }
};

}  // namespace

std::unique_ptr<Dialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

}  // namespace tv::ui

/*
 * Answers the document's requests with Qt widgets: questions and dialogs run modally over Owner()
 * and their outcome comes back as the return value. Saves are remembered in a map that
 * ResultSaved() fills and SavedResolved() reads, both through SavedFileKey(), so the two must keep
 * using the same key. The size calls work on the window with its frame and do nothing useful until
 * SetWindow() has been given one.
 */
#include "ui/QtHost.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "ui/CSaveResultDialog.h"
#include "ui/FileSelectionDialogs.h"
#include "ui/HostTexts.h"
#include "ui/ProgressDialog.h"
#include "view/QtDisplayFont.h"

namespace tolvane {
namespace {

// The name a saved file is kept under, so that the command line's name for it finds it however
// the save spelt it.
std::string SavedFileKey(const std::string& fileName) {
    std::error_code error;
    // weakly_canonical() resolves links in the part of the path that exists and only normalises
    // the rest, so the file need not exist. The error_code form does not throw for a path that
    // cannot be resolved; the name as given is then the key.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(fileName, error);
    return error ? fileName : canonical.string();
}

}  // namespace

void QtHost::ResultSaved(const std::string& fileName, bool conflictsOpen) {
    // A later save to the same file overwrites the entry, so only the last one counts.
    savedOpen_[SavedFileKey(fileName)] = conflictsOpen;
}

bool QtHost::SavedResolved(const std::string& fileName) const {
    const auto saved = savedOpen_.find(SavedFileKey(fileName));
    // A file never saved and one saved with conflicts open both give false.
    return saved != savedOpen_.end() && !saved->second;
}

void QtHost::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, "Tolvane", HostText(text), QMessageBox::Ok, Owner());
    box.exec();
}

Answer QtHost::AskYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, "Tolvane", HostText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
    // Escape and closing the box count as its Cancel button, so they end in the default branch.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

ConflictSave QtHost::AskConflictSave(const std::string& text) {
    QMessageBox box(QMessageBox::Question, "Tolvane", HostText(text), QMessageBox::NoButton,
                    Owner());
    // The default loses nothing: a key pressed in passing keeps every conflict in the file.
    QPushButton* markers =
        box.addButton(QCoreApplication::translate("tolvane::QtHost", "Save with Markers"),
                      QMessageBox::AcceptRole);
    QPushButton* shown =
        box.addButton(QCoreApplication::translate("tolvane::QtHost", "Save as Shown"),
                      QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(markers);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // For buttons added with their own text the value of exec() does not tell which was pressed,
    // so the clicked button is compared by pointer. Whatever is neither of the two, Escape
    // included, cancels the save.
    if (box.clickedButton() == markers) return ConflictSave::WithMarkers;
    if (box.clickedButton() == shown) return ConflictSave::AsShown;
    return ConflictSave::Cancel;
}

void QtHost::UpdateResultsBar(const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&, const std::string&) {}

void QtHost::UpdateAllViews(ViewHint) {}

void QtHost::BeginBlockEdit(const std::string&) {}

bool QtHost::EndBlockEdit() {
    return true;
}

std::unique_ptr<RunProgress> QtHost::MakeProgress(int captionId) {
    return std::make_unique<QtRunProgress>(captionId, Owner());
}

bool QtHost::RunSaveDialog(SaveResultState& state) {
    CSaveResultDialog dialog(state, Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtHost::RunDiffFilesDialog(DiffFilesState& state) {
    CDiffFilesDlg dialog(state, Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtHost::RunMergeFilesDialog(MergeFilesState& state) {
    CMergeFilesDlg dialog(state, Owner());
    return dialog.exec() == QDialog::Accepted;
}

void QtHost::PathNameChanged(const std::string&) {}

void QtHost::ModifiedChanged(bool) {}

void QtHost::GetMainWindowSize(int& height, int& width) {
    height = width = 0;
    // window_ is a QPointer and turns null when the window is destroyed, so this also covers calls
    // after that; the caller then gets 0 by 0.
    if (!window_) return;
    const QRect outer = window_->frameGeometry();
    height = outer.height();
    width = outer.width();
}

// resize() sets the size inside the window's frame; the frame's own share is kept off it.
void QtHost::SetMainWindowSize(int height, int width) {
    if (!window_) return;
    const QRect outer = window_->frameGeometry();
    const QRect inner = window_->geometry();
    // With a frame of 816 by 639 around an inside of 800 by 600, a request for 1016 by 739 resizes
    // the inside to 1000 by 700. The floor of 1 keeps a request smaller than the frame from
    // becoming zero or negative.
    window_->resize(std::max(1, width - (outer.width() - inner.width())),
                    std::max(1, height - (outer.height() - inner.height())));
}

void QtHost::BeginWaitCursor() {
    // Qt stacks override cursors, so each call needs its own EndWaitCursor() before the former
    // cursor returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtHost::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

// Qt substitutes a font for any name; a name that no installed family carries counts as a font
// that cannot be made.
std::unique_ptr<DisplayFont> QtHost::CreateDisplayFont(const std::string& faceName, int height) {
    const QString family = QString::fromStdString(faceName);
    // Height 0 is refused here because setPixelSize() needs a positive size; a negative height
    // counts by its magnitude, so -13 gives 13 pixels.
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive) || height == 0)
        return nullptr;
    QFont font(family);
    font.setPixelSize(std::abs(height));
    font.setWeight(QFont::Normal);
    return std::make_unique<QtDisplayFont>(font);
}

bool QtHost::OpenFolders(const std::vector<std::string>& names, const KeySwitches& switches) {
    // Calling an empty std::function throws, so an unset openFolders is tested first and gives
    // false.
    return openFolders && openFolders(names, switches);
}

}  // namespace tolvane

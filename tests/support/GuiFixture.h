// Set-up shared by the GUI tests: a scripted host, a settings file of the test's own, and the real
// main window with the document and view of its first tab, shown on the offscreen platform with a
// fixed-pitch font whose metrics the tests can rely on. The view draws rows as the Parts have
// them, without the in-line highlight; the highlight's own tests turn it on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/BatchRun.h"
#include "app/SettingsStore.h"
#include "support/ScriptedQtHost.h"
#include "support/TempDir.h"
#include "ui/CMainFrame.h"
#include "ui/ComparisonPane.h"
#include "view/CTolvaneView.h"

namespace tolvane::testing {

class GuiTest : public ::testing::Test {
protected:
    static constexpr const char* kFontName = "DejaVu Sans Mono";
    static constexpr int kFontHeight = 13;

    void SetUp() override {
        // The temporary folder is one of the test's own, so that the test's files count as the
        // user's: the recent comparisons leave out runs in the temporary folder.
        if (const char* tmpdir = std::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
        std::filesystem::create_directory(TemporaryFolder());
        ::setenv("TMPDIR", TemporaryFolder().c_str(), 1);
        settings_ = std::make_unique<SettingsFile>(dir.Path("TOLVANE.INI"));
        frame = std::make_unique<CMainFrame>(host, *settings_);
        doc = &frame->Document();
        doc->SetFont(kFontName, kFontHeight);
        frame->View().SetInlineHighlight(false);
        frame->setAcceptDrops(true);
        frame->resize(800, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->View().OnInitialUpdate();
    }

    void TearDown() override {
        // No save question when the window goes.
        for (int i = 0; i < frame->TabCount(); ++i) {
            if (auto* pane = qobject_cast<ComparisonPane*>(frame->Page(i)))
                pane->Document().SetModifiedFlag(false);
        }
        frame.reset();
        if (savedTmpdir_)
            ::setenv("TMPDIR", savedTmpdir_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    std::string TemporaryFolder() const { return dir.Path("tmp"); }

    CTolvaneView& View() { return frame->View(); }

    void Diff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        ASSERT_TRUE(doc->RunDiff(false, false, false, false, dir.WriteLines("a", a),
                                 dir.WriteLines("b", b)));
    }
    void Merge(const std::vector<std::string>& base, const std::vector<std::string>& a,
               const std::vector<std::string>& b) {
        ASSERT_TRUE(doc->RunMerge(false, false, false, false, dir.WriteLines("base", base),
                                  dir.WriteLines("first", a), dir.WriteLines("second", b)));
    }

    // Selects rows first..last as the user does: a click, then a Shift+click.
    void SelectRows(int first, int last) {
        const int lh = View().LineHeight();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(40, first * lh + lh / 2));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(40, last * lh + lh / 2));
    }

    // What the view's pane shows now.
    QImage Grab() {
        QApplication::processEvents();
        return View().viewport()->grab().toImage();
    }

    TempDir dir;
    ScriptedQtHost host;
    std::unique_ptr<SettingsFile> settings_;
    CTolvaneDoc* doc = nullptr;  // the first tab's
    std::unique_ptr<CMainFrame> frame;

private:
    std::optional<std::string> savedTmpdir_;
};

// The same, for tests that work the window with keys after a run: a run's progress window takes
// the activation with it, and the user is back in the main window, where the keys go.
class ActiveWindowTest : public GuiTest {
protected:
    void Diff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        GuiTest::Diff(a, b);
        Activate();
    }
    void Merge(const std::vector<std::string>& base, const std::vector<std::string>& a,
               const std::vector<std::string>& b) {
        GuiTest::Merge(base, a, b);
        Activate();
    }
    void Activate() {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
};

}  // namespace tolvane::testing

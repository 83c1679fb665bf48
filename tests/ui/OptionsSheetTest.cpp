/*
 * Drives the real property sheet with simulated clicks and keys and checks each result in up to
 * three places: the document, the window or view, and the settings file read back from disk. A
 * test opens a sheet on the fixture's document, settings and frame, edits controls found by object
 * name, then presses Apply, OK or Cancel. The second page takes part only once it has been shown,
 * so tests that edit its fields switch to it first. Colour and font choosers are replaced by
 * callbacks on the first page, which keeps a nested modal dialog from blocking the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "support/GuiFixture.h"
#include "ui/CMyPropertyPage1.h"
#include "ui/CMyPropertyPage2.h"
#include "ui/CMyPropertySheet.h"
#include "ui/FontChooser.h"
#include "view/ResultPainter.h"

namespace tolvane::testing {
namespace {

class OptionsSheet : public GuiTest {
protected:
    // The caller owns the sheet although the frame is its parent; as a local of the test it is
    // destroyed before the fixture's frame. The exposure check is an EXPECT because ASSERT macros
    // need a function that returns void.
    std::unique_ptr<CMyPropertySheet> Open() {
        auto sheet = std::make_unique<CMyPropertySheet>(*doc, *settings_, frame.get());
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return sheet;
    }
    // A control of the sheet, by its object name.
    template <typename Widget>
    static Widget* Find(QWidget& sheet, const char* name) {
        // The search goes through all descendants, so controls on either tab are found, including
        // those on the page not shown.
        auto* widget = sheet.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QPushButton* Button(QWidget& sheet, const char* name) {
        return Find<QPushButton>(sheet, name);
    }
    static QLineEdit* Field(QWidget& sheet, const char* name) {
        return Find<QLineEdit>(sheet, name);
    }
    static QComboBox* Combo(QWidget& sheet, const char* name) {
        return Find<QComboBox>(sheet, name);
    }
    // More than navigation: showing this page enables Apply and makes its values part of what is
    // written.
    static void ShowSettingsPage(CMyPropertySheet& sheet) {
        Find<QTabWidget>(sheet, "tabs")->setCurrentIndex(1);
    }
    // Selecting everything first makes the typed keys replace the old value instead of adding to
    // it.
    static void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Works only for an editable combo box, since lineEdit() is null for any other.
    static void TypeInCombo(QComboBox* box, const QString& text) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    // Reads the file afresh at each call, so it sees only what has really reached the disk.
    std::string Stored() { return ReadFile(settings_->Path()); }
    // Includes the title bar and borders, because the height on the settings page is compared with
    // the outer size of the window.
    int WindowHeight() { return frame->frameGeometry().height(); }
};

TEST_F(OptionsSheet, DefaultFontShowsAsDefaultAndOkWritesNoFont) {
    doc->SetFont("(default)", 0);
    auto sheet = Open();
    EXPECT_EQ(sheet->windowTitle(), "Property Sheet");
    EXPECT_EQ(Find<QTabWidget>(*sheet, "tabs")->tabText(0), "Font and Colors");
    EXPECT_EQ(Find<QTabWidget>(*sheet, "tabs")->tabText(1), "Diff/Merge Settings");
    EXPECT_EQ(Field(*sheet, "fontNameField")->text(), "(default)");
    EXPECT_EQ(Field(*sheet, "fontSizeField")->text(), "0");
    EXPECT_FALSE(Button(*sheet, "applyButton")->isEnabled());
    QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    EXPECT_EQ(Stored().find("[Font]"), std::string::npos);
    // Shows that OK did write the first page, so the missing font section is a choice and not a
    // save that never happened.
    EXPECT_NE(Stored().find("Background = "), std::string::npos);
    EXPECT_EQ(Stored().find("Tabspace"), std::string::npos) << "page 2 was never shown";
}

TEST_F(OptionsSheet, NumbersGoToTheDocumentWithinLimitsAndToTheSettingsAsTyped) {
    struct Case {
        QString tab, lineWindow, height;
        int docTab, docLineWindow, pageHeight;
        const char* storedTab;
        const char* storedLineWindow;
    };
    // The first row types 12, 50 and 20: the document gets 8 and 100 and the page height becomes
    // 100, yet the file keeps 12 and 50. In the last row "x" and "abc" count as 0, which is stored
    // as 0 but reaches the document as 1 and 100.
    const std::vector<Case> cases = {
        {"12", "50", "20", 8, 100, 100, "Tabspace = 12", "LineWindow = 50"},
        {"0", "2000", "480", 1, 2000, 480, "Tabspace = 0", "LineWindow = 2000"},
        {"x", "abc", "520", 1, 100, 520, "Tabspace = 0", "LineWindow = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab.toStdString());
        auto sheet = Open();
        ShowSettingsPage(*sheet);
        EXPECT_TRUE(Button(*sheet, "applyButton")->isEnabled())
            << "showing the page counts as an edit";
        TypeInCombo(Combo(*sheet, "tabSpacingBox"), c.tab);
        TypeInCombo(Combo(*sheet, "lineWindowBox"), c.lineWindow);
        Type(Field(*sheet, "heightField"), c.height);
        QTest::mouseClick(Button(*sheet, "applyButton"), Qt::LeftButton);
        EXPECT_EQ(doc->tabSpacing, c.docTab);
        EXPECT_EQ(doc->options.lineWindow, c.docLineWindow);
        EXPECT_EQ(sheet->Page2().values.height, c.pageHeight);
        // The window cannot shrink below what its bars need, but goes as far as that.
        if (c.pageHeight >= 400) {
            EXPECT_EQ(WindowHeight(), c.pageHeight);
        } else {
            EXPECT_LT(WindowHeight(), 400);
        }
        EXPECT_EQ(Field(*sheet, "heightField")->text(), c.height)
            << "the field shows what was typed";
        EXPECT_NE(Stored().find(c.storedTab), std::string::npos) << Stored();
        EXPECT_NE(Stored().find(c.storedLineWindow), std::string::npos);
        // Unlike the tab and line window values, the height is stored after limiting: typing 20
        // stores 100.
        EXPECT_NE(Stored().find("Height = " + std::to_string(c.pageHeight)), std::string::npos);
        QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    }
}

TEST_F(OptionsSheet, CancelAfterApplyPutsEverythingBack) {
    // Makes the check box start unticked, so that the single click below turns the option on.
    settings_->WriteString("Diff", "WorkHarder", "false");
    const int height = WindowHeight();
    const int tabs = doc->tabSpacing;
    // A copy, because Apply changes the document's colours in place and the old ones are needed
    // for comparison.
    const DisplayColors colors = doc->colors;
    auto sheet = Open();
    sheet->Page1().chooseColor = [] { return QColor(1, 2, 3); };
    QTest::mouseClick(Button(*sheet, "color1012"), Qt::LeftButton);
    ShowSettingsPage(*sheet);
    TypeInCombo(Combo(*sheet, "tabSpacingBox"), "3");
    Type(Field(*sheet, "heightField"), "450");
    QTest::mouseClick(Find<QCheckBox>(*sheet, "workHarderBox"), Qt::LeftButton);
    QTest::mouseClick(Button(*sheet, "applyButton"), Qt::LeftButton);
    // These assertions prove that Apply took effect; otherwise the checks after Cancel would pass
    // with nothing to undo.
    ASSERT_EQ(doc->tabSpacing, 3);
    ASSERT_EQ(doc->colors[ColorSlot::Background], PackColor(1, 2, 3));
    ASSERT_TRUE(doc->options.workHarder);

    QTest::mouseClick(Button(*sheet, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(doc->tabSpacing, tabs);
    EXPECT_EQ(doc->colors, colors);
    EXPECT_FALSE(doc->options.workHarder);
    EXPECT_EQ(WindowHeight(), height);
    // Apply has already written the new values, so Cancel must write the old ones to the file
    // again, not merely restore them in memory.
    EXPECT_NE(Stored().find("WorkHarder = false"), std::string::npos);
    EXPECT_NE(Stored().find("Tabspace = " + std::to_string(tabs)), std::string::npos);
    EXPECT_NE(Stored().find("Background = " + std::to_string(colors[ColorSlot::Background])),
              std::string::npos);
}

// The counterpart of cancelling after Apply: undoing must not add entries for a page whose values
// were never applied.
TEST_F(OptionsSheet, CancelLeavesAPageNeverShownAlone) {
    auto sheet = Open();
    QTest::mouseClick(Button(*sheet, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(Stored().find("Tabspace"), std::string::npos);
    EXPECT_EQ(Stored().find("LineWindow"), std::string::npos);
}

TEST_F(OptionsSheet, AWindowSizeThatIsNoWholeNumberIsRefused) {
    auto sheet = Open();
    ShowSettingsPage(*sheet);
    Type(Field(*sheet, "widthField"), "wide");
    QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please enter an integer."});
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Stored().find("Width"), std::string::npos) << "nothing applied";
    // Surrounding blanks and a minus sign still make a whole number, so this is accepted and then
    // raised to the minimum, where "wide" was refused outright.
    Type(Field(*sheet, "widthField"), " -640 ");
    QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_NE(Stored().find("Width = 100"), std::string::npos) << "raised to 100";
}

TEST_F(OptionsSheet, ComboBoxesShowValuesOutsideTheirLists) {
    doc->options.lineWindow = 2000;
    auto sheet = Open();
    ShowSettingsPage(*sheet);
    // An index of -1 means no list entry matches; the value must still appear as text, or pressing
    // OK could replace it with another.
    EXPECT_EQ(Combo(*sheet, "lineWindowBox")->currentIndex(), -1);
    EXPECT_EQ(Combo(*sheet, "lineWindowBox")->currentText(), "2000");
    EXPECT_EQ(Combo(*sheet, "tabSpacingBox")->currentText(), QString::number(doc->tabSpacing));
}

TEST_F(OptionsSheet, ColourSamplesAndTheRedrawnView) {
    Diff({"same", "    "}, {"same"});  // a deleted line of blanks: its band has no ink
    auto sheet = Open();
    CMyPropertyPage1& page = sheet->Page1();
    page.chooseColor = [] { return QColor(10, 200, 30); };
    // "excluded text:" shows its sample on the Deleted colour; choosing Deleted redraws it.
    QTest::mouseClick(Button(*sheet, "color1015"), Qt::LeftButton);
    EXPECT_TRUE(Button(*sheet, "applyButton")->isEnabled());
    // Grabbing the button renders it as it looks now, before OK, so the sample must follow a
    // choice that is still pending.
    const QImage excludedSample = Button(*sheet, "color1014")->grab().toImage();
    // Three pixels from the right edge at half height, to read the background beside the sample
    // text and not a letter.
    EXPECT_EQ(excludedSample.pixelColor(excludedSample.width() - 3, excludedSample.height() / 2),
              QColor(10, 200, 30));
    QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    EXPECT_EQ(doc->colors[ColorSlot::Deleted], PackColor(10, 200, 30));
    const QImage shown = Grab();
    // The middle of the second row, where the deleted line is: with a line height of 16 this gives
    // 16 + 8 = 24.
    const int row = View().LineHeight() + View().LineHeight() / 2;
    EXPECT_EQ(shown.pixelColor(34, row), QColor(10, 200, 30)) << "the deleted row's band";
}

// The font and colour buttons take the focus when clicked; Return afterwards is still OK.
TEST_F(OptionsSheet, ReturnAfterAChooserButtonPressesOk) {
    for (const char* name : {"chooseFontButton", "color1012"}) {
        SCOPED_TRACE(name);
        auto sheet = Open();
        // Without an active window no widget would hold the focus, and the Return below would have
        // no target.
        QApplication::setActiveWindow(sheet.get());
        int asked = 0;
        // An empty optional stands for a chooser that was cancelled. Both callbacks raise the same
        // counter, so the checks below serve either button.
        sheet->Page1().chooseFont = [&] {
            ++asked;
            return std::optional<QFont>();
        };
        sheet->Page1().chooseColor = [&] {
            ++asked;
            return std::optional<QColor>();
        };
        QTest::mouseClick(Button(*sheet, name), Qt::LeftButton);
        ASSERT_EQ(asked, 1);
        // Sent to whichever widget really has the focus, so the test covers what the click did to
        // it instead of assuming it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(asked, 1) << "Return opened the chooser again";
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
        EXPECT_FALSE(sheet->isVisible());
    }
}

TEST_F(OptionsSheet, ChosenFontReachesTheViewAndTheSettings) {
    auto sheet = Open();
    // The callback supplies a complete font, so the field, the document and the file can all be
    // checked against the one size, 20.
    sheet->Page1().chooseFont = [] {
        QFont font(kFontName);
        font.setPointSize(20);
        return std::optional<QFont>(font);
    };
    QTest::mouseClick(Button(*sheet, "chooseFontButton"), Qt::LeftButton);
    EXPECT_EQ(Field(*sheet, "fontSizeField")->text(), "20");
    QTest::mouseClick(Button(*sheet, "okButton"), Qt::LeftButton);
    std::string name;
    int size = 0;
    ASSERT_TRUE(doc->GetFont(name, size));
    EXPECT_EQ(size, 20);
    EXPECT_NE(Stored().find("Size = 20"), std::string::npos);
    Diff({"a"}, {"b"});
    // The size is in points and the line height in pixels: at 96 dots per inch, 20 points are
    // about 27 pixels.
    EXPECT_GT(View().LineHeight(), 20);
}

// The in-line highlight is on unless the settings file says otherwise; the settings page turns
// it off and on for the view at once and stores it under "View", "InlineHighlight"; Cancel
// puts it back.
TEST_F(OptionsSheet, InlineHighlightIsAnOptionStoredInTheSettings) {
    {
        // Lives only in this block, so it is gone before the host is pointed back at the fixture's
        // frame below.
        CMainFrame fresh(host, *settings_);
        EXPECT_TRUE(fresh.View().InlineHighlight()) << "on by default";
    }
    host.SetWindow(frame.get());
    // Sets the opening value that Cancel must later restore, whatever the settings held before.
    View().SetInlineHighlight(true);
    Diff({"value = old;"}, {"value = new;"});
    // Built by hand because Open() passes no view, and the sheet needs one here to switch the
    // highlight at once.
    auto sheet = std::make_unique<CMyPropertySheet>(*doc, *settings_, frame.get(), &View());
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    ShowSettingsPage(*sheet);
    auto* box = Find<QCheckBox>(*sheet, "highlightBox");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), "Highlight changes within lines:");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(Button(*sheet, "applyButton"), Qt::LeftButton);
    EXPECT_FALSE(View().InlineHighlight());
    EXPECT_NE(Stored().find("[View]"), std::string::npos);
    EXPECT_NE(Stored().find("InlineHighlight = false"), std::string::npos) << Stored();
    QTest::mouseClick(Button(*sheet, "cancelButton"), Qt::LeftButton);
    EXPECT_TRUE(View().InlineHighlight()) << "Cancel restores the opening value";
    EXPECT_NE(Stored().find("InlineHighlight = true"), std::string::npos);

    // Cancel has just stored true, so the opposite is written before another window is made;
    // finding it off then proves that the file was read.
    settings_->WriteString("View", "InlineHighlight", "false");
    CMainFrame later(host, *settings_);
    EXPECT_FALSE(later.View().InlineHighlight()) << "read when the window is made";
    // The second window is still alive here and is destroyed when the test ends, so the host must
    // be back on the fixture's frame before that.
    host.SetWindow(frame.get());
}

// The font chooser lists fixed-pitch fonts and opens on the face in use in its upright style of
// normal weight, never on an oblique or bold variant.
TEST_F(OptionsSheet, FontChooserOpensOnTheRegularStyle) {
    struct Case {
        const char* name;
        QFont current;
    };
    QFont oblique(kFontName);
    oblique.setStyle(QFont::StyleOblique);
    QFont bold(kFontName);
    bold.setBold(true);
    // The last row starts from the application's default font, which need not be fixed-pitch; the
    // chooser must still settle on one that is.
    const std::vector<Case> cases = {
        {"the view's font", View().Font()},
        {"an oblique font in use", oblique},
        {"a bold font in use", bold},
        {"the default font", QFont()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QFontDialog> chooser = MakeFontChooser(c.current, frame.get());
        chooser->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
        // Read after the dialog is shown, so it is the font the chooser settled on, not merely the
        // one it was given.
        const QFont shown = chooser->currentFont();
        EXPECT_EQ(shown.style(), QFont::StyleNormal);
        EXPECT_EQ(shown.weight(), QFont::Normal);
        // QFontInfo describes the font the system actually matched, whereas QFont only repeats
        // what was requested.
        EXPECT_TRUE(QFontInfo(shown).fixedPitch()) << shown.family().toStdString();
        EXPECT_TRUE(chooser->testOption(QFontDialog::MonospacedFonts));
        chooser->reject();
    }
}

}  // namespace
}  // namespace tolvane::testing

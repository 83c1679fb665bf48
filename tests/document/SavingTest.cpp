#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace tolvane::testing {
namespace {

using Saving = DocumentTest;

TEST_F(Saving, SaveWithoutAFileAsksAndCancelLeavesEverything) {
    Diff({"a"}, {"b"});
    doc.SetModifiedFlag();
    doc.OnFileSave();
    EXPECT_EQ(host.saveDialogs, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.outputFile.empty());
}

TEST_F(Saving, SaveAsChoosesFileAndModeThenSaveReusesThem) {
    Diff({"a"}, {"b"});
    const std::string path = dir.Path("chosen");
    host.saveDialogReply = [&](SaveResultState& state) {
        state.fileName = path;
        state.ClickModeBox(SaveResultState::kAnnotatedBox);
        return true;
    };
    doc.OnFileSaveAs();
    EXPECT_EQ(ReadFile(path), " c|a\n C|b\n");
    EXPECT_EQ(doc.outputFile, path);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(host.pathNames, std::vector<std::string>{path});
    doc.ToggleExclusion(0, 1, true);
    doc.OnFileSave();
    EXPECT_EQ(host.saveDialogs, 1) << "Save with a file set does not ask";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Saving, SaveAsOffersTheCurrentFile) {
    doc.SetOutputFile(dir.Path("set"));
    std::string offered;
    host.saveDialogReply = [&](SaveResultState& state) {
        offered = state.fileName;
        state.fileName.clear();
        return true;
    };
    doc.OnFileSaveAs();
    EXPECT_EQ(offered, dir.Path("set"));
    EXPECT_EQ(doc.outputFile, dir.Path("set")) << "an empty name changes nothing";
    EXPECT_FALSE(std::filesystem::exists(dir.Path("set")));
}

TEST_F(Saving, SaveModifiedQuestionAndAnswers) {
    struct Case {
        const char* name;
        std::string outputFile;
        Answer answer;
        bool dialogOk;
        bool expectedResult;
        bool expectedWritten;
    };
    const std::vector<Case> cases = {
        {"cancel keeps the document open", "", Answer::Cancel, false, false, false},
        {"no closes without saving", "", Answer::No, false, true, false},
        {"yes, then the dialog cancelled", "", Answer::Yes, false, false, false},
        {"yes, then a file chosen", "", Answer::Yes, true, true, true},
        {"yes with an output file set", "set", Answer::Yes, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost caseHost;
        CTolvaneDoc caseDoc(caseHost, {});
        const std::string path = dir.Path(std::string("out-") + c.name);
        if (!c.outputFile.empty()) caseDoc.SetOutputFile(path);
        caseHost.answers.push_back(c.answer);
        caseHost.saveDialogReply = [&](SaveResultState& state) {
            state.fileName = path;
            return c.dialogOk;
        };
        caseDoc.SetModifiedFlag();
        EXPECT_EQ(caseDoc.SaveModified(), c.expectedResult);
        EXPECT_EQ(
            caseHost.questions,
            std::vector<std::string>{c.outputFile.empty() ? "Save merge output?"
                                                          : "Save merge output to " + path + "?"});
        EXPECT_EQ(std::filesystem::exists(path), c.expectedWritten);
    }
}

TEST_F(Saving, UnmodifiedDocumentClosesWithoutAsking) {
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(Saving, SaveModifiedFailsWhenTheFileCannotBeWritten) {
    doc.SetOutputFile(dir.Path("missing/out"));
    doc.SetModifiedFlag();
    host.answers.push_back(Answer::Yes);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Unable to open output file " + dir.Path("missing/out")});
}

TEST(SaveResultState, ModeBoxesActAsOneChoice) {
    SaveResultState state;
    state.ClickModeBox(SaveResultState::kConditionalBox);
    EXPECT_EQ(state.outputMode, OutputMode::Conditional);
    EXPECT_TRUE(state.conditionalBox);
    EXPECT_FALSE(state.plainBox || state.annotatedBox);
    state.ClickModeBox(SaveResultState::kConditionalBox);
    EXPECT_TRUE(state.conditionalBox) << "clicking the set box leaves it set";
    state.ClickModeBox(SaveResultState::kPlainBox);
    EXPECT_EQ(state.outputMode, OutputMode::Plain);
    EXPECT_TRUE(state.plainBox);
    EXPECT_FALSE(state.conditionalBox || state.annotatedBox);
}

}  // namespace
}  // namespace tolvane::testing

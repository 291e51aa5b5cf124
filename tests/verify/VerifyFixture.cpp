/*
 * Runs a whole verification from the menu action and turns what the windows, the log and the
 * message boxes show into plain strings. SetUp installs the scripted interaction, Start builds the
 * forms over the given drives, and Verify may then be called repeatedly on the same windows. The
 * reading helpers use Form and Results, so they need Start first.
 */
#include "VerifyFixture.h"

#include <QPlainTextEdit>

#include "ChildWidget.h"
#include "platform/Application.h"
#include "sha/Sha1.h"

namespace {

std::string Text(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

int WatchingInteraction::ShowMessage(const platform::TMessageRequest& request) {
    // Noted before the request is passed on for its answer. The main form must exist by now, while
    // the result window may not.
    AtMessages.push_back(
        {LinesOf(LogoAppForm->RichEdit), PagesDlg1 != nullptr && PagesDlg1->isVisible()});
    return TScriptedInteraction::ShowMessage(request);
}

void VerifyTest::SetUp() {
    WindowTest::SetUp();
    platform::SetInteraction(&Seam);
}

void VerifyTest::TearDown() {
    // Form is still null in a test that never called Start. Closing comes first because
    // DestroyForms ends the form's life.
    if (Form != nullptr)
        Form->close();
    platform::Application.DestroyForms();
    platform::ResetDrivesForTests();
    WindowTest::TearDown();
}

void VerifyTest::Start(std::vector<platform::TDrive> drives) {
    // The drives go in before the forms are created, as the main form already knows its removable
    // drives when Start returns.
    platform::SetDrivesForTests(std::move(drives));
    platform::Application.CreateForm(LogoAppForm);
    platform::Application.CreateForm(PagesDlg1);
    Form = LogoAppForm;
    Results = PagesDlg1;
    StartLogLines = Form->Log->Count();
}

void VerifyTest::Verify(const std::string& hashFile) {
    Seam.AnswerFile(hashFile);
    Form->Verify->trigger();
    // An answer left over would mean that the file chooser never opened.
    EXPECT_FALSE(Seam.Pending());
}

std::string VerifyTest::WriteHashFile(const std::string& relative,
                                      const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return Write(relative, content);
}

std::string VerifyTest::HashLine(const std::string& path) {
    char digest[41];
    EXPECT_EQ(DigestFile(&Sha1Engine, digest, path.c_str()), 1) << path;
    return std::string(digest, 40) + "\t" + path;
}

std::vector<std::string> VerifyTest::Header(const std::string& folder) {
    return {"# BEGINQORB - 0.6", "$ DIRS - " + folder + ";", "$ FILES - *.*;"};
}

std::vector<std::string> LinesOf(const QPlainTextEdit* edit) {
    // Splitting an empty text would give one empty line instead of none. An edit holding a single
    // empty line therefore also counts as empty.
    if (edit->document()->isEmpty())
        return {};
    std::vector<std::string> lines;
    for (const QString& line : edit->toPlainText().split(u'\n'))
        lines.push_back(Text(line));
    return lines;
}

std::vector<std::string> VerifyTest::LogSinceStart() const {
    std::vector<std::string> lines;
    for (int i = StartLogLines; i < Form->Log->Count(); ++i)
        lines.push_back((*Form->Log)[i]);
    return lines;
}

std::string VerifyTest::Status() const {
    return Text(Form->StatusBar->currentMessage());
}

std::string VerifyTest::TabCaption(int tab) const {
    return Text(Child<QTabWidget>(*Results, "PageControl1")->tabText(tab));
}

std::string VerifyTest::ActiveTab() const {
    return Text(Child<QTabWidget>(*Results, "PageControl1")->currentWidget()->objectName());
}

std::vector<std::string> VerifyTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : Seam.Messages())
        texts.push_back(message.Text);
    return texts;
}

std::vector<std::string> VerifyTest::Pane() const {
    return LinesOf(Form->RichEdit);
}

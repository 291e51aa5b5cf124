// The about box: its layout, and Enter closes it while Escape does not.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ChildWidget.h"
#include "MainWindowTest.h"

namespace {

// The box is the one the base fixture holds as About; neither test calls Start().
class AboutBoxTest : public MainWindowTest {};

TEST_F(AboutBoxTest, Layout) {
    TAboutBox& box = *About;
    EXPECT_EQ(box.objectName(), "AboutBox");
    EXPECT_EQ(box.windowTitle(), "About QORB");
    EXPECT_EQ(box.size(), QSize(375, 212));
    // Equal limits mean that the box cannot be resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(Child<QPushButton>(box, "OKButton")->geometry(), QRect(162, 183, 64, 26));
    EXPECT_EQ(Child<QPushButton>(box, "OKButton")->text(), "OK");
    EXPECT_TRUE(Child<QPushButton>(box, "OKButton")->isDefault());
    EXPECT_EQ(platform::TForm::ButtonModalResult(Child<QPushButton>(box, "OKButton")),
              platform::mrOk);
    EXPECT_EQ(Child<QPlainTextEdit>(box, "Memo")->geometry(), QRect(8, 8, 360, 169));
    EXPECT_TRUE(Child<QPlainTextEdit>(box, "Memo")->isReadOnly());
    // The text takes no focus, which leaves the OK button as the place where the keys go.
    EXPECT_EQ(Child<QPlainTextEdit>(box, "Memo")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Child<QPlainTextEdit>(box, "Memo")->toPlainText().toStdString(),
              "QORB 0.6\n\nQORB records and checks SHA-1 digests of files and encrypts files "
              "with AES.");
}

TEST_F(AboutBoxTest, EnterClosesItAndEscapeDoesNot) {
    TAboutBox& box = *About;
    // Starts as true, so the check below fails if the answer never runs.
    bool endedByEscape = true;
    QWidget* focused = nullptr;
    // Queued before ShowModal(), which returns once the showing has ended; the keys therefore have
    // to be sent from inside the answer.
    Script.AnswerForm([&](platform::TForm&) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        focused = box.focusWidget();
        QTest::keyClick(Child<QPushButton>(box, "OKButton"), Qt::Key_Escape);
        // Noted between the two keys, because Return ends the showing too and would hide an end
        // brought about by Escape.
        endedByEscape = box.ShowingEnded();
        QTest::keyClick(Child<QPushButton>(box, "OKButton"), Qt::Key_Return);
    });
    EXPECT_EQ(box.ShowModal(), platform::mrOk);
    EXPECT_FALSE(endedByEscape);
    EXPECT_EQ(focused, Child<QPushButton>(box, "OKButton"));
    EXPECT_FALSE(box.isVisible());
}

} // namespace

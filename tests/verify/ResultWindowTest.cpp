// The result window as its form builds it, and how it is closed.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ChildWidget.h"
#include "VerifyFixture.h"
#include "platform/Form.h"

namespace {

using ResultWindow = VerifyTest;

// Start builds the window without showing it, so every check here reads a hidden form. Positions
// are relative to the parent widget, which is why the parents are checked along with the
// rectangles.
TEST_F(ResultWindow, IsBuiltFromItsForm) {
    Start();
    EXPECT_EQ(Results->windowTitle().toStdString(), "File operations");
    EXPECT_EQ(Results->size(), QSize(670, 299));
    EXPECT_EQ(Results->minimumSize(), QSize(670, 299)); // a fixed dialog frame
    EXPECT_EQ(Results->maximumSize(), QSize(670, 299));
    EXPECT_FALSE(Results->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Results->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Results->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Results->isVisible());

    // An ASSERT, because the page lookups by index below mean nothing unless there are exactly
    // three tabs.
    ASSERT_EQ(Child<QTabWidget>(*Results, "PageControl1")->count(), 3);
    EXPECT_EQ(Child<QTabWidget>(*Results, "PageControl1")->widget(0),
              Child<QWidget>(*Results, "TabSheet1"));
    EXPECT_EQ(Child<QTabWidget>(*Results, "PageControl1")->widget(1),
              Child<QWidget>(*Results, "TabSheet2"));
    EXPECT_EQ(Child<QTabWidget>(*Results, "PageControl1")->widget(2),
              Child<QWidget>(*Results, "TabSheet3"));
    // These are the captions of the form itself, trailing blanks included. A number appears only
    // once a verification has written its results, as in "Modified files: 0".
    EXPECT_EQ(TabCaption(0), "Modified files:     ");
    EXPECT_EQ(TabCaption(1), "Deleted files:     ");
    EXPECT_EQ(TabCaption(2), "Added files:     ");
    EXPECT_EQ(ActiveTab(), "TabSheet3");
    EXPECT_EQ(Child<QTabWidget>(*Results, "PageControl1")->parentWidget(),
              Child<QFrame>(*Results, "Panel1"));
    // The tab control leaves a margin of 5 on each side of Panel1: 5 + 660 + 5 = 670 across and 5
    // + 255 + 5 = 265 down.
    EXPECT_EQ(Child<QTabWidget>(*Results, "PageControl1")->geometry(), QRect(5, 5, 660, 255));
    EXPECT_EQ(Child<QFrame>(*Results, "Panel1")->geometry(), QRect(0, 0, 670, 265));
    // Panel2 starts where Panel1 ends, and the two heights, 265 + 34, make up the 299 of the
    // window.
    EXPECT_EQ(Child<QFrame>(*Results, "Panel2")->geometry(), QRect(0, 265, 670, 34));

    EXPECT_EQ(Child<QPushButton>(*Results, "OKBtn")->parentWidget(),
              Child<QFrame>(*Results, "Panel2"));
    EXPECT_EQ(Child<QPushButton>(*Results, "OKBtn")->geometry(), QRect(589, 2, 75, 25));
    EXPECT_EQ(Child<QPushButton>(*Results, "OKBtn")->text().toStdString(), "OK");
    EXPECT_TRUE(Child<QPushButton>(*Results, "OKBtn")->isDefault());
    // This is the value ShowModal returns when the button ends a modal showing, as the last test
    // checks.
    EXPECT_EQ(platform::TForm::ButtonModalResult(Child<QPushButton>(*Results, "OKBtn")),
              platform::mrOk);

    for (QPlainTextEdit* edit : {Child<QPlainTextEdit>(*Results, "RichEdit1"),
                                 Child<QPlainTextEdit>(*Results, "RichEdit2"),
                                 Child<QPlainTextEdit>(*Results, "RichEdit3")}) {
        EXPECT_EQ(edit->geometry(), QRect(0, 7, 651, 221));
        EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_EQ(Child<QPlainTextEdit>(*Results, "RichEdit1")->parentWidget(),
              Child<QWidget>(*Results, "TabSheet1"));
    EXPECT_EQ(Child<QPlainTextEdit>(*Results, "RichEdit2")->parentWidget(),
              Child<QWidget>(*Results, "TabSheet2"));
    EXPECT_EQ(Child<QPlainTextEdit>(*Results, "RichEdit3")->parentWidget(),
              Child<QWidget>(*Results, "TabSheet3"));
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->parentWidget(),
              Child<QFrame>(*Results, "Panel1"));
    // Edit1 belongs to the panel and not to a page, so switching tabs does not hide it. Its right
    // edge, 533 + 131 = 664, lines up with that of OKBtn, 589 + 75.
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->geometry(), QRect(533, 1, 131, 21));
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit2")->parentWidget(),
              Child<QFrame>(*Results, "Panel2"));
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit2")->geometry(), QRect(7, 7, 572, 21));
}

// Uses show() instead of ShowModal, so there is no modal result to look at and visibility is the
// only outcome. The window is shown again before each way of closing, as the one before has hidden
// it.
TEST_F(ResultWindow, OkAndTheCloseBoxHideItWhenShownWithoutWaiting) {
    Start();
    Results->show();
    Child<QPushButton>(*Results, "OKBtn")->click();
    EXPECT_FALSE(Results->isVisible());
    Results->show();
    Results->close();
    EXPECT_FALSE(Results->isVisible());
    Results->show();
    QTest::keyClick(Results, Qt::Key_Return); // Enter clicks OK
    EXPECT_FALSE(Results->isVisible());
    Results->show();
    QTest::keyClick(Results, Qt::Key_Escape); // no Cancel button: Escape does nothing
    EXPECT_TRUE(Results->isVisible());
}

TEST_F(ResultWindow, OkEndsAModalShowing) {
    Start();
    // The click has to be scripted before ShowModal is called, since it is delivered while that
    // call is still running.
    Seam.AnswerForm([](platform::TForm& form) { platform::Click(form, "OKBtn"); });
    EXPECT_EQ(Results->ShowModal(), platform::mrOk);
    EXPECT_FALSE(Results->isVisible());
    EXPECT_EQ(Seam.Record.back().Title, "File operations");
}

} // namespace

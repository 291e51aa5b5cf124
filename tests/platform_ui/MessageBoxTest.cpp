// Message boxes: the component library's captions and French buttons, through both
// interactions.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "WindowTest.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/QtInteraction.h"

namespace {

// These tests check message boxes along two routes. MessageDlg and its captions run against the
// scripted interaction that the fixture holds, which gives a prepared answer and records what was
// asked. The real boxes are QMessageBox windows run through a TQtInteraction that RunQtBox builds
// for each call. Since showing a box blocks, RunQtBox queues its callback first, and that callback
// has to both inspect the box and close it.
class MessageBoxTest : public WindowTest {};

TEST_F(MessageBoxTest, CaptionsAreTheComponentLibrarys) {
    EXPECT_EQ(platform::MessageCaption(platform::mtWarning), "Avertissement");
    EXPECT_EQ(platform::MessageCaption(platform::mtError), "Erreur");
    EXPECT_EQ(platform::MessageCaption(platform::mtInformation), "Information");
    EXPECT_EQ(platform::MessageCaption(platform::mtConfirmation), "Confirmation");
    // A custom box takes the application's title as its caption. The title is a global, so it is
    // emptied again below. EXPECT_EQ does not leave the test on a failure, so that line is still
    // reached.
    platform::Application.Title = "QORB";
    EXPECT_EQ(platform::MessageCaption(platform::mtCustom), "QORB");
    platform::Application.Title.clear();
}

TEST_F(MessageBoxTest, MessageDlgGoesThroughTheInteraction) {
    // The answer has to be in the script before the call, because MessageDlg returns it without
    // waiting for anyone.
    Script.AnswerMessage(platform::mrCancel);
    EXPECT_EQ(platform::MessageDlg("File exists. Replace?", platform::mtWarning,
                                   platform::mbOK | platform::mbCancel),
              platform::mrCancel);
    ASSERT_EQ(Script.Messages().size(), 1u);
    const platform::TMessageRequest shown = Script.Messages()[0];
    EXPECT_EQ(shown.Caption, "Avertissement");
    EXPECT_EQ(shown.Text, "File exists. Replace?");
    EXPECT_EQ(shown.Type, platform::mtWarning);
    EXPECT_EQ(shown.Buttons, platform::mbOK | platform::mbCancel);
}

struct QtBoxCase {
    platform::TMsgDlgType Type;
    platform::TMsgDlgButtons Buttons;
    QMessageBox::Icon Icon;
    QStringList Texts; // in the order shown
    QString Default;   // the default button's text
    // Cancel's result where the box has that button, No's where it offers only Yes and No, and the
    // lone button's own result otherwise: a box with just OK gives mrOk on Escape.
    int EscapeResult;  // Escape (and the title-bar close)
};

// GoogleTest finds this through the namespace of QtBoxCase and uses it to describe the parameter,
// so a failing case reads like "Erreur OK".
void PrintTo(const QtBoxCase& test, std::ostream* out) {
    *out << platform::MessageCaption(test.Type) << ' ' << test.Texts.join('|').toStdString();
}

class QtMessageBoxTest : public WindowTest, public ::testing::WithParamInterface<QtBoxCase> {};

// Runs the box with the Qt interaction; `act` works on the box once it is up.
int RunQtBox(const platform::TMessageRequest& request,
             const std::function<void(QMessageBox&)>& act) {
    platform::TQtInteraction qt;
    // The zero timer is queued before ShowMessage blocks and fires inside the box's own event
    // loop, when the box is the active modal widget. `act` must close the box, or ShowMessage does
    // not return. Capturing by reference works because this frame stays alive until then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        act(*box);
    });
    return qt.ShowMessage(request);
}

TEST_P(QtMessageBoxTest, ButtonsCaptionDefaultAndResults) {
    const QtBoxCase& test = GetParam();
    const platform::TMessageRequest request{test.Type, platform::MessageCaption(test.Type), "Text",
                                            test.Buttons};
    const int escaped = RunQtBox(request, [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle().toStdString(), request.Caption);
        EXPECT_EQ(box.text(), "Text");
        EXPECT_EQ(box.icon(), test.Icon);
        EXPECT_EQ(box.defaultButton()->text(), test.Default);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(escaped, test.EscapeResult);
    // The two arrays run in parallel: clicking the button labelled all[i] must return results[i].
    const int results[] = {platform::mrYes, platform::mrNo, platform::mrOk, platform::mrCancel};
    const char* all[] = {"&Oui", "&Non", "OK", "Annuler"};
    for (int i = 0; i < 4; ++i) {
        if (!test.Texts.contains(all[i]))
            continue;
        // A click ends the box, so each button needs a fresh one. The confirmation case opens four
        // in all: one for Escape, then one each for "&Oui", "&Non" and "Annuler", with "OK"
        // skipped.
        const int clicked = RunQtBox(request, [&](QMessageBox& box) {
            QStringList shown;
            for (QAbstractButton* button : box.buttons())
                shown.append(button->text());
            // Both lists are sorted, so this compares which buttons are there and not their order,
            // which Qt leaves to the platform's style.
            shown.sort();
            QStringList expected = test.Texts;
            expected.sort();
            EXPECT_EQ(shown, expected);
            // The click does not destroy the box under this loop: ShowMessage can return only
            // after the callback has finished.
            for (QAbstractButton* button : box.buttons())
                if (button->text() == all[i])
                    button->click();
        });
        EXPECT_EQ(clicked, results[i]) << all[i];
    }
}

// A box names files, and a name is shown as it is: never read as markup.
TEST_F(MessageBoxTest, QtBoxShowsItsTextAsPlainText) {
    // The texts hold tags, an entity and a CR LF. Left to its automatic format, Qt would guess
    // whether such a text is markup, and "&amp;" could come out as "&".
    for (const char* text : {"<i>x</i>.txt", "a &amp; <b>b</b><br>c", "line\r\nnext <p>"}) {
        SCOPED_TRACE(text);
        RunQtBox({platform::mtError, "Erreur", text, platform::mbOK}, [&](QMessageBox& box) {
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.text().toStdString(), text);
            // This is the object name Qt gives the label inside a QMessageBox. Checking the label
            // as well covers what is painted and not just the box's properties.
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->text().toStdString(), text);
            box.buttons().front()->click();
        });
    }
}

// The cases cover a lone OK, a lone Yes, and pairs and triples with and without Cancel, so that
// each rule for Escape is met. In each of them the default is the first button listed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageBoxTest,
    ::testing::Values(
        QtBoxCase{
            platform::mtError, platform::mbOK, QMessageBox::Critical, {"OK"}, "OK", platform::mrOk},
        QtBoxCase{platform::mtWarning,
                  platform::mbOK | platform::mbCancel,
                  QMessageBox::Warning,
                  {"OK", "Annuler"},
                  "OK",
                  platform::mrCancel},
        QtBoxCase{platform::mtConfirmation,
                  platform::mbYes | platform::mbNo | platform::mbCancel,
                  QMessageBox::Question,
                  {"&Oui", "&Non", "Annuler"},
                  "&Oui",
                  platform::mrCancel},
        QtBoxCase{platform::mtError,
                  platform::mbYes,
                  QMessageBox::Critical,
                  {"&Oui"},
                  "&Oui",
                  platform::mrYes},
        QtBoxCase{platform::mtInformation,
                  platform::mbYes | platform::mbNo,
                  QMessageBox::Information,
                  {"&Oui", "&Non"},
                  "&Oui",
                  platform::mrNo}));

} // namespace

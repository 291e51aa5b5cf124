// The form base: modal results, the dialog keys, the title-bar close and the modal showing.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "WindowTest.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/QtInteraction.h"

using platform::TForm;

namespace {

// OK: default, result 1. Cancel: Escape, result 2. Keep: result 6, its handler may take it
// back. Plain: no result. Edit: a line edit that holds the focus.
class SampleForm : public TForm {
public:
    // The result properties and the cancel button are set before InitForm and the click handlers
    // are added after it. The tests count on ModalResult being filled in by the time such a
    // handler runs.
    explicit SampleForm(bool withCancel = true) {
        setObjectName("SampleForm");
        resize(200, 100);
        Edit = new QLineEdit(this);
        Ok = Button("OkBtn", platform::mrOk);
        Ok->setDefault(true);
        Cancel = Button("CancelBtn", platform::mrCancel);
        SetCancel(Cancel, withCancel);
        Keep = Button("KeepBtn", platform::mrYes);
        Plain = Button("PlainBtn", platform::mrNone);
        InitForm();
        for (QPushButton* button : {Ok, Cancel, Keep, Plain})
            OnClick(button, [this, button] {
                Clicks.push_back(button->objectName().toStdString());
                // Noted before Keep resets it below; noted afterwards, the mrYes it arrived with
                // would be lost.
                SeenResults.push_back(ModalResult);
                if (button == Keep && KeepOpen)
                    ModalResult = platform::mrNone;
            });
    }

    QPushButton* Button(const char* name, int modalResult) {
        auto* button = new QPushButton(name, this);
        button->setObjectName(name);
        // The result travels as a dynamic property of the button, and the object name is what the
        // tests click by and find in Clicks.
        button->setProperty("ModalResult", modalResult);
        return button;
    }

    QLineEdit* Edit;
    QPushButton *Ok, *Cancel, *Keep, *Plain;
    // While true, the Keep handler sets the result back to mrNone and so keeps the showing open.
    bool KeepOpen = true;
    std::vector<std::string> Clicks;
    std::vector<int> SeenResults;
};

class FormTest : public WindowTest {};

TEST_F(FormTest, ButtonModalResultReachesTheFormBeforeItsHandler) {
    SampleForm form;
    // The callback plays the user while ShowModal runs, so it must be queued before that call.
    Script.AnswerForm([](TForm& shown) { platform::Click(shown, "OkBtn"); });
    EXPECT_EQ(form.ShowModal(), platform::mrOk);
    EXPECT_EQ(form.SeenResults, std::vector<int>{platform::mrOk});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTest, HandlerSettingTheResultBackToZeroKeepsTheShowingOpen) {
    SampleForm form;
    // Starts as true so that a callback that never ran would fail the check below.
    bool endedAfterKeep = true;
    Script.AnswerForm([&](TForm& shown) {
        platform::Click(shown, "KeepBtn");
        endedAfterKeep = shown.ShowingEnded();
        platform::Click(shown, "PlainBtn");
        platform::Click(shown, "CancelBtn");
    });
    EXPECT_EQ(form.ShowModal(), platform::mrCancel);
    EXPECT_FALSE(endedAfterKeep);
    EXPECT_EQ(form.Clicks, (std::vector<std::string>{"KeepBtn", "PlainBtn", "CancelBtn"}));
    // Keep arrives with mrYes and takes it back, Plain brings mrNone, and only Cancel leaves a
    // result standing, so the showing ends with mrCancel after three clicks.
    EXPECT_EQ(form.SeenResults,
              (std::vector<int>{platform::mrYes, platform::mrNone, platform::mrCancel}));
}

TEST_F(FormTest, ResultSetInTheHandlerEndsTheShowing) {
    SampleForm form;
    form.KeepOpen = false;
    Script.AnswerForm([](TForm& shown) { platform::Click(shown, "KeepBtn"); });
    EXPECT_EQ(form.ShowModal(), platform::mrYes);
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
    struct Case {
        Qt::Key Key;
        bool WithCancel;
        std::vector<std::string> Clicks;
        bool Ended;
    };
    // Both the main Enter key and the one on the keypad reach the default button. Escape without a
    // cancel button clicks nothing and leaves the showing open.
    const Case cases[] = {
        {Qt::Key_Return, true, {"OkBtn"}, true},
        {Qt::Key_Enter, true, {"OkBtn"}, true},
        {Qt::Key_Escape, true, {"CancelBtn"}, true},
        {Qt::Key_Escape, false, {}, false},
    };
    for (const Case& test : cases) {
        SampleForm form(test.WithCancel);
        bool ended = false;
        Script.AnswerForm([&](TForm&) {
            // The key goes to the line edit, so the form has to pass it on to the right button.
            QTest::keyClick(form.Edit, test.Key);
            ended = form.ShowingEnded();
        });
        form.ShowModal();
        EXPECT_EQ(form.Clicks, test.Clicks) << test.Key;
        EXPECT_EQ(ended, test.Ended) << test.Key;
    }
}

TEST_F(FormTest, EnterOnAFocusedButtonClicksThatButton) {
    SampleForm form;
    Script.AnswerForm([&](TForm&) { QTest::keyClick(form.Plain, Qt::Key_Return); });
    form.ShowModal();
    // Ok is the default button, yet the button that gets the key wins. Only the first click is
    // checked, as Plain has no result with which to end the showing.
    EXPECT_EQ(form.Clicks.front(), "PlainBtn");
}

TEST_F(FormTest, TitleBarCloseGivesCancelWithoutClicking) {
    SampleForm form;
    Script.AnswerForm([](TForm& shown) { shown.close(); });
    EXPECT_EQ(form.ShowModal(), platform::mrCancel);
    // The result equals that of the Cancel button, but its handler must not run.
    EXPECT_TRUE(form.Clicks.empty());
}

TEST_F(FormTest, ShowingAVisibleFormModallyRaises) {
    SampleForm form;
    form.show();
    try {
        form.ShowModal();
        FAIL() << "no exception";
    } catch (const platform::EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Impossible de rendre modale une fenêtre visible");
    }
    // The exception comes before the interaction is asked to show anything.
    EXPECT_TRUE(Script.Record.empty());
}

TEST_F(FormTest, ModelessFormIgnoresModalResults) {
    SampleForm form;
    form.show();
    form.Ok->click();
    EXPECT_TRUE(form.isVisible());
    // The click still stores its result, but without a modal showing there is nothing to end, so
    // the form stays visible.
    EXPECT_EQ(form.ModalResult, platform::mrOk);
}

TEST_F(FormTest, ExceptionInAHandlerIsShownAndTheClickStillEnds) {
    SampleForm form;
    form.OnClick(form.Ok, [] { throw platform::EFCreateError("/x/y"); });
    Script.AnswerForm([](TForm& shown) { platform::Click(shown, "OkBtn"); });
    // The result was in place before the handler threw, so the error box does not stop the showing
    // from ending with it.
    EXPECT_EQ(form.ShowModal(), platform::mrOk);
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier /x/y");
}

TEST_F(FormTest, QtShowingRunsAnEventLoopUntilAClickEndsIt) {
    // Takes the place of the script, so a real event loop runs. It is declared before the form and
    // so outlives it.
    platform::TQtInteraction qt;
    platform::SetInteraction(&qt);
    SampleForm form;
    bool modalWhileShown = false;
    QTimer::singleShot(0, &form, [&] {
        modalWhileShown =
            form.Modal() && form.isVisible() && form.windowModality() == Qt::ApplicationModal;
        form.Keep->click(); // taken back by its handler
        // Set from inside the first callback, so Ok is clicked on a later turn of the loop. That
        // turn comes only if the loop went on after Keep took its result back.
        QTimer::singleShot(0, &form, [&] { form.Ok->click(); });
    });
    EXPECT_EQ(form.ShowModal(), platform::mrOk);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Modal());
    EXPECT_EQ(form.Clicks, (std::vector<std::string>{"KeepBtn", "OkBtn"}));
}

TEST_F(FormTest, QtShowingEndsWithCancelOnTitleBarClose) {
    platform::TQtInteraction qt;
    platform::SetInteraction(&qt);
    SampleForm form;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), platform::mrCancel);
    EXPECT_TRUE(form.Clicks.empty());
}

TEST_F(FormTest, WindowActiveBeforeTheShowingIsActiveAgainAfterIt) {
    QWidget window;
    window.resize(100, 50);
    window.show();
    window.activateWindow();
    // Without an active window to begin with, there would be nothing to give back at the end.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SampleForm form;
    Script.AnswerForm([](TForm& shown) {
        // Waits until the form has really taken the activation; clicking sooner could end the
        // showing before the window had lost it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        platform::Click(shown, "OkBtn");
    });
    form.ShowModal();
    // Activation arrives through the window system's events, so it is waited for and not just
    // read.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

class BorderForm : public TForm {
public:
    // A null pointer leaves BorderIcons unset, which is a case of its own. The size is set before
    // InitForm, and the test expects it as both the minimum and the maximum.
    explicit BorderForm(const char* borderIcons) {
        resize(300, 120);
        setProperty("BorderStyle", "bsDialog");
        if (borderIcons != nullptr)
            setProperty("BorderIcons", borderIcons);
        InitForm();
    }
};

TEST_F(FormTest, DialogBorderIsFixedAndItsIconsFollowTheForm) {
    // Without the property the close box is there, as it is with biSystemMenu. With biMinimize
    // alone it is gone, and no minimise button appears either.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"biSystemMenu", true}, {"biMinimize", false}};
    for (const auto& [borderIcons, closeBox] : cases) {
        BorderForm form(borderIcons);
        EXPECT_EQ(form.minimumSize(), QSize(300, 120));
        EXPECT_EQ(form.maximumSize(), QSize(300, 120));
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowCloseButtonHint), closeBox);
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

TEST_F(FormTest, AMinimisedDialogFrameComesBackAtOnce) {
    BorderForm dialog(nullptr);
    // A plain form for comparison: minimised in the same way, it must stay so, which shows that
    // only the dialog frame comes back.
    TForm sizeable;
    for (TForm* form : {static_cast<TForm*>(&dialog), &sizeable}) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->setWindowState(Qt::WindowMinimized);
        // Lets the events of the state change be handled, so that the dialog has had its chance to
        // restore itself before the checks.
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dialog.isMinimized()) << "a dialog frame has no minimise box";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(sizeable.isMinimized());
}

} // namespace

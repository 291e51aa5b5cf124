// A message box or a chooser gives the keyboard back to the window that was active before it,
// as a modal form does, also where no window manager does it.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WindowTest.h"
#include "platform/QtInteraction.h"

namespace {

class KeyboardBackTest : public WindowTest {
protected:
    // Shows an active window and runs `request` with the Qt interaction, Escape closing each
    // modal window it shows; then tells whether the first window is active again and was the
    // parent of every modal window.
    bool ActiveAgainAfter(const std::function<void(platform::TQtInteraction&)>& request) {
        QWidget window;
        window.resize(100, 50);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        int shown = 0;
        QTimer escape;
        QObject::connect(&escape, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++shown;
                EXPECT_EQ(modal->parentWidget(), &window);
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        escape.start(10);
        platform::TQtInteraction qt;
        request(qt);
        escape.stop();
        EXPECT_GT(shown, 0) << "nothing modal was shown";
        return QTest::qWaitForWindowActive(&window);
    }
};

TEST_F(KeyboardBackTest, AfterAMessageBox) {
    EXPECT_TRUE(ActiveAgainAfter([](platform::TQtInteraction& qt) {
        qt.ShowMessage({platform::mtError, "Erreur", "File empty", platform::mbOK});
    }));
}

TEST_F(KeyboardBackTest, AfterAFileChooser) {
    EXPECT_TRUE(ActiveAgainAfter([this](platform::TQtInteraction& qt) {
        qt.ChooseFile({false, "", "QORB Files and Hashes|*.kdh", "kdh", "qorb.kdh", Folder});
    }));
}

TEST_F(KeyboardBackTest, AfterAFolderChooser) {
    EXPECT_TRUE(ActiveAgainAfter(
        [](platform::TQtInteraction& qt) { qt.ChooseFolder("Select a directory"); }));
}

TEST_F(KeyboardBackTest, AfterTwoChoosersInARow) {
    // The second comes up before the desktop has given the keyboard back after the first.
    EXPECT_TRUE(ActiveAgainAfter([this](platform::TQtInteraction& qt) {
        qt.ChooseFolder("Select a directory");
        qt.ChooseFile({false, "", "QORB Files and Hashes|*.kdh", "kdh", "data.kdh", Folder});
    }));
}

} // namespace

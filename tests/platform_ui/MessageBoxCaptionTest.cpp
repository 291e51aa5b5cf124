// A message box is wide enough for its whole caption beside the title bar's icon and buttons,
// however short its text.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "WindowTest.h"
#include "platform/Dialogs.h"
#include "platform/QtInteraction.h"

namespace {

struct CaptionCase {
    platform::TMessageRequest Request;
    int Room; // the least width that shows the whole caption
};

void PrintTo(const CaptionCase& test, std::ostream* out) {
    *out << test.Request.Caption << " / " << test.Request.Text;
}

// The boxes are shown in Liberation Sans at 12 px (tools/setup.sh installs it) and in the offscreen
// platform's style, Fusion, so that the room a caption needs is a known number of pixels.
class MessageBoxCaptionTest : public WindowTest, public ::testing::WithParamInterface<CaptionCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Previous = QApplication::font();
        QFont font("Liberation Sans");
        font.setPixelSize(12);
        QApplication::setFont(font);
    }
    void TearDown() override {
        QApplication::setFont(Previous);
        WindowTest::TearDown();
    }

    QFont Previous;
};

// The width of the box as shown.
int WidthOf(const platform::TMessageRequest& request) {
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        EXPECT_EQ(QFontInfo(box->font()).family(), "Liberation Sans") << "the widths need it";
        EXPECT_EQ(box->style()->name(), "fusion") << "the widths need it";
        width = box->width();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::TQtInteraction qt;
    qt.ShowMessage(request);
    return width;
}

TEST_P(MessageBoxCaptionTest, ShortTextLeavesRoomForTheCaption) {
    EXPECT_GE(WidthOf(GetParam().Request), GetParam().Room);
}

// Worked out once: the captions in Liberation Sans Bold at 12 px, from the font's advance widths
// and kerning (2048 units to the em), are "Avertissement" 82 px, "Information" 66 px and
// "Erreur" 36 px; the window icon and three title-bar buttons take 4 x (19 px for a Fusion
// title-bar button + 6 px of layout spacing) = 100 px beside them. Without the room made for
// the caption the last three boxes are 126, 110 and 102 px wide.
INSTANTIATE_TEST_SUITE_P(
    Captions, MessageBoxCaptionTest,
    ::testing::Values(
        CaptionCase{{platform::mtWarning, "Avertissement", "File exists. Replace?",
                     platform::mbOK | platform::mbCancel},
                    182},
        CaptionCase{{platform::mtWarning, "Avertissement", "Vide", platform::mbOK}, 182},
        CaptionCase{{platform::mtInformation, "Information", "OK", platform::mbOK}, 166},
        CaptionCase{{platform::mtError, "Erreur", "Fin", platform::mbOK}, 136}));

} // namespace

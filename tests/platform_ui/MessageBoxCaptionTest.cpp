// A message box is wide enough for its whole caption beside the title bar's icon and buttons,
// however short its text.
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "WindowTest.h"
#include "platform/Dialogs.h"
#include "platform/QtInteraction.h"

namespace {

class MessageBoxCaptionTest : public WindowTest {};

// The width of the box as shown, and the width its caption needs in a bold face beside a
// window icon and three title-bar buttons, each with the spacing of a layout.
struct Widths {
    int Box = 0;
    int Caption = 0;
};

Widths WidthsOf(const platform::MessageRequest& request) {
    Widths widths;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        QFont bold = box->font();
        bold.setBold(true);
        const QStyle* style = box->style();
        const int button = style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, box) +
                           std::max(0, style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
        widths.Box = box->width();
        widths.Caption = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * button;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::QtInteraction qt;
    qt.ShowMessage(request);
    return widths;
}

TEST_F(MessageBoxCaptionTest, ShortTextLeavesRoomForTheCaption) {
    const Widths widths = WidthsOf({platform::mtWarning, "Avertissement", "File exists. Replace?",
                                    platform::mbOK | platform::mbCancel});
    EXPECT_GE(widths.Box, widths.Caption);
}

} // namespace

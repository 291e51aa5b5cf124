// The status bar follows the menu: the hint of the highlighted item replaces its text; an item
// without a hint and the closing of the menu leave it empty.
#include "main/QorbMain.h"

#include <QKeySequence>

void TLogoAppForm::FollowMenuHints() {
    const auto showHint = [this](QAction* item) { StatusBar->showMessage(item->statusTip()); };
    connect(QORBMenu, &QMenuBar::hovered, this, showHint);
    for (QMenu* menu : QORBMenu->findChildren<QMenu*>()) {
        // A submenu's hint and shortcut belong to its item in the menu above it.
        menu->menuAction()->setStatusTip(menu->statusTip());
        menu->setStatusTip(QString());
        const QVariant shortcut = menu->property("shortcut");
        if (shortcut.isValid())
            menu->menuAction()->setShortcut(QKeySequence::fromString(shortcut.toString()));
        connect(menu, &QMenu::hovered, this, showHint);
    }
    for (QAction* title : QORBMenu->actions())
        connect(title->menu(), &QMenu::aboutToHide, StatusBar, &QStatusBar::clearMessage);
}

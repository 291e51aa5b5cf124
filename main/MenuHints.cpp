// The status bar follows the menu: the hint of the highlighted item replaces its text; an item
// without a hint and the closing of the menu leave it empty.
#include "main/QorbMain.h"

#include <QKeySequence>
#include <QProxyStyle>

namespace {

// A disabled item can be highlighted, by the mouse and by the arrow keys, as an enabled one
// is, so that its hint shows too; choosing it still does nothing.
class THighlightDisabledItems : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void TLogoAppForm::FollowMenuHints() {
    const auto showHint = [this](QAction* item) { StatusBar->showMessage(item->statusTip()); };
    connect(QORBMenu, &QMenuBar::hovered, this, showHint);
    auto* menuStyle = new THighlightDisabledItems;
    menuStyle->setParent(this);
    for (QMenu* menu : QORBMenu->findChildren<QMenu*>()) {
        // A submenu's hint and shortcut belong to its item in the menu above it.
        menu->menuAction()->setStatusTip(menu->statusTip());
        menu->setStatusTip(QString());
        const QVariant shortcut = menu->property("shortcut");
        if (shortcut.isValid())
            menu->menuAction()->setShortcut(QKeySequence::fromString(shortcut.toString()));
        menu->setStyle(menuStyle);
        connect(menu, &QMenu::hovered, this, showHint);
        // Leaving a submenu for its item (the Left key) highlights that item again; the hint
        // follows once the submenu has gone, which empties the bar on its way out.
        if (auto* above = qobject_cast<QMenu*>(menu->parentWidget()))
            connect(
                menu, &QMenu::aboutToHide, this,
                [above, menu, showHint] {
                    if (above->isVisible() && above->activeAction() == menu->menuAction())
                        showHint(menu->menuAction());
                },
                Qt::QueuedConnection);
    }
    for (QAction* title : QORBMenu->actions())
        connect(title->menu(), &QMenu::aboutToHide, StatusBar, &QStatusBar::clearMessage);
}

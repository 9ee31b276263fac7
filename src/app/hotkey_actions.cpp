/*
 * Brings station windows forward for the hotkey menu and the picture window's click. bringToFront
 * shows, raises and activates a window; bringToFrontIfOpen does this only for a window already
 * visible. As a result, only the main window is ever opened by these actions.
 */
#include "app/hotkey_actions.h"

#include <QWidget>
#include <initializer_list>

namespace quorel {

void HotkeyActions::bringToFront(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

void HotkeyActions::bringToFrontIfOpen(QWidget* w) {
    if (w->isVisible())
        bringToFront(w);
}

void HotkeyActions::hotkeyMain() {
    bringToFront(w_.main);
}
void HotkeyActions::hotkeyFKeyMemo() {
    bringToFrontIfOpen(w_.fKeyMemo);
}
void HotkeyActions::hotkeyChat() {
    bringToFrontIfOpen(w_.chat);
}
void HotkeyActions::hotkeyPreroll() {
    bringToFrontIfOpen(w_.preroll);
}
void HotkeyActions::hotkeyEightPerson() {
    bringToFrontIfOpen(w_.eightPerson);
}
void HotkeyActions::hotkeySubInput() {
    // When the sub input window is closed, the hotkey falls back to the main window rather than
    // doing nothing.
    if (w_.subInput->isVisible())
        bringToFront(w_.subInput);
    else
        bringToFront(w_.main);
}
void HotkeyActions::hotkeyInformation() {
    bringToFrontIfOpen(w_.information);
}
void HotkeyActions::hotkeyPalette() {
    bringToFrontIfOpen(w_.palette);
}
void HotkeyActions::hotkeyKaraoke() {
    bringToFrontIfOpen(w_.karaoke);
}

void HotkeyActions::pictureClicked() {
    bringToFront(w_.main);
    // The main window comes first, then each visible monitor in list order, so the last open one
    // in the list ends up on top and active.
    for (QWidget* w :
         {w_.eightPerson, w_.prerollMonitor, w_.fKeyMemo, w_.chat, w_.wordProcessorStopMonitor})
        bringToFrontIfOpen(w);
}

} // namespace quorel

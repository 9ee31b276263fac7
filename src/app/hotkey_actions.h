#pragma once
// Moving between the station's open windows without the mouse: the actions of
// the hotkey menu every working window carries, and the click on the picture
// window that brings the working windows back over it.

class QWidget;

namespace quorel {

class HotkeyActions {
public:
    struct Windows {
        QWidget* main;                     // TMainConsole
        QWidget* fKeyMemo;                 // TForm5
        QWidget* chat;                     // TForm6
        QWidget* preroll;                  // TForm11
        QWidget* eightPerson;              // TForm2
        QWidget* subInput;                 // TForm14
        QWidget* information;              // TForm15
        QWidget* palette;                  // TFkakunin
        QWidget* karaoke;                  // TFmojikara
        QWidget* prerollMonitor;           // TForm3
        QWidget* wordProcessorStopMonitor; // TForm8
    };

    explicit HotkeyActions(const Windows& w) : w_(w) {}

    void hotkeyMain();
    void hotkeyFKeyMemo();
    void hotkeyChat();
    void hotkeyPreroll();
    void hotkeyEightPerson();
    void hotkeySubInput();
    void hotkeyInformation();
    void hotkeyPalette();
    void hotkeyKaraoke();
    // The picture window was clicked: the main window and the open monitors
    // come back over it.
    void pictureClicked();

    static void bringToFront(QWidget* w);
    // A hotkey never opens a window; it only moves between open ones.
    static void bringToFrontIfOpen(QWidget* w);

private:
    Windows w_;
};

} // namespace quorel

#pragma once
// The rest of the start, five seconds after the main window was created (the
// start-up timer Timer2): the start-up settings file, the partner request, the
// link key, and the splash giving way to the main window.

#include <QPointer>

namespace quorel {

class DisplayLog;
class LinkEncryption;
class Messages;
class OwnAddress;
class Partner;
class ScreenPart;
class SettingsCommands;
class TForm12;
class TMainConsole;
class Titles;
struct StationState;

class StartupSteps {
public:
    struct Parts {
        TMainConsole* main;
        Titles* titles;
        SettingsCommands* commands;
        ScreenPart* screen;
        Partner* partner;
        LinkEncryption* encryption;
        DisplayLog* logs;
        OwnAddress* ownAddress;
        QPointer<TForm12> splash; // none, or closed by its "×" already
    };

    StartupSteps(const Parts& p, StationState& state, Messages& messages)
        : p_(p), state_(state), messages_(messages) {}

    // The start-up timer's tick. Every step runs whatever an earlier one met.
    void Timer2Timer();

private:
    Parts p_;
    StationState& state_;
    Messages& messages_;
};

} // namespace quorel

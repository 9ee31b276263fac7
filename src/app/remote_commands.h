#pragma once
// The commands of the 600 range in a remote settings message: what the
// partner asks this station's screen to do, and the replies that tell the
// partner this station's window and screen settings. They carry no setting
// of their own, so the registry hands them here during its apply pass.

#include <QObject>
#include <QString>
#include <functional>

namespace quorel {

class MemberList;
class Partner;
class RemoteSettings;
class ScreenModes;
class ScreenPart;
class TMainConsole;
namespace settings {
class SettingsRegistry;
}

class RemoteCommands : public QObject {
    Q_OBJECT
public:
    struct Parts {
        TMainConsole* main;
        ScreenPart* screen;
        ScreenModes* modes;
        Partner* partner;
        MemberList* members;
        RemoteSettings* remote;
        settings::SettingsRegistry* registry;
    };

    // `notice` tells the user what arrived, without taking the keyboard.
    RemoteCommands(const Parts& p, std::function<void(const QString&)> notice,
                   QObject* parent = nullptr);

    // Carries out command `key`; true when its reply ends the apply pass.
    bool command(int key, const QString& value);

private:
    Parts p_;
    std::function<void(const QString&)> notice_;
};

} // namespace quorel

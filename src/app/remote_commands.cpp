#include "app/remote_commands.h"

#include "app/main_console.h"
#include "app/screen_modes.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "settings/message_lines.h"
#include "settings/remote_settings.h"
#include "settings/settings_registry.h"
#include "settings/settings_values.h"

#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>

namespace quorel {

RemoteCommands::RemoteCommands(const Parts& p, std::function<void(const QString&)> notice,
                               QObject* parent)
    : QObject(parent), p_(p), notice_(std::move(notice)) {}

bool RemoteCommands::command(int key, const QString& value) {
    TMainConsole& m = *p_.main;
    ScreenPart& screen = *p_.screen;
    ScreenModes& modes = *p_.modes;
    const bool on = value == QLatin1String("true");
    auto reply = [this](const QStringList& lines) {
        p_.remote->SendSettingsMessage(lines);
        return true; // the reply ends the pass
    };
    // The reply carries the lines this station's settings file would hold.
    auto current = [this](int key) { return settings::remoteLine(key, p_.registry->value(key)); };
    switch (key) {
    case 600:
        if (on) {
            m.Edit9->setText(QString::number(screen.state().baseDistance));
            modes.fitToFont();
        }
        return false;
    case 603: {
        // Shown after the pass: a box must never run inside it.
        const QString text = value;
        QTimer::singleShot(0, this, [this, text] { notice_(text); });
        return false;
    }
    case 607:
        if (!on || !p_.partner->flag())
            return false;
        return reply({current(1), current(4), current(9),
                      settings::remoteLine(608, QStringLiteral("true"))});
    case 608:
        if (on)
            screen.Button9Click();
        return false;
    case 609:
        if (!on || !p_.partner->flag())
            return false;
        return reply(
            {current(0), current(1), current(2), current(3), current(4), current(5), current(9)});
    case 610:
        if (!on || !p_.partner->flag())
            return false;
        return reply({settings::remoteLine(611, p_.registry->value(5))});
    case 612:
    case 613:
    case 614:
        if (!on)
            return false;
        // Borderless hides every page: a typist's station would be left with
        // no input part and no way back but the keyboard.
        if (key == 612 && m.personsMode != 0) {
            p_.members->note(RemoteSettings::kDisplayOnly + QStringLiteral("612:") + value);
            return false;
        }
        if (m.PageControl1->currentWidget() != m.TabSheet1)
            return false;
        if (key == 612) {
            modes.toggleFrameless();
            m.Edit77->setFocus();
        } else if (key == 613) {
            modes.redraw();
        } else {
            modes.fit();
        }
        return false;
    case 620: {
        const int distance = settings::parseInt(value);
        // Steps per line are the spacing divided by the distance.
        if (distance >= 1)
            screen.setImmediateDistance(distance);
        return false;
    }
    default:
        return false;
    }
}

} // namespace quorel

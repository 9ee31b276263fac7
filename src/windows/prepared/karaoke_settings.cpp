/*
 * Ties the karaoke window's place, shown state and panel height, and the remote's colour, to
 * numbered settings keys, each as a getter and setter pair the registry calls.
 */
#include "windows/prepared/karaoke_settings.h"

#include "settings/window_settings.h"
#include "windows/prepared/karaoke.h"
#include "windows/prepared/karaoke_window.h"

namespace quorel {

void bindKaraokeSettings(settings::SettingsRegistry& r, TFmojikara& w, KaraokeRemote& remote) {
    bindGeometry(r, &w, 763, 762, 760, 761);
    bindShown(r, 769, &w, QStringLiteral("true"), QStringLiteral("false"));
    r.bind(770, {[&w] { return QString::number(w.panelHeight()); },
                 [&w](const QString& v) { w.setPanelHeight(settingNumber(v)); }});
    // The colour is kept in the remote rather than the window, so a restored value is what the
    // colour buttons send next.
    r.bindColour(
        771, [&remote] { return remote.colour(); },
        [&remote](const QColor& c) { remote.setColour(c); });
}

} // namespace quorel

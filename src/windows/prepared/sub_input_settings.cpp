/*
 * Binds the sub input window's geometry, both pane heights, its shown state and both strip widths
 * to numbered setting keys, each as a getter and setter pair.
 */
#include "windows/prepared/sub_input_settings.h"

#include "settings/window_settings.h"
#include "windows/prepared/sub_input_window.h"

namespace quorel {

void bindSubInputSettings(settings::SettingsRegistry& r, TForm14& w) {
    bindGeometry(r, &w, 252, 251, 249, 250);
    // Keys 253 and 254 hold pane heights 0 and 1, and keys 256 and 257 hold strip widths 0 and 1.
    for (int i : {0, 1})
        r.bind(253 + i, {[&w, i] { return QString::number(w.paneHeight(i)); },
                         [&w, i](const QString& v) { w.setPaneHeight(i, settingNumber(v)); }});
    bindShown(r, 255, &w, QStringLiteral("on"), QStringLiteral("off"));
    for (int i : {0, 1})
        r.bind(256 + i, {[&w, i] { return QString::number(w.stripWidth(i)); },
                         [&w, i](const QString& v) { w.setStripWidth(i, settingNumber(v)); }});
}

} // namespace quorel

#include "windows/info/telop_settings.h"

#include "settings/window_settings.h"
#include "windows/info/information_window.h"
#include "windows/info/telop.h"

#include <QLineEdit>
#include <QSpinBox>

namespace quorel {

// Keys 500-503 are the window's place here; in a telop message they carry the
// sender's boxes 525-528 instead.
void bindTelopSettings(settings::SettingsRegistry& r, TForm15& w, Telop& telop) {
    r.bind(260, {[&w] { return w.isVisible() ? QStringLiteral("true") : QStringLiteral("false"); },
                 [&w](const QString& v) { w.setVisible(v == QLatin1String("true")); }});
    bindGeometry(r, &w, 500, 501, 502, 503);
    // The count goes through its up-down, which keeps it in range.
    r.bind(508, {[&w] { return QString::number(w.UpDown3->value()); },
                 [&w](const QString& v) {
                     w.UpDown3->setValue(settingNumber(v));
                     w.Edit4->setText(QString::number(w.UpDown3->value()));
                 }});
    const FontPlace font{[&telop] { return telop.font(); },
                         [&telop](const QFont& f) { telop.setFont(f); }};
    bindFont(r, font, 511, 513, 515, 516, 517);
    // System colours are kept as the file named them, for the file and for
    // the telops this station sends.
    r.bind(512, {[&telop] { return QString::number(telop.fontColour()); },
                 [&telop](const QString& v) { telop.setFontColour(settingNumber(v)); }});
    r.bind(514, {[&telop] { return QString::number(telop.background()); },
                 [&telop, &w](const QString& v) {
                     telop.setBackground(settingNumber(v));
                     w.Image2->fill();
                 }});
}

} // namespace quorel

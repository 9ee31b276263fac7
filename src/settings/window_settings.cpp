/*
 * Gives a window's own properties to the settings registry as read/apply closure pairs: its
 * geometry, its visibility, the parts of a shared font, and colours that no control holds. Each
 * helper only calls SettingsRegistry::bind, so binding a key again replaces its earlier binding.
 * Each closure captures the widget or accessor and reads it live whenever the writer asks.
 */
#include "settings/window_settings.h"

#include "settings/catalogue.h"
#include "settings/settings_values.h"
#include "windows/fonts.h"

#include <QWidget>
#include <algorithm>
#include <memory>

namespace quorel {

using settings::Form;
using settings::SettingsRegistry;

int settingNumber(const QString& v) {
    return settings::parseInt(v);
}

// Each key changes only its own dimension and keeps the other, so height and width may arrive on
// separate lines in any order. Sizes below 0 become 0, while positions are taken as given.
void bindGeometry(SettingsRegistry& r, QWidget* w, int height, int width, int top, int left) {
    r.bind(height,
           {[w] { return QString::number(w->height()); },
            [w](const QString& v) { w->resize(w->width(), std::max(0, settingNumber(v))); }});
    r.bind(width,
           {[w] { return QString::number(w->width()); },
            [w](const QString& v) { w->resize(std::max(0, settingNumber(v)), w->height()); }});
    r.bind(top, {[w] { return QString::number(w->y()); },
                 [w](const QString& v) { w->move(w->x(), settingNumber(v)); }});
    r.bind(left, {[w] { return QString::number(w->x()); },
                  [w](const QString& v) { w->move(settingNumber(v), w->y()); }});
}

void bindShown(SettingsRegistry& r, int key, QWidget* w, const QString& shown,
               const QString& hidden) {
    // Any token other than `shown`, including an unknown one, hides the window.
    r.bind(key, {[w, shown, hidden] { return w->isVisible() ? shown : hidden; },
                 [w, shown](const QString& v) { w->setVisible(v == shown); }});
}

QString faceOf(const QFont& f) {
    // When families() is empty, family() is written instead.
    return f.families().isEmpty() ? f.family() : f.families().first();
}

void bindFont(SettingsRegistry& r, const FontPlace& p, int face, int size, int bold, int italic,
              int underline) {
    r.bind(face, {[p] { return faceOf(p.get()); },
                  [p](const QString& v) {
                      const QFont old = p.get();
                      // The new face is built through japaneseFont at the old point size, and the
                      // three style flags are copied over, so only the face changes.
                      QFont f = japaneseFont(v, old.pointSize());
                      f.setBold(old.bold());
                      f.setItalic(old.italic());
                      f.setUnderline(old.underline());
                      p.set(f);
                  }});
    r.bind(size, {[p] { return QString::number(p.get().pointSize()); },
                  [p](const QString& v) {
                      QFont f = p.get();
                      f.setPointSize(settingNumber(v));
                      p.set(f);
                  }});
    // Each style key writes its row's positive or negative token, using the Text form's tokens
    // when the key has no row. On apply, anything but the positive token turns the style off.
    auto style = [&](int key, bool (QFont::*is)() const, void (QFont::*put)(bool)) {
        const settings::Row* row = settings::findRow(key);
        const Form form = row ? row->form : Form::Text;
        r.bind(key, {[p, is, form] {
                         return (p.get().*is)() ? settings::positiveToken(form)
                                                : settings::negativeToken(form);
                     },
                     [p, put, form](const QString& v) {
                         QFont f = p.get();
                         (f.*put)(v == settings::positiveToken(form));
                         p.set(f);
                     }});
    };
    style(bold, &QFont::bold, &QFont::setBold);
    style(italic, &QFont::italic, &QFont::setItalic);
    style(underline, &QFont::underline, &QFont::setUnderline);
}

QColor paletteColour(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role);
}

void setPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    // palette() hands back a copy, and only setPalette makes the change take effect.
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

void bindKeptColour(SettingsRegistry& r, int key, std::function<void(const QColor&)> paint) {
    const settings::Row* row = settings::findRow(key);
    // Both closures share the number through a shared_ptr, starting at the row's default. The
    // file's number is written back exactly as read, while paint only receives the colour it maps
    // to.
    auto value = std::make_shared<settings::WinColour>(
        settings::parseInt(QString::fromUtf8(row->defaultValue)));
    r.bind(key, {[value] { return QString::number(*value); },
                 [value, paint](const QString& v) {
                     *value = settings::parseInt(v);
                     paint(settings::colourOf(*value));
                 }});
}

} // namespace quorel

#pragma once
// The binders of the keys a window holds itself rather than in one control:
// its place, whether it is shown, the fonts and colours of its panes. Each
// window's settings file binds its keys with these; the plain keys bind
// through their rows (settings/control_bindings.h).

#include "settings/settings_registry.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>

class QWidget;

namespace quorel {

// A settings value of an int key; it arrives checked and clamped.
int settingNumber(const QString& v);

// Sizes are the client area and places the frame's corner, both ways, so
// that a window does not grow by its frame at every save and load.
void bindGeometry(settings::SettingsRegistry& r, QWidget* w, int height, int width, int top,
                  int left);

// A window shown for the token `shown`, hidden for any other.
void bindShown(settings::SettingsRegistry& r, int key, QWidget* w, const QString& shown,
               const QString& hidden);

// A font shared by several places: the face, size and style keys each change
// their part of it and leave the rest.
struct FontPlace {
    std::function<QFont()> get;
    std::function<void(const QFont&)> set;
};

// The face asked for ("ＭＳ Ｐゴシック"), not the face this PC draws it with.
QString faceOf(const QFont& f);

void bindFont(settings::SettingsRegistry& r, const FontPlace& p, int face, int size, int bold,
              int italic, int underline);

QColor paletteColour(const QWidget* w, QPalette::ColorRole role);
void setPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& c);

// A colour no control shows as such: kept as the file gave it and painted
// where it belongs.
void bindKeptColour(settings::SettingsRegistry& r, int key,
                    std::function<void(const QColor&)> paint);

} // namespace quorel

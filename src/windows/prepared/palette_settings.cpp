/*
 * Registers with the settings registry how the palette window and its monitor are saved and
 * restored: first the geometry and visibility of each, then the font face and size, then the text
 * and background colours. Each binding pairs a getter that reads the live widget with a setter
 * that applies a stored string or colour. For the palette, each value is read from its first pane,
 * RichEdit1, but written to every pane in w.panes. The panes therefore stay alike as long as only
 * these setters change them.
 */
#include "windows/prepared/palette_settings.h"

#include "settings/window_settings.h"
#include "windows/fonts.h"
#include "windows/prepared/palette_window.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace quorel {

void bindPaletteSettings(settings::SettingsRegistry& r, TFkakunin& w, TFshusei_moni& monitor) {
    bindGeometry(r, &w, 739, 740, 741, 742);
    bindShown(r, 743, &w, QStringLiteral("true"), QStringLiteral("false"));
    bindShown(r, 772, &monitor, QStringLiteral("true"), QStringLiteral("false"));
    bindGeometry(r, &monitor, 776, 775, 773, 774);
    // Binds one face key and one size key for editor e, and set decides which widgets receive the
    // new font. The face setter keeps e's current point size and the size setter keeps e's current
    // face, so either key may be restored first without undoing the other.
    auto bindFaceAndSize = [&r](QWidget* e, int face, int size,
                                std::function<void(const QFont&)> set) {
        r.bind(face, {[e] { return faceOf(e->font()); },
                      [e, set](const QString& v) { set(japaneseFont(v, e->font().pointSize())); }});
        r.bind(size, {[e] { return QString::number(e->font().pointSize()); },
                      [e, set](const QString& v) {
                          QFont f = e->font();
                          f.setPointSize(settingNumber(v));
                          set(f);
                      }});
    };
    bindFaceAndSize(monitor.RichEdit1, 777, 779,
                    [&monitor](const QFont& f) { monitor.RichEdit1->setFont(f); });
    bindFaceAndSize(w.RichEdit1, 781, 783, [&w](const QFont& f) {
        for (PalettePane* p : w.panes)
            p->setFont(f);
    });
    // Returns a colour setter for one palette role that paints every pane alike. The getters below
    // read only RichEdit1, so that pane stands for all of them.
    auto paintPanes = [&w](QPalette::ColorRole role) {
        return [&w, role](const QColor& c) {
            for (PalettePane* p : w.panes)
                setPaletteColour(p, role, c);
        };
    };
    r.bindColour(
        782, [&w] { return paletteColour(w.RichEdit1, QPalette::Text); },
        paintPanes(QPalette::Text));
    r.bindColour(
        784, [&w] { return paletteColour(w.RichEdit1, QPalette::Base); },
        paintPanes(QPalette::Base));
    r.bindColour(
        778, [&monitor] { return paletteColour(monitor.RichEdit1, QPalette::Text); },
        [&monitor](const QColor& c) { setPaletteColour(monitor.RichEdit1, QPalette::Text, c); });
    r.bindColour(
        785, [&monitor] { return paletteColour(monitor.RichEdit1, QPalette::Base); },
        [&monitor](const QColor& c) { setPaletteColour(monitor.RichEdit1, QPalette::Base, c); });
}

} // namespace quorel

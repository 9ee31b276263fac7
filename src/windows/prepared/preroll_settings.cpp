/*
 * Binds the layout and looks of the pre-roll template window and its monitor window to numbered
 * keys of a settings registry, each as a getter and setter pair. For the template window it binds
 * geometry, the top and left splitter parts, visibility, and one font, text colour and background
 * shared by all three panes. For the monitor it binds geometry, the strip and upper section
 * heights, one font and colours shared by both sections, and visibility.
 */
#include "windows/prepared/preroll_settings.h"

#include "settings/window_settings.h"
#include "windows/prepared/preroll_window.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace quorel {

void bindPrerollSettings(settings::SettingsRegistry& r, TForm11& w, TForm3& monitor) {
    // Each key pairs a getter that yields the stored text with a setter that applies text read
    // back; numbers go through settingNumber.
    bindGeometry(r, &w, 224, 223, 221, 222);
    r.bind(225, {[&w] { return QString::number(w.topHeight()); },
                 [&w](const QString& v) { w.setTopHeight(settingNumber(v)); }});
    // The two windows store their shown state in different words: on and off here, true and false
    // at key 799.
    bindShown(r, 226, &w, QStringLiteral("on"), QStringLiteral("off"));
    // The font is read from the first pane and written to all three, so the panes leave this
    // binding with a single font.
    const FontPlace panes{[&w] { return w.RichEdit1->font(); },
                          [&w](const QFont& f) {
                              for (PrerollPane* p : w.panes)
                                  p->setFont(f);
                          }};
    bindFont(r, panes, 227, 229, 230, 231, 232);
    // Builds, for one palette role, a colour setter that paints every pane.
    auto paintPanes = [&w](QPalette::ColorRole role) {
        return [&w, role](const QColor& c) {
            for (PrerollPane* p : w.panes)
                setPaletteColour(p, role, c);
        };
    };
    r.bindColour(
        228, [&w] { return paletteColour(w.RichEdit1, QPalette::Text); },
        paintPanes(QPalette::Text));
    r.bindColour(
        233, [&w] { return paletteColour(w.RichEdit1, QPalette::Base); },
        paintPanes(QPalette::Base));
    // Key 711 reads and writes the same top height as key 225; key 712 holds the left part's
    // width.
    r.bind(711, {[&w] { return QString::number(w.topHeight()); },
                 [&w](const QString& v) { w.setTopHeight(settingNumber(v)); }});
    r.bind(712, {[&w] { return QString::number(w.leftWidth()); },
                 [&w](const QString& v) { w.setLeftWidth(settingNumber(v)); }});

    // The pre-roll monitor.
    bindGeometry(r, &monitor, 790, 791, 792, 793);
    r.bind(794, {[&monitor] { return QString::number(monitor.stripHeight()); },
                 [&monitor](const QString& v) { monitor.setStripHeight(settingNumber(v)); }});
    r.bind(795, {[&monitor] { return QString::number(monitor.upperHeight()); },
                 [&monitor](const QString& v) { monitor.setUpperHeight(settingNumber(v)); }});
    // Read from the lower section and written to both sections.
    const FontPlace sections{[&monitor] { return monitor.RichEdit1->font(); },
                             [&monitor](const QFont& f) {
                                 monitor.RichEdit1->setFont(f);
                                 monitor.RichEdit2->setFont(f);
                             }};
    bindFont(r, sections, 796, 798, 851, 852, 853);
    auto paintSections = [&monitor](QPalette::ColorRole role) {
        return [&monitor, role](const QColor& c) {
            setPaletteColour(monitor.RichEdit1, role, c);
            setPaletteColour(monitor.RichEdit2, role, c);
        };
    };
    r.bindColour(
        797, [&monitor] { return paletteColour(monitor.RichEdit1, QPalette::Text); },
        paintSections(QPalette::Text));
    r.bindColour(
        850, [&monitor] { return paletteColour(monitor.RichEdit1, QPalette::Base); },
        paintSections(QPalette::Base));
    // The monitor's shown state is restored like the template window's, with its own words.
    bindShown(r, 799, &monitor, QStringLiteral("true"), QStringLiteral("false"));
}

} // namespace quorel

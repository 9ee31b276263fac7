/*
 * Registers the numbered settings keys of the 8-person monitor, the F-key memo and the
 * word-processor-stop monitor with a registry, each as a getter that reads the current value
 * paired with a setter that applies a stored one. For the 8-person monitor, fonts and colours are
 * read from the first pane and written to all eight panes and name boxes. Its column widths pass
 * through EightPersonMonitor, so the rows are placed again.
 */
#include "caption/caption_windows_settings.h"

#include "caption/caption_windows.h"
#include "caption/eight_person.h"
#include "settings/catalogue.h"
#include "settings/window_settings.h"

#include <QLineEdit>
#include <QTextEdit>

namespace quorel {

void bindEightPersonSettings(settings::SettingsRegistry& r, TForm2& eight,
                             EightPersonMonitor& rows) {
    // The list is built afresh on every call, panes and names interleaved, so both colour setters
    // reach the same sixteen boxes.
    auto eightBoxes = [&eight] {
        QList<QWidget*> boxes;
        for (std::size_t i = 0; i < 8; ++i)
            boxes << eight.panes[i] << eight.names[i];
        return boxes;
    };
    const FontPlace eightFont{[&eight] { return eight.panes[0]->font(); },
                              [&eight, &rows](const QFont& f) {
                                  for (std::size_t i = 0; i < 8; ++i) {
                                      eight.panes[i]->setFont(f);
                                      eight.names[i]->setFont(f);
                                  }
                                  // Row height follows the pane font's point size, so a stored
                                  // font only takes effect in the layout once the rows are placed
                                  // again.
                                  rows.layoutRows();
                              }};
    bindFont(r, eightFont, 117, 119, 114, 115, 116);
    r.bindColour(
        118, [&eight] { return paletteColour(eight.panes[0], QPalette::Text); },
        [eightBoxes](const QColor& c) {
            for (QWidget* w : eightBoxes())
                setPaletteColour(w, QPalette::Text, c);
        });
    r.bindColour(
        120, [&eight] { return paletteColour(eight.panes[0], QPalette::Base); },
        [eightBoxes](const QColor& c) {
            for (QWidget* w : eightBoxes())
                setPaletteColour(w, QPalette::Base, c);
        });
    bindShown(r, 121, &eight, settings::kShown121, settings::kHidden121);
    bindGeometry(r, &eight, 122, 123, 124, 125);
    // Widths are kept as decimal text; the setters raise anything below 2 to 2 and lay the rows
    // out again.
    r.bind(167, {[&rows] { return QString::number(rows.nameWidth()); },
                 [&rows](const QString& v) { rows.setNameWidth(settingNumber(v)); }});
    r.bind(710, {[&rows] { return QString::number(rows.buttonsWidth()); },
                 [&rows](const QString& v) { rows.setButtonsWidth(settingNumber(v)); }});
}

void bindFKeyMemoSettings(settings::SettingsRegistry& r, TForm5& memo) {
    bindShown(r, 161, &memo, settings::kShown161, settings::kHidden161);
    // 162 and 163 default to a place beside the main window (computed).
    bindGeometry(r, &memo, 165, 164, 162, 163);
}

void bindWordProcessorStopSettings(settings::SettingsRegistry& r, TForm8& w) {
    bindGeometry(r, &w, 263, 264, 265, 266);
}

} // namespace quorel

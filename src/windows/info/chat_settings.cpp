/*
 * Ties the chat window's settings keys to the code that holds each value: every binding pairs a
 * key with a function that reads the current value and one that applies a value. The font,
 * colours, shown state, place and pane heights all go through here, and the periodic note's key
 * always reads as stopped.
 */
#include "windows/info/chat_settings.h"

#include "settings/window_settings.h"
#include "windows/info/chat.h"
#include "windows/info/chat_window.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quorel {

void bindChatSettings(settings::SettingsRegistry& r, TForm6& w, Chat& chat) {
    // The font is read from the input box only; writing it sets both the input box and the log,
    // which keeps the two the same.
    const FontPlace font{[&w] { return w.RichEdit1->font(); },
                         [&w](const QFont& f) {
                             w.RichEdit1->setFont(f);
                             w.RichEdit2->setFont(f);
                         }};
    bindFont(r, font, 153, 155, 147, 148, 149);
    r.bindColour(
        150, [&chat] { return chat.normalColour(); },
        [&chat](const QColor& c) { chat.setNormalColour(c); });
    r.bindColour(
        151, [&chat] { return chat.warningColour(); },
        [&chat](const QColor& c) { chat.setWarningColour(c); });
    r.bindColour(
        154, [&chat] { return chat.textColour(); },
        [&chat](const QColor& c) { chat.setTextColour(c); });
    bindShown(r, 152, &w, QStringLiteral("on"), QStringLiteral("off"));
    bindGeometry(r, &w, 156, 157, 158, 159);
    // Pane heights travel as decimal text and come back through settingNumber.
    r.bind(160, {[&w] { return QString::number(w.inputHeight()); },
                 [&w](const QString& v) { w.setInputHeight(settingNumber(v)); }});
    r.bind(702, {[&w] { return QString::number(w.stripHeight()); },
                 [&w](const QString& v) { w.setStripHeight(settingNumber(v)); }});
    // The periodic note is never saved running; a file that says so starts
    // it, and any other value (every saved file, the defaults) stops it.
    r.bind(709, {[] { return QStringLiteral("false"); },
                 [&w](const QString& v) { w.CheckBox2->setChecked(v == QLatin1String("true")); }});
}

} // namespace quorel

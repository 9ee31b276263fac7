#include "app/main_console_settings.h"

#include "app/main_console.h"
#include "app/screen_modes.h"
#include "app/station.h"
#include "base/services.h"
#include "caption/input_aids.h"
#include "caption/input_edit.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "net/channels.h"
#include "settings/catalogue.h"
#include "settings/settings_commands.h"
#include "settings/settings_registry.h"
#include "ui/messages.h"
#include "windows/controls.h"
#include "windows/prepared/sub_input_window.h"
#include "windows/window_settings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>

namespace quorel {

using settings::SettingsRegistry;

void applyPageBackground(Station& st, const QColor& c) {
    for (QWidget* w : st.windows())
        setPaletteColour(w, QPalette::Window, c);
}

void applyItemTextColour(Station& st, const QColor& c) {
    for (QWidget* w : st.windows()) {
        setPaletteColour(w, QPalette::WindowText, c);
        setPaletteColour(w, QPalette::ButtonText, c);
    }
}

void ApplyExplanationColour(Station& st, const QColor& c) {
    for (QWidget* w : st.windows())
        for (QLabel* l : w->findChildren<QLabel*>())
            if (isExplanation(l))
                setPaletteColour(l, QPalette::WindowText, c);
}

void bindMainConsoleSettings(Station& st, SettingsRegistry& r) {
    TMainConsole& m = *st.main();
    ScreenPart& screen = st.screen();

    // The main window.
    bindGeometry(r, &m, 0, 1, 2, 3);
    // The writer keeps the distance as the user set it, not the one an
    // acceleration uses for the moment.
    r.bind(6, {[&screen] { return QString::number(screen.state().baseDistance); },
               [&m](const QString& v) { m.Edit9->setText(v); }});

    // The screen part: the record control and both smooth pictures.
    const FontPlace display{[&m] { return m.RichEdit2->font(); },
                            [&m, &screen](const QFont& f) {
                                screen.setDisplayFont(f,
                                                      paletteColour(m.RichEdit2, QPalette::Text));
                            }};
    bindFont(r, display, 7, 9, 108, 109, 110);
    r.bindColour(
        8, [&m] { return paletteColour(m.RichEdit2, QPalette::Text); },
        [&m, &screen](const QColor& c) { screen.setDisplayFont(m.RichEdit2->font(), c); });
    r.bindColour(
        10, [&m] { return paletteColour(m.RichEdit2, QPalette::Base); },
        [&screen](const QColor& c) { screen.setDisplayBackground(c); });

    // Persons and the screen kind: the bottom panel's sizes follow the fonts
    // and line counts, so its size keys stay as the file gave them.
    r.bind(11, {[&m] { return QString::number(m.personsMode); },
                [&st](const QString& v) { st.modes().applyPersons(settingNumber(v)); }});
    r.bind(25, {[&screen] { return QString::number(screen.screenKind()); },
                [&screen](const QString& v) { screen.setScreenKind(settingNumber(v)); }});

    // The input part and the monitor part.
    auto relayout = [&m, &screen] { m.layoutBottom(screen.wordProcessorMode()); };
    // The sub input window's panes look like the input part.
    TForm14& sub = *st.subInput();
    const FontPlace input{[&m] { return m.RichEdit1->font(); },
                          [&m, &sub, relayout](const QFont& f) {
                              m.RichEdit1->setFont(f);
                              for (SubPane* p : sub.panes)
                                  p->setFont(f);
                              relayout();
                          }};
    bindFont(r, input, 26, 16, 129, 130, 131);
    const FontPlace monitor{[&m] { return m.RichEdit27->font(); },
                            [&m, relayout](const QFont& f) {
                                m.RichEdit27->setFont(f);
                                relayout();
                            }};
    bindFont(r, monitor, 28, 13, 132, 133, 134);
    r.bindColour(
        23, [&m] { return m.inputBackground; },
        [&m, &sub](const QColor& c) {
            m.inputBackground = c;
            setPaletteColour(m.RichEdit1, QPalette::Base, c);
            for (SubPane* p : sub.panes)
                setPaletteColour(p, QPalette::Base, c);
        });
    r.bindColour(
        24, [&m] { return paletteColour(m.RichEdit27, QPalette::Base); },
        [&m](const QColor& c) { setPaletteColour(m.RichEdit27, QPalette::Base, c); });
    r.bindColour(
        27, [&m] { return paletteColour(m.RichEdit1, QPalette::Text); },
        [&m, &sub](const QColor& c) {
            setPaletteColour(m.RichEdit1, QPalette::Text, c);
            for (SubPane* p : sub.panes)
                setPaletteColour(p, QPalette::Text, c);
        });
    r.bindColour(
        29, [&m] { return paletteColour(m.RichEdit27, QPalette::Text); },
        [&m](const QColor& c) { setPaletteColour(m.RichEdit27, QPalette::Text, c); });

    // Page colours of every window.
    bindKeptColour(r, 135, [&st](const QColor& c) { applyPageBackground(st, c); });
    bindKeptColour(r, 136, [&st](const QColor& c) { applyItemTextColour(st, c); });
    bindKeptColour(r, 144, [&st](const QColor& c) { ApplyExplanationColour(st, c); });
    // Splitter colours are read but never written.
    auto splitter = [](QFrame* f) {
        return [f](const QString& v) {
            const QColor c = settings::colourOf(settings::parseInt(v));
            f->setStyleSheet(QStringLiteral("background: %1").arg(c.name()));
        };
    };
    // The sub input window's splitters take the same colours, on their handles.
    auto both = [&st, splitter](QFrame* mainBar, int which) {
        return [mainBar, which, &st, splitter](const QString& v) {
            splitter(mainBar)(v);
            TForm14& w = *st.subInput();
            QSplitter* s = which == 1 ? w.Splitter1 : w.Splitter2;
            const QColor c = settings::colourOf(settings::parseInt(v));
            s->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1 }").arg(c.name()));
        };
    };
    r.bind(71, {{}, both(m.Splitter1, 1)});
    r.bind(72, {{}, both(m.Splitter2, 2)});

    // The scroll distance a second time: equal to the line spacing it makes
    // the one-step display.
    r.bind(171, {[&m] { return m.Edit9->text(); },
                 [&m, &screen](const QString& v) {
                     const bool same = m.Edit9->text() == v;
                     m.Edit9->setText(v);
                     // An unchanged box runs no change rule of its own.
                     if (same && m.Edit9->text() == m.Edit12->text())
                         screen.Edit9Change();
                 }});
    r.bindColour(
        269, [&m] { return m.coverColor; }, [&m](const QColor& c) { m.coverColor = c; });

    // The input aids.
    InputAids& aids = st.aids();
    r.bindColour(
        36, [&aids] { return aids.conversionText(); },
        [&aids](const QColor& c) { aids.setConversionColours(c, aids.conversionBackground()); });
    r.bindColour(
        37, [&aids] { return aids.conversionBackground(); },
        [&aids](const QColor& c) { aids.setConversionColours(aids.conversionText(), c); });

    // Channel and group, appended by the save commands.
    r.bind(801, {{}, [&m, &st](const QString& v) {
                     const int n = settingNumber(v);
                     const int index = n == 12 ? 0 : n;
                     // A channel outside the list would move every port off the plan.
                     if (index < 0 || index >= m.ComboBox2->count())
                         return;
                     {
                         const QSignalBlocker quiet(m.ComboBox2);
                         m.ComboBox2->setCurrentIndex(index);
                     }
                     st.channels().ApplyChannel();
                 }});
    r.bind(802, {{}, [&m, &st](const QString& v) {
                     if (v.isEmpty())
                         return;
                     const int n = settingNumber(v);
                     if (n <= 0) // no group has such a number
                         return;
                     const int g = n > 26 ? 1 : n;
                     if (g == st.members().groupNumber())
                         return;
                     if (g >= 7) {
                         {
                             const QSignalBlocker quiet(m.ComboBox1);
                             m.ComboBox1->setCurrentIndex(g - 7);
                         }
                         m.groupButtons[6]->setChecked(true);
                     } else {
                         m.groupButtons[std::size_t(g - 1)]->setChecked(true);
                     }
                     st.members().groupChanged();
                 }});

    // The reading kana of the reading options.
    r.bind(
        868,
        {[&m] {
             return m.RadioButton3->isChecked()   ? QStringLiteral("3")
                    : m.RadioButton2->isChecked() ? QStringLiteral("2")
                                                  : QStringLiteral("1");
         },
         [&m](const QString& v) {
             const int n = v.trimmed().toInt(); // anything else: half-width
             (n == 3 ? m.RadioButton3 : n == 2 ? m.RadioButton2 : m.RadioButton1)->setChecked(true);
         }});

    // The station name, appended last by the save commands: a new one is news
    // for the other members only after a rest and a new search, which the
    // message says.
    r.bind(166, {{}, [&st](const QString& value) {
                     TMainConsole& mc = *st.main();
                     const QString name = QString(value).remove(QLatin1Char(','));
                     if (name != mc.Edit30->text()) {
                         showIfEnabled(st.messages(), mc.CheckBox19,
                                       SettingsCommands::kNameChanged);
                         mc.PageControl1->setCurrentWidget(mc.partner);
                     }
                     mc.Edit30->setText(name);
                 }});

    // The places of windows that open beside the main window.
    r.hooks().computedDefault = [&m](int key) {
        switch (key) {
        case 162:
            return QString::number(m.y() + 80);
        case 163:
            return QString::number(m.x() + 25);
        case 760:
            return QString::number(m.y() + m.Panel6->height());
        case 761:
            return QString::number(m.x() + m.Panel6->width() / 5);
        default:
            return QString();
        }
    };
}

} // namespace quorel

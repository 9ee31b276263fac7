/*
 * Carries out the settings page's commands by turning the registry's state into lines of
 * "key:value:comment" text and back. A save fills SettingsLines in a fixed order: the registry's
 * header and catalogue lines, the channel and group keys, the extension keys, then the station
 * name. It then writes them and warns about values that hold a colon. A load reads a file into
 * SettingsLines and hands it to the registry's ApplySettings while state_.settingsReady is held
 * false. The start-up file is chosen by StartupSettingsFile and read twice, first only for the
 * station name and then in full. Restoring defaults resets the registry and, once
 * setDefaultsControls has been called, the windows as well.
 */
#include "settings/settings_commands.h"

#include "base/services.h"
#include "settings/settings_file.h"
#include "ui/choosers.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace quorel {

using namespace settings;

SettingsCommands::SettingsCommands(const Controls& c, SettingsRegistry& registry,
                                   StationState& state, Messages& messages, Choosers& choosers,
                                   QObject* parent)
    : QObject(parent), c_(c), registry_(registry), state_(state), messages_(messages),
      choosers_(choosers) {
    // Each button runs its handler inside reportErrors, so an exception from any command reaches
    // messages_ instead of leaving the slot. The handler is passed as a member pointer, so the
    // four connections share one lambda.
    auto on = [this](QPushButton* b, void (SettingsCommands::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { reportErrors(messages_, [&] { (this->*handler)(); }); });
    };
    on(c_.Button21, &SettingsCommands::SaveSettingsAs);
    on(c_.Button20, &SettingsCommands::LoadSettingsFrom);
    on(c_.Button66, &SettingsCommands::SaveStartupSettings);
    on(c_.Button67, &SettingsCommands::RestoreDefaults);
    c_.Label67->setText(kNothingLoaded);
}

QString SettingsCommands::StartupSettingsFile() const {
    // For example, with no file in programDirectory and one beside the executable, the one beside
    // it is returned. As soon as the user saves their own, that one wins.
    const QString own = state_.programDirectory + kStartupName;
    // An installed station still takes the file an administrator put beside
    // the executable, until the user saves one of their own.
    if (!state_.besideExecutable.isEmpty() && !QFileInfo::exists(own) &&
        QFileInfo::exists(state_.besideExecutable + kStartupName))
        return state_.besideExecutable + kStartupName;
    return own;
}

void SettingsCommands::appendChannelAndGroup() {
    // Without hooks the values are channel 0 and group 1. These are also what RestoreDefaults
    // applies to 801 and 802, and what SaveStartupSettings leaves unwritten.
    const int channel = hooks_.channelIndex ? hooks_.channelIndex() : 0;
    const int group = hooks_.groupNumber ? hooks_.groupNumber() : 1;
    SettingsLines << SettingsRegistry::line(*findRow(801), QString::number(channel));
    SettingsLines << SettingsRegistry::line(*findRow(802), QString::number(group));
}

void SettingsCommands::appendStationName() {
    const QString name = hooks_.stationName ? hooks_.stationName() : QString();
    // The reader takes a value only up to its second colon, so a name "a:b" would come back as
    // "a". The key is noted here for the warning that store shows.
    if (name.contains(QLatin1Char(':')))
        withColon_ << 166;
    SettingsLines << SettingsRegistry::line(*findRow(166), name);
}

bool SettingsCommands::store(const QString& path) {
    QString error;
    // On a failed write only writeLines' error is shown and false returned; the colon warning
    // follows only a successful write.
    if (!writeLines(path, SettingsLines, &error)) {
        messages_.show(error);
        return false;
    }
    warnAboutColons(withColon_);
    return true;
}

void SettingsCommands::warnAboutColons(const QList<int>& keys) {
    if (keys.isEmpty())
        return;
    QStringList shown;
    for (int k : keys) {
        const Row* row = findRow(k);
        // Each key is shown zero-padded to three digits with its comment for the current value, so
        // 66 appears as "066 …".
        shown << QStringLiteral("%1 %2")
                     .arg(k, 3, 10, QLatin1Char('0'))
                     .arg(row ? commentFor(*row, registry_.value(k)) : QString());
    }
    // Whether the message appears at all is left to showIfEnabled and CheckBox19.
    showIfEnabled(messages_, c_.CheckBox19, kColonWarning.arg(shown.join(QLatin1Char('\n'))));
}

bool SettingsCommands::saveFile(const QString& path) {
    // The label changes before the write, so it names the file even when the write fails.
    c_.Label67->setText(QFileInfo(path).fileName());
    SettingsLines.clear();
    withColon_.clear();
    // WriteSettings already begins with the header and records the catalogue keys that hold a
    // colon; appendStationName adds 166 to the same list.
    SettingsLines = registry_.WriteSettings(&withColon_);
    appendChannelAndGroup();
    SettingsLines << registry_.WriteExtensionSettings();
    appendStationName();
    return store(path);
}

void SettingsCommands::SaveSettingsAs() {
    const auto path =
        choosers_.saveFile(state_.programDirectory, kProposedName, kFilter, QStringLiteral("dp9"));
    // A cancelled dialog changes nothing.
    if (!path)
        return;
    saveFile(*path);
}

void SettingsCommands::loadFile(const QString& path) {
    // An unreadable file is reported, and neither the label nor any setting changes.
    if (!read(path, true))
        return;
    // The automatic adjustments and explanations stay quiet while a file is
    // applied, and come back whatever the file holds.
    state_.settingsReady = false;
    // The guard also restores settingsReady when ApplySettings or afterLoad throws out to
    // reportErrors.
    const auto ready = qScopeGuard([this] { state_.settingsReady = true; });
    c_.Label67->setText(QFileInfo(path).fileName());
    registry_.ApplySettings(SettingsLines);
    // afterLoad still runs with settingsReady false, because the guard only fires on return.
    if (hooks_.afterLoad)
        hooks_.afterLoad();
}

void SettingsCommands::LoadSettingsFrom() {
    // Cleared before the dialog, so a cancelled load leaves SettingsLines empty.
    SettingsLines.clear();
    const auto path = choosers_.openFile(state_.programDirectory, kFilter);
    if (!path)
        return;
    loadFile(*path);
}

void SettingsCommands::SaveStartupSettings() {
    c_.Label67->setText(kStartupName);
    SettingsLines.clear();
    withColon_.clear();
    SettingsLines = registry_.WriteSettings(&withColon_);
    const int channel = hooks_.channelIndex ? hooks_.channelIndex() : 0;
    const int group = hooks_.groupNumber ? hooks_.groupNumber() : 1;
    // Unlike saveFile, channel and group are written only when they differ from 0 and 1. Channel 2
    // with group 1 writes both lines; channel 0 with group 1 writes neither, and loading that file
    // then leaves both keys untouched.
    if (channel != 0 || group != 1)
        appendChannelAndGroup();
    SettingsLines << registry_.WriteExtensionSettings();
    appendStationName();
    // Always the user's own folder: the file beside the executable is only read.
    store(state_.programDirectory + kStartupName);
}

bool SettingsCommands::read(const QString& path, bool report) {
    // On failure SettingsLines stays empty; on success it holds every line of the file, header
    // included.
    SettingsLines.clear();
    QString error;
    const auto lines = readLines(path, &error);
    if (!lines) {
        if (report)
            messages_.show(error);
        return false;
    }
    SettingsLines = *lines;
    return true;
}

void SettingsCommands::LoadStartupSettings() {
    SettingsLines.clear();
    const QString path = StartupSettingsFile();
    // A missing start-up file is silent, while an existing one that cannot be read is reported.
    if (!QFile::exists(path) || !read(path, true))
        return;
    // Logged only when the file beside the executable was taken.
    if (path != state_.programDirectory + kStartupName)
        qInfo().noquote() << "quorel: start-up settings from" << path;
    c_.Label67->setText(kStartupName);
    // Unlike loadFile, this neither lowers settingsReady nor calls afterLoad.
    registry_.ApplySettings(SettingsLines);
}

void SettingsCommands::ReadStartupHostName() {
    SettingsLines.clear();
    const QString path = StartupSettingsFile();
    // A file that cannot be read is reported by the full load five seconds later.
    if (!QFile::exists(path) || !read(path, false))
        return;
    // Scans from the end, so if key 166 appears more than once, the last line wins.
    for (qsizetype i = SettingsLines.size() - 1; i >= 0; --i) {
        const QStringList fields = SettingsLines.at(i).split(QLatin1Char(':'));
        // split always yields at least one field, even for an empty line. The key is compared as
        // text, so only the exact "166" matches.
        if (fields.at(0) != QLatin1String("166"))
            continue;
        if (hooks_.setStationName)
            hooks_.setStationName(fields.size() > 1 ? fields.at(1) : QString());
        return;
    }
}

void SettingsCommands::RestoreDefaults() {
    c_.Label67->setText(kDefaultsRestored);
    state_.settingsReady = false;
    // The guard holds settingsReady false for the whole reset, even if a step throws.
    const auto ready = qScopeGuard([this] { state_.settingsReady = true; });
    // Before setDefaultsControls only registry keys are reset; after it, window changes surround
    // the key reset.
    if (defaults_)
        beforeDefaults();
    registry_.restoreDefaults();
    if (defaults_)
        afterDefaults();
}

void SettingsCommands::beforeDefaults() {
    const DefaultsControls& d = *defaults_;
    d.wordProcessorStopMonitor->hide();
    d.CheckBox85->setChecked(false);
}

void SettingsCommands::afterDefaults() {
    const DefaultsControls& d = *defaults_;
    for (QWidget* w : d.otherWindows)
        w->hide();
    d.informationCheckBox6->setChecked(false);
    // The two-person layout on the smooth screen.
    if (hooks_.twoPersonLayout)
        hooks_.twoPersonLayout();
    d.Button14->hide();
    // RichEdit2 is placed 20 pixels below Panel6 and takes Panel6's size. A 300×200 panel puts it
    // at (0, 220), sized 300×200.
    d.RichEdit2->setGeometry(0, d.Panel6->height() + 20, d.Panel6->width(), d.Panel6->height());
    d.RichEdit2->setFocusPolicy(Qt::ClickFocus);
    // The splitter colours of the main window and the sub input window;
    // channel 1, Group A and G in the drop-down.
    registry_.ApplySettings({kHeader, QStringLiteral("071:32768"), QStringLiteral("072:32896"),
                             QStringLiteral("801:0"), QStringLiteral("802:1")});
    {
        // The blocker stops ComboBox1 from emitting change signals, so no group handler reacts to
        // this reset.
        const QSignalBlocker quiet(d.ComboBox1);
        d.ComboBox1->setCurrentIndex(0);
    }
    // The pre-roll window's options that no file carries.
    for (QCheckBox* b : d.prerollOn)
        b->setChecked(true);
    for (QCheckBox* b : d.prerollOff)
        b->setChecked(false);
    d.prerollRadioButton1->setChecked(true);
    d.CheckBox21->show();
    d.mainWindow->hide();
    d.mainWindow->show();
    // Both pictures are drawn last, after every layout change above.
    if (hooks_.redrawScreens)
        hooks_.redrawScreens();
}

} // namespace quorel

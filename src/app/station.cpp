/*
 * Builds the whole station, that is every window, its UDP endpoints and the parts that work on
 * them, and wires the parts together through hook functions that capture this. The order of
 * construction matters. createMainWindow makes the screen, input, group, settings and own-address
 * parts and starts the start-up timer. Then the other windows and their endpoints are made, then
 * the network, preroll, palette, sub-input, reading and audience parts, then the settings bindings
 * and remote settings, then the start-up steps and hotkeys. Timer2 fires five seconds later and
 * hands the rest of the start to StartupSteps. Closing the main window saves the logs, releases
 * the partner, leaves the group, hides the other windows and emits finished.
 */
#include "app/station.h"

#include "app/splash.h"

#include "app/hotkey_actions.h"
#include "app/hotkeys.h"
#include "app/main_console.h"
#include "app/picture_window.h"
#include "app/remote_commands.h"
#include "app/screen_modes.h"
#include "app/settings_bindings.h"
#include "app/splash.h"
#include "app/startup_steps.h"
#include "base/program_folder.h"
#include "caption/audience_view.h"
#include "caption/caption_link.h"
#include "caption/caption_windows.h"
#include "caption/corrections.h"
#include "caption/eight_person.h"
#include "caption/input_aids.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "caption/monitor.h"
#include "caption/reading_insertion.h"
#include "caption/reading_source.h"
#include "caption/screen_part.h"
#include "caption/smooth_picture.h"
#include "caption/undo.h"
#include "logs/display_log.h"
#include "logs/line_times.h"
#include "logs/transcript.h"
#include "logs/transcripts.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "net/channels.h"
#include "net/link_encryption.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "net/own_address.h"
#include "settings/message_lines.h"
#include "settings/remote_settings.h"
#include "settings/settings_commands.h"
#include "settings/settings_registry.h"
#include "settings/settings_values.h"
#include "ui/explanation_page.h"
#include "ui/messages.h"
#include "web/audience_server.h"
#include "web/qr.h"
#include "windows/info/chat.h"
#include "windows/info/info_windows.h"
#include "windows/info/telop.h"
#include "windows/prepared/karaoke.h"
#include "windows/prepared/palette.h"
#include "windows/prepared/prepared_windows.h"
#include "windows/prepared/preroll.h"
#include "windows/prepared/preroll_monitor.h"
#include "windows/prepared/preroll_window.h"
#include "windows/prepared/sub_input.h"
#include "windows/titles.h"
#include "wire/address.h"
#include "wire/port_plan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorel {

// Category used for the debug line about whole-frame drawing in createMainWindow.
Q_DECLARE_LOGGING_CATEGORY(lcWindow)

Station::Station(const Environment& env, QObject* parent)
    : QObject(parent), env_(env),
      messages_(*env.messages, [this](const QString& text) { networkNotice(text); }) {
    // Without a folder from the environment, chooseProgramFolders decides between the executable's
    // folder and the user data folder. Whether the files sit beside the executable is kept in
    // state_. A folder that is given is used with no alternative.
    if (env_.programDirectory.isEmpty()) {
        const ProgramFolders folders =
            chooseProgramFolders(QCoreApplication::applicationDirPath(), userDataFolder());
        state_.programDirectory = folders.files;
        state_.besideExecutable = folders.beside;
        qInfo().noquote() << "quorel: files are kept in" << folders.files;
    } else {
        state_.programDirectory = chooseProgramFolders(env_.programDirectory, {}).files;
    }

    if (env_.splash) {
        // Shown and painted before the other windows exist, so it is visible
        // while they are created.
        splash_ = new TForm12;
        splash_->show();
        splash_->repaint();
        // Events are processed so the splash paints now. User input is left queued, so no click
        // reaches a window that is half built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The main window comes first. The other windows' parts take main_, screen_, input_, members_
    // and commands_, which it creates.
    createMainWindow();
    // Each window binds its endpoints once it has been built.
    auto make = [this](auto& slot) {
        slot = std::make_unique<typename std::decay_t<decltype(slot)>::element_type>();
        createEndpoints(slot.get());
    };
    make(form6_);
    make(form11_);
    make(form15_);
    make(form2_);
    make(form5_);
    make(form8_);
    make(form3_);
    make(form9_);
    make(form14_);
    make(fkakunin_);
    make(fmojikara_);
    make(fshusei_);
    // This needs every window above, because the parts take their controls and endpoints.
    createNetworkParts();
    createKaraokeRemote();
    // Bindings run once every window and part exists. createRemoteSettings comes after, because it
    // needs the registry's hooks in place.
    bindSettings();
    createRemoteSettings();
    // The splash is passed as a QPointer, so a splash the user already closed reads as none when
    // step 11 runs.
    startup_ = std::make_unique<StartupSteps>(StartupSteps::Parts{.main = main_.get(),
                                                                  .titles = titles_.get(),
                                                                  .commands = commands_,
                                                                  .screen = screen_,
                                                                  .partner = partner_,
                                                                  .encryption = encryption_,
                                                                  .logs = logs_,
                                                                  .ownAddress = ownAddress_,
                                                                  .splash = splash_},
                                              state_, messages());

    hotkeys_ = std::make_unique<HotkeyActions>(
        HotkeyActions::Windows{.main = main_.get(),
                               .fKeyMemo = form5_.get(),
                               .chat = form6_.get(),
                               .preroll = form11_.get(),
                               .eightPerson = form2_.get(),
                               .subInput = form14_.get(),
                               .information = form15_.get(),
                               .palette = fkakunin_.get(),
                               .karaoke = fmojikara_.get(),
                               .prerollMonitor = form3_.get(),
                               .wordProcessorStopMonitor = form8_.get()});
    // Every window except form9, the cover, carries the hotkey menu. A click on the cover's
    // picture goes to the hotkeys instead.
    for (QWidget* w : windows())
        if (w != form9_.get())
            installHotkeyMenu(w, *hotkeys_);
    connect(form9_->Image1, &PictureLabel::clicked, this, [this] { hotkeys_->pictureClicked(); });

    // The main window is the application's main form: it is shown when the
    // loop starts, the others only when the user opens them. The typist can
    // type at once.
    main_->show();
    main_->RichEdit1->setFocus();
}

// Removing the listener here stops the record from calling into lineTimes_ once that is gone. The
// id is -1 until createNetworkParts registers it.
Station::~Station() {
    // The line times go before the record that reports to them.
    if (lineTimesListener_ >= 0)
        record_.removeListener(lineTimesListener_);
    // The splash has no parent, so the station deletes it itself. The QPointer is null once the
    // splash has been destroyed, so it is never deleted twice.
    if (splash_)
        delete splash_.data();
}

void Station::createEndpoints(QWidget* window) {
    // A window can own several plan entries. Each entry whose window name matches this window's
    // object name gets one endpoint, parented to the window.
    for (const PortPlanEntry& e : kPortPlan) {
        if (window->objectName() != QLatin1String(e.window))
            continue;
        auto* ep = new TNMUDP(
            *env_.network, [this](const QString& text) { networkNotice(text); }, window);
        ep->setObjectName(QString::fromLatin1(e.endpoint));
        // The remote and local ports both start at the plan's base port. The channel part shifts
        // them later by the plan's moves.
        ep->RemotePort = e.base;
        ep->setLocalPort(e.base);
        endpointSlot(e) = ep;
    }
}

// Maps a plan entry to the Endpoints member that holds it. Other parts then take the endpoint as a
// typed member, not by looking it up.
TNMUDP*& Station::endpointSlot(const PortPlanEntry& e) {
    Endpoints& p = ep_;
    const struct {
        const char* window;
        const char* name;
        TNMUDP** slot;
    } table[] = {
        {"TMainConsole", "NMUDP1", &p.main.NMUDP1},   {"TMainConsole", "NMUDP2", &p.main.NMUDP2},
        {"TMainConsole", "NMUDP3", &p.main.NMUDP3},   {"TMainConsole", "NMUDP4", &p.main.NMUDP4},
        {"TMainConsole", "NMUDP6", &p.main.NMUDP6},   {"TMainConsole", "NMUDP7", &p.main.NMUDP7},
        {"TMainConsole", "NMUDP8", &p.main.NMUDP8},   {"TMainConsole", "NMUDP9", &p.main.NMUDP9},
        {"TMainConsole", "NMUDP10", &p.main.NMUDP10}, {"TForm6", "NMUDP1", &p.chat.NMUDP1},
        {"TForm11", "NMUDP1", &p.preroll.NMUDP1},     {"TForm11", "NMUDP2", &p.preroll.NMUDP2},
        {"TForm11", "NMUDP5", &p.preroll.NMUDP5},     {"TForm15", "NMUDP1", &p.information.NMUDP1},
        {"TForm14", "NMUDP1", &p.subInput.NMUDP1},    {"TFkakunin", "NMUDP1", &p.palette.NMUDP1},
        {"TFkakunin", "NMUDP2", &p.palette.NMUDP2},   {"TFkakunin", "NMUDP3", &p.palette.NMUDP3},
        {"TFmojikara", "NMUDP1", &p.karaoke.NMUDP1},
    };
    // The table must have as many rows as the plan. A plan entry with no row throws logic_error,
    // so a mismatch fails at construction and is never silently skipped.
    static_assert(std::size(table) == kPortPlan.size(), "one member for every port of the plan");
    for (const auto& s : table)
        if (std::string_view(s.window) == e.window && std::string_view(s.name) == e.endpoint)
            return *s.slot;
    throw std::logic_error(std::string("no member for the endpoint ") + e.window + "." +
                           e.endpoint);
}

// Looks only at direct children of the first window with that object name. Returns null when no
// window has the name or the window has no such endpoint.
TNMUDP* Station::endpoint(const QString& window, const QString& name) const {
    for (QWidget* w : windows())
        if (w->objectName() == window)
            return w->findChild<TNMUDP*>(name, Qt::FindDirectChildrenOnly);
    return nullptr;
}

// Plan order, one entry per plan row, with null for any endpoint that endpoint() cannot find.
QList<TNMUDP*> Station::endpoints() const {
    QList<TNMUDP*> out;
    for (const PortPlanEntry& e : kPortPlan)
        out << endpoint(QString::fromLatin1(e.window), QString::fromLatin1(e.endpoint));
    return out;
}

void Station::createGroupParts() {
    TMainConsole& m = *main_;
    std::array<MemberList::Slot, MemberList::kSlots> rows{};
    // The member list's rows are the main window's eight companion, name and address controls.
    for (std::size_t i = 0; i < 8; ++i)
        rows[i] = {m.memberCompanion[i], m.memberName[i], m.memberAddress[i]};
    // The member list uses main endpoints 8, 6 and 10. These exist because createEndpoints(&m)
    // runs before createGroupParts.
    members_ = new MemberList(MemberList::Controls{.rows = rows,
                                                   .groups = m.groupButtons,
                                                   .ComboBox1 = m.ComboBox1,
                                                   .CheckBox6 = m.CheckBox6,
                                                   .Button47 = m.Button47,
                                                   .Button53 = m.Button53,
                                                   .Edit35 = m.Edit35,
                                                   .Edit30 = m.Edit30,
                                                   .CheckBox71 = m.CheckBox71,
                                                   .CheckBox72 = m.CheckBox72,
                                                   .Edit98 = m.Edit98,
                                                   .Edit99 = m.Edit99,
                                                   .Edit100 = m.Edit100,
                                                   .CheckBox19 = m.CheckBox19,
                                                   .RichEdit3 = m.RichEdit3,
                                                   .NMUDP8 = ep_.main.NMUDP8,
                                                   .NMUDP6 = ep_.main.NMUDP6,
                                                   .NMUDP10 = ep_.main.NMUDP10},
                              state_, messages(), clock(), this);
}

void Station::createNetworkParts() {
    TMainConsole& m = *main_;
    // The titles cover the main window, the sub-input window and the ten other station windows.
    titles_ = std::make_unique<Titles>(
        main_.get(), form14_.get(),
        QList<StationWindow*>{form2_.get(), form3_.get(), form5_.get(), form6_.get(), form8_.get(),
                              form11_.get(), form15_.get(), fkakunin_.get(), fmojikara_.get(),
                              fshusei_.get()});
    lumo_ = std::make_unique<LumoLink>(m.CheckBox60);
    // Channels get every endpoint of the plan together with its base port and moves.
    QList<Channels::Endpoint> eps;
    for (const PortPlanEntry& e : kPortPlan)
        eps.push_back({endpointSlot(e), e.base, e.moves});
    channels_ = new Channels(Channels::Controls{.ComboBox2 = m.ComboBox2,
                                                .CheckBox60 = m.CheckBox60,
                                                .CheckBox19 = m.CheckBox19,
                                                .Edit35 = m.Edit35,
                                                .karaokeColour = fmojikara_->CheckBox59,
                                                .karaoke = fmojikara_->CheckBox1},
                             eps, *titles_, state_, messages(), this);
    encryption_ = new LinkEncryption(LinkEncryption::Controls{.CheckBox42 = m.CheckBox42,
                                                              .Edit1 = m.Edit1,
                                                              .CheckBox19 = m.CheckBox19},
                                     *titles_, state_, messages(), this);

    partner_ = new Partner(Partner::Controls{.bePartner = m.memberBePartner,
                                             .partner = m.memberPartner,
                                             .CheckBox7 = m.CheckBox7,
                                             .Edit35 = m.Edit35,
                                             .Edit30 = m.Edit30,
                                             .NMUDP4 = ep_.main.NMUDP4,
                                             .NMUDP2 = ep_.main.NMUDP2},
                           *members_, *titles_, messages(), this);
    partner_->setMonitorButtons(form2_->bePartner, form2_->partner);
    // Here and below, a chooser from the environment replaces the Qt dialogs when one is given.
    modes_ = new ScreenModes(m, *screen_, *form9_, state_, messages(),
                             env_.choosers ? *env_.choosers : qtChoosers_, this);
    captions_ = new CaptionLink(CaptionLink::Controls{.NMUDP1 = ep_.main.NMUDP1,
                                                      .CheckBox22 = m.CheckBox22,
                                                      .CheckBox85 = m.CheckBox85,
                                                      .held = form8_->Memo2},
                                *members_, *screen_, *encryption_, *lumo_, this);
    corrections_ = new Corrections(Corrections::Controls{.NMUDP3 = ep_.main.NMUDP3,
                                                         .Button14 = m.Button14,
                                                         .Edit8 = m.Edit8,
                                                         .CheckBox8 = m.CheckBox8,
                                                         .CheckBox50 = m.CheckBox50,
                                                         .RichEdit1 = m.RichEdit1},
                                   *members_, *screen_, *encryption_, *lumo_, messages(), this);
    chat_ =
        new Chat(*form6_, *ep_.chat.NMUDP1, *members_, *ownAddress_, *encryption_, *lumo_, state_,
                 clock(), messages(), env_.choosers ? *env_.choosers : qtChoosers_, this);
    connect(m.Button86, &QPushButton::clicked, chat_, &Chat::showWindow);
    // While the chat runs unattended, messages count as coming from the network. The begin and end
    // calls follow the hook's on and off.
    chat_->hooks().unattended = [this](bool on) {
        if (on)
            messages_.beginFromNetwork();
        else
            messages_.endFromNetwork();
    };
    createTelop();

    // Membership changes end the partnership and show the plain titles.
    members_->hooks().releasePartner = [this] { partner_->releaseUnfixed(); };
    members_->hooks().restoreTitles = [this] { titles_->show(); };
    members_->hooks().pcAddresses = [this] { return env_.network->localAddresses(); };
    members_->hooks().notice = [this](const QString& text) { networkNotice(text); };
    channels_->hooks().releasePartner = [this] { partner_->releaseUnfixed(); };
    // The leave message goes out first, then the membership box is cleared and the list emptied.
    channels_->hooks().leaveAndClearMembers = [this] {
        members_->SendLeave();
        main_->CheckBox6->setChecked(false);
        members_->ClearMemberList();
    };
    channels_->hooks().searchMembers = [this] { members_->SearchMembers(); };

    monitor_ = new MonitorPart(MonitorPart::Controls{.RichEdit1 = m.RichEdit1,
                                                     .RichEdit27 = m.RichEdit27,
                                                     .Edit66 = m.Edit66,
                                                     .Edit68 = m.Edit68,
                                                     .Timer4 = m.Timer4,
                                                     .CheckBox57 = m.CheckBox57,
                                                     .CheckBox55 = m.CheckBox55,
                                                     .CheckBox12 = m.CheckBox12,
                                                     .CheckBox49 = m.CheckBox49,
                                                     .CheckBox56 = m.CheckBox56,
                                                     .eightBlank = form2_->CheckBox1,
                                                     .panes = form2_->panes,
                                                     .Edit35 = m.Edit35,
                                                     .NMUDP2 = ep_.main.NMUDP2,
                                                     .NMUDP7 = ep_.main.NMUDP7},
                               *members_, *partner_, *encryption_, messages(), this);
    // Monitor notices take the same path as every network notice, so they do not open a box while
    // the display is borderless.
    monitor_->notice = [this](const QString& text) { networkNotice(text); };
    undo_ = new Undo(Undo::Controls{.NMUDP9 = ep_.main.NMUDP9,
                                    .RichEdit1 = m.RichEdit1,
                                    .CheckBox8 = m.CheckBox8,
                                    .CheckBox50 = m.CheckBox50,
                                    .CheckBox11 = m.CheckBox11,
                                    .CheckBox40 = m.CheckBox40,
                                    .CheckBox35 = m.CheckBox35,
                                    .CheckBox36 = m.CheckBox36,
                                    .CheckBox47 = m.CheckBox47,
                                    .CheckBox22 = m.CheckBox22,
                                    .CheckBox85 = m.CheckBox85,
                                    .CheckBox19 = m.CheckBox19},
                     record_, *screen_, *input_, *members_, *lumo_, state_, messages(), this);
    // Undo and the caption link call each other only through these hooks. Each hook runs only
    // after both parts exist.
    undo_->hold = [this](const QString& token) { captions_->holdCommand(token); };
    captions_->hooks().undo = [this] { undo_->undoReceived(); };
    captions_->hooks().del = [this] { undo_->Del(); };
    captions_->hooks().cls = [this] { undo_->Cls(); };
    captions_->hooks().replayStarting = [this] { corrections_->markReplayStart(); };
    // Caption-link explanations get a time stamp from the station clock before they go into
    // RichEdit3.
    captions_->hooks().explain = [this](const QString& text) {
        appendExplanationLine(main_->RichEdit3, explanationStamp(clock().now()) + text);
    };

    // The 8-person monitor follows the member list's names.
    members_->hooks().nameChanged = [this](int slot, const QString& name) {
        form2_->names[std::size_t(slot)]->setText(name);
        form2_->panes[std::size_t(slot)]->clear();
    };
    // The 8-person monitor gets Edit20 and the main window's partner buttons.
    eight_ = new EightPersonMonitor(*form2_, m.Edit20, m.memberBePartner, m.memberPartner,
                                    env_.choosers ? *env_.choosers : qtChoosers_, messages(), this);
    // Showing the 8-person monitor turns CheckBox12 on.
    connect(m.Button45, &QPushButton::clicked, this, [this] {
        main_->CheckBox12->setChecked(true);
        // The rows stay as the user arranged them; only the partner buttons
        // are brought up to date.
        eight_->showRows();
        form2_->show();
        form2_->raise();
    });
    // setWindowFlag hides a visible window in Qt, so the window is shown again only if it was
    // visible before the change.
    connect(m.CheckBox14, &QCheckBox::toggled, this, [this](bool onTop) {
        const bool shown = form2_->isVisible();
        form2_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            form2_->show();
    });

    InputPart::Hooks& in = input_->hooks();
    // A sentence reaches the caption link with the bytes it carries.
    in.sendCaption = CaptionOut(captions_);
    in.partnerNominated = [this] { return partner_->flag(); };
    // A single space on the partner link blanks the partner's monitor part.
    in.blankPartnerMonitor = [this] { monitor_->SendOnSettingsSocket(QStringLiteral(" ")); };
    // Each key the input part releases is reported to the monitor part.
    in.keyReleased = [this](QKeyEvent* e) { monitor_->report(e->key()); };
    in.undo = [this](bool shift) { undo_->undo(shift); };
    in.f11 = [this](bool shift) { return undo_->f11(shift); };

    // The display log redraws the screen to its end through the callback it is given.
    logs_ = new DisplayLog(
        DisplayLog::Controls{.Button7 = m.Button7,
                             .Label5 = m.Label5,
                             .CheckBox39 = m.CheckBox39,
                             .Edit92 = m.Edit92,
                             .Edit91 = m.Edit91,
                             .Edit4 = m.Edit4,
                             .Timer5 = m.Timer5,
                             .Button11 = m.Button11,
                             .RichEdit3 = m.RichEdit3,
                             .CheckBox19 = m.CheckBox19},
        record_, [this] { screen_->showEnd(); }, state_, clock(), messages(),
        env_.choosers ? *env_.choosers : qtChoosers_, this);
    logs_->hooks().chatRecordAtExit = [this] { return chat_->recordAtExit(); };

    // Transcripts: every line's arrival time, saved with the record as text
    // and subtitles.
    lineTimes_ = std::make_unique<LineTimes>(record_, clock());
    lineTimesListener_ =
        record_.addListener([this](const DisplayRecord::Change& ch) { lineTimes_->onChange(ch); });
    transcripts_ = new Transcripts(Transcripts::Controls{.ButtonTranscript = m.ButtonTranscript},
                                   record_, *lineTimes_, state_, clock(), messages(),
                                   env_.choosers ? *env_.choosers : qtChoosers_, this);

    // The input aids use the F-key memo window and many main-window controls. The statistics pages
    // are Tabsheet 5, the partner page, Tabsheet 2 and Tabsheet 3.
    aids_ = new InputAids(
        InputAids::Controls{.memo = form5_.get(),
                            .RichEdit1 = m.RichEdit1,
                            .RichEdit2 = m.RichEdit2,
                            .Edit31 = m.Edit31,
                            .CheckBox13 = m.CheckBox13,
                            .CheckBox52 = m.CheckBox52,
                            .Edit94 = m.Edit94,
                            .Edit95 = m.Edit95,
                            .CheckBox43 = m.CheckBox43,
                            .Edit78 = m.Edit78,
                            .Edit79 = m.Edit79,
                            .Edit5 = m.Edit5,
                            .Edit7 = m.Edit7,
                            .CheckBox47 = m.CheckBox47,
                            .CheckBox53 = m.CheckBox53,
                            .Edit16 = m.Edit16,
                            .CheckBox15 = m.CheckBox15,
                            .CheckBox23 = m.CheckBox23,
                            .Edit21 = m.Edit21,
                            .CheckBox51 = m.CheckBox51,
                            .CheckBox54 = m.CheckBox54,
                            .CheckBox61 = m.CheckBox61,
                            .CheckBox44 = m.CheckBox44,
                            .CheckBox45 = m.CheckBox45,
                            .CheckBox62 = m.CheckBox62,
                            .Edit24 = m.Edit24,
                            .Button27 = m.Button27,
                            .Button34 = m.Button34,
                            .Button52 = m.Button52,
                            .Timer3 = m.Timer3,
                            .Timer7 = m.Timer7,
                            .panels = {m.Panel1, m.Panel22, m.Panel23},
                            .PageControl1 = m.PageControl1,
                            .statisticsPages = {m.TabSheet5, m.partner, m.TabSheet2, m.TabSheet3},
                            .RichEdit3 = m.RichEdit3,
                            .mainWindow = &m,
                            .inputBackground = &m.inputBackground},
        *input_, record_, clipboard(), env_.choosers ? *env_.choosers : qtChoosers_, clock(),
        messages(), this);
    // The main input part's function keys go to the input aids with RichEdit1 as the editor.
    // Sending and clearing both end the sentence for the aids.
    in.keyDown = [this] { aids_->keyDown(); };
    in.functionKey = [this](int key, bool shift) {
        return aids_->functionKey(main_->RichEdit1, key, shift);
    };
    in.changed = [this] { aids_->inputChanged(main_->RichEdit1); };
    in.sent = [this] { aids_->sentenceEnded(); };
    in.cleared = [this] { aids_->sentenceEnded(); };
    // After a log check the input statistics start again from the new base.
    logs_->hooks().afterCheck = [this] { aids_->rebaseStatistics(); };
    // The order matters. These parts use input_, aids_, undo_, monitor_ and telop_, made above.
    // Reading insertion uses subInput_, made just before it. The audience view uses lineTimes_.
    createPrerollParts();
    createPaletteParts();
    createSubInput();
    createReadingInsertion();
    createAudienceView();
}

void Station::createAudienceView() {
    TMainConsole& m = *main_;
    // The audience view reads the display record directly.
    audience_ = std::make_unique<AudienceView>(
        AudienceView::Controls{.CheckBoxAudience = m.CheckBoxAudience,
                               .EditAudiencePort = m.EditAudiencePort,
                               .LabelAudience = m.LabelAudience,
                               .LabelAudienceQr = m.LabelAudienceQr},
        record_);
    // The address the audience sees is the station's own address in Edit35, read when asked.
    audience_->hooks().ownAddress = [this] { return main_->Edit35->text(); };
    audience_->hooks().screenPicture = [this]() -> QWidget* { return screen_->shownPicture(); };
    // The QR key: the audience scans the address from the display screen. A
    // shortcut of the main window only, not one of the hotkeys every window
    // carries.
    auto* qrKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &m);
    qrKey->setObjectName(QStringLiteral("ShortcutAudienceQr"));
    qrKey->setContext(Qt::WindowShortcut);
    connect(qrKey, &QShortcut::activated, audience_.get(), [this] { audience_->QrKey(); });

    // The transcripts of the Save page, for a browser to download.
    using Format = QByteArray (*)(const QStringList&, const std::vector<qint64>&);
    // Each page ignores the query and formats the record's lines with their arrival times at the
    // moment of the request, under the given content type.
    auto transcriptPage = [this](Format format, const char* type) {
        return [this, format, type](const QUrlQuery&) -> std::optional<web::AudienceServer::Reply> {
            return web::AudienceServer::Reply{
                type, format(record_.lines(), lineTimes_->times()), {}};
        };
    };
    web::AudienceServer& server = audience_->server();
    server.addPage(QStringLiteral("/transcript.txt"),
                   transcriptPage(&transcript::plainText, "text/plain; charset=utf-8"));
    server.addPage(QStringLiteral("/transcript.srt"),
                   transcriptPage(&transcript::subRip, "application/x-subrip; charset=utf-8"));
    server.addPage(QStringLiteral("/transcript.vtt"),
                   transcriptPage(&transcript::webVtt, "text/vtt; charset=utf-8"));

    // Readers join by scanning the address from the Auxiliary page.
    connect(audience_.get(), &AudienceView::addressChanged, this, [this](const QString& address) {
        // An empty address clears the label. Otherwise the QR image is drawn at scale 4, and a
        // null image also leaves the label empty.
        const QImage code = address.isEmpty() ? QImage() : qrImage(address, 4);
        main_->LabelAudienceQr->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    });
}

void Station::createReadingInsertion() {
    TMainConsole& m = *main_;
    TForm14& sub = *form14_;
    reading_ = new ReadingInsertion(ReadingInsertion::Controls{.NMUDP1 = ep_.subInput.NMUDP1,
                                                               .CheckBox58 = m.CheckBox58,
                                                               .Edit22 = m.Edit22,
                                                               .Edit23 = m.Edit23,
                                                               .CheckBox59 = m.CheckBox59,
                                                               .RadioButton1 = m.RadioButton1,
                                                               .RadioButton2 = m.RadioButton2,
                                                               .RadioButton3 = m.RadioButton3,
                                                               .CheckBox46 = m.CheckBox46,
                                                               .CheckBox50 = m.CheckBox50,
                                                               .CheckBox19 = m.CheckBox19,
                                                               .memo = form5_.get()},
                                    record_, state_, *encryption_, *lumo_, messages(), this);
    // The readings of the input method's conversions in these editors.
    auto* source = new ReadingSource(this);
    // RichEdit1 and each sub-input pane are both a target of the insertion and a source of
    // readings. The source's three signals reach reading_ for any of them.
    reading_->addTarget(m.RichEdit1);
    source->watch(m.RichEdit1);
    for (SubPane* p : sub.panes) {
        reading_->addTarget(p);
        source->watch(p);
    }
    connect(source, &ReadingSource::compositionStarted, reading_,
            [this] { reading_->compositionStarted(); });
    connect(source, &ReadingSource::compositionEnded, reading_,
            [this] { reading_->compositionEnded(); });
    connect(
        source, &ReadingSource::readingConfirmed, reading_,
        [this](QObject*, const QString& r, bool composed) { reading_->conversion(r, composed); });
    // F1 reaches the editor even while the input method composes.
    source->setKeysAhead([this](int key) { return key == Qt::Key_F1 && reading_->on(); });
    ReadingInsertion::Hooks& h = reading_->hooks();
    // The sub-input options count as on only when both boxes are checked.
    h.subOptionsOn = [&sub] { return sub.CheckBox37->isChecked() && sub.CheckBox45->isChecked(); };
    // No wrap first: the split asks for it with a message of its own otherwise.
    h.setSubOptions = [&sub](bool on) {
        sub.CheckBox37->setChecked(on);
        sub.CheckBox45->setChecked(on);
    };
    // The insertion reads the display's line count from the screen state.
    h.screenLines = [this] { return screen_->state().displayLines; };
    // Ruby added to the record scrolls the word-processor screen to its end, but only while that
    // screen is visible.
    h.rubyApplied = [this] {
        if (!main_->RichEdit2->isVisible())
            return;
        QTextCursor cur = main_->RichEdit2->textCursor();
        cur.movePosition(QTextCursor::End);
        main_->RichEdit2->setTextCursor(cur);
    };
    // Turning ruby off in the sub-input window also unchecks CheckBox46 on the main window.
    subInput_->hooks().rubyOff = [this] { main_->CheckBox46->setChecked(false); };
    // The screen refuses its markers while either ruby box is on.
    screen_->markersRefused = [this] {
        return form14_->CheckBox45->isChecked() || main_->CheckBox46->isChecked();
    };
    InputAids::Hooks& a = aids_->hooks();
    a.readingInsertionOn = [this] { return reading_->on(); };
    a.insertReading = [this](QTextEdit* editor) { reading_->insert(editor); };
}

void Station::createPaletteParts() {
    TMainConsole& m = *main_;
    // The palette works across fkakunin_ and fshusei_ and uses palette endpoints 1 to 3.
    palette_ = new Palette(*fkakunin_, *fshusei_,
                           Palette::Controls{.NMUDP1 = ep_.palette.NMUDP1,
                                             .NMUDP2 = ep_.palette.NMUDP2,
                                             .NMUDP3 = ep_.palette.NMUDP3,
                                             .CheckBox21 = m.CheckBox21,
                                             .CheckBox11 = m.CheckBox11,
                                             .Button23 = m.Button23,
                                             .Button35 = m.Button35},
                           *members_, *encryption_, state_, messages(),
                           env_.choosers ? *env_.choosers : qtChoosers_, this);
    Palette::Hooks& h = palette_->hooks();
    h.notice = [this](const QString& text) { networkNotice(text); };
    // A confirmed sentence leaves past the corrector's own unsent text.
    h.sendSentence = [this](const QString& s) {
        return input_->sendSentence(s, InputPart::Source::Elsewhere);
    };
    // The palette's undo acts on the pane it is given, not on the main input part.
    h.undo = [this](bool shift, QTextEdit* pane) { undo_->undo(shift, pane); };
    h.f11 = [this](bool shift) { return undo_->f11(shift); };
    h.functionKey = [this](QTextEdit* pane, int key, bool shift) {
        return aids_->functionKey(pane, key, shift);
    };
    // F1 in a palette pane gives the F-key memo's F1 entry for that pane.
    h.memoF1 = [this](QTextEdit* pane) { aids_->memoKey(pane, TForm5::F1); };
    h.explain = [this](const QString& line) {
        appendExplanationLine(main_->RichEdit3, explanationStamp(clock().now()) + line);
    };
    // The link also runs the other way: the input part sends text to the palette.
    input_->hooks().sendToPalette = [this](const QString& s) { palette_->SendToPalette(s); };
}

void Station::createSubInput() {
    TMainConsole& m = *main_;
    // The sub-input window shows RichEdit2 as its display record.
    subInput_ = new SubInput(SubInput::Controls{.form = form14_.get(),
                                                .mainWindow = &m,
                                                .CheckBox53 = m.CheckBox53,
                                                .Edit31 = m.Edit31,
                                                .CheckBox19 = m.CheckBox19,
                                                .CheckBox50 = m.CheckBox50,
                                                .displayRecord = m.RichEdit2,
                                                .CheckBox13 = m.CheckBox13},
                             *input_, *aids_, clipboard(), messages(), this);
    SubInput::Hooks& h = subInput_->hooks();
    h.undo = [this](bool shift, QTextEdit* into) { undo_->undo(shift, into); };
    h.f11 = [this](bool shift) { return undo_->f11(shift); };
    // Keys in the sub-input panes are reported to the monitor with the pane they came from.
    h.report = [this](QTextEdit* pane, int key) { monitor_->report(pane, key); };
    h.redraw = [this] { screen_->showEnd(); };
    // The screen asks the sub-input part for its column split each time it needs it.
    screen_->columnSplit = [this] { return subInput_->columns(); };
    InputAids::Hooks& a = aids_->hooks();
    // The input aids find the sub-input panes and panels through these hooks, not by holding them.
    a.focusedSubPane = [this] { return subInput_->focusedPane(); };
    a.subPanes = [this] { return subInput_->panes(); };
    a.subPanels = [this] { return subInput_->panels(); };
    connect(m.Button10, &QPushButton::clicked, subInput_, &SubInput::Button10Click);
}

void Station::createTelop() {
    TMainConsole& m = *main_;
    // The telop uses the information window and its endpoint. Whether a partner is nominated, and
    // in which slot, comes from partner_.
    telop_ = new Telop(*form15_,
                       Telop::Controls{.NMUDP1 = ep_.information.NMUDP1,
                                       .CheckBox16 = m.CheckBox16,
                                       .CheckBox19 = m.CheckBox19,
                                       .main = main_.get()},
                       *members_, *encryption_, *lumo_, messages(),
                       env_.choosers ? *env_.choosers : qtChoosers_, this);
    Telop::Hooks& h = telop_->hooks();
    h.partnerNominated = [this] { return partner_->flag(); };
    h.partnerSlot = [this] { return partner_->slot(); };
    connect(m.Button97, &QPushButton::clicked, this,
            [this] { HotkeyActions::bringToFront(form15_.get()); });
}

void Station::createPrerollParts() {
    TMainConsole& m = *main_;
    Choosers& choosers = env_.choosers ? *env_.choosers : qtChoosers_;
    // The preroll part takes RichEdit1 as the input part.
    preroll_ = new Preroll(*form11_,
                           Preroll::Controls{.inputPart = m.RichEdit1, .CheckBox19 = m.CheckBox19},
                           state_, messages(), choosers, this);
    Preroll::Hooks& h = preroll_->hooks();
    // Prepared lines go out without touching what the typist has in the input
    // part.
    h.sendSentence = [this](const QString& s) {
        return input_->sendSentence(s, InputPart::Source::Elsewhere);
    };
    // The preroll's undo is always the unshifted kind, into the pane it names.
    h.undo = [this](QTextEdit* into) { undo_->undo(false, into); };
    h.f11 = [this](bool shift) { return undo_->f11(shift); };
    h.partnerNominated = [this] { return partner_->flag(); };
    // One remote settings line goes out as a message of its own.
    h.sendRemoteSetting = [this](const QString& line) { remote_->SendSettingsMessage({line}); };
    h.setTelopText = [this](const QString& text) { telop_->SetTelopText(text); };
    h.setTelopTextAndSettings = [this](const QString& line) { telop_->ApplyTelopCommaLine(line); };
    h.stopTelopOnNetwork = [this] { telop_->StopTelopOnNetwork(); };
    h.sendTelopToNetwork = [this] { telop_->SendTelopToNetwork(); };
    h.clearLocalTelop = [this] { telop_->ClearLocalTelop(); };
    h.startLocalTelop = [this] { telop_->StartLocalTelop(); };
    h.showInformationWindow = [this] { form15_->show(); };
    // Each preroll telop option sets one check box of the information window: 11, 9, 5 or 8.
    h.setTelopOption = [this](Preroll::TelopOption option, bool on) {
        QCheckBox* box = nullptr;
        switch (option) {
        case Preroll::TelopOption::StopAtLeftEnd:
            box = form15_->CheckBox11;
            break;
        case Preroll::TelopOption::MoveToPlace:
            box = form15_->CheckBox9;
            break;
        case Preroll::TelopOption::ClearWindow:
            box = form15_->CheckBox5;
            break;
        case Preroll::TelopOption::ShowSettingPage:
            box = form15_->CheckBox8;
            break;
        }
        box->setChecked(on);
    };
    Telop::Hooks& th = telop_->hooks();
    // Whether the telop sends comma settings follows preroll CheckBox23. Lines the telop adds go
    // to preroll pane 0.
    th.sendCommaSettings = [this] { return form11_->CheckBox23->isChecked(); };
    th.addToPreroll = [this](const QString& line) { preroll_->appendToPane(0, line); };

    prerollMonitor_ =
        new PrerollMonitor(*form11_, *form3_,
                           PrerollMonitor::Controls{.NMUDP1 = ep_.preroll.NMUDP1,
                                                    .NMUDP2 = ep_.preroll.NMUDP2,
                                                    .NMUDP5 = ep_.preroll.NMUDP5,
                                                    .CheckBox48 = m.CheckBox48,
                                                    .CheckBox19 = m.CheckBox19},
                           *members_, *encryption_, state_, messages(), choosers, this);
    PrerollMonitor::Hooks& mh = prerollMonitor_->hooks();
    mh.notice = [this](const QString& text) { networkNotice(text); };
    // With no partner nominated, the monitor gets an empty address and not the link's last remote
    // host.
    mh.partnerAddress = [this, link = ep_.main.NMUDP2] {
        return partner_->flag() ? link->RemoteHost : QString();
    };
    // The link port is open to any host on every channel: a flood of bad
    // line numbers is told in one line and a count, not a line each.
    mh.note = [notes = std::make_shared<CoalescedNote>([this](const QString& line) {
                   members_->note(line);
               })](const QString& line) { notes->add(line); };

    // The screen page comes forward before the preroll window shows.
    connect(m.ButtonPreroll, &QPushButton::clicked, this, [this] {
        main_->PageControl1->setCurrentWidget(main_->TabSheet1);
        preroll_->showWindow();
    });
    connect(m.Button6, &QPushButton::clicked, prerollMonitor_, &PrerollMonitor::showWindow);
    // Same rule as CheckBox14: the preroll window is shown again only if it was visible.
    connect(m.CheckBox10, &QCheckBox::toggled, this, [this](bool onTop) {
        const bool shown = form11_->isVisible();
        form11_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            form11_->show();
    });
}

void Station::createKaraokeRemote() {
    TMainConsole& m = *main_;
    // Just below the top of the display, so the operator sees both.
    fmojikara_->move(m.x() + m.Panel6->width() / 5, m.y() + m.Panel6->height());
    karaoke_ = new KaraokeRemote(*fmojikara_,
                                 KaraokeRemote::Controls{.NMUDP1 = ep_.karaoke.NMUDP1,
                                                         .CheckBox60 = m.CheckBox60,
                                                         .CheckBox19 = m.CheckBox19},
                                 *encryption_, *lumo_, state_, messages(),
                                 env_.choosers ? *env_.choosers : qtChoosers_, this);
    KaraokeRemote::Hooks& h = karaoke_->hooks();
    h.partnerNominated = [this] { return partner_->flag(); };
    // The karaoke part always gets the partner link's remote host. It asks partnerNominated on its
    // own.
    h.partnerAddress = [link = ep_.main.NMUDP2] { return link->RemoteHost; };
    h.sendSettingsMessage = [this](const QStringList& lines) {
        remote_->SendSettingsMessage(lines);
    };
    // The karaoke part reads the channel index from the channel part.
    h.channelIndex = [this] { return channels_->itemIndex(); };
}

void Station::createSettings() {
    TMainConsole& m = *main_;
    // This runs inside createMainWindow, before OwnAddress, whose readStartupName hook calls
    // commands_.
    settings_ = std::make_unique<settings::SettingsRegistry>();
    commands_ = new SettingsCommands(SettingsCommands::Controls{.Button21 = m.Button21,
                                                                .Button20 = m.Button20,
                                                                .Button66 = m.Button66,
                                                                .Button67 = m.Button67,
                                                                .Label67 = m.Label67,
                                                                .CheckBox19 = m.CheckBox19},
                                     *settings_, state_, messages(),
                                     env_.choosers ? *env_.choosers : qtChoosers_, this);
    SettingsCommands::Hooks& h = commands_->hooks();
    h.stationName = [this] { return main_->Edit30->text(); };
    // A comma would shift every field of the membership messages.
    h.setStationName = [this](const QString& name) {
        // A comma is removed before the name is set, so "East,2" becomes "East2".
        main_->Edit30->setText(QString(name).remove(QLatin1Char(',')));
    };
}

void Station::bindSettings() {
    settings::SettingsRegistry& r = *settings_;
    // The bindings go in first. The registry's hooks are added after them, and
    // parkComputedDefaults runs last.
    bindStationSettings(*this, r);

    settings::SettingsRegistry::Hooks& rh = r.hooks();
    rh.explanation = [this](const QString& line) { appendExplanationLine(main_->RichEdit3, line); };
    rh.error = [this](const QString& text) { messages().show(text); };
    rh.frameless = [this] { return screen_->frameless(); };
    r.parkComputedDefaults();

    SettingsCommands::Hooks& h = commands_->hooks();
    // A negative channel index is taken as 0, so -1 gives channel 0.
    h.channelIndex = [this] { return std::max(0, channels_->itemIndex()); };
    h.groupNumber = [this] { return members_->groupNumber(); };
    // After a settings file loads, RichEdit2 keeps its place but takes Panel6's size, and both
    // screens are redrawn.
    h.afterLoad = [this] {
        TMainConsole& mc = *main_;
        mc.RichEdit2->setGeometry(mc.RichEdit2->x(), mc.RichEdit2->y(), mc.Panel6->width(),
                                  mc.Panel6->height());
        screen_->redrawBoth();
    };
    // The two-person layout sets screen kind 0 and persons mode 2 through applyPersons. That does
    // not bring the screen page forward as setPersons would.
    h.twoPersonLayout = [this] {
        screen_->setScreenKind(0);
        modes_->applyPersons(2);
    };
    h.redrawScreens = [this] { screen_->redrawBoth(); };
    TMainConsole& m = *main_;
    TForm11& preroll = *form11_;
    // The defaults apply to the main window and to every other window of windows().
    QList<QWidget*> others = windows();
    others.removeOne(main_.get());
    commands_->setDefaultsControls(SettingsCommands::DefaultsControls{
        .mainWindow = main_.get(),
        .otherWindows = others,
        .wordProcessorStopMonitor = form8_.get(),
        .CheckBox85 = m.CheckBox85,
        .informationCheckBox6 = form15_->CheckBox6,
        .Button14 = m.Button14,
        .RichEdit2 = m.RichEdit2,
        .Panel6 = m.Panel6,
        .ComboBox1 = m.ComboBox1,
        .CheckBox21 = m.CheckBox21,
        .prerollOn = {preroll.CheckBox4, preroll.CheckBox5},
        .prerollOff = {preroll.CheckBox6, preroll.CheckBox7, preroll.CheckBox8, preroll.CheckBox13},
        .prerollRadioButton1 = preroll.RadioButton1});
}

void Station::createRemoteSettings() {
    TMainConsole& m = *main_;
    remote_ = new RemoteSettings(RemoteSettings::Controls{.Button18 = m.Button18,
                                                          .CheckBox67 = m.CheckBox67,
                                                          .CheckBox19 = m.CheckBox19},
                                 *settings_, messages(), this);
    RemoteSettings::Hooks& h = remote_->hooks();
    // Remote settings leave on the monitor part's settings socket.
    h.send = [this](const QString& text) { monitor_->SendOnSettingsSocket(text); };
    h.partnerNominated = [this] { return partner_->flag(); };
    // The partner's address is where the partner link sends.
    h.trusted = [this, link = ep_.main.NMUDP2](const QString& from) {
        return (partner_->flag() && from == link->RemoteHost) ||
               from == QLatin1String("127.0.0.1") || members_->isThisPc(from);
    };
    h.note = [this](const QString& line) { members_->note(line); };
    // While a remote message is applied, messages count as coming from the network.
    h.applying = [this](bool on) {
        if (on)
            messages_.beginFromNetwork();
        else
            messages_.endFromNetwork();
    };
    // The monitor part hands each settings body it receives, with its sender, to the remote
    // settings.
    monitor_->settingsBody = [this](const QString& body, const QString& from) {
        remote_->received(body, from);
    };
    remoteCommands_ = new RemoteCommands(
        {.main = main_.get(),
         .screen = screen_,
         .modes = modes_,
         .partner = partner_,
         .members = members_,
         .remote = remote_,
         .registry = settings_.get()},
        [this](const QString& text) { networkNotice(text); }, this);
    // Keys the registry does not hold reach RemoteCommands during the apply pass. A true result
    // ends the pass.
    settings_->hooks().command = [this](int key, const QString& value) {
        return remoteCommands_->command(key, value);
    };
}

// Thirteen windows, main first. The bindings, hotkeys, endpoint lookup, closing and defaults all
// use this one list.
QList<QWidget*> Station::windows() const {
    return {main_.get(),     form6_.get(),     form11_.get(), form15_.get(), form2_.get(),
            form5_.get(),    form8_.get(),     form3_.get(),  form9_.get(),  form14_.get(),
            fkakunin_.get(), fmojikara_.get(), fshusei_.get()};
}

void Station::createMainWindow() {
    main_ = std::make_unique<TMainConsole>();
    TMainConsole& m = *main_;

    // 1. A "Ful" answer of an earlier search is forgotten.
    state_.groupFull = false;

    // 2. The window, the screen parts and the input and monitor parts.
    m.setGeometry(0, 0, 640, 480);
    m.move(0, 0);
    screen_ = new ScreenPart(ScreenPart::Controls{.Panel6 = m.Panel6,
                                                  .Image1 = m.Image1,
                                                  .Image2 = m.Image2,
                                                  .RichEdit2 = m.RichEdit2,
                                                  .Timer1 = m.Timer1,
                                                  .Edit8 = m.Edit8,
                                                  .Edit9 = m.Edit9,
                                                  .Edit10 = m.Edit10,
                                                  .Edit11 = m.Edit11,
                                                  .Edit12 = m.Edit12,
                                                  .Edit43 = m.Edit43,
                                                  .Edit44 = m.Edit44,
                                                  .CheckBox5 = m.CheckBox5,
                                                  .CheckBox8 = m.CheckBox8,
                                                  .CheckBox50 = m.CheckBox50,
                                                  .CheckBox67 = m.CheckBox67,
                                                  .CheckBox24 = m.CheckBox24,
                                                  .CheckBox37 = m.CheckBox37,
                                                  .CheckBox85 = m.CheckBox85,
                                                  .CheckBox19 = m.CheckBox19,
                                                  .Button9 = m.Button9,
                                                  .Button12 = m.Button12,
                                                  .Button13 = m.Button13,
                                                  .Button14 = m.Button14,
                                                  .PageControl1 = m.PageControl1,
                                                  .TabSheet1 = m.TabSheet1,
                                                  .RichEdit1 = m.RichEdit1,
                                                  .inputBackground = &m.inputBackground},
                             record_, state_, clipboard(), messages(), this);
    input_ = new InputPart(InputPart::Controls{.RichEdit1 = m.RichEdit1,
                                               .CheckBox19 = m.CheckBox19,
                                               .CheckBox21 = m.CheckBox21,
                                               .CheckBox22 = m.CheckBox22,
                                               .CheckBox41 = m.CheckBox41,
                                               .CheckBox53 = m.CheckBox53,
                                               .Edit31 = m.Edit31},
                           *screen_, clipboard(), messages(), this);
    // The input part starts with its hint. The monitor part starts with a placeholder text.
    m.RichEdit1->setPlainText(InputPart::kHint);
    m.RichEdit27->setPlainText(QStringLiteral("Monitor part"));
    // Set directly, not through applyPersons: modes_ does not exist yet.
    m.personsMode = 2;
    // With whole frames on, both pictures redraw every frame in full and never part by part.
    if (env_.wholeFrames) {
        for (SmoothPicture* p : {m.Image1, m.Image2})
            p->renderer().setIncremental(false);
        qCDebug(lcWindow) << "smooth screen: every frame drawn whole";
    }
    // Panel6 resizes go to the screen part, with errors shown through messages().
    connect(m.Panel6, &ScreenPanel::resized, screen_,
            [this] { reportErrors(messages(), [&] { screen_->Panel6Resize(); }); });
    connect(screen_, &ScreenPart::layoutChanged, &m,
            [this] { main_->layoutBottom(screen_->wordProcessorMode()); });
    // First layout, before any settings, taken as not the word-processor screen.
    m.layoutBottom(false);
    // Coming back to the screen page, the typist goes on typing at once.
    connect(m.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        TMainConsole& mc = *main_;
        if (mc.PageControl1->widget(index) != mc.TabSheet1)
            return;
        if (mc.personsMode == 0)
            mc.Edit77->setFocus();
        else
            mc.RichEdit1->setFocus();
    });

    // The main window's endpoints are made here, not with the other windows, because
    // createGroupParts needs them.
    createEndpoints(&m);
    connect(&m, &TMainConsole::closing, this, &Station::mainWindowClosing);
    // The timer fires only from the event loop, by which time the constructor has built startup_.
    connect(m.Timer2, &QTimer::timeout, this,
            [this] { reportErrors(messages(), [&] { Timer2Timer(); }); });

    createGroupParts();
    // What leaves the full explanation page goes to a record of its own,
    // named by the moment it starts, as the automatic logs are.
    m.RichEdit3->recordPath = [this] {
        return state_.programDirectory + DisplayLog::automaticStem(clock().now()) +
               DisplayLog::kExplanationName;
    };
    m.RichEdit3->note = [this](const QString& line) { members_->note(line); };
    createSettings();
    // The Files label shows the program folder with the platform's separators.
    m.LabelFolder->setText(QDir::toNativeSeparators(state_.programDirectory));

    // 3. The own address.
    ownAddress_ = new OwnAddress(OwnAddress::Controls{.Edit35 = m.Edit35,
                                                      .Edit30 = m.Edit30,
                                                      .ListBox2 = m.ListBox2,
                                                      .Button39 = m.Button39,
                                                      .Button36 = m.Button36,
                                                      .Button38 = m.Button38,
                                                      .CheckBox71 = m.CheckBox71,
                                                      .CheckBox72 = m.CheckBox72,
                                                      .Edit98 = m.Edit98,
                                                      .Edit99 = m.Edit99,
                                                      .Edit100 = m.Edit100,
                                                      .CheckBox19 = m.CheckBox19},
                                 *env_.network, state_, messages(), this);
    // The own-address part can reread the station name from the start-up settings file through
    // this hook.
    ownAddress_->readStartupName = [this] { commands_->ReadStartupHostName(); };
    ownAddress_->DetectOwnAddress();

    // 4. Without a valid address the station runs alone, and the start stops
    //    here: no start-up settings, the splash stays until its "×".
    if (CheckAddress(m.Edit35->text()) != 0) {
        m.Edit35->setText(OwnAddress::kReadFailed);
        showIfEnabled(messages(), m.CheckBox19, OwnAddress::kReadFailedMessage);
        return;
    }

    // 5. The station name from the start-up settings file.
    reportErrors(messages(), [&] { commands_->ReadStartupHostName(); });

    // 6. Find the group.
    members_->SearchMembers();

    // 7. The rest of the start five seconds from now.
    m.Timer2->start(5000);
}

void Station::Timer2Timer() {
    startup_->Timer2Timer();
}

// While the display is borderless, notices go into the member notes and not into a box over the
// picture. The null checks cover notices from endpoints made before screen_ or members_ exist.
void Station::networkNotice(const QString& text) {
    if (screen_ != nullptr && screen_->frameless() && members_ != nullptr) {
        members_->note(text);
        return;
    }
    env_.messages->notify(text);
}

void Station::mainWindowClosing() {
    // The logs first, so that nothing said to the partner and the group can
    // cost the record. Then the partner and the group are told.
    reportErrors(messages(), [&] { logs_->SaveLogsAtExit(); });
    // Each step runs in its own reportErrors, so a failure in one does not stop the next.
    reportErrors(messages(), [&] { partner_->ReleasePartner(); });
    reportErrors(messages(), [&] { members_->SendLeave(); });
    // Every window but the main one is hidden. The main window is the one closing.
    for (QWidget* w : windows())
        if (w != main_.get())
            w->hide();
    emit finished();
}

// The three hotkey entry points pass straight to HotkeyActions.
void Station::hotkeyMain() {
    hotkeys_->hotkeyMain();
}
void Station::hotkeyPreroll() {
    hotkeys_->hotkeyPreroll();
}
void Station::hotkeyKaraoke() {
    hotkeys_->hotkeyKaraoke();
}

} // namespace quorel

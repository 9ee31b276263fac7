/*
 * Runs the telop: the window's text is scrolled from right to left across the picture, started and
 * ended locally, sent to the members as a message and taken in from them. A message is a header
 * line, one settings line per value (place, text, options and, when ticked, the look), a show or
 * stop line, and an end line. The receiver buffers lines until the end line and then applies them
 * to the window. The same values can travel as one comma line for the pre-roll, which fills the
 * place boxes instead of moving the window. Timer1 drives the scroll, and endOperations settles
 * the window when a run ends.
 */
#include "windows/info/telop.h"

#include "base/int_text.h"
#include "base/services.h"
#include "members/member_list.h"
#include "net/link_encryption.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "settings/catalogue.h"
#include "settings/control_bindings.h"
#include "settings/message_lines.h"
#include "settings/window_settings.h"
#include "text/cp932.h"
#include "ui/choosers.h"
#include "ui/messages.h"
#include "windows/fonts.h"
#include "windows/info/information_window.h"
#include "wire/address.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace quorel {

// Both categories default to warnings, so every qCDebug line here stays silent until its category
// is turned on.
Q_LOGGING_CATEGORY(lcTelop, "quorel.telop", QtWarningMsg)
// Every tick of the ticker, apart, so that the telop's traffic can be watched
// without a line every 50 ms.
Q_LOGGING_CATEGORY(lcTelopTick, "quorel.telop.tick", QtWarningMsg)

namespace {

constexpr int kPlace = 16384; // window places and sizes stay within this

// The telop's on/off options. A message carries them by their settings rows,
// and a received one sets the controls those rows name.
constexpr int kChecks[] = {505, 506, 507, 518, 519, 520, 521, 522, 523, 524};

// A linear search over kChecks; a key found there is applied by ticking or unticking its control.
bool isCheck(int key) {
    return std::find(std::begin(kChecks), std::end(kChecks), key) != std::end(kChecks);
}

// The first `bytes` code page 932 bytes of s, never half a character.
QString field(const QString& s) {
    // Received keys and values, though not the text, pass through here, so an oversized field from
    // any host is cut before use.
    return text::leftBytes(s, Telop::kFieldBytes);
}

} // namespace

Telop::Telop(TForm15& window, const Controls& c, MemberList& members, LinkEncryption& encryption,
             const LumoLink& lumo, Messages& messages, Choosers& choosers, QObject* parent)
    : QObject(parent), w_(window), c_(c), members_(members), encryption_(encryption), lumo_(lumo),
      messages_(messages), choosers_(choosers), font_(japaneseFont(kDefaultFace, 36)) {
    TForm15& w = w_;
    c_.NMUDP1->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP1DataReceived(s, n, f, p);
    };
    // Every button, timer and F1 handler runs inside reportErrors with messages_, so an exception
    // such as a failed host lookup or a missing control is handed there instead of leaving the Qt
    // slot.
    auto on = [this](QPushButton* b, void (Telop::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { reportErrors(messages_, [&] { (this->*handler)(); }); });
    };
    on(w.Button1, &Telop::StartLocalTelop);
    on(w.Button2, &Telop::ClearLocalTelop);
    on(w.Button5, &Telop::SendTelopToNetwork);
    on(w.Button6, &Telop::StopTelopOnNetwork);
    on(w.Button7, &Telop::AddTelopToPreroll);
    on(w.Button3, &Telop::Button3Click);
    on(w.Button4, &Telop::Button4Click);
    connect(w.Timer1, &QTimer::timeout, this,
            [this] { reportErrors(messages_, [&] { Timer1Timer(); }); });
    connect(w.Edit77, &TelopKeyCatcher::f1, this,
            [this] { reportErrors(messages_, [&] { Edit77F1(); }); });
    connect(w.Image2, &TelopPicture::dragged, this, &Telop::Image2Drag);

    // The options that exclude each other.
    connect(w.CheckBox4, &QCheckBox::toggled, this, [&w](bool checked) {
        // Top and bottom placement exclude each other and continuous sending to the partner; when
        // the last of the two goes off, moving to the specified place goes off too.
        if (checked) {
            w.CheckBox14->setChecked(false);
            w.CheckBox6->setChecked(false);
        } else if (!w.CheckBox14->isChecked()) {
            w.CheckBox9->setChecked(false);
        }
    });
    connect(w.CheckBox14, &QCheckBox::toggled, this, [&w](bool checked) {
        if (checked) {
            w.CheckBox4->setChecked(false);
            w.CheckBox6->setChecked(false);
        } else if (!w.CheckBox4->isChecked()) {
            w.CheckBox9->setChecked(false);
        }
    });
    connect(w.CheckBox3, &QCheckBox::toggled, this, [&w](bool checked) {
        // Automatic height excludes continuous sending; CheckBox6Click undoes it the other way
        // round.
        if (checked)
            w.CheckBox6->setChecked(false);
    });
    // A text held at the left end would vanish at once if the window hid.
    connect(w.CheckBox11, &QCheckBox::toggled, this, [&w](bool checked) {
        if (!checked)
            return;
        // Stopping at the left end unticks hiding, moving back, the height reset and the setting
        // page at the end.
        w.CheckBox5->setChecked(false);
        w.CheckBox9->setChecked(false);
        w.CheckBox10->setChecked(false);
        w.CheckBox8->setChecked(false);
    });
    connect(w.CheckBox2, &QCheckBox::toggled, this,
            [&w](bool checked) { w.setStaysOnTop(checked); });
    // Only ticking runs the check; CheckBox6Click may untick the box again, and that toggle does
    // nothing.
    connect(w.CheckBox6, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            reportErrors(messages_, [&] { CheckBox6Click(); });
    });
    connect(w.Edit9, &QLineEdit::textChanged, this, [&w](const QString& t) {
        // A non-number or a step below 1 leaves the step as it was; 10 makes each arrow click move
        // Height, Width, Top or Left by 10.
        bool ok = false;
        const int step = t.toInt(&ok);
        if (!ok || step < 1)
            return;
        for (QSpinBox* u : {w.UpDown4, w.UpDown5, w.UpDown6, w.UpDown7})
            u->setSingleStep(step);
    });
    for (QLineEdit* e : {w.Edit5, w.Edit6, w.Edit7, w.Edit8})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (w_.CheckBox6->isChecked())
                reportErrors(messages_, [&] { sendPlaceToPartner(); });
        });
    // The main window's twin of "Do not receive  Telop.": each follows the
    // other (an unchanged box does not answer, so they never ping-pong).
    if (c_.CheckBox16) {
        // The main window's box takes this window's state first; the connections carry only later
        // changes.
        c_.CheckBox16->setChecked(w.CheckBox12->isChecked());
        connect(w.CheckBox12, &QCheckBox::toggled, c_.CheckBox16, &QCheckBox::setChecked);
        connect(c_.CheckBox16, &QCheckBox::toggled, w.CheckBox12, &QCheckBox::setChecked);
    }

    // toggled fires only on a change, so the start state is applied once by hand.
    w.setStaysOnTop(w.CheckBox2->isChecked());
    paintLook();
    w.Image2->fill();
    // At the top left, as wide as the main window; the saved place is the
    // setting-mode place a display-mode window of this place would have.
    place(0, 0, c_.main ? c_.main->width() : w.width(), 350);
    saved_ = QRect(0, -kModeShift, w.width(), w.height() + kModeShift);
    // Text that intOfBox cannot read leaves repeatCounter_ unchanged.
    if (const auto n = intOfBox(w.Edit4->text()))
        repeatCounter_ = *n;
}

void Telop::setFont(const QFont& f) {
    font_ = f;
    paintLook();
}

void Telop::setFontColour(settings::WinColour c) {
    fontColour_ = c;
    paintLook();
}

void Telop::setBackground(settings::WinColour c) {
    background_ = c;
    paintLook();
}

void Telop::paintLook() {
    w_.Image2->setLook(font_, settings::colourOf(fontColour_, Qt::black),
                       settings::colourOf(background_, Qt::white));
}

int Telop::textWidth() const {
    // The text's width in pixels in the telop font; a pass ends once the text is this far plus 20
    // pixels past the left edge.
    return QFontMetrics(font_).horizontalAdvance(w_.Edit1->text());
}

// Places are client areas throughout: a border that comes and goes with the
// modes (and the time the desktop takes to draw it) never moves the telop.
void Telop::place(int left, int top, int width, int height) {
    // Sizes below 1 become 1, so a zero or negative width or height never reaches setGeometry.
    w_.setGeometry(left, top, std::max(1, width), std::max(1, height));
    w_.fitChildren();
}

void Telop::toDisplayMode() {
    if (w_.displayMode())
        return;
    // The place is read before and set after the new border, which would
    // otherwise move the window by its frame.
    const QRect r = w_.geometry();
    w_.setDisplayMode(true);
    // Display mode sits kModeShift lower and is that much shorter; toSettingMode with a shift
    // undoes both.
    place(r.x(), r.y() + kModeShift, r.width(), r.height() - kModeShift);
}

void Telop::toSettingMode(bool shift) {
    if (!w_.displayMode())
        return;
    const QRect r = w_.geometry();
    w_.setDisplayMode(false);
    // With shift, the top goes back up by kModeShift but not above 0, and the height grows by
    // kModeShift; without it, the display-mode rectangle is kept as it is.
    if (shift)
        place(r.x(), std::max(0, r.y() - kModeShift), r.width(), r.height() + kModeShift);
    else
        place(r.x(), r.y(), r.width(), r.height());
}

void Telop::StartLocalTelop() {
    TForm15& w = w_;
    const QRect main = c_.main ? c_.main->geometry() : QRect();
    const QRect* m = c_.main ? &main : nullptr;
    const int size = font_.pointSize();
    // Everything the start reads is read before the window moves.
    const int passes = toInt(w.Edit4->text());
    const int interval = toInt(w.Edit2->text());
    if (!w.displayMode()) {
        // Automatic height is 1.29 times the point size plus 8, truncated, plus the kModeShift
        // that toDisplayMode takes away again. A 36-point font gives 36 × 1.29 + 8 = 54.44, so the
        // picture is 54 pixels high.
        if (w.CheckBox3->isChecked())
            place(w.geometry().x(), w.geometry().y(), w.width(),
                  int(std::trunc(size * 1.29 + 8 + kModeShift)));
        // saved_ is always a setting-mode rectangle, taken after the height change; the display
        // branch below converts its place back by kModeShift.
        saved_ = QRect(w.geometry().x(), w.geometry().y(), w.width(), w.height());
        // Top placement starts kModeShift above the main window, so after toDisplayMode's shift
        // the picture meets the main window's top. Bottom placement keeps the bottom edge, since
        // the top then moves down and the height shrinks by the same kModeShift.
        if (m && w.CheckBox4->isChecked())
            place(m->x(), m->y() - kModeShift, m->width(), w.height());
        if (m && w.CheckBox14->isChecked())
            place(m->x(), m->y() + m->height() - w.height(), m->width(), w.height());
        toDisplayMode();
    } else {
        // Already in display mode, the height uses the same formula without kModeShift, and the
        // main window's coordinates are used as they are.
        if (w.CheckBox3->isChecked())
            place(w.geometry().x(), w.geometry().y(), w.width(), int(std::trunc(size * 1.29 + 8)));
        saved_ = QRect(w.geometry().x(), w.geometry().y() - kModeShift, w.width(),
                       w.height() + kModeShift);
        if (m && w.CheckBox4->isChecked())
            place(m->x(), m->y(), m->width(), w.height());
        if (m && w.CheckBox14->isChecked())
            place(m->x(), m->y() + m->height() - w.height(), m->width(), w.height());
    }
    w.fitChildren();
    // The key catcher takes the keyboard so that F1 reaches Edit77F1.
    w.Edit77->setFocus();
    repeatCounter_ = passes;
    // Offset 0 puts the first draw at the picture's right edge.
    offset_ = 0;
    w.Image2->fill();
    // A period of 0 would make the timer fire without pause: such a telop
    // stands still instead.
    if (interval > 0)
        w.Timer1->start(interval);
    else
        w.Timer1->stop();
    qCDebug(lcTelop) << "telop started:" << w.Edit1->text() << "at" << w.geometry().x()
                     << w.geometry().y() << w.width() << w.height() << "every" << interval << "ms";
}

void Telop::Timer1Timer() {
    TForm15& w = w_;
    const QString text = w.Edit1->text();
    // The pass ends at x = 0 when stopping at the left end; otherwise it ends once the text and 20
    // more pixels are past the left edge.
    const int end = w.CheckBox11->isChecked() ? 0 : -(textWidth() + 20);
    const int x = w.Image2->width() + offset_;
    // Each tick draws at width + offset_ and then moves left by the scroll distance. With a
    // 640-pixel picture, distance 3 and a 200-pixel text, draws run at 640, 637, … down to -218,
    // and the tick at -221 ends the pass.
    if (x > end) {
        w.Image2->drawText(text, x);
        offset_ -= toInt(w.Edit3->text());
        qCDebug(lcTelopTick) << "telop drawn at" << x;
        return;
    }
    offset_ = 0;
    // With Repeat ticked, a counter of 0 scrolls forever. Otherwise each finished pass counts down
    // and restarts from the right until the count reaches 0; the counter is then refilled from the
    // Frequency box and the run ends, so a Frequency of 3 gives three passes.
    if (w.CheckBox1->isChecked()) {
        if (repeatCounter_ == 0)
            return; // endless
        --repeatCounter_;
        if (repeatCounter_ > 0)
            return;
        repeatCounter_ = toInt(w.Edit4->text());
    }
    w.Timer1->stop();
    qCDebug(lcTelop) << "telop ended";
    endOperations();
}

void Telop::endOperations() {
    TForm15& w = w_;
    // The window hides, or the text is left standing at the left edge.
    if (w.CheckBox5->isChecked())
        w.hide();
    else
        w.Image2->drawText(w.Edit1->text(), 0);
    const bool back = w.CheckBox9->isChecked();
    const bool settingPage = w.CheckBox8->isChecked();
    // With both ticked, the window returns to setting mode in place and then takes the saved
    // rectangle. With only moving back, it stays in display mode at the saved place shifted down,
    // keeping its height. With only the setting page, it returns to setting mode with the shift,
    // and a window that was in display mode also gets its saved height back.
    if (back && settingPage) {
        toSettingMode(false);
        place(saved_.x(), saved_.y(), saved_.width(), saved_.height());
    } else if (back) {
        place(saved_.x(), saved_.y() + kModeShift, saved_.width(), w.height());
    } else if (settingPage) {
        const bool wasDisplay = w.displayMode();
        toSettingMode(true);
        if (wasDisplay)
            place(w.geometry().x(), w.geometry().y(), w.width(), saved_.height());
    }
    // The height reset applies only together with the setting page.
    if (w.CheckBox10->isChecked() && settingPage)
        place(w.geometry().x(), w.geometry().y(), w.width(), kEndHeight);
    // A top above the screen, such as saved_'s -kModeShift from construction, is brought down to
    // 0.
    if (w.geometry().y() < 0)
        place(w.geometry().x(), 0, w.width(), w.height());
}

void Telop::ClearLocalTelop() {
    w_.Timer1->stop();
    offset_ = 0;
    endOperations();
    // The picture is blanked after endOperations, which may have drawn the text at the left edge.
    w_.Image2->fill();
    qCDebug(lcTelop) << "telop cleared";
}

void Telop::Edit77F1() {
    // In setting mode, F1 only switches to display mode and does not start the scroll. In display
    // mode it stops the scroll, blanks the picture and returns to setting mode with the shift.
    if (!w_.displayMode()) {
        toDisplayMode();
        return;
    }
    w_.Timer1->stop();
    w_.Image2->fill();
    toSettingMode(true);
}

void Telop::Image2Drag(QPoint at) {
    // Each move event nudges the window 2 pixels per axis: back when the cursor is less than 10
    // pixels from the picture's left or top, forward when more than 20, and not at all between. A
    // drag at (5, 30) moves it 2 left and 2 down.
    auto step = [](int p) { return p < 10 ? -2 : (p > 20 ? 2 : 0); };
    const QRect r = w_.geometry();
    place(r.x() + step(at.x()), r.y() + step(at.y()), r.width(), r.height());
}

void Telop::SetTelopText(const QString& text) {
    w_.Edit1->setText(text);
}

void Telop::Button3Click() {
    const auto choice = choosers_.font(font_, settings::colourOf(fontColour_, Qt::black));
    if (!choice)
        return;
    font_ = choice->font;
    // The colour is replaced only when the chooser returns a different one, so an unchanged choice
    // keeps the stored value as it was.
    if (choice->color != settings::colourOf(fontColour_, Qt::black))
        fontColour_ = settings::valueOf(choice->color);
    paintLook();
}

void Telop::Button4Click() {
    const auto chosen = choosers_.color(settings::colourOf(background_, Qt::white));
    if (!chosen)
        return;
    setBackground(settings::valueOf(*chosen));
    // A new background also blanks the picture.
    w_.Image2->fill();
}

void Telop::CheckBox6Click() {
    TForm15& w = w_;
    // When there is no partner hook or no partner is nominated, the box goes back off and a notice
    // goes through showIfEnabled.
    if (!hooks_.partnerNominated || !hooks_.partnerNominated()) {
        w.CheckBox6->setChecked(false);
        showIfEnabled(messages_, c_.CheckBox19, kNoPartner);
        return;
    }
    w.CheckBox4->setChecked(false);
    w.CheckBox14->setChecked(false);
    w.CheckBox3->setChecked(false);
}

QAbstractButton* Telop::checkOf(int key) const {
    // The control is found through the key's settings row, which is dereferenced without a check;
    // a control that is not a button throws.
    auto* b = qobject_cast<QAbstractButton*>(settings::controlOf(*settings::findRow(key), {&w_}));
    if (b == nullptr)
        throw std::logic_error("a telop option without its control");
    return b;
}

QLineEdit* Telop::placeBox(int key) const {
    // The place a telop asks for is in the boxes of 525-528, not in the
    // window's own place (500-503), which is where the telop runs.
    auto* e = qobject_cast<QLineEdit*>(settings::controlOf(*settings::findRow(key + 25), {&w_}));
    if (e == nullptr)
        throw std::logic_error("a telop place without its box");
    return e;
}

// Values come in send order: the four place boxes, the text and the options that always go. Only
// with CheckBox7 ticked do the two remaining options, the scroll boxes, the font and the
// background follow.
QList<std::pair<int, QString>> Telop::messageValues() const {
    const TForm15& w = w_;
    const auto check = [this](int key) {
        return settings::tokenOf(*settings::findRow(key), checkOf(key)->isChecked());
    };
    QList<std::pair<int, QString>> out;
    for (int key = 500; key <= 503; ++key)
        out.append({key, placeBox(key)->text()});
    out.append({504, w.Edit1->text()});
    for (int key : {505, 518, 519, 520, 521, 522, 523, 524})
        out.append({key, check(key)});
    if (!w.CheckBox7->isChecked())
        return out;
    // The look goes too when "also send the settings" is ticked. The boxes
    // go as they stand: a receiver reads them as numbers.
    const auto style = [](int key, bool on) {
        return std::pair{key, settings::tokenOf(*settings::findRow(key), on)};
    };
    out.append({{506, check(506)},
                {507, check(507)},
                {508, w.Edit4->text()},
                {509, w.Edit2->text()},
                {510, w.Edit3->text()},
                {511, faceOf(font_)},
                {512, QString::number(fontColour_)},
                {513, QString::number(font_.pointSize())},
                {514, QString::number(background_)},
                style(515, font_.bold()),
                style(516, font_.italic()),
                style(517, font_.underline())});
    return out;
}

QStringList Telop::settingLines() const {
    // The header comes first; a receiver drops a buffered message whose first line is not the
    // header.
    QStringList out{kHeader};
    for (const auto& [key, value] : messageValues())
        out << settings::telopLine(key, value);
    return out;
}

QString Telop::commaLine() const {
    // The text first, as it stands; then every other value of the message.
    QString out = w_.Edit1->text();
    for (const auto& [key, value] : messageValues())
        if (key != 504)
            out += QLatin1Char(',') + QString::number(key) + QLatin1Char(':') + value;
    return out;
}

void Telop::sendMessage(const QStringList& lines, const QStringList& hosts, bool samePcCopy) {
    TNMUDP& ep = *c_.NMUDP1;
    // Every host is resolved before any line goes out, so a host that fails throws with nothing
    // sent. A dotted address or a blank host gives Null Remote Address, and any other name gives
    // Host Lookup Canceled.
    QStringList resolved;
    for (const QString& host : hosts) {
        const auto address = ep.lookUp(host);
        if (!address)
            throw UDPSockError(parseDottedIPv4(host) || host.trimmed().isEmpty()
                                   ? QStringLiteral("Null Remote Address")
                                   : QStringLiteral("Host Lookup Canceled"));
        resolved << formatIPv4(*address);
    }
    for (const QString& l : lines) {
        // Each line is scrambled once, and the same bytes go to every host and then, when asked,
        // to the same-PC display on kBasePort.
        const QByteArray bytes = encryption_.Scramble(text::encode(l));
        for (const QString& host : resolved) {
            ep.RemoteHost = host;
            ep.SendDatagram(bytes);
        }
        if (samePcCopy)
            lumo_.SendLumoCopy(ep, bytes, kBasePort);
    }
}

void Telop::SendTelopToNetwork() {
    QStringList lines = settingLines();
    lines << kShow << kEnd;
    // Unless the hook allows them, lines with more colons than kSenderColons are removed, and the
    // typist is told after sending.
    const bool longLinesGo = hooks_.sendCommaSettings && hooks_.sendCommaSettings();
    bool refused = false;
    if (!longLinesGo) {
        const auto tooLong = [](const QString& l) {
            return l.count(QLatin1Char(':')) > kSenderColons;
        };
        refused = std::any_of(lines.cbegin(), lines.cend(), tooLong);
        lines.removeIf(tooLong);
    }
    // Receivers drop a datagram of kBound bytes or more, and scrambling makes
    // a line a third longer. Such a telop is refused whole: sent without its
    // text, it would start the telop the members had before.
    const auto undeliverable = [this](const QString& l) {
        return encryption_.Scramble(text::encode(l)).size() >= kBound;
    };
    if (std::any_of(lines.cbegin(), lines.cend(), undeliverable)) {
        qCDebug(lcTelop) << "telop too long to send:" << w_.Edit1->text();
        showIfEnabled(messages_, c_.CheckBox19, kTooLong);
        return;
    }
    sendMessage(lines, members_.memberDestinations(*c_.NMUDP1), true);
    qCDebug(lcTelop) << "telop sent:" << w_.Edit1->text();
    // Told once the whole message is out: a box opened halfway would let
    // other events run between its lines.
    if (refused)
        showIfEnabled(messages_, c_.CheckBox19, kTooManyColons);
}

void Telop::StopTelopOnNetwork() {
    // The text is cleared first, so the stop message carries an empty text.
    w_.Edit1->clear();
    QStringList lines = settingLines();
    lines << kStop << kEnd;
    sendMessage(lines, members_.memberDestinations(*c_.NMUDP1), true);
    qCDebug(lcTelop) << "telop stop sent";
}

void Telop::sendPlaceToPartner() {
    if (!hooks_.partnerNominated || !hooks_.partnerNominated() || !hooks_.partnerSlot)
        return;
    // The hook's slot counts from 1 and the member list from 0; an out-of-range slot, or one
    // without a companion, sends nothing.
    const int slot = hooks_.partnerSlot() - 1;
    if (slot < 0 || slot >= MemberList::kSlots || !members_.companion(slot))
        return;
    const QString off = QStringLiteral("false");
    // Only the place travels, with rows 518, 522 and 524 set off, and no same-PC copy is made.
    QStringList lines{kHeader, settings::telopLine(518, off), settings::telopLine(522, off),
                      settings::telopLine(524, off)};
    for (int key = 500; key <= 503; ++key)
        lines << settings::telopLine(key, placeBox(key)->text());
    lines << kShow << kEnd;
    sendMessage(lines, {members_.address(slot)}, false);
}

void Telop::NMUDP1DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    // A datagram of kBound bytes or more is dropped before it is read.
    if (NumberBytes >= kBound)
        return;
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw || lumo_.dropsFrom(FromIP))
        return;
    const QByteArray plain = encryption_.Unscramble(*raw);
    // The same-PC display gets every telop, also one this station ignores.
    if (!plain.isEmpty())
        lumo_.SendLumoCopy(*c_.NMUDP1, plain, kBasePort);
    // With Do not receive Telop ticked, nothing is buffered and no end line is applied.
    if (w_.CheckBox12->isChecked())
        return;
    const QString t = text::decode(plain);
    qCDebug(lcTelop) << "telop line from" << FromIP << t;
    // The end line itself is not buffered; it applies whatever came before it.
    if (t == kEnd) {
        applyBuffered();
        return;
    }
    // Lines past kBufferChars are dropped one by one, and the end line still applies what was
    // kept.
    if (bufferChars_ + t.size() > kBufferChars) {
        qCDebug(lcTelop) << "telop line dropped: the buffer is full";
        return;
    }
    buffer_ << t;
    bufferChars_ += t.size();
}

void Telop::applyBuffered() {
    // The buffer is empty afterwards however the apply ends.
    QStringList lines;
    lines.swap(buffer_);
    bufferChars_ = 0;
    // A message whose first line is not the header is thrown away whole, and the window stays as
    // it was.
    if (lines.isEmpty() || lines.first() != kHeader)
        return;
    w_.show();
    lines.removeFirst();
    // With Do not receive Setting ticked, applyLines takes only the text and keys 900 and 901.
    applyLines(lines, Target::Window, w_.CheckBox13->isChecked());
}

void Telop::ApplyTelopCommaLine(const QString& commaLine) {
    w_.show();
    QStringList pieces = commaLine.split(QLatin1Char(','));
    // The text is the first piece as it stands, colons and all.
    SetTelopText(pieces.takeFirst());
    // With the Boxes target, place values fill the place boxes and keys 900 and 901 do nothing, so
    // a comma line never starts or clears a telop.
    applyLines(pieces, Target::Boxes, false);
}

void Telop::applyLines(const QStringList& lines, Target target, bool onlyText) {
    TForm15& w = w_;
    for (const QString& l : lines) {
        const qsizetype colons = l.count(QLatin1Char(':'));
        const int first = int(l.indexOf(QLatin1Char(':')));
        const QString key = field(first < 0 ? l : l.left(first));
        // The text is handled before the colon check below, so its colons never stop the message.
        // For 504:12:00:c, first is 3 and last is 9, so the text is 12:00; with no second colon,
        // the rest of the line is the text.
        if (key == QLatin1String("504") && first >= 0) {
            // The text is everything between the key and the comment the
            // sender always adds, so a colon in the text ("12:00") stays, and
            // it is never cut to the width of one field.
            const int last = int(l.lastIndexOf(QLatin1Char(':')));
            SetTelopText(last > first ? l.mid(first + 1, last - first - 1) : l.mid(first + 1));
            continue;
        }
        // Too many colons ends the whole apply, not just this line, so every later line of the
        // message is ignored.
        if (colons > kReceiverColons)
            return;
        // The value is the part between the first and second colons, so 500:100:note gives 100.
        const QString value = first < 0 ? QString() : field(l.section(QLatin1Char(':'), 1, 1));
        const bool yes = value == QLatin1String("true");
        const int k = key.toInt();
        // A key that does not read back as the same number, such as 0500 or plain text, is
        // skipped.
        if (key != QString::number(k))
            continue; // not a key of the telop
        if (onlyText && k != 900 && k != 901)
            continue;
        if (isCheck(k)) {
            checkOf(k)->setChecked(yes);
            continue;
        }
        switch (k) {
        case 500:
        case 501:
        case 502:
        case 503: {
            // On the pre-roll path, place keys fill the boxes as sent; on the window they are read
            // as numbers and clamped.
            if (target == Target::Boxes) {
                placeBox(k)->setText(value);
                break;
            }
            const int v = settings::parseInt(value);
            // Any host can send this: a window larger than the desktop shows
            // nothing more and would only cost memory.
            const QSize desk = w.screen() ? w.screen()->virtualSize() : QSize(kPlace, kPlace);
            // Height and width stay between 1 and the virtual desktop's size, and top and left
            // stay within ±kPlace, so a top of 100000 becomes 16384.
            if (k == 500)
                place(w.geometry().x(), w.geometry().y(), w.width(),
                      std::clamp(v, 1, std::max(1, desk.height())));
            else if (k == 501)
                place(w.geometry().x(), w.geometry().y(),
                      std::clamp(v, 1, std::max(1, desk.width())), w.height());
            else if (k == 502)
                place(w.geometry().x(), std::clamp(v, -kPlace, kPlace), w.width(), w.height());
            else
                place(std::clamp(v, -kPlace, kPlace), w.geometry().y(), w.width(), w.height());
            break;
        }
        // The scroll boxes get the number as parseInt reads it, not the text as sent.
        case 508:
            w.Edit4->setText(QString::number(settings::parseInt(value)));
            break;
        case 509:
            w.Edit2->setText(QString::number(settings::parseInt(value)));
            break;
        case 510:
            w.Edit3->setText(QString::number(settings::parseInt(value)));
            break;
        case 511: {
            // A new face keeps the current size, bold, italic and underline.
            QFont f = japaneseFont(value, font_.pointSize());
            f.setBold(font_.bold());
            f.setItalic(font_.italic());
            f.setUnderline(font_.underline());
            setFont(f);
            break;
        }
        case 512:
            setFontColour(settings::parseInt(value));
            break;
        case 513: {
            QFont f = font_;
            // Sizes are held to 1 through 500 points.
            f.setPointSize(std::clamp(settings::parseInt(value), 1, 500));
            setFont(f);
            break;
        }
        case 514:
            setBackground(settings::parseInt(value));
            w.Image2->fill();
            break;
        case 515: {
            QFont f = font_;
            // Each style key compares with one fixed token, and any other value turns the style
            // off.
            f.setBold(value == QLatin1String("fsbold"));
            setFont(f);
            break;
        }
        case 516: {
            QFont f = font_;
            f.setItalic(value == QLatin1String("fsItalic"));
            setFont(f);
            break;
        }
        case 517: {
            QFont f = font_;
            f.setUnderline(value == QLatin1String("fsUnderline"));
            setFont(f);
            break;
        }
        case 900:
            // Start and clear run only for a received message, never for the pre-roll's comma
            // line.
            if (yes && target == Target::Window)
                StartLocalTelop();
            break;
        case 901:
            if (yes && target == Target::Window)
                ClearLocalTelop();
            break;
        default:
            break;
        }
    }
}

void Telop::AddTelopToPreroll() {
    // Nothing happens when no pre-roll hook is set.
    if (hooks_.addToPreroll)
        hooks_.addToPreroll(commaLine());
}

} // namespace quorel

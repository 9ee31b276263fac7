/*
 * Keeps the eight member slots of the input group in step with other stations through three
 * endpoints: NMUDP8 carries requests, NMUDP6 carries answers and full notices, and NMUDP10 carries
 * leave notices. A search broadcasts a request on the own network and, when ticked, to the remote
 * boxes. A station receiving a request lists the sender in the first unticked slot and answers it,
 * or sends back a full notice; a received answer is listed the same way. The slots are the widgets
 * themselves: a ticked companion box is an occupied slot. The search, rest and group controls end
 * the partnership through the hooks before the list changes.
 */
#include "members/member_list.h"

#include "base/services.h"
#include "net/nmudp.h"
#include "net/own_address.h"
#include "ui/explanation_page.h"
#include "ui/messages.h"
#include "wire/address.h"
#include "wire/membership.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace quorel {

Q_LOGGING_CATEGORY(lcMembers, "quorel.members", QtWarningMsg)

using namespace membership;

namespace {
const QString kBadIp = QStringLiteral("不正ＩＰ受信：");
const QString kFullReceived = QStringLiteral("満員通知受信：");
const QString kRemoteWrong = QStringLiteral(
    "「パートナー」ページの「遠隔地で使う」の\n%1番目のＩＰアドレスが間違っています。");
const QString kPeerWrong = QStringLiteral("相手のＩＰアドレスが間違っています。");
} // namespace

MemberList::MemberList(const Controls& c, StationState& state, Messages& messages,
                       const Clock& clock, QObject* parent)
    : QObject(parent), c_(c), state_(state), messages_(messages), clock_(clock) {
    auto guarded = [this](auto fn) { return [this, fn] { reportErrors(messages_, fn); }; };
    for (int i = 0; i < kSlots; ++i) {
        const Slot& s = c_.rows[static_cast<std::size_t>(i)];
        // A slot whose address is not an address sends nowhere.
        connect(s.address, &QLineEdit::textChanged, this, [s](const QString& t) {
            // CheckAddress gives 0 for an acceptable address, so editing a slot's address into
            // anything else frees that slot.
            if (CheckAddress(t) != 0)
                s.companion->setChecked(false);
        });
        // The hook may still be empty; each edit, including the clearing in ClearMemberList,
        // reports the slot and its new text.
        connect(s.name, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (hooks_.nameChanged)
                hooks_.nameChanged(i, t);
        });
    }
    connect(c_.Button47, &QPushButton::clicked, this, guarded([this] { Button47Click(); }));
    connect(c_.Button53, &QPushButton::clicked, this, guarded([this] { Button53Click(); }));
    for (QRadioButton* r : c_.groups)
        connect(r, &QRadioButton::clicked, this, guarded([this] { groupChanged(); }));
    connect(c_.ComboBox1, &QComboBox::currentIndexChanged, this, guarded([this] {
                if (c_.groups[6]->isChecked())
                    groupChanged();
            }));
    c_.NMUDP8->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP8DataReceived(s, n, f, p);
    };
    c_.NMUDP6->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP6DataReceived(s, n, f, p);
    };
    c_.NMUDP10->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP10DataReceived(s, n, f, p);
    };
}

// The first six radio buttons give 1 to 6. The seventh gives 7 plus the combo index of its text,
// so the combo's third item gives 9 and text naming no item gives 7, the same as the first item.
// With none checked the group is 1.
int MemberList::groupNumber() const {
    for (int i = 0; i < 6; ++i)
        if (c_.groups[static_cast<std::size_t>(i)]->isChecked())
            return i + 1;
    if (c_.groups[6]->isChecked()) {
        const int index = c_.ComboBox1->findText(c_.ComboBox1->currentText());
        return index < 0 ? 7 : index + 7;
    }
    return 1;
}

bool MemberList::companion(int slot) const {
    return c_.rows[static_cast<std::size_t>(slot)].companion->isChecked();
}
QString MemberList::address(int slot) const {
    return c_.rows[static_cast<std::size_t>(slot)].address->text();
}
QString MemberList::name(int slot) const {
    return c_.rows[static_cast<std::size_t>(slot)].name->text();
}

bool MemberList::ownAddressValid() const {
    return CheckAddress(c_.Edit35->text()) == 0;
}

void MemberList::show(const QString& text) {
    showIfEnabled(messages_, c_.CheckBox19, text);
}

void MemberList::note(const QString& text) {
    appendExplanationLine(c_.RichEdit3, explanationStamp(clock_.now()) + text);
}

int MemberList::slotHolding(const QString& address) const {
    for (int i = 0; i < kSlots; ++i)
        if (companion(i) && this->address(i) == address)
            return i;
    return -1;
}

bool MemberList::isThisPc(const QString& address) const {
    return address == c_.Edit35->text() ||
           (hooks_.pcAddresses && hooks_.pcAddresses().contains(address));
}

int MemberList::freeSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (!companion(i))
            return i;
    return -1;
}

void MemberList::sendRequest(const QString& destination) {
    c_.NMUDP8->RemoteHost = destination;
    // A request carries the own address, the own name and the group number, which receivers
    // compare with their own.
    c_.NMUDP8->SendDatagram(request(c_.Edit35->text(), c_.Edit30->text(), groupNumber()));
}

void MemberList::SearchMembers() {
    if (!ownAddressValid()) {
        show(OwnAddress::kWrongOwnAddress);
        return;
    }
    if (auto broadcast = BroadcastAddressOf(c_.Edit35->text()))
        sendRequest(*broadcast);
    if (!c_.CheckBox71->isChecked())
        return;
    QLineEdit* boxes[] = {c_.Edit98, c_.Edit99, c_.Edit100};
    const QString ordinals[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    // With messages enabled, a box that CheckAddress rejects with 1 stops the whole remote part
    // before anything is sent; with messages off, no box is checked here.
    if (c_.CheckBox19->isChecked()) {
        for (int i = 0; i < 3; ++i) {
            if (CheckAddress(boxes[i]->text()) == 1) {
                messages_.show(kRemoteWrong.arg(ordinals[i]));
                return;
            }
        }
    }
    for (QLineEdit* box : boxes) {
        const QString a = box->text();
        if (a.isEmpty())
            continue;
        if (c_.CheckBox72->isChecked()) {
            // A mistyped box is reported above; an unreadable destination is
            // not sent to rather than stopping the search.
            if (parseDottedIPv4(a))
                sendRequest(a);
            continue;
        }
        // Broadcast mode: a box that CheckAddress rejects is reported and skipped, but an address
        // starting with 127. goes on to BroadcastAddressOf even then.
        if (CheckAddress(a) != 0 && !a.startsWith(QLatin1String("127."))) {
            show(kPeerWrong);
            continue;
        }
        if (auto broadcast = BroadcastAddressOf(a))
            sendRequest(*broadcast);
    }
}

QStringList MemberList::memberDestinations(TNMUDP& endpoint) const {
    QStringList out;
    for (int i = 0; i < kSlots; ++i) {
        if (!companion(i))
            continue;
        // Each ticked slot is resolved by the endpoint that will send. The first failure throws
        // before any datagram leaves and names the slot 1-based, so slot index 2 is member #3.
        const auto resolved = endpoint.lookUp(address(i));
        if (!resolved) {
            const QString a = address(i);
            // A dotted address or a blank box that still failed is reported as a null remote
            // address; any other text is reported as a failed host lookup.
            const QString reason = parseDottedIPv4(a) || a.trimmed().isEmpty()
                                       ? QStringLiteral("Null Remote Address")
                                       : QStringLiteral("Host Lookup Canceled");
            throw UDPSockError(kSlotUnusable.arg(i + 1).arg(a, reason));
        }
        out << formatIPv4(*resolved);
    }
    return out;
}

void MemberList::SendToMembers(TNMUDP& endpoint, const QByteArray& bytes) {
    // Every address first: members that got the first half of a correction
    // block would show it on top of the next one.
    const QStringList destinations = memberDestinations(endpoint);
    for (const QString& to : destinations) {
        endpoint.RemoteHost = to;
        endpoint.SendDatagram(bytes);
    }
}

void MemberList::SendLeave() {
    SendToMembers(*c_.NMUDP10, leave(c_.Edit35->text(), c_.Edit30->text()));
}

// Clearing each address and name fires the slot handlers, so the name hook is told of every
// emptied name.
void MemberList::ClearMemberList() {
    for (const Slot& s : c_.rows)
        s.companion->setChecked(false);
    for (const Slot& s : c_.rows) {
        s.name->clear();
        s.address->clear();
    }
}

void MemberList::takeSlot(int slot, const QString& address, const QString& name) {
    const Slot& s = c_.rows[static_cast<std::size_t>(slot)];
    s.address->setText(address);
    s.name->setText(name);
    // Ticked last, after the address handler (which unticks on a rejected address) has already run
    // for the new text.
    s.companion->setChecked(true);
    answerTo(address);
}

void MemberList::endPartnership() {
    if (hooks_.releasePartner)
        hooks_.releasePartner();
    if (hooks_.restoreTitles)
        hooks_.restoreTitles();
}

void MemberList::answerTo(const QString& address) {
    c_.NMUDP6->RemoteHost = address;
    c_.NMUDP6->SendDatagram(answer(c_.Edit35->text(), address, c_.Edit30->text()));
}

std::optional<QStringList> MemberList::receive(TNMUDP* sender, int numberBytes,
                                               bool needOwnAddress) {
    // "Fix Members" freezes the list against everything others send.
    const auto text = sender->receiveText(numberBytes, kBound);
    // Nothing comes back when the text cannot be read within kBound, when an own address is needed
    // but invalid, or while the list is fixed.
    if (!text || (needOwnAddress && !ownAddressValid()) || c_.CheckBox6->isChecked())
        return std::nullopt;
    return splitFields(*text);
}

void MemberList::NMUDP8DataReceived(TNMUDP* Sender, int NumberBytes, const QString&, int) {
    const auto f = receive(Sender, NumberBytes, true);
    if (!f)
        return;
    // Request fields: 0 sender address, 1 name, 2 kind, 3 group; a request with only three fields
    // passes any group.
    const QString from = field(*f, 0);
    qCDebug(lcMembers) << "request" << *f;
    if (CheckAddress(from) != 0) {
        note(kBadIp + from);
        return;
    }
    if (isThisPc(from))
        return; // our own broadcast
    if (f->size() > 3 && field(*f, 3) != QString::number(groupNumber()))
        return;
    if (int slot = slotHolding(from); slot >= 0) {
        // A known sender is answered again only for a kReq kind; it never takes a second slot.
        if (field(*f, 2) == kReq)
            answerTo(address(slot));
        return;
    }
    const int slot = freeSlot();
    // With all eight slots taken, the sender gets a full notice on the answer endpoint instead of
    // a slot.
    if (slot < 0) {
        c_.NMUDP6->RemoteHost = from;
        c_.NMUDP6->SendDatagram(full(c_.Edit35->text(), from, c_.Edit30->text()));
        return;
    }
    takeSlot(slot, from, field(*f, 1));
}

void MemberList::NMUDP6DataReceived(TNMUDP* Sender, int NumberBytes, const QString&, int) {
    const auto f = receive(Sender, NumberBytes, false);
    if (!f)
        return;
    qCDebug(lcMembers) << "answer" << *f;
    // Answer fields: 0 answerer, 1 the address it sent to, 2 its name, 3 kind, 4 group.
    const QString from = field(*f, 0);
    const QString addressee = field(*f, 1);
    // A full notice sets the group-full state and is logged on the explanation page whether or not
    // it is shown; the shown text is the name, then the sender in parentheses, then kFullTail.
    if (field(*f, 3) == kFul) {
        state_.groupFull = true;
        const QString text = field(*f, 2) + QLatin1Char('(') + from + kFullTail;
        if (c_.CheckBox19->isChecked())
            hooks_.notice ? hooks_.notice(text) : messages_.show(text);
        note(kFullReceived + f->join(QLatin1Char(',')));
        return;
    }
    if (CheckAddress(from) != 0) {
        note(kBadIp + from);
        return;
    }
    if (CheckAddress(addressee) != 0) {
        note(kBadIp + addressee);
        return;
    }
    // The answerer reached us at this address: it is ours.
    c_.Edit35->setText(addressee);
    // The own address is updated before this check, so even an answer from this PC sets it.
    if (isThisPc(from))
        return;
    if (f->size() > 4 && field(*f, 4) != QString::number(groupNumber()))
        return;
    if (slotHolding(from) >= 0)
        return;
    const int slot = freeSlot();
    // No full notice goes back here: with every slot taken, the answer is dropped silently.
    if (slot < 0)
        return;
    takeSlot(slot, from, field(*f, 2));
}

void MemberList::NMUDP10DataReceived(TNMUDP* Sender, int NumberBytes, const QString&, int) {
    const auto f = receive(Sender, NumberBytes, true);
    if (!f)
        return;
    // A leave from an unlisted sender is ignored; only the first ticked slot with that address is
    // freed.
    const int slot = slotHolding(field(*f, 0));
    if (slot < 0)
        return;
    const Slot& s = c_.rows[static_cast<std::size_t>(slot)];
    s.companion->setChecked(false);
    s.name->clear();
    s.address->clear();
}

// An invalid own address does nothing, not even ending the partnership; otherwise the list is
// unfixed so answers are accepted again, then cleared and searched.
void MemberList::Button47Click() {
    if (!ownAddressValid())
        return;
    endPartnership();
    c_.CheckBox6->setChecked(false);
    ClearMemberList();
    SearchMembers();
}

void MemberList::Button53Click() {
    endPartnership();
    // Fixed before the leave so that nothing arriving afterwards refills the list. The leave goes
    // out before the clear because its destinations are the ticked slots, and an unsendable slot
    // throws before the clear.
    c_.CheckBox6->setChecked(true);
    SendLeave();
    ClearMemberList();
}

void MemberList::groupChanged() {
    if (!ownAddressValid())
        return;
    endPartnership();
    // Leaves the old group's members before the list is cleared and unfixed; a throw from
    // SendLeave ends the handler with the list unchanged.
    SendLeave();
    c_.CheckBox6->setChecked(false);
    ClearMemberList();
    SearchMembers();
}

} // namespace quorel

#include "caption/reading_source.h"

#include "text/kana.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quorel {

Q_DECLARE_LOGGING_CATEGORY(lcCaption)

// The keyboard as the X server delivers it, before Qt hands a key to the
// input method. Only F1 and Tab matter, so only their key codes are looked
// up, from the server's keyboard map (again whenever that map changes).
class ReadingSource::X11Keys : public QAbstractNativeEventFilter {
public:
    X11Keys(ReadingSource& source, xcb_connection_t* connection)
        : source_(source), connection_(connection) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_MAPPING_NOTIFY) {
            keys_.clear();
            return false;
        }
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(message);
        const int key = keyOf(k->detail);
        if (key == 0)
            return false;
        QWidget* editor = QApplication::focusWidget();
        if (kind == XCB_KEY_RELEASE) {
            // The release of a key that went to the editor follows it there.
            if (ahead_ != k->detail)
                return false;
            ahead_ = 0;
            if (editor == nullptr)
                return false;
            deliver(editor, QEvent::KeyRelease, key, k);
            return true;
        }
        if (editor == nullptr || !source_.keyBeforeInputMethod(editor, key))
            return false;
        ahead_ = k->detail;
        deliver(editor, QEvent::KeyPress, key, k);
        return true;
    }

private:
    static void deliver(QWidget* editor, QEvent::Type type, int key,
                        const xcb_key_press_event_t* k) {
        Qt::KeyboardModifiers modifiers;
        if (k->state & XCB_MOD_MASK_SHIFT)
            modifiers |= Qt::ShiftModifier;
        if (k->state & XCB_MOD_MASK_CONTROL)
            modifiers |= Qt::ControlModifier;
        if (k->state & XCB_MOD_MASK_1)
            modifiers |= Qt::AltModifier;
        QKeyEvent e(type, key, modifiers);
        QCoreApplication::sendEvent(editor, &e);
    }

    int keyOf(xcb_keycode_t code) {
        if (keys_.empty())
            readKeyboardMap();
        for (const auto& [c, key] : keys_)
            if (c == code)
                return key;
        return 0;
    }

    void readKeyboardMap() {
        keys_.push_back({0, 0}); // read once per map, even when it fails
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const auto cookie = xcb_get_keyboard_mapping(connection_, setup->min_keycode, count);
        xcb_get_keyboard_mapping_reply_t* reply =
            xcb_get_keyboard_mapping_reply(connection_, cookie, nullptr);
        if (reply == nullptr)
            return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int per = reply->keysyms_per_keycode;
        for (int i = 0; per > 0 && i < count; ++i) {
            const xcb_keysym_t sym =
                syms[static_cast<std::ptrdiff_t>(i) * per]; // the key without modifiers
            const auto code = static_cast<xcb_keycode_t>(setup->min_keycode + i);
            if (sym == 0xffbe) // XK_F1
                keys_.push_back({code, Qt::Key_F1});
            else if (sym == 0xff09) // XK_Tab
                keys_.push_back({code, Qt::Key_Tab});
        }
        std::free(reply);
    }

    ReadingSource& source_;
    xcb_connection_t* connection_;
    std::vector<std::pair<xcb_keycode_t, int>> keys_;
    xcb_keycode_t ahead_ = 0; // the key now held down that skipped the input method
};

ReadingSource::ReadingSource(QObject* parent) : QObject(parent) {
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        x11 != nullptr && x11->connection() != nullptr)
        x11Keys_ = std::make_unique<X11Keys>(*this, x11->connection());
}

ReadingSource::~ReadingSource() = default;

bool ReadingSource::keyBeforeInputMethod(QObject* editor, int key) {
    const auto it = compositions_.find(editor);
    if (it == compositions_.end() || !it->open)
        return false;
    if (key == Qt::Key_Tab) {
        // Tab picks a prediction: the text it gives holds more than was typed.
        it->kana.clear();
        return false;
    }
    return keysAhead_ && keysAhead_(key);
}

void ReadingSource::watch(QObject* editor) {
    if (!editor || compositions_.contains(editor))
        return;
    compositions_.insert(editor, {});
    editor->installEventFilter(this);
    connect(editor, &QObject::destroyed, this,
            [this](QObject* gone) { compositions_.remove(gone); });
}

void ReadingSource::unwatch(QObject* editor) {
    if (!editor || !compositions_.contains(editor))
        return;
    editor->removeEventFilter(this);
    disconnect(editor, nullptr, this, nullptr);
    compositions_.remove(editor);
}

bool ReadingSource::composing() const {
    return std::any_of(compositions_.cbegin(), compositions_.cend(),
                       [](const Composition& c) { return c.open; });
}

void ReadingSource::end(QObject* editor, Composition& c) {
    const bool wasOpen = c.open;
    c = {};
    if (wasOpen)
        emit compositionEnded(editor);
}

namespace {

// Whether `after` is `before` with characters typed in at one place (at its
// end, or where the caret was moved back to), rather than a conversion of it.
bool typedInto(const QString& before, const QString& after) {
    if (after.size() <= before.size())
        return false;
    qsizetype head = 0;
    while (head < before.size() && before[head] == after[head])
        ++head;
    const qsizetype tail = before.size() - head;
    return QStringView(after).last(tail) == QStringView(before).last(tail);
}

} // namespace

bool ReadingSource::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::InputMethod)
        return false;
    const auto it = compositions_.find(watched);
    if (it == compositions_.end())
        return false;
    const auto* e = static_cast<const QInputMethodEvent*>(event);
    const QString preedit = e->preeditString();

    // Listeners may watch or unwatch editors, so the entry is looked up
    // again after every signal.
    if (!e->commitString().isEmpty()) {
        const QString reading = text::toHalfWidthKatakana(it->kana);
        emit readingConfirmed(watched, reading, it->open);
        if (const auto c = compositions_.find(watched); c != compositions_.end())
            end(watched, *c);
    } else if (preedit.isEmpty()) {
        // Cancelled (or an event that only moves the cursor while idle).
        end(watched, *it);
        return false;
    }
    if (preedit.isEmpty())
        return false;

    // The same event may commit one text and open the next composition.
    auto c = compositions_.find(watched);
    if (c == compositions_.end())
        return false;
    if (!c->open) {
        c->open = true;
        emit compositionStarted(watched);
        c = compositions_.find(watched);
        if (c == compositions_.end())
            return false;
    }
    if (preedit != c->preedit) {
        // A conversion replaces the kana; typing on adds to it. What is added
        // that is not kana (digits, letters, punctuation) has no reading here,
        // until the composition is all kana again.
        if (text::isKanaOnly(preedit))
            c->kana = preedit;
        else if (typedInto(c->preedit, preedit))
            c->kana.clear();
        c->preedit = preedit;
        qCDebug(lcCaption) << "composing" << preedit;
        emit compositionChanged(watched, preedit);
    }
    return false;
}

} // namespace quorel

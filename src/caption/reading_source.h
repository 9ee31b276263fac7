#pragma once
// The reading of a conversion. A Windows input method reports the reading it
// converted into kanji; Linux input methods (IBus, Fcitx through Qt) report
// only the composition text and the committed result. So the reading is
// taken from the composition itself: the last composition text that was
// still all kana, before it turned into kanji, is the reading of the text
// that is committed.
//
// Install one ReadingSource on every editor that takes Japanese input. It
// never consumes an input method event; it only reports, and it reports a
// confirmed reading before the editor inserts the committed text, so a
// listener can remember where that text goes.
//
// An input method that composes takes every key while a composition is open
// (Mozc swallows F1 then), and the keys it takes never reach the editor. On
// X11 the source sees the keys first: the keys a listener asks for go to the
// editor even while a composition is open, and Tab (which picks a prediction,
// whose reading is not what was typed) is noted.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quorel {

class ReadingSource : public QObject {
    Q_OBJECT
public:
    explicit ReadingSource(QObject* parent = nullptr);
    ~ReadingSource() override;

    // Starts or stops watching the input method events of an editor
    // (QTextEdit, QPlainTextEdit, QLineEdit or any widget taking them).
    void watch(QObject* editor);
    void unwatch(QObject* editor);

    // Whether a composition is open in any watched editor.
    bool composing() const;

    // Keys that go to the focused watched editor ahead of the input method
    // while a composition is open there; asked at each key press.
    void setKeysAhead(std::function<bool(int key)> wanted) { keysAhead_ = std::move(wanted); }
    // A key pressed in `editor` before the input method saw it. Returns true
    // when the key is to skip the input method and go to the editor itself.
    bool keyBeforeInputMethod(QObject* editor, int key);

signals:
    // The first composition text of a composition appeared.
    void compositionStarted(QObject* editor);
    // The composition text changed (it is never empty here).
    void compositionChanged(QObject* editor, const QString& preedit);
    // The composition ended: committed, or cancelled (its text emptied).
    void compositionEnded(QObject* editor);
    // Text was committed. `reading` is the kana typed for it as half-width
    // katakana (ｶﾝｼﾞ for 漢字). `composed` says the text ends a composition;
    // it has no reading (empty) when the composition held more than kana
    // before it turned into the text (digits, letters, punctuation) or a
    // prediction was picked. Text committed without a composition (typing
    // with the input method off) is never composed and has no reading.
    // Emitted before the text enters the editor and before compositionEnded.
    void readingConfirmed(QObject* editor, const QString& reading, bool composed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class X11Keys;
    struct Composition {
        bool open = false;
        QString preedit;
        // The preedit that was all kana, as long as nothing but its
        // conversion followed it.
        QString kana;
    };
    void end(QObject* editor, Composition& c);

    QHash<QObject*, Composition> compositions_;
    std::function<bool(int key)> keysAhead_;
    std::unique_ptr<X11Keys> x11Keys_;
};

} // namespace quorel

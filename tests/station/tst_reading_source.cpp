// The reading of a conversion, taken from the input method's composition:
// synthetic input method events as IBus and Fcitx send them through Qt, on the
// three kinds of editor the station uses.

#include "caption/reading_source.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

using quorel::ReadingSource;
using namespace Qt::StringLiterals;

namespace {

// One input method event: the composition text and the committed text.
struct Step {
    // Composition text for the event; send always passes it, so an empty value clears any open
    // composition rather than leaving it as it was.
    QString preedit;
    // Text to commit; send sets it only when non-empty, so an empty value means the event commits
    // nothing.
    QString commit;
};
using Steps = QList<Step>;

// A step that only updates the composition; pre(QString()) ends it without a commit, which is how
// the cancelled rows are written.
Step pre(const QString& s) {
    return {s, {}};
}
// A step that commits with an empty composition, so the word is confirmed and the composition
// closes in one event.
Step commit(const QString& s) {
    return {{}, s};
}

// Builds one event from a step and delivers it synchronously, so every signal it causes has fired
// before send returns. A step with both fields, such as {へ, 漢字}, commits 漢字 and opens the
// composition へ at once.
void send(QObject* editor, const Step& s) {
    QInputMethodEvent e(s.preedit, {});
    if (!s.commit.isEmpty())
        e.setCommitString(s.commit);
    QCoreApplication::sendEvent(editor, &e);
}

// Each entry creates one kind of editor and reads its text back; text casts the widget to the type
// that make created, so the two lambdas must stay paired.
struct Editor {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QString(QWidget*)> text;
};

// Built once and shared by every row of compositions, so each row is checked against all three
// editor kinds.
const QList<Editor>& editors() {
    static const QList<Editor> list{
        {"QTextEdit", [] { return new QTextEdit; },
         [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
        {"QPlainTextEdit", [] { return new QPlainTextEdit; },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
        {"QLineEdit", [] { return new QLineEdit; },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
    };
    return list;
}

} // namespace

// Lets QTest data columns hold Steps, since QFETCH and addColumn need a registered metatype.
Q_DECLARE_METATYPE(Steps)

class TstReadingSource : public QObject {
    Q_OBJECT

private slots:
    void compositions_data();
    void compositions();
    void unwatched();
    void readingOnlyOfKana_data();
    void readingOnlyOfKana();
    void keysBeforeTheInputMethod();
};

// The log names each notification; a reading also shows the editor's text at
// the moment it arrives, which must not yet hold the committed text.
void TstReadingSource::compositions_data() {
    // Columns are the events sent in order, the expected notification log, and the editor's final
    // text.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("text");

    // The reading is the kana composition かんじ as half-width katakana ｶﾝｼﾞ, not the converted 漢字;
    // "in []" shows it is signalled before the commit reaches the editor.
    QTest::newRow("one conversion")
        << Steps{pre(u"k"_s),     pre(u"か"_s),     pre(u"かn"_s),  pre(u"かん"_s),
                 pre(u"かんj"_s), pre(u"かんじ"_s), pre(u"漢字"_s), commit(u"漢字"_s)}
        << QStringList{u"started"_s,        u"changed k"_s,    u"changed か"_s,
                       u"changed かn"_s,    u"changed かん"_s, u"changed かんj"_s,
                       u"changed かんじ"_s, u"changed 漢字"_s, u"reading ｶﾝｼﾞ in []"_s,
                       u"ended"_s}
        << u"漢字"_s;
    // The second reading arrives while the editor already holds the first word, so "in [漢字]" shows
    // that each reading precedes only its own commit.
    QTest::newRow("two conversions in a row")
        << Steps{pre(u"かんじ"_s),   pre(u"漢字"_s), commit(u"漢字"_s),
                 pre(u"へんかん"_s), pre(u"変換"_s), commit(u"変換"_s)}
        << QStringList{u"started"_s,
                       u"changed かんじ"_s,
                       u"changed 漢字"_s,
                       u"reading ｶﾝｼﾞ in []"_s,
                       u"ended"_s,
                       u"started"_s,
                       u"changed へんかん"_s,
                       u"changed 変換"_s,
                       u"reading ﾍﾝｶﾝ in [漢字]"_s,
                       u"ended"_s}
        << u"漢字変換"_s;
    // Kana committed without conversion still yields a reading, the kana themselves in half-width
    // katakana.
    QTest::newRow("kana committed as typed")
        << Steps{pre(u"かな"_s), commit(u"かな"_s)}
        << QStringList{u"started"_s, u"changed かな"_s, u"reading ｶﾅ in []"_s, u"ended"_s}
        << u"かな"_s;
    // A change from hiragana to katakana is an ordinary composition change; the reading still
    // comes from the kana.
    QTest::newRow("converted to katakana")
        << Steps{pre(u"こーひー"_s), pre(u"コーヒー"_s), commit(u"コーヒー"_s)}
        << QStringList{u"started"_s, u"changed こーひー"_s, u"changed コーヒー"_s,
                       u"reading ｺｰﾋｰ in []"_s, u"ended"_s}
        << u"コーヒー"_s;
    // An empty composition after kana ends it with no reading and leaves the editor empty.
    QTest::newRow("cancelled") << Steps{pre(u"かな"_s), pre(QString())}
                               << QStringList{u"started"_s, u"changed かな"_s, u"ended"_s}
                               << QString();
    // A commit with no composition emits no started or ended notification, only a reading that is
    // an empty string, which is why the log has two spaces.
    QTest::newRow("direct input has no reading")
        << Steps{commit(u"a"_s)} << QStringList{u"reading  in []"_s} << u"a"_s;
    // The kana of a cancelled composition must not become the reading of the next direct commit.
    QTest::newRow("a cancelled reading is not kept")
        << Steps{pre(u"かな"_s), pre(QString()), commit(u"a"_s)}
        << QStringList{u"started"_s, u"changed かな"_s, u"ended"_s, u"reading  in []"_s} << u"a"_s;
    // Typing on after a conversion commits it and opens the next composition
    // in one event.
    QTest::newRow("commit and next composition at once")
        << Steps{pre(u"かんじ"_s),   pre(u"漢字"_s), {u"へ"_s, u"漢字"_s},
                 pre(u"へんかん"_s), pre(u"変換"_s), commit(u"変換"_s)}
        << QStringList{u"started"_s,      u"changed かんじ"_s,
                       u"changed 漢字"_s, u"reading ｶﾝｼﾞ in []"_s,
                       u"ended"_s,        u"started"_s,
                       u"changed へ"_s,   u"changed へんかん"_s,
                       u"changed 変換"_s, u"reading ﾍﾝｶﾝ in [漢字]"_s,
                       u"ended"_s}
        << u"漢字変換"_s;
    // Repeating the same composition text emits no second change notification.
    QTest::newRow("same text again is no change")
        << Steps{pre(u"か"_s), pre(u"か"_s), commit(u"か"_s)}
        << QStringList{u"started"_s, u"changed か"_s, u"reading ｶ in []"_s, u"ended"_s} << u"か"_s;
}

// Every row runs once per editor kind, with a fresh ReadingSource each time so no composition
// state carries over from the previous editor.
void TstReadingSource::compositions() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, log);
    QFETCH(QString, text);

    for (const Editor& kind : editors()) {
        const std::unique_ptr<QWidget> editor(kind.make());
        ReadingSource source;
        source.watch(editor.get());
        QStringList got;
        QObject* const e = editor.get();
        // When started is emitted the source must already report composing, and the object passed
        // must be the watched editor.
        connect(&source, &ReadingSource::compositionStarted, this, [&](QObject* o) {
            QCOMPARE(o, e);
            QVERIFY(source.composing());
            got << u"started"_s;
        });
        connect(&source, &ReadingSource::compositionChanged, this,
                [&](QObject*, const QString& p) { got << u"changed "_s + p; });
        // When ended is emitted composing must already be false.
        connect(&source, &ReadingSource::compositionEnded, this, [&](QObject*) {
            QVERIFY(!source.composing());
            got << u"ended"_s;
        });
        // Logs the editor's text at the moment the reading arrives, which is how the rows prove
        // the commit has not yet been inserted.
        connect(&source, &ReadingSource::readingConfirmed, this, [&](QObject*, const QString& r) {
            got << u"reading %1 in [%2]"_s.arg(r, kind.text(editor.get()));
        });
        for (const Step& s : steps)
            send(e, s);
        // The editor's name is the failure message, so a mismatch tells which of the three kinds
        // differs.
        QVERIFY2(got == log, kind.name);
        QVERIFY2(kind.text(editor.get()) == text, kind.name);
        // Every row must end with no composition open.
        QVERIFY(!source.composing());
    }
}

// After unwatch the editor still takes the events and commits normally, but the source emits
// nothing for it.
void TstReadingSource::unwatched() {
    QTextEdit editor;
    ReadingSource source;
    int signals_ = 0;
    connect(&source, &ReadingSource::compositionStarted, this, [&] { ++signals_; });
    connect(&source, &ReadingSource::readingConfirmed, this, [&] { ++signals_; });
    source.watch(&editor);
    source.unwatch(&editor);
    send(&editor, pre(u"かんじ"_s));
    send(&editor, commit(u"漢字"_s));
    QCOMPARE(signals_, 0);
    QCOMPARE(editor.toPlainText(), u"漢字"_s);

    // An editor that goes away mid-composition leaves nothing open behind.
    auto* gone = new QLineEdit;
    // Only the deletion of the editor closes this composition; no commit or empty composition is
    // sent.
    source.watch(gone);
    send(gone, pre(u"か"_s));
    QVERIFY(source.composing());
    // The source has to follow the editor's destruction, since composing() is read afterwards with
    // no further event.
    delete gone;
    QVERIFY(!source.composing());
}

// The reading given with each commit, and whether the commit ended a
// composition: text typed on past the kana has no reading.
void TstReadingSource::readingOnlyOfKana_data() {
    // Each entry is the reading followed by composed for a commit that ended a composition, or
    // direct for a bare commit.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("readings");
    // Full-width digits are not kana, so the composition yields an empty reading even though the
    // word is composed.
    QTest::newRow("digits") << Steps{pre(u"２"_s), pre(u"２ほ"_s), pre(u"２ほん"_s), pre(u"2本"_s),
                                     commit(u"2本"_s)}
                            << QStringList{u"[] composed"_s};
    QTest::newRow("letters") << Steps{pre(u"ａ"_s), pre(u"ａｂ"_s), commit(u"ａｂ"_s)}
                             << QStringList{u"[] composed"_s};
    QTest::newRow("kana, then punctuation")
        << Steps{pre(u"かんじ"_s), pre(u"かんじ、"_s), pre(u"漢字、"_s), commit(u"漢字、"_s)}
        << QStringList{u"[] composed"_s};
    // Romaji letters that turn into kana as typing goes on do not spoil the reading; ｶﾝ comes from
    // the last kana composition かん.
    QTest::newRow("romaji on the way to kana")
        << Steps{pre(u"ｋ"_s),   pre(u"か"_s), pre(u"かｎ"_s),
                 pre(u"かん"_s), pre(u"漢"_s), commit(u"漢"_s)}
        << QStringList{u"[ｶﾝ] composed"_s};
    // A digit that was typed and then deleted leaves the kana-only composition か, so the reading ｶ
    // survives.
    QTest::newRow("kana again after a digit taken back")
        << Steps{pre(u"か"_s), pre(u"か２"_s), pre(u"か"_s), pre(u"蚊"_s), commit(u"蚊"_s)}
        << QStringList{u"[ｶ] composed"_s};
    // The caret moved back inside the composition, and a digit or a mark
    // typed there: the kana typed no longer are the word's reading.
    QTest::newRow("a digit typed inside")
        << Steps{pre(u"かな"_s), pre(u"か２な"_s), pre(u"蚊2な"_s), commit(u"蚊2な"_s)}
        << QStringList{u"[] composed"_s};
    QTest::newRow("punctuation typed at the start")
        << Steps{pre(u"かんじ"_s), pre(u"「かんじ"_s), pre(u"「漢字"_s), commit(u"「漢字"_s)}
        << QStringList{u"[] composed"_s};
    // A commit without a composition reports direct and an empty reading.
    QTest::newRow("direct input") << Steps{commit(u"2"_s)} << QStringList{u"[] direct"_s};
}

// Connects to the three-argument form of readingConfirmed so the composed flag can be checked; the
// other tests connect lambdas that take fewer arguments.
void TstReadingSource::readingOnlyOfKana() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, readings);
    QTextEdit editor;
    ReadingSource source;
    source.watch(&editor);
    QStringList got;
    connect(&source, &ReadingSource::readingConfirmed, this,
            [&](QObject*, const QString& r, bool composed) {
                got << u"[%1] %2"_s.arg(r, composed ? u"composed"_s : u"direct"_s);
            });
    for (const Step& s : steps)
        send(&editor, s);
    QCOMPARE(got, readings);
}

// F1 goes to the editor past an open composition when asked for; Tab goes
// to the input method, but what it picks (a prediction) has no reading.
void TstReadingSource::keysBeforeTheInputMethod() {
    // other is never watched and serves only to show that unwatched editors get no keys ahead.
    QTextEdit editor;
    QTextEdit other;
    ReadingSource source;
    source.watch(&editor);
    QStringList got;
    connect(&source, &ReadingSource::readingConfirmed, this,
            [&](QObject*, const QString& r) { got << r; });

    // With no key predicate set, no key goes ahead of the input method.
    QVERIFY(!source.keyBeforeInputMethod(&editor, Qt::Key_F1)); // nothing asked for
    source.setKeysAhead([](int key) { return key == Qt::Key_F1; });
    // With the predicate set, F1 still goes to the input method while no composition is open.
    QVERIFY(!source.keyBeforeInputMethod(&editor, Qt::Key_F1)); // no composition
    send(&editor, pre(u"へ"_s));
    // Only now, with a composition open in a watched editor and a key the predicate accepts, is F1
    // taken ahead.
    QVERIFY(source.keyBeforeInputMethod(&editor, Qt::Key_F1));
    QVERIFY(!source.keyBeforeInputMethod(&editor, Qt::Key_F2));
    QVERIFY(!source.keyBeforeInputMethod(&other, Qt::Key_F1)); // not watched
    // Committing the kana へ as typed gives the reading ﾍ, the first entry of got.
    send(&editor, commit(u"へ"_s));

    send(&editor, pre(u"とうきょう"_s));
    // Tab goes to the input method, but asking about it during the composition makes the
    // prediction it picks, 東京都, carry an empty reading instead of ﾄｳｷｮｳ.
    QVERIFY(!source.keyBeforeInputMethod(&editor, Qt::Key_Tab));
    send(&editor, pre(u"東京都"_s));
    send(&editor, commit(u"東京都"_s));
    QCOMPARE(got, (QStringList{u"ﾍ"_s, QString()}));
}

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TstReadingSource)
#include "tst_reading_source.moc"

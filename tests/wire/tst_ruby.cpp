/*
 * Tests how a reading is put before a word in the recent lines of a display record and how the
 * datagram that asks for it is read. The apply rows load a record, call applyRuby with code page
 * 932 bytes and compare the lines after the three fixed front lines, where each match gains "`r",
 * the reading and "`s" before it. Other tests cover the record's first bytes, the single change
 * reported, the undo state, an unterminated last line, repeated messages and splitting the
 * datagram with parseRubyMessage.
 */
#include "text/cp932.h"
#include "wire/display_record.h"
#include "wire/ruby.h"

#include <QTest>

#include <optional>

using quorel::DisplayRecord;
using quorel::RubyMessage;
using namespace Qt::StringLiterals;

namespace {

// applyRuby and parseRubyMessage take code page 932 bytes, so each base and reading is encoded
// before the call.
QByteArray sjis(const QString& s) {
    return quorel::text::encode(s);
}

// Collects every line in order, so a whole record compares as one list and slices like mid(3) pick
// the searched part.
QStringList linesOf(const DisplayRecord& r) {
    QStringList out;
    for (int i = 0; i < r.lineCount(); ++i)
        out << r.line(i);
    return out;
}

// Recent lines as a station holds them: the fresh record's first lines stay in
// front, so the record's start is far from the lines searched.
void load(DisplayRecord& r, const QStringList& recent) {
    // The three front lines are "テスト" and two empty lines; apply checks that these stay as they
    // were and compares only what follows them.
    r.reset(QStringList{u"テスト"_s, QString(), QString()} + recent);
}

} // namespace

class TstRuby : public QObject {
    Q_OBJECT

private slots:
    void apply_data();
    void apply();
    void recordStart_data();
    void recordStart();
    void oneChangeAndUndoForgotten();
    void nothingFoundChangesNothing();
    void unterminatedLastLine();
    void repeatedMessageKeepsTheLine_data();
    void repeatedMessageKeepsTheLine();
    void parse_data();
    void parse();
};

// Each row gives the searched lines, how many last lines applyRuby may search, the word, its
// reading and the lines expected after it.
void TstRuby::apply_data() {
    QTest::addColumn<QStringList>("lines"); // the last lines of the record
    QTest::addColumn<int>("screenLines");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QStringList>("expected");

    // With 2 searched lines out of 3, only the last two get marks and "古い漢字" is kept as it was.
    QTest::newRow("every occurrence in the last N lines")
        << QStringList{u"古い漢字"_s, u"今日の漢字"_s, u"漢字です"_s} << 2 << u"漢字"_s
        << u"かんじ"_s
        << QStringList{u"古い漢字"_s, u"今日の`rかんじ`s漢字"_s, u"`rかんじ`s漢字です"_s};
    QTest::newRow("twice on one line") << QStringList{u"漢字と漢字"_s} << 1 << u"漢字"_s
                                       << u"ｶﾝｼﾞ"_s << QStringList{u"`rｶﾝｼﾞ`s漢字と`rｶﾝｼﾞ`s漢字"_s};
    // Two adjacent occurrences each get a mark of their own, so the inserted mark does not stop
    // the next match.
    QTest::newRow("word right after the word")
        << QStringList{u"字字"_s} << 1 << u"字"_s << u"じ"_s << QStringList{u"`rじ`s字`rじ`s字"_s};
    QTest::newRow("another reading replaces the first")
        << QStringList{u"`rかんじ`s漢字と`rかんじ`s漢字"_s} << 1 << u"漢字"_s << u"カンジ"_s
        << QStringList{u"`rカンジ`s漢字と`rカンジ`s漢字"_s};
    QTest::newRow("empty reading replaced") << QStringList{u"`r`s漢字"_s} << 1 << u"漢字"_s
                                            << u"かんじ"_s << QStringList{u"`rかんじ`s漢字"_s};
    // The かんじ inside the existing reading is no match; only the plain one after the space is
    // marked.
    QTest::newRow("inside a reading left alone")
        << QStringList{u"`rかんじ`s感じ かんじ"_s} << 1 << u"かんじ"_s << u"カンジ"_s
        << QStringList{u"`rかんじ`s感じ `rカンジ`sかんじ"_s};
    QTest::newRow("after a back quote left alone")
        << QStringList{u"a`b b"_s} << 1 << u"b"_s << u"び"_s << QStringList{u"a`b `rび`sb"_s};
    // Byte by byte, "A" is the second byte of ア (83 41), and the byte before
    // "B" in "ＡB" (82 60 42) looks like a back quote.
    QTest::newRow("not inside a double-byte character")
        << QStringList{u"アA"_s} << 1 << u"A"_s << u"えー"_s << QStringList{u"ア`rえー`sA"_s};
    QTest::newRow("after a double-byte character ending in 0x60")
        << QStringList{u"ＡB"_s} << 1 << u"B"_s << u"びー"_s << QStringList{u"Ａ`rびー`sB"_s};
    // Ａ is 82 60, so "Ａs" holds the bytes 60 73, the same as "`s"; the word before them still gets
    // its reading.
    QTest::newRow("second byte 0x60 is no reading's close")
        << QStringList{u"漢字Ａs"_s} << 1 << u"漢字"_s << u"かんじ"_s
        << QStringList{u"`rかんじ`s漢字Ａs"_s};
    // Marks are matched only within one line, so a close mark on the next line does not make 漢字
    // count as already read.
    QTest::newRow("a close on the next line does not count")
        << QStringList{u"漢字"_s, u"`s"_s} << 2 << u"漢字"_s << u"かんじ"_s
        << QStringList{u"`rかんじ`s漢字"_s, u"`s"_s};
    QTest::newRow("an open mark on an earlier line is not removed")
        << QStringList{u"`rよみ"_s, u"`s漢字"_s} << 2 << u"漢字"_s << u"かんじ"_s
        << QStringList{u"`rよみ"_s, u"`s`rかんじ`s漢字"_s};
    QTest::newRow("case-sensitive") << QStringList{u"abc ABC"_s} << 1 << u"ABC"_s << u"えー"_s
                                    << QStringList{u"abc `rえー`sABC"_s};
    QTest::newRow("only outside the last N lines")
        << QStringList{u"漢字"_s, u"かな"_s} << 1 << u"漢字"_s << u"かんじ"_s
        << QStringList{u"漢字"_s, u"かな"_s};
    // An empty word, or a word or reading holding a line break, leaves the lines unchanged.
    QTest::newRow("empty base") << QStringList{u"漢字"_s} << 1 << QString() << u"かんじ"_s
                                << QStringList{u"漢字"_s};
    QTest::newRow("base with a line break") << QStringList{u"漢"_s, u"字"_s} << 2 << u"漢\r\n字"_s
                                            << u"かんじ"_s << QStringList{u"漢"_s, u"字"_s};
    QTest::newRow("reading with a line break")
        << QStringList{u"漢字"_s} << 1 << u"漢字"_s << u"かん\nじ"_s << QStringList{u"漢字"_s};
    // The control character in the reading arrives as "@", as cleaned text shows it.
    QTest::newRow("control characters in the reading")
        << QStringList{u"漢字"_s} << 1 << u"漢字"_s << u"か\x01ん"_s
        << QStringList{u"`rか@ん`s漢字"_s};
}

// Besides the lines, applyRuby must report true exactly when some line changed, and keep the
// record's byte total equal to a fresh count of its text.
void TstRuby::apply() {
    QFETCH(QStringList, lines);
    QFETCH(int, screenLines);
    QFETCH(QString, base);
    QFETCH(QString, reading);
    QFETCH(QStringList, expected);

    DisplayRecord r;
    load(r, lines);
    const QStringList before = linesOf(r);
    const bool changed = quorel::applyRuby(r, sjis(base), sjis(reading), screenLines);
    QCOMPARE(linesOf(r).mid(3), expected);
    QCOMPARE(linesOf(r).first(3), before.first(3));
    QCOMPARE(changed, linesOf(r) != before);
    QCOMPARE(r.textLength(), qint64(quorel::text::byteLength(r.textForm())));
}

// The search never places a reading at byte offset 0 or 1 of the record, and
// stops there.
void TstRuby::recordStart_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("at offset 0") << u"漢字と漢字"_s << u"漢字と漢字"_s;
    QTest::newRow("at offset 1") << u"x漢字"_s << u"x漢字"_s;
    QTest::newRow("at offset 2") << u"xy漢字"_s << u"xy`rかんじ`s漢字"_s;
    // 「 takes two bytes, so 漢字 starts at offset 2 and is marked.
    QTest::newRow("after a double-byte character") << u"「漢字"_s << u"「`rかんじ`s漢字"_s;
}

void TstRuby::recordStart() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    DisplayRecord r;
    r.reset({line});
    // 20 searched lines is more than the record holds, so the whole one-line record is searched.
    quorel::applyRuby(r, sjis(u"漢字"_s), sjis(u"かんじ"_s), 20);
    QCOMPARE(r.line(0), expected);
}

// After the append the record holds 7 lines; searching the last 4 covers indices 3 to 6, two of
// which contain 漢字.
void TstRuby::oneChangeAndUndoForgotten() {
    DisplayRecord r;
    load(r, {u"漢字です"_s, u"その漢字"_s, u"最後"_s});
    r.append(u"送った文"_s, {});
    QVERIFY(r.growth().front() != 0); // undo could take the sentence back

    QList<DisplayRecord::Change> changes;
    r.setListener([&](const DisplayRecord::Change& c) { changes << c; });
    QVERIFY(quorel::applyRuby(r, sjis(u"漢字"_s), sjis(u"かんじ"_s), 4));

    // One change, from the first line that changed to the end, so the screens
    // repaint once.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0].first, 3);
    QCOMPARE(changes[0].removed, 4);
    QCOMPARE(changes[0].added, 4);
    // Both occurrences gain one "`rかんじ`s" each, so the byte delta is twice that mark's encoded
    // length.
    QCOMPARE(changes[0].byteDelta, 2 * qint64(sjis(u"`rかんじ`s"_s).size()));

    // Undo (F9) would otherwise cut the last bytes of the record, which are no
    // longer the sentence it sent.
    for (qint64 g : r.growth())
        QCOMPARE(g, 0);
    // With growth cleared, the last length equals the whole text length, so no bytes are counted
    // as the last sentence.
    QCOMPARE(r.lastLength(), r.textLength());
    for (const QString& s : r.recent())
        QVERIFY(s.isEmpty());
    QCOMPARE(r.line(r.lineCount() - 1), u"送った文"_s);
}

void TstRuby::nothingFoundChangesNothing() {
    DisplayRecord r;
    load(r, {u"かな"_s});
    r.append(u"送った文"_s, {});
    // When nothing matches, growth and recent stay as they were, so undo can still take back the
    // appended sentence.
    const auto growth = r.growth();
    int changes = 0;
    r.setListener([&](const DisplayRecord::Change&) { ++changes; });
    QVERIFY(!quorel::applyRuby(r, sjis(u"漢字"_s), sjis(u"かんじ"_s), 20));
    QCOMPARE(changes, 0);
    QCOMPARE(r.growth(), growth);
    QCOMPARE(r.recent().front(), u"送った文"_s);
}

void TstRuby::unterminatedLastLine() {
    DisplayRecord r;
    r.reset({u"あ"_s, u"漢字"_s});
    // Replacing the last line with false leaves it without a line break; applyRuby must keep that
    // state and the byte count.
    r.replaceLines(1, 1, {u"漢字"_s}, false);
    QVERIFY(!r.lastLineTerminated());
    QVERIFY(quorel::applyRuby(r, sjis(u"漢字"_s), sjis(u"かんじ"_s), 2));
    QCOMPARE(linesOf(r), (QStringList{u"あ"_s, u"`rかんじ`s漢字"_s}));
    QVERIFY(!r.lastLineTerminated());
    QCOMPARE(r.textLength(), qint64(quorel::text::byteLength(r.textForm())));
}

// Any host may send the same message again and again: the line holds one
// reading before the word however often it comes, whatever the reading holds.
void TstRuby::repeatedMessageKeepsTheLine_data() {
    // Each row gives a reading and the line expected after the first message with it.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("once"); // the line after the first message
    QTest::newRow("plain") << u"かんじ"_s << u"今日の`rかんじ`s漢字"_s;
    QTest::newRow("empty") << QString() << u"今日の`r`s漢字"_s;
    // A back quote or a close mark in the reading is kept as it is inside the mark.
    QTest::newRow("a back quote") << u"か`"_s << u"今日の`rか``s漢字"_s;
    QTest::newRow("a close mark") << u"か`sな"_s << u"今日の`rか`sな`s漢字"_s;
    // A reading with an open mark would leave one more mark behind at every
    // message: it is refused.
    QTest::newRow("an open mark") << u"か`rな"_s << u"今日の漢字"_s;
    QTest::newRow("only an open mark") << u"`r"_s << u"今日の漢字"_s;
}

void TstRuby::repeatedMessageKeepsTheLine() {
    QFETCH(QString, reading);
    QFETCH(QString, once);
    DisplayRecord r;
    load(r, {u"今日の漢字"_s});
    // The last line is the only one searched, so each message can touch only "今日の漢字".
    quorel::applyRuby(r, sjis(u"漢字"_s), sjis(reading), 1);
    const QString first = r.line(r.lineCount() - 1);
    for (int i = 0; i < 100; ++i)
        quorel::applyRuby(r, sjis(u"漢字"_s), sjis(reading), 1);
    // After 100 more identical messages the line keeps the length it had after the first.
    QCOMPARE(r.line(r.lineCount() - 1).size(), first.size());
    QCOMPARE(first, once);
    // Whatever words the sender picks, from the marks and the word, the line
    // stops growing after the first message.
    const QStringList pieces{u"`"_s, u"`r"_s, u"`s"_s, u"r"_s, u"s"_s, u"漢"_s, u"字"_s};
    // Every two-piece word from the marks, the letters r and s and the kanji is tried, 49 in all,
    // each on a freshly loaded record.
    for (const QString& a : pieces) {
        for (const QString& b : pieces) {
            const QByteArray word = sjis(a + b);
            load(r, {u"今日の漢字"_s});
            quorel::applyRuby(r, word, sjis(reading), 1);
            quorel::applyRuby(r, word, sjis(reading), 1);
            // The length is taken after the second message, and twenty more messages must leave it
            // the same.
            const qsizetype twice = r.line(r.lineCount() - 1).size();
            for (int i = 0; i < 20; ++i)
                quorel::applyRuby(r, word, sjis(reading), 1);
            QVERIFY2(r.line(r.lineCount() - 1).size() == twice,
                     qPrintable(a + b + u" grew to "_s + r.line(r.lineCount() - 1)));
        }
    }
}

// Each row gives a datagram, whether it parses, and the word and reading expected.
void TstRuby::parse_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("reading");

    const QByteArray kanji = sjis(u"漢字"_s);
    const QByteArray kana = sjis(u"かんじ"_s);
    // A comma splits word from reading; any further comma and field are ignored.
    QTest::newRow("base and reading") << kanji + "," + kana << true << kanji << kana;
    QTest::newRow("third field ignored") << kanji + "," + kana + ",x" << true << kanji << kana;
    QTest::newRow("empty reading") << kanji + "," << true << kanji << QByteArray();
    QTest::newRow("ends at a NUL")
        << kanji + "," + kana + QByteArray("\0x", 2) << true << kanji << kana;
    QTest::newRow("no comma") << kanji << false << QByteArray() << QByteArray();
    // The NUL ends the datagram, so the comma after it is not seen and there is no reading.
    QTest::newRow("comma after a NUL")
        << kanji + QByteArray("\0,x", 3) << false << QByteArray() << QByteArray();
    QTest::newRow("empty base") << "," + kana << false << QByteArray() << QByteArray();
    QTest::newRow("only a comma") << QByteArray(",") << false << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << QByteArray();

    // 1022 single bytes and a double-byte character: the cut keeps it whole
    // by leaving it out.
    const QByteArray longBase = QByteArray(1022, 'a') + sjis(u"字"_s);
    // Each field is cut to at most 1023 bytes: the word's 1022 'a' and two-byte 字 would make 1024,
    // so 字 is left out; the 1100 'b' keep 1023.
    QTest::newRow("fields cut on a character boundary")
        << longBase + "," + QByteArray(1100, 'b') << true << QByteArray(1022, 'a')
        << QByteArray(1023, 'b');
}

void TstRuby::parse() {
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, reading);

    // An invalid datagram gives no value, so its fields are compared only when one parsed.
    const std::optional<RubyMessage> m = quorel::parseRubyMessage(datagram);
    QCOMPARE(m.has_value(), valid);
    if (m) {
        QCOMPARE(m->base, base);
        QCOMPARE(m->reading, reading);
    }
}

QTEST_APPLESS_MAIN(TstRuby)
#include "tst_ruby.moc"

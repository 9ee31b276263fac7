// A sentence that carries its code page 932 bytes is appended with the byte
// lengths those bytes give, without counting the text again. The record must
// end up exactly as if the text had been appended and counted: the same
// lines, the same byte length per line and in total, and the same changes
// reported (undo reads their byte deltas).

#include "text/cp932.h"
#include "text/wire_text.h"
#include "wire/display_record.h"

#include <QRandomGenerator>
#include <QTest>

using quorel::DisplayRecord;
using quorel::text::WireText;
using Options = DisplayRecord::AppendOptions;
using namespace Qt::StringLiterals;

namespace {

struct Watched {
    Watched() {
        record.setListener([this](const DisplayRecord::Change& c) {
            changes << QList<qint64>{c.first, c.removed, c.added, c.byteDelta};
        });
    }
    DisplayRecord record;
    QList<QList<qint64>> changes;
};

void compare(const Watched& counted, const Watched& carried) {
    const DisplayRecord& a = counted.record;
    const DisplayRecord& b = carried.record;
    QCOMPARE(b.lineCount(), a.lineCount());
    for (int i = 0; i < a.lineCount(); ++i) {
        QCOMPARE(b.line(i), a.line(i));
        QCOMPARE(b.lineBytes(i), a.lineBytes(i));
        QCOMPARE(b.lineBytes(i), quorel::text::byteLength(b.line(i)));
    }
    QCOMPARE(b.textLength(), a.textLength());
    QCOMPARE(b.lastLineTerminated(), a.lastLineTerminated());
    QCOMPARE(b.growth(), a.growth());
    QCOMPARE(b.recent(), a.recent());
    QCOMPARE(carried.changes, counted.changes);
}

// The records' starting points: fresh, ending in a marker, ending without
// its line break (after word-processor editing), and a last line ending in
// half a surrogate pair (pasted into the word-processor screen).
void start(DisplayRecord& r, int kind) {
    switch (kind) {
    case 1:
        r.reset({u"前の行◆"_s});
        break;
    case 2:
        r.replaceLines(r.lineCount() - 1, 1, {u"途中の行"_s}, false);
        break;
    case 3:
        r.reset({u"a"_s + QChar(0xD83D)});
        break;
    default:
        break;
    }
}

} // namespace

class TstRecordBytes : public QObject {
    Q_OBJECT

private slots:
    void sameAsCounted_data();
    void sameAsCounted();
    void randomSentences();
    void joinMakesASurrogatePair();
};

void TstRecordBytes::sameAsCounted_data() {
    QTest::addColumn<QString>("sentence");
    QTest::newRow("kana and kanji") << u"ただいまから講演を始めます。"_s;
    QTest::newRow("ascii and half-width") << u"Zoom ﾐｰﾃｨﾝｸﾞ 3"_s;
    QTest::newRow("line feed") << QString();
    QTest::newRow("typed line breaks") << u"一行目\r\n二行目\r\n"_s;
    QTest::newRow("only breaks") << u"\r\n\r\n"_s;
    QTest::newRow("lone CR and LF") << u"a\rb\nc"_s;
    QTest::newRow("stand-ins") << u"字\t😀\x07幕"_s;
    QTest::newRow("low surrogate first") << QString(QChar(0xDE00)) + u"x"_s;
}

void TstRecordBytes::sameAsCounted() {
    QFETCH(QString, sentence);
    for (int kind = 0; kind < 4; ++kind) {
        for (const bool cb8 : {false, true}) {
            for (const bool markers : {false, true}) {
                const Options o{cb8, markers};
                Watched counted, carried;
                start(counted.record, kind);
                start(carried.record, kind);
                counted.changes.clear();
                carried.changes.clear();

                const WireText w = WireText::sanitise(sentence);
                counted.record.append(w.text(), o);
                carried.record.append(w, o);
                compare(counted, carried);
                if (QTest::currentTestFailed()) {
                    qWarning("start %d, line feed only by null line %d, markers %d", kind, cb8,
                             markers);
                    return;
                }
            }
        }
    }
}

void TstRecordBytes::randomSentences() {
    QRandomGenerator rng(4021);
    const QString pieces[] = {u"字幕"_s, u"ab"_s, u"\r\n"_s, u"\r"_s, u"\n"_s, u"ｶﾅ"_s,
                              u"😀"_s,    u"\t"_s, u"〜"_s,   u"◆"_s,  u"■"_s,  QString()};
    for (int round = 0; round < 50; ++round) {
        Watched counted, carried;
        start(counted.record, round % 4);
        start(carried.record, round % 4);
        for (int i = 0; i < 40; ++i) {
            QString s;
            for (int n = int(rng.bounded(4)); n > 0; --n)
                s += pieces[rng.bounded(int(std::size(pieces)))];
            const Options o{rng.bounded(2) == 1, rng.bounded(3) == 0};
            const WireText w = WireText::sanitise(s);
            counted.record.append(w.text(), o);
            carried.record.append(w, o);
        }
        compare(counted, carried);
        if (QTest::currentTestFailed())
            return;
    }
}

void TstRecordBytes::joinMakesASurrogatePair() {
    // Text that was never cleaned can still join a last line: its halves of
    // a pair were a replacement each, and together they are one.
    DisplayRecord r;
    r.reset({u"a"_s + QChar(0xD83D)});
    r.append(QString(QChar(0xDE00)) + u"x"_s, Options{true, false});
    QCOMPARE(r.line(r.lineCount() - 1), u"a😀x"_s);
    QCOMPARE(r.lineBytes(r.lineCount() - 1), 4);
    QCOMPARE(r.textLength(), 4 + 2);
}

QTEST_APPLESS_MAIN(TstRecordBytes)
#include "tst_record_bytes.moc"

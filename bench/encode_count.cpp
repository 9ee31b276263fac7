// How often one sentence is converted between QString and code page 932 on
// its way from Enter on one station to the record of another: the walks over
// the whole sentence (encode, byte length, decode) in each half of the road.
// It counts; it does not time.
//
// The counts come from the linker: this program is linked with
// --wrap for the three conversions of the text layer, so every call to them
// from another part of the station passes through a counter here first.
// (Calls inside the codec itself, such as encode sizing its output, are not
// seen; they are one walk.)
//
// Usage: quorel_encode_count

#include "app/main_console.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "captions.h"
#include "lan_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The calls that walk the sentence being followed (their argument holds it
// whole); conversions of other texts (a blank for the partner) are not counted.
struct Walks {
    int encodes = 0;
    int lengths = 0;
    int decodes = 0;
};

// The wrappers are free functions the linker calls in place of the codec's,
// so what they count has to live at namespace scope. Nothing else in the
// program reads it.
struct Counter {
    QString sentence;
    QByteArray bytes;
    Walks walks;
};
Counter counter;

} // namespace

// The linker's names for quorel::text::encode, byteLength and decode.
extern "C" {
QByteArray __real__ZN6quorel4text6encodeE11QStringView(QStringView s);
int __real__ZN6quorel4text10byteLengthE11QStringView(QStringView s);
QString __real__ZN6quorel4text6decodeE14QByteArrayView(QByteArrayView b);

QByteArray __wrap__ZN6quorel4text6encodeE11QStringView(QStringView s) {
    if (!counter.sentence.isEmpty() && s.contains(counter.sentence))
        ++counter.walks.encodes;
    return __real__ZN6quorel4text6encodeE11QStringView(s);
}
int __wrap__ZN6quorel4text10byteLengthE11QStringView(QStringView s) {
    if (!counter.sentence.isEmpty() && s.contains(counter.sentence))
        ++counter.walks.lengths;
    return __real__ZN6quorel4text10byteLengthE11QStringView(s);
}
QString __wrap__ZN6quorel4text6decodeE14QByteArrayView(QByteArrayView b) {
    if (!counter.bytes.isEmpty() && b.contains(counter.bytes))
        ++counter.walks.decodes;
    return __real__ZN6quorel4text6decodeE14QByteArrayView(b);
}
}

namespace quorel::bench {
namespace {

template <class F> bool runUntil(F done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (t.elapsed() > 2000)
            return false;
    }
    return true;
}

void print(const char* half, const Walks& w, int sentences) {
    const auto per = [sentences](int n) { return double(n) / sentences; };
    std::printf("  %-28s encode %4.1f   byte length %4.1f   decode %4.1f\n", half, per(w.encodes),
                per(w.lengths), per(w.decodes));
}

int run() {
    test::Lan net;
    Station& a = net.add();
    Station& b = net.add();
    if (!runUntil([&] { return a.members().companion(0) && b.members().companion(0); })) {
        std::fprintf(stderr, "the two stations did not find each other\n");
        return 1;
    }
    net.settle();

    Walks sending, receiving;
    for (int i = 0; i < kCaptionCount; ++i) {
        const QString s = caption(i);
        a.main()->RichEdit1->setPlainText(s);
        const int before = b.record().lineCount();

        counter.sentence = s;
        counter.bytes = __real__ZN6quorel4text6encodeE11QStringView(s);
        counter.walks = {};
        a.input().sendInputPart(); // Enter, after the editor's own key handling
        const Walks sent = counter.walks;
        counter.walks = {};
        if (!runUntil([&] { return b.record().lineCount() > before; })) {
            std::fprintf(stderr, "caption %d did not arrive\n", i);
            return 1;
        }
        const Walks received = counter.walks;
        counter.sentence.clear();
        counter.bytes.clear();

        sending.encodes += sent.encodes;
        sending.lengths += sent.lengths;
        sending.decodes += sent.decodes;
        receiving.encodes += received.encodes;
        receiving.lengths += received.lengths;
        receiving.decodes += received.decodes;
    }
    std::printf("Walks over one sentence, per sentence (%d sentences):\n", kCaptionCount);
    print("Enter -> record -> wire", sending, kCaptionCount);
    print("wire -> peer's record", receiving, kCaptionCount);
    return 0;
}

} // namespace
} // namespace quorel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return quorel::bench::run();
}

// A host on the LAN floods a corrector's palette: 60,000 sentences of about
// 600 bytes arrive at a shown palette through the station's real receive path
// (a whole Station on the in-process LAN). Every 10,000 sentences it prints
// the process's resident memory, the sentences waiting for a pane and the
// size of the file that keeps the ones that found no place: the memory must
// stay flat once the waiting list is full, while no sentence is lost.
//
// Usage: quorel_palette_flood [sentences]   (60000 unless given)

#include "app/main_console.h"
#include "lan_fixture.h"
#include "process_memory.h"
#include "windows/prepared/palette.h"
#include "windows/prepared/prepared_windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace quorel::bench {
namespace {

const QString kStation = QStringLiteral("192.168.1.10");
constexpr int kInputPort = 6730;

// Every sentence different: about 600 bytes of text and its running number.
QString sentence(int i) {
    return QString(300, QChar(u'あ' + i % 80)) + QString::number(i);
}

int run(int total) {
    test::Lan net;
    Station& corrector = net.add();
    test::Peer& flooder = net.peer(QStringLiteral("192.168.1.66"));
    corrector.main()->Button23->click();
    QApplication::processEvents();
    const QString kept = net.stations[0]->dir.path() + QLatin1Char('/') + Palette::kKeptFileName;

    auto report = [&](int sent) {
        malloc_trim(0);
        std::printf("%6d sentences | RSS %7.1f MiB | waiting %4lld | kept in the file %8.1f KiB\n",
                    sent, test::residentKiB() / 1024.0,
                    static_cast<long long>(corrector.paletteQueue().waiting().size()),
                    QFileInfo(kept).size() / 1024.0);
        std::fflush(stdout);
    };
    report(0);
    for (int i = 0; i < total; ++i) {
        flooder.send(kStation, kInputPort, sentence(i));
        if (i % 100 == 99) {
            QApplication::processEvents();
            // The test LAN records every datagram for the tests; not the station.
            net.lan.clearTraffic();
        }
        if ((i + 1) % 10000 == 0 || i + 1 == total) {
            QApplication::processEvents();
            report(i + 1);
        }
    }
    return 0;
}

} // namespace
} // namespace quorel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? std::atoi(argv[1]) : 60000;
    return quorel::bench::run(total > 0 ? total : 60000);
}

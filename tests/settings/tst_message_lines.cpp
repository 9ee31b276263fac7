// The settings lines that remote settings replies and telop messages carry,
// byte for byte as existing stations send and expect them.

#include "settings/catalogue.h"
#include "settings/message_lines.h"

#include <QTest>

using namespace quorel::settings;

class TestMessageLines : public QObject {
    Q_OBJECT
private slots:
    // Each *_data method feeds its test one row at a time: the key, the value as text and the
    // exact expected line.
    void remoteLines_data();
    void remoteLines();
    void telopLines_data();
    void telopLines();
    void tokens();
};

// A remote line is "$set$", the key as three digits, the value and the catalogue's label, all
// joined by colons; key 0 becomes "000".
void TestMessageLines::remoteLines_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("height") << 0 << "480"
                            << "$set$000:480:ウィンドウの高さ";
    QTest::newRow("width") << 1 << "640"
                           << "$set$001:640:メインウィンドの幅";
    QTest::newRow("top") << 2 << "-20"
                         << "$set$002:-20:メインウィンドの縦位置";
    QTest::newRow("left") << 3 << "0"
                          << "$set$003:0:メインウィンドの横位置";
    QTest::newRow("lines") << 4 << "6"
                           << "$set$004:6:マニュアル調整の表示行数";
    QTest::newRow("spacing") << 5 << "60"
                             << "$set$005:60:マニュアル調整の行間";
    QTest::newRow("font size") << 9 << "36"
                               << "$set$009:36:表示部のフォントサイズ";
    QTest::newRow("adjust") << 608 << "true"
                            << "$set$608:true:行数から行間を調整するのボタン";
    // Key 611 carries the same label as key 5, so the label alone does not tell the two keys
    // apart.
    QTest::newRow("spacing command") << 611 << "60"
                                     << "$set$611:60:マニュアル調整の行間";
    // A value is taken as it stands, placeholders included.
    QTest::newRow("percent") << 4 << "%1"
                             << "$set$004:%1:マニュアル調整の表示行数";
}

void TestMessageLines::remoteLines() {
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QCOMPARE(remoteLine(key, value), line);
}

// A telop line has the same key:value:label form as a remote line but without the "$set$" prefix.
void TestMessageLines::telopLines_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("height") << 500 << "100"
                            << "500:100:ウィンドウの高さ";
    QTest::newRow("width") << 501 << "640"
                           << "501:640:ウィンドの幅";
    QTest::newRow("top") << 502 << "0"
                         << "502:0:ウィンドの縦位置";
    QTest::newRow("left") << 503 << "0"
                          << "503:0:ウィンドの横位置";
    // The value goes in unescaped, so its own colons stay in the line between the key and the
    // label.
    QTest::newRow("text with colons") << 504 << "12:00 開始"
                                      << "504:12:00 開始:表示文字列";
    // Key 505's label depends on the value: true and false each produce a different label.
    QTest::newRow("clear at end") << 505 << "true"
                                  << "505:true:終了時消す";
    QTest::newRow("keep at end") << 505 << "false"
                                 << "505:false:終了時消さない";
    QTest::newRow("loop") << 506 << "false"
                          << "506:false:loopしない";
    QTest::newRow("front") << 507 << "true"
                           << "507:true:前面表示する";
    QTest::newRow("count") << 508 << "0"
                           << "508:0:ループ";
    // A value that is not a number still passes through unchecked; telopLine only formats what it
    // is given.
    QTest::newRow("interval") << 509 << "abc"
                              << "509:abc:スクロール間隔";
    QTest::newRow("distance") << 510 << "3"
                              << "510:3:スクロール移動量";
    QTest::newRow("face") << 511 << "ＭＳ Ｐゴシック"
                          << "511:ＭＳ Ｐゴシック:表示のフォントの種類";
    // A negative colour number is written as it stands, sign included.
    QTest::newRow("colour") << 512 << "-2147483640"
                            << "512:-2147483640:表示のフォントの色";
    QTest::newRow("size") << 513 << "36"
                          << "513:36:表示のフォントサイズ";
    QTest::newRow("background") << 514 << "16777215"
                                << "514:16777215:背景色";
    QTest::newRow("bold") << 515 << "fsbold"
                          << "515:fsbold:表示部のフォントスタイル：ｂｏｌｄ";
    // The "!" prefix gives the negated form of a style token.
    QTest::newRow("not italic") << 516 << "!fsItalic"
                                << "516:!fsItalic:表示部のフォントスタイル：Ｉｔａｌｉｃ";
    QTest::newRow("underline") << 517 << "fsUnderline"
                               << "517:fsUnderline:表示部のフォントスタイル：ＵｎｄｅｒＬｉｎｅ";
    QTest::newRow("not on top") << 518 << "false"
                                << "518:false:メインウィンドの上ではない";
    // The typo existing stations send.
    QTest::newRow("stay") << 519 << "false"
                          << "519:false:表示後そ元位置に戻らない";
    QTest::newRow("settings page") << 520 << "true"
                                   << "520:true:表示後設定画面に戻る";
    QTest::newRow("stop left") << 521 << "true"
                               << "521:true:左端で止める";
    QTest::newRow("no auto height") << 522 << "false"
                                    << "522:false:表示高さの自動設定しない";
    QTest::newRow("initial height") << 523 << "true"
                                    << "523:true:戻った時に高さを初期値にする";
    QTest::newRow("not below") << 524 << "false"
                               << "524:false:メインウィンドの下ではない";
}

void TestMessageLines::telopLines() {
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QCOMPARE(telopLine(key, value), line);
}

// The rows must exist, since findRow's result is dereferenced without a check. Each row has its
// own words for true and false: on/off for row 35, true/false for row 505, a "!" prefix for a
// false style token, and the exact case of each token is kept.
void TestMessageLines::tokens() {
    QCOMPARE(tokenOf(*findRow(35), true), QStringLiteral("on"));
    QCOMPARE(tokenOf(*findRow(35), false), QStringLiteral("off"));
    QCOMPARE(tokenOf(*findRow(505), true), QStringLiteral("true"));
    QCOMPARE(tokenOf(*findRow(505), false), QStringLiteral("false"));
    QCOMPARE(tokenOf(*findRow(515), false), QStringLiteral("!fsbold"));
    QCOMPARE(tokenOf(*findRow(517), true), QStringLiteral("fsUnderline"));
}

// The tests run without a GUI application, so only pure formatting code can be tested here.
QTEST_GUILESS_MAIN(TestMessageLines)
#include "tst_message_lines.moc"

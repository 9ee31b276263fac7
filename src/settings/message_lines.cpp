/*
 * Forms the "key:value:comment" lines that remote settings replies and telop messages carry, using
 * the same line function and rows as a settings file. The reply-only commands 608 and 611 have
 * their own rows.
 */
#include "settings/message_lines.h"

#include "settings/catalogue.h"
#include "settings/settings_registry.h"

#include <stdexcept>

namespace quorel::settings {

namespace {

// Commands a station answers a remote settings request with: the partner
// adjusts its lines from the display's (608) or takes its line spacing (611).
const Row kReplyCommands[] = {
    {608, Form::TrueFalse, Clamp::None, nullptr, "行数から行間を調整するのボタン", nullptr, nullptr,
     0, nullptr},
    {611, Form::Int, Clamp::None, nullptr, "マニュアル調整の行間", nullptr, nullptr, 0, nullptr},
};

// The reply commands are searched first, so they take precedence over any table row with the same
// key. A key with no row throws instead of producing a line.
const Row& rowOf(int key) {
    for (const Row& r : kReplyCommands)
        if (r.key == key)
            return r;
    const Row* row = findRow(key);
    if (row == nullptr)
        throw std::logic_error("a message line of a key with no row");
    return *row;
}

const QString kTelopWindow = QStringLiteral("お知らせＷの");

} // namespace

QString tokenOf(const Row& row, bool on) {
    return on ? positiveToken(row.form) : negativeToken(row.form);
}

QString remoteLine(int key, const QString& value) {
    return QStringLiteral("$set$") + SettingsRegistry::line(rowOf(key), value);
}

QString telopLine(int key, const QString& value) {
    const Row& row = rowOf(key);
    QString comment = commentFor(row, value);
    // The window-name prefix is removed only when the comment starts with it.
    if (comment.startsWith(kTelopWindow))
        comment.remove(0, kTelopWindow.size());
    return SettingsRegistry::line(row, value, comment);
}

} // namespace quorel::settings

#pragma once
// Settings lines as the messages between stations carry them. A reply to a
// remote settings request and a telop message hold the same "key:value:comment"
// lines a settings file holds, formed by the same function from the same rows.

#include <QString>

namespace quorel::settings {

struct Row;

// The token of a two-valued row for a state: "on"/"off", "true"/"false",
// "fsbold"/"!fsbold" ...
QString tokenOf(const Row& row, bool on);

// A line of a remote settings message: "$set$" and the settings file's line
// of `key`. The reply commands 608 and 611 have lines of their own, which no
// file holds.
QString remoteLine(int key, const QString& value);

// A line of a telop message: the settings file's line of `key`, its comment
// without the window's name, since the whole message is that window's.
QString telopLine(int key, const QString& value);

} // namespace quorel::settings

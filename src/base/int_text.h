#pragma once
// Integer boxes: an empty box means "no value yet" and is ignored; text that is
// not an integer is an error the user sees (the event loop shows it and goes
// on), never a silent zero. A typist with the input method on types
// full-width digits ("１５"); a number box takes them as the digits they are.

#include <QString>
#include <optional>
#include <stdexcept>

namespace quorel {

class BadInteger : public std::runtime_error {
public:
    explicit BadInteger(const QString& text)
        : std::runtime_error(QStringLiteral("'%1' は整数ではありません").arg(text).toStdString()) {}
};

// The box's text with full-width digits as plain ones, trimmed.
inline QString boxDigits(const QString& text) {
    QString t = text.trimmed();
    for (QChar& c : t)
        if (c.unicode() >= u'０' && c.unicode() <= u'９')
            c = QChar(char16_t(u'0' + (c.unicode() - u'０')));
    return t;
}

// The number a box holds, or nothing when it is empty or holds no number.
inline std::optional<int> numberOfBox(const QString& text) {
    bool ok = false;
    const int v = boxDigits(text).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

inline std::optional<int> intOfBox(const QString& text) {
    const QString t = boxDigits(text);
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw BadInteger(text);
    return v;
}

inline int toInt(const QString& text) {
    if (auto v = intOfBox(text))
        return *v;
    throw BadInteger(text);
}

} // namespace quorel

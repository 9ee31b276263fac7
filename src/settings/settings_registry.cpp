/*
 * Keeps every settings key's value either in a bound control, through a read/apply closure pair,
 * or parked in a hash, and turns those values into file lines and back. Writing walks catalogue()
 * and then extensionKeys(), asking value(), which prefers a binding's reader over the parked
 * value. Reading skips a pass's header and sends each line through applyLine to the command hook,
 * a binding, or the parked hash. ApplySettings runs passes one at a time, queuing any that is
 * asked for while another runs. Colour bindings share lastColour_, so a number read from a file is
 * written back unchanged while the colour stays the same.
 */
#include "settings/settings_registry.h"

#include <QScopeGuard>
#include <exception>
#include <vector>

namespace quorel::settings {

namespace {

// A value counts as an integer exactly when parseInt throws no std::exception for it.
bool isInteger(const QString& v) {
    try {
        parseInt(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Pads to three digits: 7 gives "007" and 166 stays "166"; longer keys are not cut.
QString keyText(int key) {
    return QStringLiteral("%1").arg(key, 3, 10, QLatin1Char('0'));
}

} // namespace

SettingsRegistry::SettingsRegistry() {
    // Every key starts parked at its default, and a catalogue row without a default parks an empty
    // string.
    for (const Row& r : catalogue())
        parked_.insert(r.key, r.defaultValue ? QString::fromUtf8(r.defaultValue) : QString());
    for (const Row& r : extensionKeys())
        parked_.insert(r.key, QString::fromUtf8(r.defaultValue));
    // Kept by "restore defaults"; a fresh station has it off.
    parked_.insert(524, QStringLiteral("false"));
}

void SettingsRegistry::bind(int key, Binding b) {
    bindings_.insert(key, std::move(b));
}

void SettingsRegistry::bindColour(int key, std::function<QColor()> get,
                                  std::function<void(const QColor&)> set) {
    const Row* row = findRow(key);
    // The fallback is the colour colourOf falls back to; a row without a default uses white.
    const QColor fallback = row && row->defaultValue
                                ? colourOf(parseInt(QString::fromUtf8(row->defaultValue)))
                                : QColor(Qt::white);
    // Until a file or the user says otherwise the control shows the default,
    // and a system colour default is written as such.
    if (row && row->defaultValue)
        lastColour_.insert(key, parseInt(QString::fromUtf8(row->defaultValue)));
    bind(key, {[this, key, get, fallback] {
                   const QColor now = get();
                   const auto it = lastColour_.constFind(key);
                   // While colourOf of the remembered number still equals the control's colour,
                   // that number is written back. A system colour read from a file therefore
                   // survives a save; once the user picks another colour, valueOf of the new one
                   // is written.
                   if (it != lastColour_.constEnd() && colourOf(*it, fallback) == now)
                       return QString::number(*it);
                   return QString::number(valueOf(now));
               },
               [this, key, set, fallback](const QString& v) {
                   const WinColour c = parseInt(v);
                   // The number is remembered before set is called.
                   lastColour_.insert(key, c);
                   set(colourOf(c, fallback));
               }});
}

QString SettingsRegistry::value(int key) const {
    const auto it = bindings_.constFind(key);
    // A binding without a reader falls back to the parked value, and a key known to neither gives
    // an empty string.
    if (it != bindings_.constEnd() && it->read)
        return it->read();
    return parked_.value(key);
}

QString SettingsRegistry::line(const Row& row, const QString& value) {
    // The comment is derived from the value through commentFor.
    return line(row, value, commentFor(row, value));
}

QString SettingsRegistry::line(const Row& row, const QString& value, const QString& comment) {
    // Concatenated, never QString::arg: a value may itself hold "%1".
    return keyText(row.key) + QLatin1Char(':') + value + QLatin1Char(':') + comment;
}

QStringList SettingsRegistry::WriteSettings(QList<int>* withColon) const {
    QStringList out;
    // The spare room is for the header and the lines that callers append.
    out.reserve(int(catalogue().size()) + 4);
    out << kHeader;
    for (const Row& r : catalogue()) {
        switch (r.form) {
        case Form::Placeholder:
            // A placeholder still gets its line, but with no value field and no comment.
            out << keyText(r.key) + QStringLiteral(":未使用");
            continue;
        case Form::FixedFalse:
            // A FixedFalse key always writes "false", whatever its binding holds.
            out << line(r, QStringLiteral("false"));
            continue;
        default:
            break;
        }
        QString v = value(r.key);
        if (r.form == Form::Int && !isInteger(v))
            // Every reader stops at an int key that holds no number, and the
            // keys after it would be lost: a binding that has no number to
            // give writes the default instead.
            v = r.defaultValue ? QString::fromUtf8(r.defaultValue) : QStringLiteral("0");
        if (withColon && v.contains(QLatin1Char(':')))
            withColon->append(r.key);
        out << line(r, v);
    }
    return out;
}

QStringList SettingsRegistry::WriteExtensionSettings() const {
    QStringList out;
    for (const Row& r : extensionKeys())
        out << line(r, value(r.key));
    return out;
}

bool SettingsRegistry::ApplySettings(const QStringList& lines, Around around) {
    // Re-entry happens when a binding or hook opens a message box mid-pass and another pass is
    // asked for. That pass is queued with its character count, and true is returned at once rather
    // than its own result.
    if (applying_) {
        qsizetype chars = 0;
        for (const QString& l : lines)
            chars += l.size();
        waiting_.push_back({lines, std::move(around), chars});
        waitingChars_ += chars;
        return true;
    }
    applying_ = true;
    const auto done = qScopeGuard([this] { applying_ = false; });
    const bool ok = runPass({lines, std::move(around)});
    // applying_ stays true while the queue drains, so passes asked for meanwhile are queued too,
    // in order. Only the first pass's result is returned, and the guard clears applying_ even if a
    // pass throws.
    while (!waiting_.empty()) {
        const Pass next = std::move(waiting_.front());
        waiting_.pop_front();
        waitingChars_ -= next.chars;
        runPass(next);
    }
    return ok;
}

bool SettingsRegistry::runPass(const Pass& pass) {
    if (pass.around)
        pass.around(true);
    // around(false) runs even when the pass throws.
    const auto done = qScopeGuard([&pass] {
        if (pass.around)
            pass.around(false);
    });
    return applyPass(pass.lines);
}

bool SettingsRegistry::applyPass(const QStringList& lines) {
    // A missing or different header rejects the whole pass before any line is applied.
    if (lines.isEmpty() || lines.first() != kHeader) {
        if (hooks_.explanation)
            hooks_.explanation(kVersionMismatch);
        return false;
    }
    try {
        bool stop = false;
        // Starts at 1 to skip the header; a command hook that returns true ends the loop after its
        // line.
        for (qsizetype i = 1; i < lines.size() && !stop; ++i)
            applyLine(lines.at(i), &stop);
    } catch (const std::exception& e) {
        if (hooks_.error)
            hooks_.error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void SettingsRegistry::applyLine(const QString& text, bool* stop) {
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const QString keyField = first < 0 ? text : text.left(first);
    QString valueField;
    if (first >= 0) {
        const qsizetype second = text.indexOf(QLatin1Char(':'), first + 1);
        // The value is the text between the first and second colon, so "012:abc:note" gives key 12
        // and value "abc". A line without a colon gives an empty value.
        valueField = second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
    }
    int key = parseInt(keyField);
    if (key >= kFirstCommand && key <= kLastCommand) {
        if (hooks_.command && hooks_.command(key, valueField))
            *stop = true;
        return;
    }
    // Key 139 is applied as key 140.
    if (key == 139) // an older name of the F7 correction key
        key = 140;
    const Row* row = findRow(key);
    // Unknown keys and placeholders are skipped silently.
    if (row == nullptr || row->form == Form::Placeholder)
        return;
    if ((row->flags & kSkipFrameless) && hooks_.frameless && hooks_.frameless())
        return;
    QString v = valueField;
    if (row->form == Form::Int)
        v = QString::number(clamp(row->clamp, parseInt(v)));
    else if (row->form == Form::Colour)
        v = QString::number(parseInt(v));
    const auto it = bindings_.constFind(key);
    if (it != bindings_.constEnd())
        it->apply(v);
    else
        parked_.insert(key, v);
}

QString SettingsRegistry::defaultOf(const Row& row) const {
    // Without the hook, a computed-default row falls back to its static default.
    if ((row.flags & kComputedDefault) && hooks_.computedDefault)
        return hooks_.computedDefault(row.key);
    return row.defaultValue ? QString::fromUtf8(row.defaultValue) : QString();
}

void SettingsRegistry::parkComputedDefaults() {
    for (const Row& r : catalogue())
        if ((r.flags & kComputedDefault) && !isBound(r.key))
            parked_.insert(r.key, defaultOf(r));
}

void SettingsRegistry::restoreDefaults() {
    std::vector<Row> rows(catalogue().begin(), catalogue().end());
    rows.insert(rows.end(), extensionKeys().begin(), extensionKeys().end());
    for (const Row& r : rows) {
        // Rows with kKeepOnDefaults, such as 524 from the constructor, keep their value, and
        // placeholders have none.
        if ((r.flags & kKeepOnDefaults) || r.form == Form::Placeholder)
            continue;
        // An always-"false" key still has a state to reset (709 stops a
        // running periodic note).
        QString v = r.form == Form::FixedFalse ? QStringLiteral("false") : defaultOf(r);
        // Int defaults are clamped as loaded values are, while an empty default is passed as it
        // is.
        if (r.form == Form::Int && !v.isEmpty())
            v = QString::number(clamp(r.clamp, parseInt(v)));
        const auto it = bindings_.constFind(r.key);
        if (it != bindings_.constEnd()) {
            if (r.form == Form::Colour)
                lastColour_.remove(r.key);
            // For a colour key, the binding's apply records the default's number again, so the
            // default is what gets written back.
            it->apply(v);
        } else {
            parked_.insert(r.key, v);
        }
    }
}

} // namespace quorel::settings

#include "base/services.h"

#include <QDeadlineTimer>

namespace quorel {

QString explanationStamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('-') +
           t.toString(QStringLiteral("H:mm:ss")) + QLatin1Char(':');
}

CoalescedNote::CoalescedNote(std::function<void(const QString&)> write, int quietMs)
    : write_(std::move(write)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    QObject::connect(&quiet_, &QTimer::timeout, [this] { flush(); });
}

void CoalescedNote::add(const QString& line) {
    // The burst goes on while lines keep coming: the count waits for a pause.
    // The burst is open before the line is written: a line that causes
    // another of its kind is counted, not written inside its own writing.
    const bool counted = quiet_.isActive();
    quiet_.start();
    if (counted) {
        last_ = line;
        ++more_;
    } else {
        write_(line);
    }
}

void CoalescedNote::flush() {
    quiet_.stop();
    if (more_ > 0)
        write_(last_ + kMore.arg(more_));
    more_ = 0;
    last_.clear();
}

UnaskedErrors::UnaskedErrors(std::function<void(const QString&)> notice, int quietMs)
    : notice_(std::move(notice)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
}

void UnaskedErrors::tell(const QString& text) {
    // The burst goes on while the sends keep failing: a typist who types on
    // is told once.
    const bool told = quiet_.isActive() && text == told_;
    quiet_.start();
    if (told)
        return;
    told_ = text;
    notice_(text);
}

qint64 SystemClock::monotonicMs() const {
    return QDeadlineTimer::current().deadline();
}

} // namespace quorel

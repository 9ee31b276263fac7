#pragma once
#include <QObject>

class QSocketNotifier;
class QWidget;

namespace quorel {

// Turns SIGTERM and SIGINT into a Qt signal on the event loop, so that a
// station stopped from outside closes in order (like closing its window).
class UnixSignals : public QObject {
    Q_OBJECT
public:
    explicit UnixSignals(QObject* parent = nullptr);
    ~UnixSignals() override;
signals:
    void terminate();

private:
    QSocketNotifier* notifier_ = nullptr;
};

class QtMessages;

// Ends a station asked to stop from outside: every open box is answered No,
// and its loop unwinds first, so the code that raised it finishes on a whole
// station; then the main window closes, as the user would close it.
void endStation(QtMessages& messages, QWidget* mainWindow);

} // namespace quorel

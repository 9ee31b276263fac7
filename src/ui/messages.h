#pragma once
// The message boxes of the program, and the one gate every component asks
// before it raises a box the user can switch off.

#include "base/services.h"

#include <QList>

class QCheckBox;
class QMessageBox;

namespace quorel {

class QtMessages final : public Messages {
public:
    ~QtMessages() override;
    void show(const QString& text) override;
    bool confirm(const QString& text) override;
    void notify(const QString& text) override;
    // The program is ending (SIGTERM, say): the box up now is closed as if
    // answered, and later messages only go to the log, so no box can keep
    // a stopped station waiting for an answer nobody will give.
    void stop();

private:
    bool stopped_ = false;
    bool showing_ = false;
    QList<QMessageBox*> open_;      // the boxes whose loops run now, innermost last
    QMessageBox* notice_ = nullptr; // the one notice box, made on first use
};

// Shows text only while "メッセージを表示する" (CheckBox19) is ticked.
void showIfEnabled(Messages& messages, const QCheckBox* checkBox19, const QString& text);

} // namespace quorel

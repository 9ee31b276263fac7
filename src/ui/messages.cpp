#include "ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QScopeGuard>

namespace quorel {

QtMessages::~QtMessages() {
    delete notice_;
}

void QtMessages::notify(const QString& text) {
    if (notice_ == nullptr) {
        notice_ = new QMessageBox(QMessageBox::Information, QStringLiteral("Quorel"), QString(),
                                  QMessageBox::Ok);
        notice_->setWindowModality(Qt::NonModal);
        notice_->setTextFormat(Qt::PlainText);
        // Shown beside the typist's window, not in front of its keyboard.
        notice_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    notice_->setText(text);
    notice_->show();
}

void QtMessages::show(const QString& text) {
    // A message box runs a loop of its own; an error raised while one is up
    // (a flood of bad datagrams, say) must not stack dialogs on top of it.
    if (showing_ || stopped_) {
        qWarning("quorel: %s", qPrintable(text));
        return;
    }
    showing_ = true;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quorel"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    open_.append(&box);
    const auto done = qScopeGuard([this, &box] {
        showing_ = false;
        open_.removeAll(&box);
    });
    // Messages quote names and texts from other stations: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtMessages::confirm(const QString& text) {
    if (stopped_) {
        qWarning("quorel: %s", qPrintable(text));
        return false;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorel"), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    open_.append(&box);
    const auto done = qScopeGuard([this, &box] { open_.removeAll(&box); });
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtMessages::stop() {
    stopped_ = true;
    // Each loop ends; the code that raised its box goes on as if answered No.
    for (QMessageBox* box : std::as_const(open_))
        box->reject();
    if (notice_)
        notice_->hide();
}

void showIfEnabled(Messages& messages, const QCheckBox* checkBox19, const QString& text) {
    if (checkBox19 == nullptr || checkBox19->isChecked())
        messages.show(text);
}

} // namespace quorel

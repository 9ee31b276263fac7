/*
 * Passes text to and from the application's system clipboard through QGuiApplication, unchanged.
 */
#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorel {

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

} // namespace quorel

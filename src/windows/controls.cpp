/*
 * Builds two widget helpers: a line edit paired with spin arrows that follow each other, and a
 * splitter resize that fixes one pane and gives the rest of the width to another.
 */
#include "windows/controls.h"

#include "base/int_text.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace quorel {

QWidget* withUpDown(QLineEdit* edit, const char* name, int min, int max) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* updown = named(new QSpinBox(row), name);
    updown->setRange(min, max);
    updown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    updown->setFixedWidth(18 + updown->sizeHint().height());
    // Text that reads as no number starts the arrows at 0.
    updown->setValue(numberOfBox(edit->text()).value_or(0));
    // The arrows write the box; a typed box moves the arrows.
    QObject::connect(updown, &QSpinBox::valueChanged, edit, [edit](int v) {
        if (edit->text() != QString::number(v))
            edit->setText(QString::number(v));
    });
    QObject::connect(edit, &QLineEdit::textChanged, updown, [updown](const QString& t) {
        const auto v = numberOfBox(t);
        if (v && *v != updown->value()) {
            // Blocked so that a clamped value, such as 999 typed against a maximum of 100, does
            // not rewrite the box while it is being typed.
            const QSignalBlocker block(updown);
            updown->setValue(*v);
        }
    });
    h->addWidget(edit);
    h->addWidget(updown);
    return row;
}

void setSplitterPart(QSplitter* splitter, int part, int size, int flexible) {
    // Pending layout is applied first, so that sizes() gives the panes' real current sizes.
    if (QLayout* l = splitter->window()->layout())
        l->activate();
    QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int v : sizes)
        total += v;
    sizes[part] = std::max(2, size);
    int others = 0;
    for (int i = 0; i < sizes.size(); ++i)
        if (i != flexible)
            others += sizes[i];
    // With sizes 100, 200, 300, part 0 set to 50 and flexible 2, the last becomes 600 - 250 = 350.
    sizes[flexible] = std::max(2, total - others);
    splitter->setSizes(sizes);
}

} // namespace quorel

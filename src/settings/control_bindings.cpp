/*
 * Binds every row that names a control ("window/control") to that widget in the SettingsRegistry,
 * so saving and loading a key read and set the widget directly. controlRows gathers those rows
 * from the three tables, controlOf resolves each path by objectName and checks the widget's kind,
 * and bindControls picks a button, text or number-box binding and returns the paths it could not
 * resolve. The bindings hold raw widget pointers, so the widgets must stay alive while the
 * registry may call them.
 */
#include "settings/control_bindings.h"

#include "base/int_text.h"
#include "settings/catalogue.h"
#include "settings/settings_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <memory>

namespace quorel::settings {

namespace {

bool twoValued(Form form) {
    return form == Form::OnOff || form == Form::TrueFalse;
}

// Any value other than the exact positive token unchecks the button; for an OnOff row both "off"
// and "ON" leave it unchecked.
void bindButton(SettingsRegistry& r, const Row& row, QAbstractButton* b) {
    const Form f = row.form;
    r.bind(row.key, {[b, f] { return b->isChecked() ? positiveToken(f) : negativeToken(f); },
                     [b, f](const QString& v) { b->setChecked(v == positiveToken(f)); }});
}

void bindText(SettingsRegistry& r, const Row& row, QLineEdit* e) {
    r.bind(row.key, {[e] { return e->text(); }, [e](const QString& v) { e->setText(v); }});
}

// A typed "" or "abc" saved as typed would stop every reader at that line,
// and the keys after it would be lost: the box's last number stands in.
void bindNumberBox(SettingsRegistry& r, const Row& row, QLineEdit* e) {
    // The fallback starts as the box's own number, else the row's parsed default, else 0. It is
    // shared so the textChanged handler and the getter see the same value: with "12" in the box,
    // typing "" still saves "12".
    auto lastGood = std::make_shared<int>(numberOfBox(e->text()).value_or(
        row.defaultValue ? parseInt(QString::fromUtf8(row.defaultValue)) : 0));
    QObject::connect(e, &QLineEdit::textChanged, e, [lastGood](const QString& t) {
        if (const auto v = numberOfBox(t))
            *lastGood = *v;
    });
    // The setter writes the value unchecked; when it parses, textChanged updates lastGood.
    r.bind(row.key,
           {[e, lastGood] { return QString::number(numberOfBox(e->text()).value_or(*lastGood)); },
            [e](const QString& v) { e->setText(v); }});
}

} // namespace

QList<const Row*> controlRows() {
    QList<const Row*> out;
    for (const auto table : {catalogue(), readerOnlyKeys(), extensionKeys()})
        for (const Row& r : table)
            if (r.control != nullptr)
                out << &r;
    return out;
}

QWidget* controlOf(const Row& row, const QList<QWidget*>& windows) {
    if (row.control == nullptr)
        return nullptr;
    const QString path = QString::fromLatin1(row.control);
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return nullptr;
    const QString windowName = path.left(slash);
    const QString controlName = path.mid(slash + 1);
    QWidget* found = nullptr;
    for (QWidget* w : windows) {
        if (w == nullptr || w->objectName() != windowName)
            continue;
        // findChildren searches the whole subtree. Zero or several matches, or a second window
        // with the same name, make the path unresolved.
        const QList<QWidget*> named = w->findChildren<QWidget*>(controlName);
        if (named.size() != 1 || found != nullptr)
            return nullptr;
        found = named.first();
    }
    if (found == nullptr)
        return nullptr;
    // A widget of the wrong kind casts to null and is reported as unresolved.
    if (twoValued(row.form))
        return qobject_cast<QAbstractButton*>(found);
    if (row.form == Form::Text || row.form == Form::Int)
        return qobject_cast<QLineEdit*>(found);
    return nullptr;
}

QStringList bindControls(SettingsRegistry& registry, const QList<QWidget*>& windows) {
    QStringList unresolved;
    for (const Row* row : controlRows()) {
        QWidget* c = controlOf(*row, windows);
        if (c == nullptr) {
            unresolved << QString::fromLatin1(row->control);
            continue;
        }
        // Apart from buttons, controlOf only returns line edits, for Text and Int rows, so the
        // static_casts match what it resolved.
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            bindButton(registry, *row, b);
        else if (row->form == Form::Int)
            bindNumberBox(registry, *row, static_cast<QLineEdit*>(c));
        else
            bindText(registry, *row, static_cast<QLineEdit*>(c));
    }
    return unresolved;
}

} // namespace quorel::settings

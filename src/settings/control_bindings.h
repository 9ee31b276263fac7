#pragma once
// The plain rows of the catalogue name their control ("TForm15/CheckBox5"),
// and one binder binds them all: adding such a key costs its row and nothing
// else. The control stays the setting; nothing keeps a copy of its value.

#include <QList>
#include <QStringList>

class QWidget;

namespace quorel::settings {

class SettingsRegistry;
struct Row;

// Every row, of any table, that names its control.
QList<const Row*> controlRows();

// The control `row` names among `windows` (by the windows' and the controls'
// objectNames), or null when no control or more than one has that path, or
// the control is not of the row's kind: a button for the two-valued forms, a
// line edit for text and int rows.
QWidget* controlOf(const Row& row, const QList<QWidget*>& windows);

// Binds every row that names its control to that control:
// - a two-valued row (on/off, true/false) reads and sets the button's check;
// - a text row reads and sets the line edit's text;
// - an int row is a number box: it writes the number the station is using,
//   the box's, or while the box holds no number the last number it held.
// Returns the paths that named no control of the row's kind.
QStringList bindControls(SettingsRegistry& registry, const QList<QWidget*>& windows);

} // namespace quorel::settings

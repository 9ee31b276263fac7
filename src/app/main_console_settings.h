#pragma once
// The main window's keys that no single control holds: its place, the
// screen's and the parts' fonts and colours, persons and screen kind, the
// page colours every window shares, the splitter colours, channel and group,
// the station name and the places that follow the main window.

#include <QColor>

namespace quorel {

class Station;
namespace settings {
class SettingsRegistry;
}

void bindMainConsoleSettings(Station& station, settings::SettingsRegistry& registry);

// The page colours every window shares: the background, the item text and
// the explanation text of the labels that explain options.
void applyPageBackground(Station& station, const QColor& c);
void applyItemTextColour(Station& station, const QColor& c);
void ApplyExplanationColour(Station& station, const QColor& c);

} // namespace quorel

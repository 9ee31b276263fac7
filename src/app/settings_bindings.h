#pragma once
// Binds every settings key whose control exists: the plain rows through the
// controls they name, then each window's own keys in its settings file.
// Windows that are built later add their rows and files the same way; the
// file format does not change with them.

namespace quorel {

class Station;
namespace settings {
class SettingsRegistry;
}

void bindStationSettings(Station& station, settings::SettingsRegistry& registry);

} // namespace quorel

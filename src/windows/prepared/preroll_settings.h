#pragma once
// The pre-roll template window's and its monitor's keys that no single
// control holds: places, panels, fonts, colours and whether they are shown.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class TForm11;
class TForm3;

void bindPrerollSettings(settings::SettingsRegistry& r, TForm11& w, TForm3& monitor);

} // namespace quorel

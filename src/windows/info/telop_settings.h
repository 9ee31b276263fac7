#pragma once
// The information window's keys that no single control holds: its place,
// whether it is shown, the ticker count and the telop's font and colours.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class Telop;
class TForm15;

void bindTelopSettings(settings::SettingsRegistry& r, TForm15& w, Telop& telop);

} // namespace quorel

#pragma once
// The sub input window's place, panes and strips.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class TForm14;

void bindSubInputSettings(settings::SettingsRegistry& r, TForm14& w);

} // namespace quorel

#pragma once
// The chat window's keys that no single control holds: its font, colours,
// place and panes, and the periodic note that is never saved running.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class Chat;
class TForm6;

void bindChatSettings(settings::SettingsRegistry& r, TForm6& w, Chat& chat);

} // namespace quorel

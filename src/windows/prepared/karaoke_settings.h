#pragma once
// The karaoke remote's place, panel and colour. Key 769 shows it: it has no
// opening control of its own.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class KaraokeRemote;
class TFmojikara;

void bindKaraokeSettings(settings::SettingsRegistry& r, TFmojikara& w, KaraokeRemote& remote);

} // namespace quorel

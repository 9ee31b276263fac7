#pragma once
// The confirm and correct palette's and its monitor's places, fonts, colours
// and whether they are shown.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class TFkakunin;
class TFshusei_moni;

void bindPaletteSettings(settings::SettingsRegistry& r, TFkakunin& w, TFshusei_moni& monitor);

} // namespace quorel

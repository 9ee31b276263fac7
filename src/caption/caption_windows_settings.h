#pragma once
// The keys of the 8-person monitor, the F-key memo and the word-processor-stop
// monitor that no single control holds: places, fonts, colours, whether the
// window is shown, the monitor's column widths.

namespace quorel {

namespace settings {
class SettingsRegistry;
}
class EightPersonMonitor;
class TForm2;
class TForm5;
class TForm8;

void bindEightPersonSettings(settings::SettingsRegistry& r, TForm2& eight,
                             EightPersonMonitor& rows);
void bindFKeyMemoSettings(settings::SettingsRegistry& r, TForm5& memo);
void bindWordProcessorStopSettings(settings::SettingsRegistry& r, TForm8& w);

} // namespace quorel

#include "app/settings_bindings.h"

#include "app/main_console_settings.h"
#include "app/station.h"
#include "caption/caption_windows_settings.h"
#include "settings/control_bindings.h"
#include "settings/settings_registry.h"
#include "windows/info/chat_settings.h"
#include "windows/info/telop_settings.h"
#include "windows/prepared/karaoke_settings.h"
#include "windows/prepared/palette_settings.h"
#include "windows/prepared/preroll_settings.h"
#include "windows/prepared/sub_input_settings.h"

namespace quorel {

void bindStationSettings(Station& st, settings::SettingsRegistry& r) {
    // Every row that names its control; a path that names none leaves its key
    // parked, which the settings tests catch.
    settings::bindControls(r, st.windows());
    // Each window's own keys.
    bindMainConsoleSettings(st, r);
    bindEightPersonSettings(r, *st.eightPerson(), st.eightRows());
    bindWordProcessorStopSettings(r, *st.wordProcessorStopMonitor());
    bindTelopSettings(r, *st.information(), st.telop());
    bindFKeyMemoSettings(r, *st.fKeyMemo());
    bindChatSettings(r, *st.chat(), st.chatNotes());
    bindPrerollSettings(r, *st.preroll(), *st.prerollMonitor());
    bindPaletteSettings(r, *st.palette(), *st.paletteMonitor());
    bindSubInputSettings(r, *st.subInput());
    bindKaraokeSettings(r, *st.karaoke(), st.karaokeRemote());
}

} // namespace quorel

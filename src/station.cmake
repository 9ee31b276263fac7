# The net layer: the UDP endpoint over a network interface (real or virtual).
add_library(quorel_net STATIC
  net/datagram_network.h
  net/nmudp.cpp
  net/udp_network.cpp
  net/virtual_lan.cpp
)
target_link_libraries(quorel_net PUBLIC quorel_wire Qt6::Network)

# Services every station component uses, QtCore only: messages, clock,
# clipboard, error reporting, notes that come in floods, integer boxes and
# the program folder.
add_library(quorel_base STATIC
  base/program_folder.cpp
  base/services.cpp
)
target_include_directories(quorel_base PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quorel_base PUBLIC quorel_text Qt6::Core)

# The services' widgets: message boxes, the choosers' dialogs, the system
# clipboard and the explanation page.
add_library(quorel_ui STATIC
  ui/choosers.cpp
  ui/clipboard.cpp
  ui/explanation_page.cpp
  ui/messages.cpp
)
target_link_libraries(quorel_ui PUBLIC quorel_base Qt6::Widgets)

# Settings files: the key catalogue, the reader and the writer, files on disk.
add_library(quorel_settings STATIC
  settings/catalogue.cpp
  settings/message_lines.cpp
  settings/settings_file.cpp
  settings/settings_registry.cpp
  settings/settings_values.cpp
)
target_link_libraries(quorel_settings PUBLIC quorel_text Qt6::Gui)

# The station layer: windows, components and the Station composition root.
add_library(quorel_station STATIC
  app/application.cpp
  app/entry.cpp
  app/hotkey_actions.cpp
  app/hotkeys.cpp
  app/instance_guard.cpp
  app/main_console.cpp
  app/main_console_settings.cpp
  app/picture_window.cpp
  app/remote_commands.cpp
  app/screen_modes.cpp
  app/settings_bindings.cpp
  app/splash.cpp
  app/startup_steps.cpp
  app/station.cpp
  app/unix_signals.cpp
  caption/audience_view.cpp
  caption/qr_overlay.cpp
  caption/caption_link.cpp
  caption/corrections.cpp
  caption/monitor.cpp
  caption/reading_source.cpp
  caption/undo.cpp
  caption/caption_windows.cpp
  caption/caption_windows_settings.cpp
  caption/eight_person.cpp
  caption/input_edit.cpp
  caption/input_aids.cpp
  caption/input_part.cpp
  caption/reading_insertion.cpp
  caption/screen_part.cpp
  caption/smooth_picture.cpp
  caption/smooth_renderer.cpp
  logs/display_log.cpp
  logs/line_times.cpp
  logs/transcript.cpp
  logs/transcripts.cpp
  members/member_list.cpp
  members/partner.cpp
  net/channels.cpp
  net/link_encryption.cpp
  net/lumo_link.cpp
  net/own_address.cpp
  settings/control_bindings.cpp
  settings/remote_settings.cpp
  settings/settings_commands.cpp
  windows/controls.cpp
  windows/fonts.cpp
  windows/station_window.cpp
  settings/window_settings.cpp
  windows/titles.cpp
  windows/info/chat.cpp
  windows/info/chat_settings.cpp
  windows/info/chat_window.cpp
  windows/info/info_windows.h
  windows/info/information_window.cpp
  windows/info/telop.cpp
  windows/info/telop_settings.cpp
  windows/prepared/karaoke.cpp
  windows/prepared/karaoke_settings.cpp
  windows/prepared/karaoke_window.cpp
  windows/prepared/prepared_windows.h
  windows/prepared/palette.cpp
  windows/prepared/palette_settings.cpp
  windows/prepared/palette_window.cpp
  windows/prepared/preroll.cpp
  windows/prepared/preroll_monitor.cpp
  windows/prepared/preroll_settings.cpp
  windows/prepared/preroll_window.cpp
  windows/prepared/sub_input.cpp
  windows/prepared/sub_input_window.cpp
  windows/prepared/sub_input_settings.cpp
)
target_include_directories(quorel_station PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quorel_station PUBLIC quorel_net quorel_ui quorel_settings quorel_web quorel_qr Qt6::Widgets)
# The keyboard as the X server sends it, for keys that must skip the input method.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET GLOBAL xcb)
target_link_libraries(quorel_station PRIVATE PkgConfig::XCB)

add_executable(quorel app/main.cpp)
target_link_libraries(quorel PRIVATE quorel_station)

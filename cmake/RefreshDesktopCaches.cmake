# Run at the end of `cmake --install`: refreshes the MIME database, the menu
# entries' MIME cache and an existing icon cache of the installed share
# folder, so the new entry, icon and data-file types are seen at once. An
# install into DESTDIR (a package being built) leaves this to the package
# manager. Tools that are missing are skipped.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${OPT_DATADIR}")
if(NOT IS_ABSOLUTE "${share}")
  set(share "${CMAKE_INSTALL_PREFIX}/${share}")
endif()

find_program(OPT_UPDATE_MIME update-mime-database)
if(OPT_UPDATE_MIME)
  execute_process(COMMAND ${OPT_UPDATE_MIME} "${share}/mime")
endif()
find_program(OPT_UPDATE_DESKTOP update-desktop-database)
if(OPT_UPDATE_DESKTOP)
  execute_process(COMMAND ${OPT_UPDATE_DESKTOP} -q "${share}/applications")
endif()
find_program(OPT_UPDATE_ICONS gtk-update-icon-cache)
if(OPT_UPDATE_ICONS AND EXISTS "${share}/icons/hicolor/icon-theme.cache")
  execute_process(COMMAND ${OPT_UPDATE_ICONS} -q "${share}/icons/hicolor")
endif()

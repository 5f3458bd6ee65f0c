# What `cmake --install` puts where (folders from cmake/InstallDirs.cmake):
#   bin/optsolve, bin/optwin                     the programs
#   share/opt/                                   the help file and the examples
#   share/man/man1/optsolve.1.gz, optwin.1.gz    the manual pages
#   share/applications, share/metainfo,          the menu entry, its AppStream
#   share/icons/hicolor, share/mime/packages       description, the icon and the
#                                                  data files' MIME types
#   share/doc/opt/                               copyright and changelog
set(OPT_DATA ${CMAKE_SOURCE_DIR}/data)
# The release of PROJECT_VERSION, for the AppStream and Debian changelogs.
set(OPT_RELEASE_DATE "2026-12-15")
set(OPT_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0000")
set(OPT_PACKAGE_MAINTAINER "OPT maintainers <opt-maintainers@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <email>")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS optsolve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${OPT_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${OPT_INSTALL_DATADIR}/examples
        PATTERN "*.sh" EXCLUDE)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/examples/run-examples.sh DESTINATION ${OPT_INSTALL_DATADIR}/examples)

# Manual pages and the changelog are installed compressed, as Debian wants
# them; gzip is part of every Debian system. -n keeps the output the same
# from build to build.
find_program(OPT_GZIP gzip REQUIRED)
function(opt_install_gzipped source name destination)
  set(output ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${OPT_GZIP} -9 -n -c ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
  add_custom_target(compress-${name} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${destination})
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
configure_file(${OPT_DATA}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
opt_install_gzipped(${CMAKE_BINARY_DIR}/changelog changelog ${CMAKE_INSTALL_DOCDIR})
opt_install_gzipped(${OPT_DATA}/man/optsolve.1 optsolve.1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${OPT_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(OPT_BUILD_DESKTOP)
  install(TARGETS optwin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  opt_install_gzipped(${OPT_DATA}/man/optwin.1 optwin.1 ${CMAKE_INSTALL_MANDIR}/man1)
  configure_file(${OPT_DATA}/opt.desktop.in ${CMAKE_BINARY_DIR}/${OPT_APP_ID}.desktop @ONLY)
  configure_file(${OPT_DATA}/opt.metainfo.xml.in ${CMAKE_BINARY_DIR}/${OPT_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${OPT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/${OPT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${OPT_DATA}/opt-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${OPT_APP_ID}.xml)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${OPT_DATA}/icons/opt.svg DESTINATION ${icons}/scalable/apps RENAME ${OPT_APP_ID}.svg)
  file(GLOB pngs ${OPT_DATA}/icons/*x*.png)
  foreach(png ${pngs})
    get_filename_component(size ${png} NAME_WE)
    install(FILES ${png} DESTINATION ${icons}/${size}/apps RENAME ${OPT_APP_ID}.png)
  endforeach()
  # A plain install tells the desktop about the new entry, icon and MIME types.
  install(CODE "set(OPT_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
  install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/RefreshDesktopCaches.cmake)
endif()

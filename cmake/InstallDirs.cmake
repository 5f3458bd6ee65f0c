# The installed layout: GNU folders under CMAKE_INSTALL_PREFIX, with the
# program's shared files (help file, examples) in share/opt and its
# documentation in share/doc/opt, the folder Debian expects for package "opt".
include(GNUInstallDirs)
if(CMAKE_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/opt")
endif()
set(OPT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/opt")

# The installed programs find the shared files by this path from their own
# folder, so an installed tree can be moved as a whole.
file(RELATIVE_PATH OPT_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/opt")

# The desktop's name for the program: its menu entry, icon and metainfo.
set(OPT_APP_ID "org.optproject.opt")

set(OPT_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${OPT_GENERATED_DIR}/BuildConfig.h @ONLY)

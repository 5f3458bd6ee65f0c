# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr writes opt_<version>_<arch>.deb. Its run-time
# dependencies come from the programs' shared libraries (dpkg-shlibdeps: Qt,
# libzip and libxml2 for the workbooks, CLP for large linear programs, zlib
# for compressed input files, GMP for the exact verification of answers), with
# CLP's library and zlib also named;
# Qt's Wayland platform plugin is recommended for Wayland desktops (X11 and
# XWayland work with the plugin in libqt6gui6).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME opt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The OPT developers")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OPT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "coinor-libclp1, zlib1g")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(OPT_BUILD_DESKTOP)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[linear programs, transportation and assignment problems
OPT solves the standard linear program (two-phase revised simplex), the
transportation problem (transportation simplex) and the assignment problem
(shortest augmenting paths). Problem data come from ASCII text, DIF, WK1,
print, CSV, XLSX, ODS, MPS and LP files (also compressed with gzip) or are typed into the program's own
spreadsheet windows; a run writes a text report and a print file.

This package holds the desktop program optwin and the batch tool optsolve.]])
include(CPack)

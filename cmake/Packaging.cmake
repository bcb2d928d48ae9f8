# What `cmake --install` puts where, and the Debian package that CPack makes of it: a game's
# layout (the program and the demo-save maker in games/, their manuals in section 6), the icons,
# the desktop entry, the software centres' metadata, and the copyright, changelog and compressed
# manuals that a distribution asks of a package.
include(GNUInstallDirs)

# Who publishes the package, set here once: the maintainer goes into the control file and the
# changelog; the home page into the control file and the software
# centres' metadata, whose screenshots are taken from its screenshots/ folder. A build of one's
# own sets them with -DQM_MAINTAINER=... -DQM_HOMEPAGE=...
set(QM_MAINTAINER "Quartermaster developers <quartermaster@users.noreply.example.org>"
    CACHE STRING "The package's maintainer, as a name and a mail address")
set(QM_HOMEPAGE "https://quartermaster.example.org/"
    CACHE STRING "The project's home page, ending in /; its screenshots/ folder holds docs/screenshots")
# The desktop entry's name, which the software centres' metadata and the window's class on
# Wayland name too.
set(QM_APP_ID org.example.quartermaster)
set(QM_GAMES_DIR games)

set(QM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${QM_ICON_DIR}/256x256/apps/quartermaster.png
  COMMAND qm-artwork --icons ${QM_ICON_DIR}
  DEPENDS qm-artwork
  COMMENT "Making the icons")

# gzip -n: no name or time stamp in the file, so that the same sources make the same package.
find_program(QM_GZIP gzip REQUIRED)
set(QM_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(data/changelog.in ${QM_DOC_DIR}/changelog @ONLY)
configure_file(data/quartermaster.metainfo.xml.in ${QM_DOC_DIR}/${QM_APP_ID}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${QM_DOC_DIR}/quartermaster.6.gz ${QM_DOC_DIR}/quartermaster-demo-save.6.gz ${QM_DOC_DIR}/changelog.gz
  COMMAND ${QM_GZIP} -9nc ${CMAKE_SOURCE_DIR}/data/quartermaster.6 > ${QM_DOC_DIR}/quartermaster.6.gz
  COMMAND ${QM_GZIP} -9nc ${CMAKE_SOURCE_DIR}/data/quartermaster-demo-save.6 > ${QM_DOC_DIR}/quartermaster-demo-save.6.gz
  COMMAND ${QM_GZIP} -9nc ${QM_DOC_DIR}/changelog > ${QM_DOC_DIR}/changelog.gz
  DEPENDS data/quartermaster.6 data/quartermaster-demo-save.6 ${QM_DOC_DIR}/changelog
  COMMENT "Compressing the manuals and the changelog")
add_custom_target(qm-install-files ALL DEPENDS ${QM_ICON_DIR}/256x256/apps/quartermaster.png
                  ${QM_DOC_DIR}/quartermaster.6.gz ${QM_DOC_DIR}/quartermaster-demo-save.6.gz ${QM_DOC_DIR}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS quartermaster quartermaster-demo-save RUNTIME DESTINATION ${QM_GAMES_DIR})
# A stripped program keeps the compiler's notes of its version unless told otherwise; a
# distribution's package carries none.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program quartermaster quartermaster-demo-save)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QM_GAMES_DIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(CODE "
  set(QM_DESKTOP_IN \"${CMAKE_CURRENT_SOURCE_DIR}/data/${QM_APP_ID}.desktop.in\")
  set(QM_DESKTOP_NAME ${QM_APP_ID}.desktop)
  set(QM_GAMES_DIR ${QM_GAMES_DIR})
  set(QM_APPLICATIONS_DIR ${CMAKE_INSTALL_DATADIR}/applications)
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
install(FILES ${QM_DOC_DIR}/${QM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QM_DOC_DIR}/quartermaster.6.gz ${QM_DOC_DIR}/quartermaster-demo-save.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${QM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/copyright ${QM_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quartermaster)
set(CPACK_PACKAGE_VENDOR "Quartermaster developers")
set(CPACK_PACKAGE_CONTACT "${QM_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven editor for one saved game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quartermaster opens one saved game of a turn-based strategy game, a
folder of eight files, and lets the mouse change it: the facility layout of
each base, its staff and stores, the soldiers, the craft, the figures of the
facility types and the funding of each country. SAVE writes the eight files
back in place, byte for byte. It runs in a window of its own, in the look of
the game's time.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quartermaster)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The package is staged through DESTDIR, so that what runs at install time (the desktop entry)
# sees the prefix the package installs to, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

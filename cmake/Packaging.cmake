# What `cmake --install` puts where, and the Debian package that CPack makes of it.
include(GNUInstallDirs)

set(QM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${QM_ICON_DIR}/256x256/apps/quartermaster.png
  COMMAND qm-artwork --icons ${QM_ICON_DIR}
  DEPENDS qm-artwork
  COMMENT "Making the icons")
add_custom_target(qm-icons ALL DEPENDS ${QM_ICON_DIR}/256x256/apps/quartermaster.png)

install(TARGETS quartermaster RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/quartermaster.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/quartermaster.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${QM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quartermaster)
set(CPACK_PACKAGE_VENDOR "Quartermaster developers")
set(CPACK_PACKAGE_CONTACT "Quartermaster developers <quartermaster@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven editor for one saved game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quartermaster)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

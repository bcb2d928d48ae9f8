# Run at install time: the desktop entry names the program by the absolute path it is installed
# at, so that it starts from the menu whatever the search path of whoever starts it (a games
# folder is on no service's path, nor on root's). The prefix is known only now: `cmake --install
# --prefix` and the package choose it after configuring.
# Given: QM_DESKTOP_IN (the entry's source), QM_DESKTOP_NAME (its installed name), QM_GAMES_DIR and
# QM_APPLICATIONS_DIR (relative to the prefix).
set(program "${CMAKE_INSTALL_PREFIX}/${QM_GAMES_DIR}/quartermaster")
# A quoted argument of an Exec line escapes ", `, $ and \ with a backslash, and the line as a
# whole doubles every backslash and every %.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(QM_DESKTOP_EXEC "\"${quoted}\"")
# Made in its place, not in the build folder, which an install through sudo would leave a file of
# root's in; listed in the install manifest as every installed file is.
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QM_APPLICATIONS_DIR}/${QM_DESKTOP_NAME}")
message(STATUS "Installing: ${entry}")
configure_file("${QM_DESKTOP_IN}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

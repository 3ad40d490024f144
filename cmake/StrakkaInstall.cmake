# What `cmake --install` puts under the prefix, and the Debian package made from it (`make deb`):
#   bin/strakka                                    the game
#   share/strakka/*.json                           its data assets (found as ../share/strakka)
#   share/applications/com.korvo.Strakka.desktop   the menu entry
#   share/icons/hicolor/{48,128,256,512}x.../apps/strakka.png, scalable/apps/strakka.svg
#   share/metainfo/com.korvo.Strakka.metainfo.xml  the AppStream description
#   share/man/man6/strakka.6.gz                    the man page, written by the binary's --man-page
include(GNUInstallDirs)

set(strakka_app_id com.korvo.Strakka)
install(TARGETS strakka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/strakka
        FILES_MATCHING PATTERN "*.json")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${strakka_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${strakka_app_id}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${strakka_app_id}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${strakka_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons, drawn by tools/icongen from the logo's figure.
set(icon_dir ${PROJECT_BINARY_DIR}/packaging/icons)
set(icon_files ${icon_dir}/strakka.svg)
set(icon_commands COMMAND icongen --svg ${icon_dir}/strakka.svg)
foreach(size 48 128 256 512)
  list(APPEND icon_files ${icon_dir}/strakka-${size}.png)
  list(APPEND icon_commands COMMAND icongen --png ${size} ${icon_dir}/strakka-${size}.png)
  install(FILES ${icon_dir}/strakka-${size}.png RENAME strakka.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir} ${icon_commands}
  DEPENDS icongen ${PROJECT_SOURCE_DIR}/src/screens/LogoFigure.h VERBATIM)
install(FILES ${icon_dir}/strakka.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The man page: the binary's own option table and help sections, as roff, compressed as Debian
# keeps them.
set(man_page ${PROJECT_BINARY_DIR}/packaging/strakka.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND sh -c "$<TARGET_FILE:strakka> --man-page | gzip -9n > ${man_page}"
  DEPENDS strakka VERBATIM)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
add_custom_target(strakka_packaging ALL DEPENDS ${icon_files} ${man_page})

# The Debian package: shared-library dependencies read from the binary by dpkg-shlibdeps, the
# fonts it draws with, and the binary stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strakka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvo)
set(CPACK_PACKAGE_CONTACT "Strakka developers <strakka@korvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-stroke drawing puzzle game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Each level shows a figure of points and segments; draw every segment exactly once\n without lifting the pen. Plays with a mouse, a touch screen, the keyboard or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded when a network address is first fetched, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto, fonts-material-design-icons-iconfont, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fontconfig")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

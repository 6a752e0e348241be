# Installing the game: `cmake --install build [--prefix P]` puts
#   P/bin/grubdelve                                        the game and its tools
#   P/share/grubdelve/levels/N.txt                         the level files (found from P/bin)
#   P/share/applications/<id>.desktop                      the menu entry
#   P/share/icons/hicolor/SIZE/apps/<id>.png               the icon, painted by the game's code
#   P/share/metainfo/<id>.metainfo.xml                     the software-centre description
#   P/share/man/man6/grubdelve.6                           the manual page
# and `cpack -G DEB` (in the build folder) makes a Debian package of the same.
include(GNUInstallDirs)

set(GRUBDELVE_APP_ID "org.grubdelve.grubdelve")
set(GRUBDELVE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${PROJECT_BINARY_DIR}/packaging")

configure_file("${packaging}/grubdelve.desktop.in" "${generated}/${GRUBDELVE_APP_ID}.desktop" @ONLY)
configure_file("${packaging}/metainfo.xml.in" "${generated}/${GRUBDELVE_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/grubdelve.6" "${generated}/grubdelve.6" @ONLY)

# The icon is painted at build time by the game's own drawing code.
set(icon_outputs "")
foreach(size IN LISTS GRUBDELVE_ICON_SIZES)
  list(APPEND icon_outputs "${generated}/icons/${size}x${size}/grubdelve.png")
endforeach()
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND grubdelve-icon "${generated}/icons" ${GRUBDELVE_ICON_SIZES}
  DEPENDS grubdelve-icon
  COMMENT "Painting the application icon"
  VERBATIM)
add_custom_target(grubdelve-icons ALL DEPENDS ${icon_outputs})

install(TARGETS grubdelve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/levels/" DESTINATION "${CMAKE_INSTALL_DATADIR}/grubdelve/levels"
        FILES_MATCHING PATTERN "*.txt")
install(FILES "${generated}/${GRUBDELVE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${generated}/${GRUBDELVE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${generated}/grubdelve.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(size IN LISTS GRUBDELVE_ICON_SIZES)
  install(FILES "${generated}/icons/${size}x${size}/grubdelve.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${GRUBDELVE_APP_ID}.png")
endforeach()

# The Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "grubdelve")
set(CPACK_PACKAGE_VENDOR "Grubdelve")
set(CPACK_PACKAGE_CONTACT "Grubdelve developers <grubdelve@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dig-and-bomb game seen from the side")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The one font the game draws its texts with is found at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)

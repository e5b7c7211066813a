# `cmake --install build --prefix P`: the game in P/bin, its data in P/share/tumbra (where
# engine::DataRoot looks for an executable in P/bin), a desktop entry and its icon.
# `cd build && cpack -G DEB` packages the same, for /usr.
set(TUMBRA_INSTALL_DATA share/tumbra)
install(TARGETS tumbra RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content DESTINATION ${TUMBRA_INSTALL_DATA})
install(DIRECTORY ${TUMBRA_GENERATED_DIR}/art ${TUMBRA_GENERATED_DIR}/sound ${TUMBRA_GENERATED_DIR}/music
        DESTINATION ${TUMBRA_INSTALL_DATA}/generated)
install(DIRECTORY ${TUMBRA_FONT_DIR}/ DESTINATION ${TUMBRA_INSTALL_DATA}/fonts)
install(FILES ${TUMBRA_GENERATED_DIR}/icon/tumbra.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tumbra.desktop DESTINATION share/applications)

set(CPACK_PACKAGE_NAME tumbra)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Tumbra")
set(CPACK_PACKAGE_CONTACT "Tumbra developers <tumbra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Physics-based stickman arena fighter")
set(CPACK_PACKAGE_DESCRIPTION "Four ragdoll stickmen fight in small arenas, wave after wave, with weapon drops, exploding crates and hazards.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are what the game links, as dpkg-shlibdeps reads them off the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)

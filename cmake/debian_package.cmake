# The Debian package of the programs and their manual pages: `cpack -G DEB` in the build
# folder writes polyomino-puzzles_VERSION_ARCH.deb. Its run-time dependencies are worked out
# from the programs themselves by dpkg-shlibdeps (zlib, FreeType and fontconfig for polymesh,
# the C++ library for all), so they stay right as programs are added.
set(CPACK_PACKAGE_NAME polyomino-puzzles)
set(CPACK_PACKAGE_VENDOR "The polyomino puzzle generators authors")
set(CPACK_PACKAGE_CONTACT "The polyomino puzzle generators authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Polyomino puzzle pieces, trays and boards as OpenSCAD models and print files")
set(CPACK_PACKAGE_DESCRIPTION
    "Command-line programs that turn polyomino pieces drawn as character art into\n\
OpenSCAD models and 3MF or STL print files: the pieces, diamond pieces and their\n\
board, and a tray for a solved set.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openscad, prusa-slicer")
set(CPACK_GENERATOR DEB)
include(CPack)

# The Debian package: `cpack -G DEB` in a build folder makes
# scrimlet_VERSION_ARCH.deb of everything the install rules install.

set(CPACK_PACKAGE_NAME scrimlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Scrimlet developers")
set(CPACK_PACKAGE_CONTACT "The Scrimlet developers <scrimlet@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live fantasy football scoring")
# CONCAT, not a list: a semicolon in the text would separate list items
# and be lost when they are joined.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Scrimlet imports a fantasy football league from its league host and, while the NFL\n"
    "games are played, downloads live statistics about every 30 seconds and scores every\n"
    "player, franchise and matchup under the league's own rules. It shows the scores in a\n"
    "window (scrimlet) or in a terminal (scrimlet-cli); scrimlet-demo-server stands in for\n"
    "the league host and the update server with a simulated week of games.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened when first needed instead of linked, so dpkg-shlibdeps cannot see
# it. libzip is opened the same way by the two programs, but the demo
# server links it, so dpkg-shlibdeps names it already.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libcpp-httplib0.11, libmosquitto1, libqrencode4")
# The window system's plug-ins for Wayland (X11's come with Qt's GUI
# library), and the speech synthesizer the demo server makes its voice
# clips with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

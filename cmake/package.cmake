# The Debian package (scripts/package): lumo_VERSION_amd64.deb, its dependencies computed from
# the shared libraries the programs link, as Debian's own tools compute them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive optical bench for teaching geometric optics")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumo composes a scheme of lenses, spherical mirrors and glass plates, drags and turns\n\
them with the mouse, and launches bundles of coloured rays that are refracted, reflected\n\
or stopped surface by surface: white light fans into a spectrum. The interface is in\n\
Russian. The headless tool lumo-trace traces a scheme without a window and writes the\n\
rays as JSON or the picture as PNG or SVG.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window cannot open without a platform plugin, which no library it links names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own texts (standard buttons, file dialogs) in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)

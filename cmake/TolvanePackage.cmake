# The Debian package: `cpack -G DEB` in the build folder makes tolvane_VERSION_ARCH.deb with the
# program, the window program, the help pages, the desktop entry, the icon and the manual page.
# Its dependencies on the Qt runtime come from the libraries the programs link (dpkg-shlibdeps),
# plus the SVG plug-in that draws the icons, which no program links directly.
include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "compare two text files, or merge two edited versions against their predecessor")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tolvane maintainers <maintainers@tolvane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The lines below the summary line of the package's description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolvane finds the longest sequence of lines that two files have in common and
shows every line with margin symbols that say where it comes from and what it
is. With three files it merges two edited versions against their predecessor.
Results are saved as plain text, annotated text or C preprocessor #ifdef form.
The same engine runs without a window for scripts (tolvane -n).")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
include(CPack)

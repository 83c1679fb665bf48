# The Debian packages: `cpack -G DEB` in the build folder makes one package of each install
# component, tolvane_VERSION_ARCH.deb (the batch program, depending on no Qt) and
# tolvane-gui_VERSION_ARCH.deb (the window program, depending on tolvane of the same version).
# Each package's dependencies on shared libraries come from what its programs link
# (dpkg-shlibdeps); the window's also take the SVG plug-in that draws the icons, which no program
# links directly. scripts/package.sh builds them with Debian's hardening flags and checks them.
include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The desktop entry names the window program by the prefix the build was configured for, so the
# package installs there too: scripts/package.sh configures /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL batch)
if(TOLVANE_BUILD_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_COMPONENT_GUI_DEPENDS batch)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tolvane developers <maintainers@tolvane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_BATCH_PACKAGE_NAME tolvane)
set(CPACK_COMPONENT_BATCH_DESCRIPTION
    "compare two text files or merge two edited versions of one
Tolvane finds the longest sequence of lines that two files have in common
and marks every line with symbols that say where it comes from and what it
is. With three files it merges two edited versions against their
predecessor. Results are written as plain text, annotated text or C
preprocessor #ifdef form, and the exit status is the number of differences
or conflicts, so scripts and git can use it.
.
This package holds the program for batch runs (tolvane -n), which needs no
window system. The window comes with tolvane-gui.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME tolvane-gui)
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS libqt6svg6)
# Qt's own translations: the standard buttons and dialogs in the window's language.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_COMPONENT_GUI_DESCRIPTION
    "compare and merge text files in a window
Tolvane shows a comparison of two text files, or the merge of two edited
versions against their predecessor, in one pane: every line with margin
symbols and a colour for its origin and kind, the changes inside lines
highlighted, side by side if wished. Differences and conflicts are stepped
through and settled from the keyboard, and the result is saved or printed.
.
This package holds the window program with its help, desktop entry, icons,
AppStream metainfo and translations (the window speaks German where the
system does); tolvane starts it when no -n is given.")

include(CPack)

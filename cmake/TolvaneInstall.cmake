# What `cmake --install` puts where, in two components that become the two Debian packages:
# "batch", the program and its manual page, which need no Qt; and "gui", the window program and
# what the desktop shows of it (help, desktop entry, icons, AppStream metainfo). Each component
# carries the copyright file and the changelog, as every Debian package must.
include_guard(GLOBAL)

set(TOLVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc)
set(_generated ${PROJECT_BINARY_DIR}/install)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# Installs source (a file in the build folder) gzipped as Debian keeps manual pages and
# changelogs: -n leaves out the name and time, so the same text gives the same bytes.
function(tolvane_install_gzipped source destination component)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${source}.gz
    COMMAND ${GZIP_EXECUTABLE} -9nf -k ${source}
    DEPENDS ${source})
  string(MAKE_C_IDENTIFIER "tolvane_gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${source}.gz)
  install(FILES ${source}.gz DESTINATION ${destination} COMPONENT ${component})
endfunction()

# The changelog's newest entry carries the project's version and release date; its date in the
# form Debian changelogs use.
execute_process(COMMAND date -u -R -d "${TOLVANE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TOLVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/changelog.in ${_generated}/changelog @ONLY)
configure_file(resources/desktop/tolvane.1 ${_generated}/tolvane.1 @ONLY)
tolvane_install_gzipped(${_generated}/changelog ${TOLVANE_DOC_DIR}/tolvane batch)
tolvane_install_gzipped(${_generated}/tolvane.1 ${CMAKE_INSTALL_MANDIR}/man1 batch)

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT batch)
install(FILES packaging/copyright DESTINATION ${TOLVANE_DOC_DIR}/tolvane COMPONENT batch)

if(TOLVANE_BUILD_GUI)
  install(TARGETS tolvane-window RUNTIME DESTINATION ${TOLVANE_WINDOW_PROGRAM_DIR} COMPONENT gui)
  install(DIRECTORY resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane/help
          COMPONENT gui)
  # The desktop starts the window program itself: it is the program this package ships, and
  # opening a window is all a desktop asks of it.
  set(TOLVANE_WINDOW_PROGRAM ${CMAKE_INSTALL_PREFIX}/${TOLVANE_WINDOW_PROGRAM_DIR}/tolvane-window)
  configure_file(resources/desktop/tolvane.desktop.in ${_generated}/tolvane.desktop @ONLY)
  install(FILES ${_generated}/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT gui)
  configure_file(packaging/tolvane.metainfo.xml.in ${_generated}/invalid.tolvane.tolvane.metainfo.xml
                 @ONLY)
  install(FILES ${_generated}/invalid.tolvane.tolvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT gui)
  install(FILES packaging/copyright DESTINATION ${TOLVANE_DOC_DIR}/tolvane-gui COMPONENT gui)
  install(FILES ${_generated}/changelog.gz DESTINATION ${TOLVANE_DOC_DIR}/tolvane-gui COMPONENT gui)

  set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES resources/icons/tolvane.svg DESTINATION ${_icons}/scalable/apps COMPONENT gui)
  # Menus and docks that cannot draw SVG take a PNG of their size, drawn from the SVG here.
  find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert)
  if(RSVG_CONVERT_EXECUTABLE)
    set(_pngs)
    foreach(size 16 22 24 32 48 64 128 256)
      set(png ${_generated}/icons/${size}x${size}/tolvane.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT_EXECUTABLE} -w ${size} -h ${size}
                ${PROJECT_SOURCE_DIR}/resources/icons/tolvane.svg -o ${png}
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/tolvane.svg)
      list(APPEND _pngs ${png})
      install(FILES ${png} DESTINATION ${_icons}/${size}x${size}/apps COMPONENT gui)
    endforeach()
    add_custom_target(tolvane_icons ALL DEPENDS ${_pngs})
  else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: no PNG icons are installed")
  endif()
endif()

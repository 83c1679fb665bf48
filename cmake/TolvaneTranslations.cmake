# The window's translations: each translations/tolvane_LANG.ts is built into tolvane_LANG.qm
# with Qt's lrelease, in translations/ beside the window program (where it looks first) and
# installed with it. The target tolvane_lupdate brings the .ts files up to date with the texts
# of the window's sources; translations_complete (a test) fails while one is not.
include_guard(GLOBAL)

set(_qt_bins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
find_program(TOLVANE_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${_qt_bins} REQUIRED)
find_program(TOLVANE_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${_qt_bins} REQUIRED)

# The folders whose sources hold the window's texts.
set(TOLVANE_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/ui ${PROJECT_SOURCE_DIR}/view)
file(GLOB TOLVANE_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/tolvane_*.ts)
set(TOLVANE_QM_DIR ${PROJECT_BINARY_DIR}/translations)
set(TOLVANE_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/tolvane/translations)

set(_qm_files)
foreach(ts ${TOLVANE_TS_FILES})
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${TOLVANE_QM_DIR}/${name}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVANE_QM_DIR}
    COMMAND ${TOLVANE_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Building ${name}.qm")
  list(APPEND _qm_files ${qm})
endforeach()
add_custom_target(tolvane_translations ALL DEPENDS ${_qm_files})
install(FILES ${_qm_files} DESTINATION ${TOLVANE_TRANSLATIONS_INSTALL_DIR} COMPONENT gui)

# Locations are left out of the .ts files, so that moving code changes none of them.
set(TOLVANE_LUPDATE_OPTIONS -silent -I ${PROJECT_SOURCE_DIR} -locations none -no-obsolete
    -extensions cpp,h)
add_custom_target(tolvane_lupdate
  COMMAND ${TOLVANE_LUPDATE} ${TOLVANE_LUPDATE_OPTIONS} ${TOLVANE_TRANSLATED_SOURCES}
          -ts ${TOLVANE_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Bringing the translations up to date with the sources"
  VERBATIM)

# The test that the .ts files are up to date and complete, with the same lupdate run.
string(REPLACE ";" "|" _lupdate_args "${TOLVANE_LUPDATE_OPTIONS};${TOLVANE_TRANSLATED_SOURCES}")
set(TOLVANE_CHECK_TRANSLATIONS ${CMAKE_COMMAND} -DLUPDATE=${TOLVANE_LUPDATE}
    "-DLUPDATE_ARGS=${_lupdate_args}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DWORK_DIR=${PROJECT_BINARY_DIR}/translations-check -P ${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake)

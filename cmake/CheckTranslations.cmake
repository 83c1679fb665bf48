# cmake -DLUPDATE=... -DLUPDATE_ARGS=... -DSOURCE_DIR=... -DWORK_DIR=... -P
# CheckTranslations.cmake, LUPDATE_ARGS the options and source folders joined by "|": fails unless
# every translations/*.ts holds exactly the texts of the window's sources and each of them is
# translated, and that no call in them shows a bare literal. A text added to the window
# without its translation, or one left unfinished, fails here.
file(GLOB ts_files ${SOURCE_DIR}/translations/tolvane_*.ts)
if(NOT ts_files)
  message(FATAL_ERROR "no translations in ${SOURCE_DIR}/translations")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures)
string(REPLACE "|" ";" lupdate_args "${LUPDATE_ARGS}")
foreach(ts ${ts_files})
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK_DIR})
  execute_process(
    COMMAND ${LUPDATE} ${lupdate_args} -ts ${WORK_DIR}/${name}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}")
  endif()
  file(READ ${ts} committed)
  file(READ ${WORK_DIR}/${name} updated)
  if(NOT committed STREQUAL updated)
    list(APPEND failures "${name} does not hold the texts of the sources as they are now")
  endif()
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\""
         unfinished "${committed}")
  list(LENGTH unfinished count)
  if(count GREATER 0)
    list(APPEND failures "${name} leaves ${count} text(s) untranslated: ${unfinished}")
  endif()
endforeach()
# A text given to the window as a bare literal never reaches the translations: the calls that
# show a text must take it from tr() (or QT_TRANSLATE_NOOP); a literal meant to stay as it is,
# such as the program's name, is written QStringLiteral(...).
set(shows "setText|setWindowTitle|setToolTip|setStatusTip|setWhatsThis|setPlaceholderText")
string(APPEND shows "|setLabelText|setTitle|setTabText|setButtonText|showMessage|ShowMessage")
string(APPEND shows "|AskYesNoCancel|AskYesCancel|addButton|addAction|addMenu|addTab|insertTab")
string(APPEND shows "|QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QToolBar|QAction|QMenu")
string(APPEND shows "|QMessageBox::[a-z]+|QFileDialog::get[A-Za-z]+|QInputDialog::get[A-Za-z]+")
file(GLOB window_sources ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/view/*.cpp)
foreach(source ${window_sources})
  file(READ ${source} text)
  # The literal first, or after one argument that holds no call and no text.
  string(REGEX MATCHALL "[^A-Za-z_](${shows})\\([ \n]*([^\"(),;]*,[ \n]*)?\"[^\"\n]*[A-Za-z]"
         bare "${text}")
  if(bare)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    list(TRANSFORM bare REPLACE "^[^A-Za-z_]" "")
    list(TRANSFORM bare REPLACE "[ \n]+" " ")
    list(JOIN bare "..., " bare)
    list(APPEND failures "${name} shows texts that are not translated: ${bare}...")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}\nRun `cmake --build BUILD --target tolvane_lupdate`, then "
                      "translate what translations/*.ts marks unfinished.")
endif()

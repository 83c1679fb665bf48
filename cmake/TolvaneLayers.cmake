# The layers, each built on those before it. Every source folder is reachable from the project
# root, so each layer's library is told which folders it must not reach: every header of the
# layers above it is shadowed, for that library's own sources, by one that stops the build.
include_guard(GLOBAL)

set(TOLVANE_LAYERS engine document folder app view ui)

# tolvane_layer(target layer): target is the library of layer. Its sources, and each of the
# layer's headers compiled on its own (target_headers, an object library built with it), may
# include only headers of the layer itself and of the layers below it. The top layer is free.
function(tolvane_layer target layer)
  list(FIND TOLVANE_LAYERS ${layer} position)
  if(position LESS 0)
    message(FATAL_ERROR "tolvane_layer: ${layer} is no layer (${TOLVANE_LAYERS})")
  endif()
  list(LENGTH TOLVANE_LAYERS count)
  math(EXPR above "${position} + 1")
  if(above EQUAL count)
    return()
  endif()

  set(shadow ${CMAKE_CURRENT_BINARY_DIR}/${target}-above)
  string(REPLACE ";" " <- " order "${TOLVANE_LAYERS}")
  list(SUBLIST TOLVANE_LAYERS ${above} -1 refused)
  foreach(upper IN LISTS refused)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${upper}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CONFIGURE OUTPUT ${shadow}/${upper}/${name} CONTENT
           "#error \"${layer}/ must not include ${upper}/${name}: a layer includes only the layers below it (${order})\"\n")
    endforeach()
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${shadow})

  # A header that only other layers include is refused the same way when it compiles alone,
  # which also shows that it includes what it uses.
  file(GLOB own CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.h)
  set(checks "")
  foreach(header IN LISTS own)
    get_filename_component(name ${header} NAME)
    get_filename_component(stem ${header} NAME_WE)
    set(check ${CMAKE_CURRENT_BINARY_DIR}/${target}-headers/${stem}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${layer}/${name}\"\n")
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target})
    target_include_directories(${target}_headers BEFORE PRIVATE ${shadow})
    set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
endfunction()

# Libraries are formed from directories so that a new source file only needs
# to be dropped into the right folder.
#
#   vn_core  everything that runs without a display (value types, data model,
#            registries, commands, file formats, import/export, statistics)
#   vn_gui   the drawing framework, widgets, dialogs, editor, panels, views,
#            controllers and the main window
#   varnolith  the program: src/main.cpp only

set(VN_GUI_DIRS gui dialogs editor panels pins views controllers mainframe preferences)
# Top-level files of src/ that belong to the interface side.
set(VN_GUI_TOP_FILES Main.cpp MainEventNames.cpp Fonts.cpp)

file(GLOB_RECURSE VN_ALL_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM VN_ALL_SOURCES ${PROJECT_SOURCE_DIR}/src/main.cpp)

set(VN_CORE_SOURCES)
set(VN_GUI_SOURCES)
foreach(f IN LISTS VN_ALL_SOURCES)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
  string(REGEX MATCH "^[^/]+" top ${rel})
  # Files of a core directory that need a display live in a "gui" subfolder.
  if(top IN_LIST VN_GUI_DIRS OR rel IN_LIST VN_GUI_TOP_FILES OR rel MATCHES "/gui/")
    list(APPEND VN_GUI_SOURCES ${f})
  else()
    list(APPEND VN_CORE_SOURCES ${f})
  endif()
endforeach()

# Embedded resources (schemas, icons, document prototypes): every file below
# resources/embed is compiled into the core library and reachable by its
# relative path through vn::resources::get().
file(GLOB_RECURSE VN_EMBED_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/embed/*)
# The DOCX prototype package is packed from its readable sources and embedded
# as "docxPrototype".
file(GLOB_RECURSE VN_DOCX_PROTOTYPE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/docx-prototype/*)
set(VN_EMBED_GENERATED ${CMAKE_BINARY_DIR}/generated/embed)
set(VN_DOCX_PROTOTYPE ${VN_EMBED_GENERATED}/docxPrototype)
add_custom_command(
  OUTPUT ${VN_DOCX_PROTOTYPE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${VN_DOCX_PROTOTYPE} -P ${PROJECT_SOURCE_DIR}/cmake/PackDocxPrototype.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/resources/docx-prototype
  DEPENDS ${VN_DOCX_PROTOTYPE_FILES} ${PROJECT_SOURCE_DIR}/cmake/PackDocxPrototype.cmake
  COMMENT "Packing the DOCX prototype")
set(VN_EMBED_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp)
add_custom_command(
  OUTPUT ${VN_EMBED_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${VN_EMBED_CPP} -DROOT=${PROJECT_SOURCE_DIR}/resources/embed
          -DGENERATED_ROOT=${VN_EMBED_GENERATED} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
  DEPENDS ${VN_EMBED_FILES} ${VN_DOCX_PROTOTYPE} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
  COMMENT "Embedding resources")

add_library(vn_core STATIC ${VN_CORE_SOURCES} ${VN_EMBED_CPP})
target_include_directories(vn_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vn_core PUBLIC vn_deps)
# Named as the compiler finds it on the include path, so the generated wrapper
# holds no absolute path and checkouts in other folders share the compiler
# cache.
target_precompile_headers(vn_core PRIVATE [["pch.h"]])

add_library(vn_gui STATIC ${VN_GUI_SOURCES})
target_include_directories(vn_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vn_gui PUBLIC vn_core PRIVATE PkgConfig::GTK3 PkgConfig::XI)
target_precompile_headers(vn_gui REUSE_FROM vn_core)

add_executable(varnolith ${PROJECT_SOURCE_DIR}/src/main.cpp)
target_link_libraries(varnolith PRIVATE vn_gui)
if(VN_WERROR)
  foreach(target vn_core vn_gui varnolith)
    target_compile_options(${target} PRIVATE -Werror)
  endforeach()
endif()

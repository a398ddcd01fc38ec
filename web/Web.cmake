# The browser build (included by the top CMakeLists under emcmake). The libraries come from
# scripts/web/deps.sh (FW_WEB_PREFIX) and take the names the native build finds them by; the
# content folder comes from a native build (FW_WEB_CONTENT), since its generator is a native tool.
set(FW_WEB_PREFIX "" CACHE PATH "Install prefix of the libraries built by scripts/web/deps.sh")
set(FW_WEB_CONTENT "" CACHE PATH "The content folder of a native build")
if(NOT EXISTS "${FW_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${FW_WEB_CONTENT}/.generated")
  message(FATAL_ERROR "web build: set FW_WEB_PREFIX (scripts/web/deps.sh) and FW_WEB_CONTENT (a native build's content)")
endif()

# The game throws and catches (content errors, malformed JSON), so exceptions stay on.
set(FW_WEB_FLAGS -fexceptions -Wno-deprecated-experimental-coroutine)
function(fw_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${FW_WEB_PREFIX}/lib/${lib}.a)
  endforeach()
  # compat/ gives Emscripten's C++ library the standard coroutine names.
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/web/compat;${FW_WEB_PREFIX}/include;${FW_WEB_PREFIX}/include/SDL2"
    INTERFACE_COMPILE_OPTIONS "${FW_WEB_FLAGS}")
endfunction()
fw_web_library(PkgConfig::SDL2 libSDL2)
fw_web_library(PkgConfig::SDL2_IMAGE libSDL2_image)
fw_web_library(PkgConfig::SDL2_TTF libSDL2_ttf libharfbuzz libfreetype)
fw_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer)
fw_web_library(PkgConfig::SQLITE3 libsqlite3)
fw_web_library(PkgConfig::ZLIB libz)
fw_web_library(nlohmann_json::nlohmann_json)
fw_web_library(Threads::Threads)

# The program: WebMain instead of main, the content packed beside it (pictures recompressed),
# the page copied in.
function(fw_web_program)
  add_executable(fernwhistle ${CMAKE_SOURCE_DIR}/src/WebMain.cpp)
  target_link_libraries(fernwhistle PRIVATE fw_game)
  set_target_properties(fernwhistle PROPERTIES SUFFIX ".js")
  target_link_options(fernwhistle PRIVATE ${FW_WEB_FLAGS}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_fw_command -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
    -sEXIT_RUNTIME=0 -lidbfs.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content" "SHELL:--exclude-file ${CMAKE_BINARY_DIR}/content/.packed")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content/.packed
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web/pack_content.sh ${FW_WEB_CONTENT} ${CMAKE_BINARY_DIR}/content
    DEPENDS ${FW_WEB_CONTENT}/.generated ${FW_WEB_CONTENT}/.authored ${CMAKE_SOURCE_DIR}/scripts/web/pack_content.sh
    COMMENT "Packing the content for the browser")
  add_custom_target(fw_web_content DEPENDS ${CMAKE_BINARY_DIR}/content/.packed)
  add_dependencies(fernwhistle fw_web_content)
  set_target_properties(fernwhistle PROPERTIES LINK_DEPENDS ${CMAKE_BINARY_DIR}/content/.packed)
  foreach(page index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
  endforeach()
endfunction()

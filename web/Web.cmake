# The browser build (included by the top CMakeLists under emcmake). The libraries come from
# scripts/web/deps.sh (FW_WEB_PREFIX); the content folder from a native build (FW_WEB_CONTENT),
# since its generator is a native tool.
set(FW_WEB_PREFIX "" CACHE PATH "Install prefix of the libraries built by scripts/web/deps.sh")
set(FW_WEB_CONTENT "" CACHE PATH "The content folder of a native build")
if(NOT EXISTS "${FW_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${FW_WEB_CONTENT}/.generated")
  message(FATAL_ERROR "web build: set FW_WEB_PREFIX (scripts/web/deps.sh) and FW_WEB_CONTENT (a native build's content)")
endif()

# The game throws and catches (content errors, malformed JSON), so exceptions stay on.
set(FW_WEB_FLAGS -fexceptions)
add_library(fw_web_deps INTERFACE)
target_include_directories(fw_web_deps SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat ${FW_WEB_PREFIX}/include
  ${FW_WEB_PREFIX}/include/SDL2)
target_compile_options(fw_web_deps INTERFACE ${FW_WEB_FLAGS})
target_link_libraries(fw_web_deps INTERFACE
  ${FW_WEB_PREFIX}/lib/libSDL2_ttf.a ${FW_WEB_PREFIX}/lib/libharfbuzz.a ${FW_WEB_PREFIX}/lib/libfreetype.a
  ${FW_WEB_PREFIX}/lib/libSDL2_image.a ${FW_WEB_PREFIX}/lib/libSDL2_mixer.a ${FW_WEB_PREFIX}/lib/libSDL2.a
  ${FW_WEB_PREFIX}/lib/libsqlite3.a ${FW_WEB_PREFIX}/lib/libz.a)

file(GLOB_RECURSE FW_PLATFORM_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(fw_platform STATIC ${FW_PLATFORM_SRC})
target_include_directories(fw_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(fw_platform PUBLIC fw_web_deps)

set(FW_SUBSYSTEMS core doll modes progression photo ui services)
set(FW_GAME_SRC ${CMAKE_SOURCE_DIR}/src/GameSetup.cpp)
foreach(sub ${FW_SUBSYSTEMS})
  file(GLOB sub_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp)
  list(APPEND FW_GAME_SRC ${sub_src})
endforeach()
add_library(fw_game STATIC ${FW_GAME_SRC})
target_link_libraries(fw_game PUBLIC fw_platform)
target_compile_definitions(fw_game PRIVATE FW_APP_KEY="${FW_APP_KEY}")

add_executable(fernwhistle ${CMAKE_SOURCE_DIR}/src/WebMain.cpp)
target_link_libraries(fernwhistle PRIVATE fw_game)
set_target_properties(fernwhistle PROPERTIES SUFFIX ".js")
target_link_options(fernwhistle PRIVATE ${FW_WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_fw_command -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  -sEXIT_RUNTIME=0 -lidbfs.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "SHELL:--preload-file ${FW_WEB_CONTENT}@/content" "SHELL:--exclude-file ${FW_WEB_CONTENT}/.generated"
  "SHELL:--exclude-file ${FW_WEB_CONTENT}/.authored")

# The page beside the program.
foreach(page index.html page.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()

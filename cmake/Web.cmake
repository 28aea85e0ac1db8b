# The browser build (CMake preset `web`, emscripten): its flags, and its libraries under the same
# target names as the desktop's. SDL2, SDL2_ttf, FreeType, Bullet and SQLite were built for
# WebAssembly from Debian's source packages into VELTRANE_WEB_DEPS by scripts/web; the header-only
# ones come from Debian's -dev packages, seen through a folder of links so that no host system
# header reaches the browser build. One thread, so no thread flags.

# The game throws and catches (a failing callback is caught and logged), and the browser
# toolchain leaves exceptions off unless asked, at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(VELTRANE_WEB_OPT "-O2" CACHE STRING "Optimisation of the browser build (compile and link)")
set(CMAKE_C_FLAGS_RELEASE "${VELTRANE_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${VELTRANE_WEB_OPT} -DNDEBUG")
# The toolchain's C++ library has coroutines only in their experimental namespace, which its
# compiler marks as going away; that is known, and Coroutine.h is the one place that uses it.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Components register themselves from static initialisers: whole archives, as on the desktop
# (CMake knows no such link feature for this platform; the WebAssembly linker has the flag).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>"
    "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(VELTRANE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Libraries built for the browser (scripts/web makes them)")
foreach(stamp sdl2 bullet sqlite freetype sdl2_ttf)
  if(NOT EXISTS ${VELTRANE_WEB_DEPS}/.built-${stamp})
    message(FATAL_ERROR "${stamp} for the browser is missing in ${VELTRANE_WEB_DEPS}: run scripts/web")
  endif()
endforeach()

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/web (it installs the -dev packages)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

set(lib ${VELTRANE_WEB_DEPS}/lib)
set(inc ${VELTRANE_WEB_DEPS}/include)

function(veltrane_web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${W_LIBS}"
                        INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                        INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

# One thread: nothing to link for threads.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
veltrane_web_library(glm::glm INCLUDES ${web_headers})
veltrane_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
veltrane_web_library(CLI11::CLI11 INCLUDES ${web_headers})
# spdlog and fmt as headers only (the desktop links Debian's compiled spdlog).
veltrane_web_library(spdlog::spdlog INCLUDES ${web_headers}
                     DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
veltrane_web_library(SQLite::SQLite3 LIBS ${lib}/libsqlite3.a INCLUDES ${inc})
# Emscripten puts its own older SDL headers on the system path after these, so SDL2 is found first.
veltrane_web_library(SDL2::SDL2 LIBS ${lib}/libSDL2.a INCLUDES ${inc}/SDL2)
veltrane_web_library(PkgConfig::SDL2TTF LIBS ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a
                     INCLUDES ${inc}/SDL2)
veltrane_web_library(PkgConfig::BULLET
                     LIBS ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a
                     INCLUDES ${inc}/bullet)
# WebGL 2 through emscripten's GLES 3 headers; libepoxy has no place in a browser.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# stb: the desktop links Debian's libstb; here one unit compiles the two parts the engine uses
# from the same Debian headers.
add_library(veltrane_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImplementation.c)
target_include_directories(veltrane_web_stb PRIVATE ${web_headers})
veltrane_web_library(PkgConfig::STB LIBS veltrane_web_stb INCLUDES ${web_headers})

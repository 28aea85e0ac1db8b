# The browser build of `veltrane`: the page's frame loop and the test's read-only view, an HTML
# shell of our own and a pre-run script (saved data in IndexedDB, safe area), the assets and the
# fonts packed into one preloaded data file. The output is veltrane.{html,js,wasm,data}, and
# index.html for a plain static server.
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_sources(veltrane PRIVATE ${web}/BrowserLoop.cpp ${web}/TestHook.cpp)
# The data file is packed at link time: a changed asset or page file links again.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(veltrane PROPERTIES SUFFIX ".html"
                      LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/library-functions.txt;${packed}")
target_link_options(veltrane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  # SDL's audio resumes the page's sound at the first touch, and calls back through dynCall; the
  # names start with '$', so they come from a file rather than through the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.txt
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_veltrane_test_state\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"cwrap\",\"UTF8ToString\"]"
  -sMINIFY_HTML=0
  -lidbfs.js
  "SHELL:--shell-file ${web}/shell.html"
  "SHELL:--pre-js ${web}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${VELTRANE_FONT_DIR}@/fonts")
add_custom_command(TARGET veltrane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:veltrane> $<TARGET_FILE_DIR:veltrane>/index.html)

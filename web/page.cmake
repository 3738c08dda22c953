# The game as a page: quarn.js and quarn.wasm, with the help and news pages
# packed in read-only where the installed game keeps them, and the page
# around them (index.html, its script and the terminal widget).
set(QUARN_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(quarn PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QUARN_PAGE_DIR})
set(QUARN_PAGE_FILES news welcome.hlp origcmds.hlp roglcmds.hlp owizcmds.hlp rwizcmds.hlp version.hlp QUARN.CNF)
set(QUARN_PAGE_EMBED "")
foreach(name ${QUARN_PAGE_FILES})
  list(APPEND QUARN_PAGE_EMBED "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/share/${name}@${QUARN_DATA_DIR}/${name}")
endforeach()
target_link_options(quarn PRIVATE
  -sENVIRONMENT=web
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,UTF8ToString,addRunDependency,removeRunDependency
  -lidbfs.js
  ${QUARN_PAGE_EMBED})
# The page's own script learns here where the packed files are. The
# widget comes from npm (web/package.json: npm ci in web/ first).
set(QUARN_XTERM ${CMAKE_SOURCE_DIR}/web/node_modules/@xterm/xterm)
if(NOT EXISTS ${QUARN_XTERM}/lib/xterm.js)
  message(FATAL_ERROR "The terminal widget is missing: run npm ci in web/ first (tools/web does).")
endif()
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${QUARN_PAGE_DIR}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/page.js ${QUARN_PAGE_DIR}/page.js @ONLY)
configure_file(${QUARN_XTERM}/lib/xterm.js ${QUARN_PAGE_DIR}/xterm.js COPYONLY)
configure_file(${QUARN_XTERM}/css/xterm.css ${QUARN_PAGE_DIR}/xterm.css COPYONLY)

# The web game: app/web/main.cpp linked with the scenes and the web backend
# into sum-siege.js + sum-siege.wasm; the page, art, fonts and service worker
# are copied beside them into build-web/site, a folder any static host serves.
set(site "${CMAKE_BINARY_DIR}/site")
add_executable(sum-siege-web web/main.cpp web/reader_page.cpp)
target_link_libraries(sum-siege-web PRIVATE game_scenes eng_text backend_web sumsiege_warnings)
set(web_page "${CMAKE_SOURCE_DIR}/backends/web/page")
set_target_properties(sum-siege-web PROPERTIES OUTPUT_NAME sum-siege SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${site}")
target_link_options(sum-siege-web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createSumSiege -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,HEAPF32,HEAP8
  "--js-library=${web_page}/page_bridge.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/Lokalizacija@/assets/Lokalizacija"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/progress@/assets/progress"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/children@/assets/children"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/labels@/assets/labels"
  -sFILESYSTEM=1)
set_property(TARGET sum-siege-web APPEND PROPERTY LINK_DEPENDS "${web_page}/page_bridge.js")
# The text tables are packed at link time (sum-siege.data): a changed table relinks.
file(GLOB web_text_tables CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*/*.xml")
set_property(TARGET sum-siege-web APPEND PROPERTY LINK_DEPENDS ${web_text_tables})

# The rest of the site: page, art, subset fonts, service worker.
find_program(SUMSIEGE_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
file(GLOB_RECURSE site_inputs CONFIGURE_DEPENDS "${web_page}/*" "${CMAKE_SOURCE_DIR}/assets/*"
     "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/scenes/*.cpp")
add_custom_command(OUTPUT "${site}/sw.js"
  COMMAND "${SUMSIEGE_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/backends/web/make_site.py"
          "${CMAKE_SOURCE_DIR}" "${site}" "${CMAKE_BINARY_DIR}/font_cache"
  DEPENDS ${site_inputs} "${CMAKE_SOURCE_DIR}/backends/web/make_site.py" sum-siege-web sum-siege-sounds
  COMMENT "Putting the web site together in ${site}")
add_custom_target(web-site ALL DEPENDS "${site}/sw.js")

# The packages a teacher uploads to a school's learning platform: the whole
# site with a SCORM 1.2 or a SCORM 2004 manifest, beside the site folder; and
# the teacher's page that makes them with a class's program (site/class/).
set(scorm_zips "${CMAKE_BINARY_DIR}/sum-siege-scorm12.zip" "${CMAKE_BINARY_DIR}/sum-siege-scorm2004.zip")
add_custom_command(OUTPUT ${scorm_zips}
  COMMAND "${SUMSIEGE_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/backends/web/make_scorm.py"
          "${site}" "${CMAKE_BINARY_DIR}" "${PROJECT_VERSION}" --class-page
  DEPENDS "${site}/sw.js" "${CMAKE_SOURCE_DIR}/backends/web/make_scorm.py"
          "${CMAKE_SOURCE_DIR}/backends/web/class_page/index.html"
          "${CMAKE_SOURCE_DIR}/backends/web/class_page/class_package.js"
  COMMENT "Packing the site for learning platforms (SCORM 1.2 and 2004)")
add_custom_target(web-scorm ALL DEPENDS ${scorm_zips})
# The site is put together once, by web-site: both targets name its output, and
# without this order a parallel build runs make_site.py twice into one folder.
add_dependencies(web-scorm web-site)

# The sound worker: synthesizer and sound bank, run off the game's thread.
add_executable(sum-siege-sounds web/sound_worker.cpp)
target_link_libraries(sum-siege-sounds PRIVATE game_scenes sumsiege_warnings)
set_target_properties(sum-siege-sounds PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
target_link_options(sum-siege-sounds PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createSumSiegeSounds -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,HEAPF32)

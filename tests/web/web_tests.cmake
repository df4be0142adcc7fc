# The unit and scene tests compiled to WebAssembly and run in Node.js, so the
# engine, behaviours and scenes are checked on the web's compiler and C++
# library too. GoogleTest is built from Debian's source copy of it.
set(SUMSIEGE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: libgtest-dev)")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SUMSIEGE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

find_program(SUMSIEGE_NODE NAMES node nodejs REQUIRED)
# The tests read the text tables and art from the source tree through the
# host's files (NODERAWFS); the desktop backends' and program's tests stay
# native.
foreach(group unit scene)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${group}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/unit/(sdl|app)/")
  # The store check and the two-copies store are about a desktop's file:
  # other users and other copies of the game opening it at once (forked
  # children, death tests, the lock file between copies), which a page, with
  # its store in localStorage, does not have.
  list(FILTER srcs EXCLUDE REGEX "/unit/store/(store_check|two_copies_store)_test.cpp$")
  if(NOT TARGET eng_prefs)
    list(FILTER srcs EXCLUDE REGEX "/unit/store/")
  endif()
  add_executable(web_tests_${group} ${srcs})
  target_include_directories(web_tests_${group} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(web_tests_${group} PRIVATE game_scenes eng_text gtest gtest_main sumsiege_warnings)
  if(TARGET eng_prefs)
    target_link_libraries(web_tests_${group} PRIVATE eng_prefs)
  endif()
  target_compile_definitions(web_tests_${group} PRIVATE SUMSIEGE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_link_options(web_tests_${group} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sENVIRONMENT=node -sTOTAL_STACK=2097152)
  set_target_properties(web_tests_${group} PROPERTIES SUFFIX ".js")
  add_test(NAME web_${group} COMMAND ${SUMSIEGE_NODE} --no-experimental-fetch
           $<TARGET_FILE:web_tests_${group}>)
  set_tests_properties(web_${group} PROPERTIES LABELS web_${group} TIMEOUT 900)
endforeach()

# The web backend's store and answer history through the page's own store
# (page_store.js) over a Map in Node.js standing in for localStorage
# (node_store.js).
add_executable(web_tests_backend ${CMAKE_CURRENT_SOURCE_DIR}/web/unit/browser_history_test.cpp)
target_link_libraries(web_tests_backend PRIVATE backend_web game_children game_state gtest gtest_main sumsiege_warnings)
target_link_options(web_tests_backend PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                    "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/web/unit/node_store.js")
set_property(TARGET web_tests_backend APPEND PROPERTY LINK_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/web/unit/node_store.js")
set_target_properties(web_tests_backend PROPERTIES SUFFIX ".js")
add_test(NAME web_backend COMMAND ${SUMSIEGE_NODE} --no-experimental-fetch $<TARGET_FILE:web_tests_backend>)
set_tests_properties(web_backend PROPERTIES LABELS web_backend TIMEOUT 300
                     ENVIRONMENT "SUMSIEGE_PAGE_STORE=${CMAKE_SOURCE_DIR}/backends/web/page/page_store.js")

# The learning-platform packages: their manifests, contents and reproducibility.
find_program(SUMSIEGE_TEST_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME web_scorm_package
         COMMAND ${SUMSIEGE_TEST_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/scorm_package_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(web_scorm_package PROPERTIES LABELS web_scorm TIMEOUT 300)

# The page's learning-platform parts (page_platform.js) in Node.js.
add_test(NAME web_platform_parts COMMAND ${SUMSIEGE_NODE} --test
         ${CMAKE_CURRENT_SOURCE_DIR}/web/unit/platform_parts_test.mjs)
set_tests_properties(web_platform_parts PROPERTIES LABELS web_backend TIMEOUT 120)

# The page's choice of a voice for read aloud (page_speech.js) over real
# browsers' voice lists, in Node.js.
add_test(NAME web_speech_voices COMMAND ${SUMSIEGE_NODE} --test
         ${CMAKE_CURRENT_SOURCE_DIR}/web/unit/speech_voices_test.mjs)
set_tests_properties(web_speech_voices PROPERTIES LABELS web_backend TIMEOUT 120)

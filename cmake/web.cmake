# Set-up of the web build (emcmake cmake --preset web).
set(SUMSIEGE_WEB_THIRD_PARTY "${CMAKE_BINARY_DIR}/third_party/prefix" CACHE PATH
    "Where scripts/web-thirdparty.sh installed pugixml and FriBidi")
if(NOT EXISTS "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libpugixml.a" OR
   NOT EXISTS "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libfribidi.a")
  message(FATAL_ERROR "pugixml and FriBidi for the web are missing in ${SUMSIEGE_WEB_THIRD_PARTY}; "
                      "run: bash scripts/web-thirdparty.sh")
endif()
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/include")
target_link_libraries(PkgConfig::PUGIXML INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libpugixml.a")
add_library(PkgConfig::FRIBIDI INTERFACE IMPORTED)
target_include_directories(PkgConfig::FRIBIDI INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/include/fribidi")
target_link_libraries(PkgConfig::FRIBIDI INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libfribidi.a")

# SQLite, for the desktop store's tests in WebAssembly; the page's game keeps
# its store in localStorage and does not link it.
if(EXISTS "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libsqlite3.a")
  add_library(SQLite::SQLite3 INTERFACE IMPORTED)
  target_include_directories(SQLite::SQLite3 INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/include")
  target_link_libraries(SQLite::SQLite3 INTERFACE "${SUMSIEGE_WEB_THIRD_PARTY}/lib/libsqlite3.a")
endif()

# libc++ 13 keeps the coroutine types under std::experimental; a small header
# names them in std (see backends/web/compat/coroutine).
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine SUMSIEGE_HAVE_STD_COROUTINE)
if(NOT SUMSIEGE_HAVE_STD_COROUTINE)
  include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/backends/web/compat")
endif()

set(SUMSIEGE_BUILD_SDL OFF CACHE BOOL "" FORCE)
set(SUMSIEGE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# Naming the coroutine types in std still finds them under std::experimental,
# which this compiler warns is going away (it is not, for this toolchain).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches what its services throw (a failing locale query, a bad
# text table); emscripten leaves exceptions uncaught unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

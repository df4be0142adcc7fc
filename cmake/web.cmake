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
# The game catches what its services throw in two places: a sequence that
# fails and a failing locale query. Only those two files are compiled to
# catch (engine/ and game/ CMakeLists); everywhere else a throw passes
# through without unwinding code, which would be a good part of the game's
# size. The link brings in the catching runtime.
add_link_options(-fexceptions)
# The smallest code: -Oz, and the game linked as one unit, so what the page
# does not call goes.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

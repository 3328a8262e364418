# Every third-party library the project uses comes from a Debian package; the root scripts
# install them. Each becomes an imported target so the subsystems link by name.
if(QM_PORT STREQUAL "web")
  # The browser's build (Emscripten from Debian's emscripten package) uses the compiler's own GL
  # ES (WebGL), html5 events and file system; Emscripten's downloaded ports cannot be fetched
  # here. No SQLite (the port keeps saves in the page's storage), no libdeflate (stb_image's
  # inflater reads the PNGs), no threads (any static host must serve the page).
  add_library(qm_gles INTERFACE)
  # Debian's header-only stb, outside the compiler's own root.
  find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include PATH_SUFFIXES stb
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(qm_stb INTERFACE)
  target_include_directories(qm_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
add_library(qm_gles INTERFACE)
target_link_libraries(qm_gles INTERFACE PkgConfig::GLESV2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# Inflates the large atlas pages at start-up about three times as fast as zlib does.
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

# stb ships headers only (libstb-dev); the implementation is compiled once in our own files.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(qm_stb INTERFACE)
target_include_directories(qm_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Only the content generator draws with cairo (its text through fontconfig) and encodes with
# lame; only its tests decode MP3. Labels in the game are set with stb_truetype (libstb-dev) on
# every platform, the page included, in fonts the generator cuts from fonts-dejavu-core and
# fonts-droid-fallback, so text measures the same everywhere.
if(QM_BUILD_ASSETGEN)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
  find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
  add_library(qm_mp3lame INTERFACE)
  target_link_libraries(qm_mp3lame INTERFACE ${MP3LAME_LIBRARY})
  target_include_directories(qm_mp3lame SYSTEM INTERFACE ${MP3LAME_INCLUDE_DIR})
endif()

# A JDK (Debian's default-jdk-headless, which the install step adds): with it the native-interface
# bridge is built against real JNI and its tests start a real VM. A build without one still works;
# the test command then fails those tests.
# FindJNI does not know every JDK folder name; without JAVA_HOME, use the JDK of javac on PATH.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(QM_JAVAC javac)
  if(QM_JAVAC)
    file(REAL_PATH "${QM_JAVAC}" _qm_javac)
    cmake_path(GET _qm_javac PARENT_PATH _qm_jdk_bin)
    cmake_path(GET _qm_jdk_bin PARENT_PATH JAVA_HOME)
  endif()
endif()
find_package(JNI QUIET)

if(QM_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
endif()
if(QM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# qm_glob_sources(<var> <dir>...): the .cpp files under the given folders (recursively).
# Folders are globbed so that adding a file to a subsystem needs no edit here; CONFIGURE_DEPENDS
# makes the build notice new files.
function(qm_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The headers precompiled for every test executable.
set(QM_TEST_PRECOMPILED <gtest/gtest.h> <algorithm> <filesystem> <fstream> <functional> <memory>
  <optional> <sstream> <string> <vector>)

# qm_add_gtest(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
# Tests of anything built on the engine also link the engine's testing library (the test
# driver), which no program carries. Tests run from the build folder, where the generated
# assets live.
function(qm_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main qm_warnings)
  # The shared test helpers read "support/X.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # GoogleTest and the standard headers most tests include are parsed once per executable.
  target_precompile_headers(${name} PRIVATE ${QM_TEST_PRECOMPILED})
  # Under the sanitizers the tests' own code builds without optimisation, about three times
  # faster: it is instrumented all the same, and the code under test keeps its build type's.
  if(QM_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  foreach(lib IN ITEMS qm_engine qm_port qm_spx qm_game qm_ui qm_menus qm_armoury qm_battle qm_app)
    if(lib IN_LIST T_LIBS)
      target_link_libraries(${name} PRIVATE qm_engine_testing)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/EngineStart.cpp)
      break()
    endif()
  endforeach()
  if(QM_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/LeakCheck.cpp)
  endif()
  # One variable only: the discovery step does not keep a list of them apart. The programs set
  # up their own offscreen video and dummy audio; the sanitizer options come from the asan
  # test preset.
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QM_ASSETS=${CMAKE_BINARY_DIR}/assets"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qm_add_child_dirs(): add every child folder of the current source folder that has a
# CMakeLists.txt (bench/ and fuzz/ hold one folder per subsystem).
function(qm_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# qm_add_java_test_classes(<test target> <java source>...): compiles Java classes for a test
# that starts a Java VM, and hands the class folder to the test as QM_JNI_TEST_CLASSPATH.
# Does nothing without a JDK (the tests then skip their VM cases, or fail them under the test
# command).
function(qm_add_java_test_classes target)
  if(NOT JNI_FOUND)
    return()
  endif()
  find_package(Java QUIET COMPONENTS Development)
  if(NOT Java_JAVAC_EXECUTABLE)
    return()
  endif()
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/java)
  set(stamp ${classes}/.compiled)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Java_JAVAC_EXECUTABLE} -d ${classes} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "Compiling the Java classes of ${target}")
  add_custom_target(${target}_java DEPENDS ${stamp})
  add_dependencies(${target} ${target}_java)
  target_compile_definitions(${target} PRIVATE QM_JNI_TEST_CLASSPATH="${classes}")
endfunction()

# qm_export_folder(<target> <folder> [EXCLUDE <sub>...]): gives <target> a public include root in
# the build tree holding src/<folder> alone (through symbolic links), so that includes keep
# reading "<folder>/X.h" from src/ while a target sees only its own folder and those of the
# targets it links. EXCLUDE leaves out sub-folders given relative to <folder> ("platform/sdl"):
# they belong to another target.
function(qm_export_folder target folder)
  cmake_parse_arguments(E "" "" "EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  set(excluded)
  foreach(sub IN LISTS E_EXCLUDE)
    list(APPEND excluded ${folder}/${sub})
  endforeach()
  _qm_link_tree(${PROJECT_SOURCE_DIR}/src ${root} ${folder} "${excluded}")
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Links src/<rel> into <root>/<rel>; a folder holding an excluded path is made for real and its
# entries linked one by one, the excluded ones left out.
function(_qm_link_tree src root rel excluded)
  if(rel IN_LIST excluded)
    return()
  endif()
  set(holds_excluded FALSE)
  foreach(path IN LISTS excluded)
    string(FIND "${path}" "${rel}/" at)
    if(at EQUAL 0)
      set(holds_excluded TRUE)
    endif()
  endforeach()
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT holds_excluded)
    file(CREATE_LINK ${src}/${rel} ${root}/${rel} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${rel})
  file(GLOB entries RELATIVE ${src}/${rel} ${src}/${rel}/*)
  foreach(entry IN LISTS entries)
    _qm_link_tree(${src} ${root} ${rel}/${entry} "${excluded}")
  endforeach()
endfunction()

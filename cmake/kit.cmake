# Shared build settings and test helpers of the kit.

set(KIT_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

if(KIT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz build (./kit fuzz): clang, libFuzzer, ASan and UBSan over the engines.
if(KIT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(kit_fuzzers)
endif()

# kit_fuzz(NAME SOURCES src... LIBS lib... SEEDS folder)
# A libFuzzer target, built only in the fuzz build; ./kit fuzz runs each one
# over a corpus that starts from its seed folder.
function(kit_fuzz name)
  if(NOT KIT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(arg "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  foreach(lib ${arg_LIBS})
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${name}: no library ${lib} (kit_fuzz takes libraries of this build)")
    endif()
  endforeach()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${KIT_ROOT}/tools/fuzz)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(kit_fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY KIT_FUZZERS "${name}=${arg_SEEDS}")
endfunction()

# The list of fuzz targets and their seeds, one "name=folder" a line.
function(kit_write_fuzz_list)
  if(KIT_FUZZ)
    get_property(list GLOBAL PROPERTY KIT_FUZZERS)
    string(REPLACE ";" "\n" lines "${list}")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${lines}\n")
  endif()
endfunction()

if(WIN32)
  # Narrow (A) API, code page 932 text; no min/max macros.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  # Windows has no zlib1.dll: zlib is linked into the programs (a build tree
  # that found the import library before is set right here).
  set(ZLIB_USE_STATIC_LIBS ON)
  if(ZLIB_LIBRARY_RELEASE MATCHES "\\.dll\\.a$")
    unset(ZLIB_LIBRARY_RELEASE CACHE)
  endif()
endif()

# kit_platform_sources(VAR base...) sets VAR to base_win32.cc for each base on
# Windows and to base_posix.cc elsewhere: the two halves of one platform seam.
function(kit_platform_sources var)
  set(sources)
  foreach(base ${ARGN})
    if(WIN32)
      list(APPEND sources ${base}_win32.cc)
    else()
      list(APPEND sources ${base}_posix.cc)
    endif()
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# Warnings for the kit's own targets.
function(kit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter)
  if(KIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GoogleTest: Debian's libgtest-dev natively, Debian's sources for mingw.
macro(kit_find_gtest)
  if(WIN32)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  find_package(Threads REQUIRED)
endmacro()

# kit_gtest(NAME SOURCES src... [LIBS lib...] [LABELS l...] [LOCK])
# One test binary, registered as a single CTest entry (run through Wine for Windows).
# LOCK serialises tests that use the desktop (windows, mouse, focus) or a name the
# programs hold system-wide (their single-instance mutexes).
function(kit_gtest name)
  cmake_parse_arguments(arg "LOCK" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  kit_warnings(${name})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "KIT_SOURCE_DIR=${KIT_ROOT};KIT_BINARY_DIR=${CMAKE_BINARY_DIR}"
    LABELS "${arg_LABELS}")
  if(arg_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()

# kit_script_test(NAME SCRIPT [ARGS...]) runs a shell test script with the
# paths it needs: KIT_EMU (empty natively, the Wine runner for Windows builds),
# KIT_BIN (folder of the built programs), KIT_EXE (".exe" or empty).
function(kit_script_test name script)
  if(WIN32)
    set(emu ${CMAKE_CROSSCOMPILING_EMULATOR})
    set(exe .exe)
  else()
    set(emu "")
    set(exe "")
  endif()
  add_test(NAME ${name} COMMAND bash ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "KIT_EMU=${emu};KIT_BIN=${CMAKE_BINARY_DIR}/bin;KIT_EXE=${exe};KIT_SOURCE_DIR=${KIT_ROOT};KIT_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# kit_windows_resources(TARGET DESCRIPTION text [MANIFEST_ONLY]) gives a Windows
# program a manifest and, unless it has its own, a version resource.
set(KIT_VERSION 1.0.0)
function(kit_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(arg "MANIFEST_ONLY" "DESCRIPTION" "" ${ARGN})
  set(KIT_RES_NAME ${target})
  set(KIT_RES_DESCRIPTION ${arg_DESCRIPTION})
  string(REPLACE "." "," KIT_VERSION_COMMAS "${KIT_VERSION}.0")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources_${target})
  set(KIT_RES_MANIFEST ${dir}/${target}.manifest)
  configure_file(${KIT_ROOT}/cmake/program.manifest.in ${KIT_RES_MANIFEST} @ONLY)
  set(KIT_RES_VERSION "")
  if(NOT arg_MANIFEST_ONLY)
    configure_file(${KIT_ROOT}/cmake/program_version.rc.in ${dir}/version.rc.part @ONLY)
    file(READ ${dir}/version.rc.part KIT_RES_VERSION)
  endif()
  configure_file(${KIT_ROOT}/cmake/program.rc.in ${dir}/${target}.rc @ONLY)
  enable_language(RC)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()

# All programs go to <build>/bin.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# kit_texts(TARGET SOURCE texts.txt HEADER name.h NAMESPACE ns)
# Generates HEADER (CP932 byte constants) from a program's UTF-8 texts file at
# build time and puts it on TARGET's include path.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(kit_texts target)
  cmake_parse_arguments(arg "" "SOURCE;HEADER;NAMESPACE" "" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/texts_${target})
  set(header ${dir}/${arg_HEADER})
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Python3::Interpreter ${KIT_ROOT}/tools/texts/gen_texts.py ${source} ${header} ${arg_NAMESPACE}
    DEPENDS ${source} ${KIT_ROOT}/tools/texts/gen_texts.py
    COMMENT "Generating ${arg_HEADER}")
  target_sources(${target} PRIVATE ${header})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()

# kit_catalog(TARGET SOURCE catalog.txt TABLE name.inc [RC_VAR var])
# Generates from a numbered catalog (UTF-8) the table TABLE of CP932 texts, on
# TARGET's include path, and a string-table resource script whose path goes to
# RC_VAR (for the Windows build).
function(kit_catalog target)
  cmake_parse_arguments(arg "" "SOURCE;TABLE;RC_VAR" "" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/texts_${target})
  get_filename_component(stem ${arg_SOURCE} NAME_WE)
  set(table ${dir}/${arg_TABLE})
  set(rc ${dir}/${stem}.rc)
  add_custom_command(OUTPUT ${table} ${rc}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Python3::Interpreter ${KIT_ROOT}/tools/texts/gen_texts.py --catalog ${source} ${table} ${rc}
    DEPENDS ${source} ${KIT_ROOT}/tools/texts/gen_texts.py
    COMMENT "Generating ${arg_TABLE} and ${stem}.rc")
  target_sources(${target} PRIVATE ${table})
  target_include_directories(${target} PUBLIC ${dir})
  if(arg_RC_VAR)
    set(${arg_RC_VAR} ${rc} PARENT_SCOPE)
  endif()
endfunction()

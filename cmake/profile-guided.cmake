# -DZELK_PGO=ON: the library and the programs are compiled with a profile of zelk's own runs
# (GCC's -fprofile-use). A copy of the project is first built beside this build with
# -fprofile-generate, and runs zelk on generated logs of every layout and shape; that profile
# tells the compiler which branches are taken and which paths are hot. The program does the
# same work either way: only the compiler's choices change.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "ZELK_PGO needs GCC (the profile is GCC's)")
endif()
if(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "ZELK_PGO needs to run the programs it builds: not when cross-compiling")
endif()

include(ExternalProject)
include(ProcessorCount)
ProcessorCount(jobs)
if(jobs EQUAL 0)
  set(jobs 2)
endif()
set(ZELK_PROFILE_DIR ${CMAKE_BINARY_DIR}/profile)
set(training_dir ${CMAKE_BINARY_DIR}/training)
# Built again (incrementally) and run again on every build, so that the profile is always that
# of the sources being compiled.
ExternalProject_Add(zelk_training
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${training_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
    -DZELK_BUILD_TESTS=OFF
    -DZELK_BUILD_BENCH=ON
    -DZELK_PGO=OFF
    -DZELK_PORTABLE=${ZELK_PORTABLE}
    -DZELK_PROFILE_GENERATE=${ZELK_PROFILE_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${training_dir} --target zelk zelk_loggen --parallel ${jobs}
  INSTALL_COMMAND
    ${CMAKE_COMMAND} -DZELK=${training_dir}/zelk -DLOGGEN=${training_dir}/bench/zelk_loggen
    -DWORK=${training_dir}/runs -DPROFILE=${ZELK_PROFILE_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/profile-training.cmake
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# Applied to the library and the programs; the tests and benchmarks are compiled as usual.
# Code that the training runs never reach (other programs, error paths) is optimised as without
# a profile. Object files are named relative to their build folder, so that the two builds'
# profiles meet.
function(zelk_use_profile target)
  add_dependencies(${target} zelk_training)
  target_compile_options(${target} PRIVATE -fprofile-use=${ZELK_PROFILE_DIR}
                         -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-partial-training
                         -Wno-missing-profile -Wno-error=coverage-mismatch)
endfunction()

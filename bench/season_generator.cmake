# The season generator as a library, for the benchmark programs of bench/ and for the judge's
# ground-truth test in tests/, which judges a generated season: whichever comes first makes it.
include_guard(GLOBAL)
add_library(zelk_season_generator STATIC
  ${CMAKE_CURRENT_LIST_DIR}/season_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_truth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_zelk_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_cabrillo_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/season_generator.cpp)
target_link_libraries(zelk_season_generator PUBLIC zelk_core)
target_include_directories(zelk_season_generator PUBLIC ${CMAKE_CURRENT_LIST_DIR})

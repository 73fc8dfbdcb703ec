# The log generator as a library, for the benchmark programs of bench/ and for its test in
# tests/, which judges the lines it writes in every layout: whichever comes first makes it.
include_guard(GLOBAL)
add_library(zelk_log_generator STATIC ${CMAKE_CURRENT_LIST_DIR}/log_generator.cpp)
target_link_libraries(zelk_log_generator PUBLIC zelk_core)
target_include_directories(zelk_log_generator PUBLIC ${CMAKE_CURRENT_LIST_DIR})

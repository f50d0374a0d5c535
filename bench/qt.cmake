# The Qt front end's start-up baseline, for startup.sh. Included by bench/CMakeLists.txt.
add_executable(bare_window bare_window.cpp)
target_link_libraries(bare_window PRIVATE tavrin_ui tavrin_warnings)

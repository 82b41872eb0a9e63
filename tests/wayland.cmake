# The program as a native Wayland client on a private headless weston (skipped where it cannot
# start): the test starts the compositor and runs the program's own main() there, driven by
# wayland_driver.cpp from inside.
add_executable(ledgora-wayland-driver ${CMAKE_CURRENT_LIST_DIR}/wayland_driver.cpp)
target_link_libraries(ledgora-wayland-driver PRIVATE ledgora_app Qt6::Test)
ledgora_test(tst_wayland SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wayland.cpp LIBS Qt6::Core Qt6::Test)
add_dependencies(tst_wayland ledgora-wayland-driver)
target_compile_definitions(tst_wayland PRIVATE
    LEDGORA_WAYLAND_DRIVER="$<TARGET_FILE:ledgora-wayland-driver>" LEDGORA_RUN_DIR="${LEDGORA_RUN_DIR}")

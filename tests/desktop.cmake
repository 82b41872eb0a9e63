# The program on an X display with a window manager that the test starts itself (Xvfb, openbox;
# skipped where they cannot start), driven from outside with xdotool.
ledgora_test(tst_desktop SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_desktop.cpp ${CMAKE_CURRENT_LIST_DIR}/X11Session.h
    LIBS ledgora_app)
target_compile_definitions(tst_desktop PRIVATE LEDGORA_BINARY="$<TARGET_FILE:ledgora>")
add_dependencies(tst_desktop ledgora ledgora-sound)

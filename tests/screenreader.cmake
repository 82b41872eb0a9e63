# The program under a real screen reader (Orca), on a display and buses of the test's own.
find_package(Qt6 REQUIRED COMPONENTS DBus)
ledgora_test(tst_screenreader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_screenreader.cpp
    LIBS ledgora_report Qt6::DBus)
target_compile_definitions(tst_screenreader PRIVATE LEDGORA_BINARY="$<TARGET_FILE:ledgora>"
    LEDGORA_PRINT_BINARY="$<TARGET_FILE:ledgora-print>")
add_dependencies(tst_screenreader ledgora ledgora-print)

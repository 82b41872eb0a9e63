# Printing on a driverless (IPP Everywhere) printer: CUPS's virtual printer, announced by DNS-SD,
# set up on a private print scheduler (skipped where these cannot start).
ledgora_test(tst_driverless
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_driverless.cpp ${CMAKE_CURRENT_LIST_DIR}/DriverlessPrinter.h
            ${CMAKE_CURRENT_LIST_DIR}/CupsScheduler.h
    LIBS ledgora_app ${CUPS_LIBRARY})
# While it runs, its printer is announced to the whole machine, and every program that lists the
# printers (the other printing tests too) finds it: it runs alone.
set_tests_properties(tst_driverless PROPERTIES RUN_SERIAL TRUE)
# The queue's description makes libcups build a cache it never frees (see lsan.supp); libcups has
# no frame pointers, so only the slow unwinder reaches the frame the suppression names.
if(LEDGORA_SANITIZE)
    set_property(TEST tst_driverless APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0")
endif()

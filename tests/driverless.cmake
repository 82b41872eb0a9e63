# Printing on a driverless (IPP Everywhere) printer: CUPS's virtual printer, announced by DNS-SD,
# set up on a private print scheduler (skipped where these cannot start).
ledgora_test(tst_driverless
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_driverless.cpp ${CMAKE_CURRENT_LIST_DIR}/DriverlessPrinter.h
            ${CMAKE_CURRENT_LIST_DIR}/CupsScheduler.h
    LIBS ledgora_app ${CUPS_LIBRARY})

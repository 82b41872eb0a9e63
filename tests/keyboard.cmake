# The main window by keyboard alone: the panes F6 goes round, rows of buttons, key presses.
ledgora_test(tst_keyboard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keyboard.cpp LIBS ledgora_app)

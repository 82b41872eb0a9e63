# The click sound's player module, on a sound file that tells when it is read.
ledgora_test(tst_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sound.cpp LIBS ledgora_app)
target_compile_definitions(tst_sound PRIVATE LEDGORA_SOUND_MODULE="$<TARGET_FILE:ledgora-sound>")
add_dependencies(tst_sound ledgora-sound)

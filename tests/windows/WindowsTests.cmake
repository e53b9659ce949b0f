# The tests built for Windows and run under Wine, on Qt's offscreen platform: those
# that need no POSIX calls, SDL or Linux desktop, and the Windows platform layer's own.
# Wine runs in the build's own prefix (made by `make windows-test` before the tests)
# and finds Qt's and MinGW's DLLs through WINEPATH.
find_program(WINE_EXECUTABLE wine REQUIRED)

set(support_sources support/Trainer.cpp support/Trainer.h support/MainWindowStates.cpp support/MainWindowStates.h
    support/OffscreenScreen.cpp support/OffscreenScreen.h support/RecordingView.cpp support/RecordingView.h)
add_library(pisomir_testsupport STATIC ${support_sources})
target_include_directories(pisomir_testsupport PUBLIC support)
target_link_libraries(pisomir_testsupport PUBLIC pisomir_core Qt6::Test)

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(cxx_runtime_dir ${cxx_runtime} DIRECTORY)
# Wine names the Linux file system Z:.
set(wine_path "Z:${qt_bin}\\;Z:${cxx_runtime_dir}\\;Z:/usr/x86_64-w64-mingw32/lib")
# HOME: the build's own (made with the prefix), so that no test reaches the user's files
# through the prefix's links to the home's desktop and documents.
set(test_environment
    "HOME=${PROJECT_BINARY_DIR}/home" "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=winemenubuilder.exe=d\;mscoree,mshtml="
    "WINEPATH=${wine_path}" "QT_QPA_PLATFORM=offscreen" "PISOMIR_SOURCE_DIR=Z:${PROJECT_SOURCE_DIR}")

set(test_sources
    tst_accessible.cpp tst_accommodated.cpp tst_childfiles.cpp tst_childname.cpp tst_darkdesktop.cpp tst_fonts.cpp tst_fuzzcorpus.cpp tst_gauge.cpp tst_grading.cpp tst_looks.cpp
    tst_mainwindow.cpp tst_notebook.cpp tst_pictures.cpp tst_picturesource.cpp tst_questionflow.cpp tst_quiz.cpp tst_scale.cpp tst_settings.cpp
    tst_smallscreen.cpp tst_timer.cpp windows/tst_waveresample.cpp windows/tst_winfolder.cpp
    ../tools/lista/tst_dziennik.cpp)
foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE pisomir_testsupport)
    # Wine does not hand QT_QPA_PLATFORM on to the program: the platform goes on the command
    # line of the tests with windows, but for those that choose their own.
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${source} text)
    set(arguments -platform offscreen)
    if(text MATCHES "QTEST_GUILESS_MAIN" OR text MATCHES "OffscreenScreen screen")
        set(arguments)
    endif()
    add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/run-test.sh $<TARGET_FILE:${name}> ${arguments})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT 300)
endforeach()
target_link_libraries(tst_winfolder PRIVATE pisomir_lista)
target_link_libraries(tst_dziennik PRIVATE pisomir_lista)

# The cues as Wine plays them into a private PulseAudio server.
find_program(PULSEAUDIO_EXECUTABLE pulseaudio)
find_program(PAREC_EXECUTABLE parec)
if(PULSEAUDIO_EXECUTABLE AND PAREC_EXECUTABLE)
    add_executable(play-cues windows/play-cues.cpp)
    target_link_libraries(play-cues PRIVATE pisomir_core)
    add_test(NAME windows_sound
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/test-sound.sh $<TARGET_FILE:play-cues>
                     ${PROJECT_SOURCE_DIR}/assets/sounds)
    # Alone: beside a dozen Wine processes the recording misses the start of a cue.
    set_tests_properties(windows_sound PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT 300 RUN_SERIAL TRUE)
endif()

# pisomir-lista as a teacher sees it in a console at the Polish code page, and its
# texts held to what is Linux's; each in a new Wine prefix of its own.
foreach(name lista-console lista-texts)
    add_test(NAME windows_${name}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/test-${name}.sh $<TARGET_FILE:pisomir-lista>
                     ${PROJECT_SOURCE_DIR}/Dane)
    set_tests_properties(windows_${name} PROPERTIES ENVIRONMENT "WINEPATH=${wine_path}" TIMEOUT 300)
endforeach()

# The main window's answer buttons' frame under Windows' dark mode and its light one, on
# Windows' own platform, in a new Wine prefix of its own on a virtual screen.
add_executable(grab-answer-frame windows/grab-answer-frame.cpp)
target_link_libraries(grab-answer-frame PRIVATE pisomir_testsupport)
add_test(NAME windows_dark_desktop
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/test-dark-desktop.sh $<TARGET_FILE:grab-answer-frame>)
set_tests_properties(windows_dark_desktop PROPERTIES ENVIRONMENT "WINEPATH=${wine_path}" TIMEOUT 300)

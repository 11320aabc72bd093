# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The test stages CTest knows, by label; CMakePresets.json has a test preset for each:
#
#   (no label session)  offscreen: every test without any display, the GUI tests on Qt's offscreen
#                       platform, which they choose themselves (tests/support/TestPlatform.cpp)
#   x11                 the GUI tests and the built program on a real X server (Xvfb)
#   orca                the screen reader and the accessibility events on the AT-SPI bus
#   im                  real input methods
#   wayland             the GUI tests and the built program in weston, on Qt's Wayland platform
#   compositors         the other compositors (mutter, KWin)
#
# Every test of a stage other than offscreen runs in a session of its own, made by
# tests/desktop/session, and carries the label session too. A failing session keeps its logs in
# <build>/session-logs/<test>.XXXXXX.

set(VOKRA_SESSION ${PROJECT_SOURCE_DIR}/tests/desktop/session)

# vokra_session_test(NAME STAGE SESSION_OPTIONS... -- COMMAND...): a test that runs COMMAND in a
# session of its own, in the stage STAGE.
function(vokra_session_test name stage)
    list(FIND ARGN -- separator)
    if(separator EQUAL -1)
        message(FATAL_ERROR "vokra_session_test(${name}): no -- before the command")
    endif()
    list(SUBLIST ARGN 0 ${separator} options)
    math(EXPR first "${separator} + 1")
    list(SUBLIST ARGN ${first} -1 command)
    string(REGEX REPLACE "[^A-Za-z0-9_.+-]" "-" log_name "${name}")
    add_test(NAME ${name}
             COMMAND bash ${VOKRA_SESSION} --name ${log_name} ${options} -- ${command})
    set_tests_properties(${name} PROPERTIES
        LABELS "session;${stage}"
        ENVIRONMENT "VOKRA_SESSION_LOGS=${CMAKE_BINARY_DIR}/session-logs")
endfunction()

# vokra_gui_test_stages(TEST): the GUI test TEST again under Xvfb (the xcb platform) and in weston
# (the Wayland platform).
set(VOKRA_WAYLAND_SESSION
    --compositor weston --output 1200x950 -- env -u DISPLAY QT_QPA_PLATFORM=wayland)
function(vokra_gui_test_stages test)
    vokra_session_test(x11/${test} x11 -- env QT_QPA_PLATFORM=xcb $<TARGET_FILE:${test}>)
    vokra_session_test(wayland/${test} wayland ${VOKRA_WAYLAND_SESSION} $<TARGET_FILE:${test}>)
endfunction()

# vokra_composing_stage(TEST FUNCTION...): the functions of TEST that stand in for an input method
# with composition events of their own, in weston once more without Qt's Wayland input context:
# it knows nothing of those compositions and ends them with its own empty commit once the window
# is active, so under it they skip themselves.
function(vokra_composing_stage test)
    vokra_session_test(wayland/${test}/composing wayland ${VOKRA_WAYLAND_SESSION}
                       QT_IM_MODULE=none $<TARGET_FILE:${test}> ${ARGN})
endfunction()

# vokra_offscreen_tests(): every test of this folder outside a session gets the environment of a
# machine without any display, whatever the caller's.
function(vokra_offscreen_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS labels)
        if(NOT "session" IN_LIST labels)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                DISPLAY=unset: WAYLAND_DISPLAY=unset: QT_QPA_PLATFORM=unset:
                XDG_SESSION_TYPE=unset: DBUS_SESSION_BUS_ADDRESS=unset:)
        endif()
    endforeach()
endfunction()

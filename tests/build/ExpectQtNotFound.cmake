execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target relvo_qt_include_probe
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "A file including a Qt header built with the logic libraries' settings")
endif()
# As gcc and clang say it.
if(NOT output MATCHES "QString(: No such file or directory|' file not found)")
    message(FATAL_ERROR "The probe failed for another reason than a missing Qt header:\n${output}")
endif()
message(STATUS "Qt headers are out of reach of the logic libraries")

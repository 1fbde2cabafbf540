# cmake -DBINARY=path -P no-widgets.cmake: fails when the program loads Qt Widgets or Qt
# PrintSupport, directly or through another library.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT loaded MATCHES "libQt6Gui")
  message(FATAL_ERROR "ldd could not list what ${BINARY} loads")
endif()
string(REGEX MATCHALL "libQt6(Widgets|PrintSupport)[^ ]*" widgets "${loaded}")
if(widgets)
  list(REMOVE_DUPLICATES widgets)
  message(FATAL_ERROR "${BINARY} loads ${widgets}; it makes no window")
endif()
message(STATUS "${BINARY} loads neither Qt Widgets nor Qt PrintSupport")

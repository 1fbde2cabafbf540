# cmake -DBINARY=path -P qt-libraries.cmake: fails when the program loads a Qt library other
# than Core, Gui (with the D-Bus library Gui needs) and Test, directly or through another.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT loaded MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd could not list what ${BINARY} loads")
endif()
string(REGEX MATCHALL "libQt6[A-Za-z]+" qt "${loaded}")
list(REMOVE_DUPLICATES qt)
list(REMOVE_ITEM qt libQt6Core libQt6Gui libQt6DBus libQt6Test)
if(qt)
  message(FATAL_ERROR "${BINARY} loads ${qt}: it must link Qt Core and Qt Gui only")
endif()
message(STATUS "${BINARY} loads no Qt library beyond Core, Gui and Test")

# The bundled story's cross references: every id and picture it names exists.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME content.cross_references
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${CMAKE_SOURCE_DIR}/content)
endif()

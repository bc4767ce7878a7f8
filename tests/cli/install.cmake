# `cmake --install` into a temporary prefix, and the installed program run from another
# folder finds its content beside itself.
add_test(NAME cli_install_and_run
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/cli/install
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/install_run.cmake)
set_tests_properties(cli_install_and_run PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")

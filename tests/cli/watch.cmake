# Live reload in the real program: a game started with --watch on a copy of the content,
# whose lantern shop text is changed while it runs, shows the new text on the next visit;
# a broken table keeps the old rows with one error naming the file and the line.
add_test(NAME cli_watch_reload
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/watch_reload.sh $<TARGET_FILE:lantern>
                 ${CMAKE_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/cli/watch_reload
                 ${CMAKE_CURRENT_SOURCE_DIR}/cli/watch_reload.script)
set_tests_properties(cli_watch_reload PROPERTIES PASS_REGULAR_EXPRESSION "watch_reload: passed"
                     TIMEOUT 180)
# The option is listed by --help and taken with the others in any place.
add_test(NAME cli_watch_in_help COMMAND lantern-author --help)
set_tests_properties(cli_watch_in_help PROPERTIES PASS_REGULAR_EXPRESSION "--watch +read the content")
add_test(NAME cli_watch_with_other_options
         COMMAND lantern-author --headless --frames 3 --watch --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/watch_options)
set_tests_properties(cli_watch_with_other_options PROPERTIES
                     PASS_REGULAR_EXPRESSION "live reload: watching the tables of"
                     FAIL_REGULAR_EXPRESSION "\\[Error\\]")
# The game itself carries no authors' tools: it names the program that has the reload.
# The game hands a --watch over to lantern-author beside it, whole command line and all;
# alone in its folder it says where the live reload lives.
add_test(NAME cli_watch_handed_to_the_authors_build
         COMMAND lantern --headless --frames 3 --watch --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/watch_game)
set_tests_properties(cli_watch_handed_to_the_authors_build PROPERTIES
                     PASS_REGULAR_EXPRESSION "live reload: watching the tables of")
add_test(NAME cli_watch_alone_says_where
         COMMAND bash -c "dir=$(mktemp -d) && cp \"$1\" \"$dir/lantern\" && \"$dir/lantern\" --watch; status=$?; rm -rf \"$dir\"; exit $status"
                 watch $<TARGET_FILE:lantern>)
set_tests_properties(cli_watch_alone_says_where PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_watch_alone_says_where_message
         COMMAND bash -c "dir=$(mktemp -d) && cp \"$1\" \"$dir/lantern\" && \"$dir/lantern\" --watch 2>&1; rm -rf \"$dir\""
                 watch $<TARGET_FILE:lantern>)
set_tests_properties(cli_watch_alone_says_where_message PROPERTIES
                     PASS_REGULAR_EXPRESSION "--watch is the story authors' live reload, in lantern-author: it is not beside")

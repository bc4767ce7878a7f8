# The smallest Ren'Py game that shows a screen: its main menu is one line of text, and
# the first tick of a 10 ms timer on that screen (so after its first frame) writes the
# time to $BENCH_STAMP and quits.  scripts/bench --peers times it like the game's own
# cold start.
init python:
    import os, time
    config.window_title = "bench"
    config.save_directory = None
    def bench_stamp():
        with open(os.environ["BENCH_STAMP"], "w") as f:
            f.write(repr(time.time()))

screen bench_first():
    text "灯灭" align (0.5, 0.5)
    timer 0.01 action [Function(bench_stamp), Quit(confirm=False)]

label main_menu:
    call screen bench_first
    return

#!/usr/bin/env python3
"""Checks that every #include of engine/ and game/ points down the layers.

  engine/ includes nothing of game/ or app/; game/ includes nothing of app/.
  A folder of game/ includes only folders below it in GAME_LAYERS (or itself).  Folders on
  one rung are peers: neither includes the other.  game/story includes nothing of game/flow.
  A folder of game/ that is not in GAME_LAYERS fails too: a new folder takes its place in
  the order first.

An include that has to point up for a while is listed in EXCEPTIONS with the reason it is
there (never one from game/story into game/flow; none is listed today); one that no longer
occurs fails the check as well, so the list only ever shrinks to what is true.

Usage: include_layers.py SOURCE_ROOT     (exit status 1 and one line per fault on failure)
       include_layers.py --self-test      (the check itself, on a small tree of faults)
"""
import pathlib
import re
import sys
import tempfile

# Lowest first.  Why this order:
#   core          interfaces of optional partners, modes, the palette, small value types
#   reading       what the reader keeps over every game and the reading settings: the
#                 seen pages, the endings reached, the backlog's model (the ending panel
#                 records its ending there)
#   save          the save record and its codec: the shape of a slot, read by the story's
#                 models, the party's models and the save manager alike
#   story         the story's tables and model, the visit, its rules
#   party         the party, tools and information: models over the story's tables and
#                 their bottom-menu views
#   presentation  the event panel (it shows party members and tools in the augment area)
#   puzzles       the password and deduction boards (they read the party's members)
#   flow          saving and loading, the start menu, the loading scene, videos
#   services      process-wide services: audio, ads, the settings panel (which saves and
#                 loads through the flow), the log viewer, the UI adapter
#   comforts      the reader's comforts on screen: the backlog, skipping and auto-advance
#                 on the event panel, the settings' reading section, the ending gallery
#   templates     the widget trees of every panel, wiring the controllers of all the above
#   scenes        the scene builders, which put templates and managers together
#   authoring     lantern-lint and lantern-sim, which build scenes to check and play them
GAME_LAYERS = [
    ["core"],
    ["reading"],
    ["save"],
    ["story"],
    ["party"],
    ["presentation", "puzzles"],
    ["flow"],
    ["services"],
    ["comforts"],
    ["templates"],
    ["scenes"],
    ["authoring"],
]

# (including file, included header): why it is allowed for now.  None today: a part of a
# lower layer that needs one of a higher reaches it through an interface of its own layer.
EXCEPTIONS = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def rank_of_folder():
    ranks = {}
    for rank, rung in enumerate(GAME_LAYERS):
        for folder in rung:
            ranks[folder] = rank
    return ranks


def top_two(path):
    """('game', 'story') for "game/story/x.h"; ('engine', ...) and ('app', ...) alike."""
    parts = path.split("/")
    return parts[0], parts[1] if len(parts) > 2 else ""


def fault_of(source, header, ranks):
    """Why `source` may not include `header`, or None when it may."""
    src_top, src_folder = top_two(source)
    dst_top, dst_folder = top_two(header)
    if dst_top not in ("engine", "game", "app"):
        return None  # the standard library, third-party libraries, or a local name
    if src_top == "engine":
        if dst_top in ("game", "app"):
            return "engine/ includes nothing of game/ or app/"
        return None
    # src_top == "game"
    if dst_top == "app":
        return "game/ includes nothing of app/"
    if dst_top == "engine":
        return None
    if src_folder == dst_folder:
        return None
    if src_folder == "story" and dst_folder == "flow":
        return "game/story includes nothing of game/flow"
    if dst_folder not in ranks:
        return f"game/{dst_folder} has no place in the layer order"
    if ranks[dst_folder] == ranks[src_folder]:
        return f"game/{src_folder} and game/{dst_folder} are peers: neither includes the other"
    if ranks[dst_folder] > ranks[src_folder]:
        return f"game/{src_folder} is below game/{dst_folder} in the layer order"
    return None


def faults_in(root):
    """Every include of the tree at `root` against the layers, one line each."""
    ranks = rank_of_folder()
    faults = []
    used_exceptions = set()

    for folder in sorted(p.name for p in (root / "game").iterdir() if p.is_dir()):
        if folder not in ranks:
            faults.append(f"game/{folder}: a folder with no place in the layer order "
                          f"(tests/layers/include_layers.py)")

    for top in ("engine", "game"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            if top == "game" and top_two(source)[1] not in ranks:
                continue  # reported once above
            text = path.read_text(encoding="utf-8")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                fault = fault_of(source, header, ranks)
                if not fault:
                    continue
                never_excepted = source.startswith("game/story/") and header.startswith(
                    "game/flow/")
                if (source, header) in EXCEPTIONS and not never_excepted:
                    used_exceptions.add((source, header))
                    continue
                faults.append(f"{source}:{number}: includes {header}: {fault}")

    for source, header in sorted(set(EXCEPTIONS) - used_exceptions):
        faults.append(f"{source}: the listed exception for {header} no longer occurs; "
                      f"remove it from EXCEPTIONS")

    return faults


# (file, its one include, the fault the check must report, or None when it must pass)
SELF_TEST_CASES = [
    ("engine/core/a.h", "game/story/x.h", "engine/ includes nothing of game/ or app/"),
    ("engine/ui/b.cpp", "app/lantern.cpp", "engine/ includes nothing of game/ or app/"),
    ("game/core/c.h", "app/x.h", "game/ includes nothing of app/"),
    ("game/story/d.cpp", "game/flow/save_manager.h", "game/story includes nothing of game/flow"),
    ("game/story/e.cpp", "game/templates/t.h", "game/story is below game/templates"),
    ("game/presentation/f.h", "game/puzzles/p.h", "are peers"),
    ("game/scenes/g.cpp", "game/novel/n.h", "game/novel has no place in the layer order"),
    ("game/novel/n.h", "engine/core/node.h", "game/novel: a folder with no place"),
    ("game/flow/h.cpp", "game/story/story_model.h", None),
    ("game/party/i.h", "game/party/j.h", None),
    ("engine/ui/k.h", "engine/core/node.h", None),
    ("game/authoring/l.cpp", "game/scenes/game_scene.h", None),
]


def self_test():
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        for source, header, _ in SELF_TEST_CASES:
            path = root / source
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f'#include <vector>\n  #  include "{header}"  // why\n')
        # Every listed exception is missing from this tree: each must be named as stale.
        # With none listed, one is made up for the run, so the stale check is still tried.
        made_up = ("game/story/listed.cpp", "game/party/listed.h")
        listed_none = not EXCEPTIONS
        if listed_none:
            EXCEPTIONS[made_up] = "the self-test's own"
        try:
            report = "\n".join(faults_in(root))
            stale = list(EXCEPTIONS)
        finally:
            if listed_none:
                del EXCEPTIONS[made_up]
    missed = []
    for source, header, expected in SELF_TEST_CASES:
        folder = source.rsplit("/", 1)[0]
        line = next((l for l in report.splitlines()
                     if l.startswith(source + ":") or l.startswith(folder + ":")), None)
        if expected is None and line is not None:
            missed.append(f"{source} -> {header} passes, but the check reported: {line}")
        elif expected is not None and (line is None or expected not in line):
            missed.append(f"{source} -> {header}: expected a fault with '{expected}'")
    for source, header in stale:
        if f"{source}: the listed exception for {header} no longer occurs" not in report:
            missed.append(f"the stale exception {source} -> {header} went unreported")
    for line in missed:
        print(line)
    if missed:
        return 1
    print(f"the check reports all {len(SELF_TEST_CASES)} cases as it should")
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if sys.argv[1] == "--self-test":
        return self_test()
    faults = faults_in(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers")
        return 1
    order = " < ".join("/".join(rung) for rung in GAME_LAYERS)
    print(f"includes follow the layers: engine < game ({order})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""tavrel-cli as the add-on calls it, and what a car keeps of where it came from."""

import os
import shutil
import subprocess

import bpy

# The game's shapes by file ending, as tavrel-cli names their kinds.
KINDS = {".cs3": "car", ".ch3": "helmet", ".cp3": "cockpit", ".ty3": "wheel", ".st3": "steering-wheel"}

# The game keeps millimetres with x right, y forwards and z up; Blender shows
# metres, the car on its wheels.
ON_WHEELS = {"forward_axis": "NEGATIVE_Y", "up_axis": "Z"}
TO_METRES = 0.001
TO_GAME_UNITS = 1000.0

# What an imported object keeps, so that it goes back where it came from.
SOURCE = "zav_source"            # the shape file, or the car file taken out of the game
KIND = "zav_kind"                # its kind, as tavrel-cli names it
EXE = "zav_exe"                  # the game's executable, when the car came from it
PATCH_LEVEL = "zav_patch_level"  # the executable's patch level
POINTS = "zav_points"            # how many points the shape has
GAME = "zav_game"                # the game folder its pictures came from
LIVERY = "zav_livery"            # the livery JAM its slots 1 to 3 show

DEFAULT_LIVERY = "Mclare98.jam"

# The objects import-mesh reads as where the game puts a part, by the shape's
# point that holds the place.
MARKERS = {
    "car": [("helmet", 0), ("front-left-tyre", 37), ("front-right-tyre", 38), ("rear-left-tyre", 39),
            ("rear-right-tyre", 40)],
    "cockpit": [("steering-wheel", 84)],
}


# The option that takes what tavrel-cli doubts, as its --force does; tavrel-cli's
# words name the option where they name --force.
ALL_THE_SAME = "All the Same"


class Refused(Exception):
    """What tavrel-cli said when it refused: its own words."""


def in_blender_words(message):
    """tavrel-cli's message as the add-on shows it: where it tells of --force, it tells of the option."""
    option = '"%s"' % ALL_THE_SAME
    return message.replace("Give --force", "Choose " + option).replace("--force", option)


def cli_path(context):
    prefs = context.preferences.addons.get(__package__)
    chosen = prefs.preferences.cli_path if prefs else ""
    found = bpy.path.abspath(chosen) if chosen else os.environ.get("TAVREL_CLI") or shutil.which("tavrel-cli")
    if not found:
        raise Refused("tavrel-cli was not found: install Tavrel, or name the program in the add-on's preferences")
    return found


def run(context, *args, names=None):
    """Runs tavrel-cli; its standard output when it succeeds, else Refused with its messages. In
    both, each file of `names` (a path: what the player knows it by) is called by its name."""
    done = subprocess.run([cli_path(context), *map(str, args)], capture_output=True, text=True)
    if done.returncode == 0:
        return _named(done.stdout, names)
    said = (done.stderr or done.stdout).strip() or "tavrel-cli failed (exit status %d)" % done.returncode
    raise Refused(in_blender_words(_named(said, names)))


def _named(text, names):
    for path, name in (names or {}).items():
        text = text.replace(path, name)
    return text


def rehearse(context, target, work, commands):
    """Runs each tavrel-cli command (a list of its arguments) in turn on one copy of the file
    `target` in `work`: what any of them refuses shows before the first byte of the player's
    files is written."""
    copy = os.path.join(work, os.path.basename(target))
    try:
        os.makedirs(work, exist_ok=True)
        shutil.copyfile(target, copy)
    except OSError as error:
        raise Refused("Cannot read %s: %s; nothing was written" % (target, error.strerror)) from error
    for command in commands:
        run(context, *(copy if arg == target else arg for arg in command), names={copy: target})


def one_line(said):
    """What was done, as the status bar shows it whole: one line."""
    return "; ".join(line for entry in said for line in entry.splitlines() if line.strip())


def after(done, refusal):
    """A refusal that came after something was written, with what was."""
    return Refused("\n".join([*done, str(refusal)]))


def game_folder_of(path):
    """The folder above `path` that holds zav.exe (any case), or None."""
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        try:
            if any(name.lower() == "zav.exe" for name in os.listdir(folder)):
                return folder
        except OSError:
            pass
        above = os.path.dirname(folder)
        if above == folder:
            return None
        folder = above


def extract(context, exe, patch_level, out):
    """The shapes of the game's executable as files in `out`; the patch level it was read at."""
    levels = (0, 1) if patch_level == "AUTO" else (int(patch_level),)
    refusals = []
    for level in levels:
        try:
            run(context, "exe", "extract", exe, "--patch-level", level, "--out", out)
            return level
        except Refused as refusal:
            refusals.append(str(refusal))
    raise Refused("\n".join(refusals))

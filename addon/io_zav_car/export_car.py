"""File > Export > "Zav Car": the selected car goes back where it came from.

A mesh that still has the shape's points goes by the points route (only the
moved points change); any other mesh is made a new shape over the one it came
from. With "Into the Game" the shape is patched into zav.exe, after its backup.
"""

import os
import shutil
import tempfile

import bpy

from . import tavrel


def _export_obj(context, objects, path, whole):
    """The objects as a WaveFront file in game units; `whole`: with UVs and materials for a new shape.
    The player's selection is left as it was."""
    selected = list(context.selected_objects)
    for obj in selected:
        obj.select_set(False)
    for obj in objects:
        obj.select_set(True)
    try:
        bpy.ops.wm.obj_export(filepath=path, export_selected_objects=True, global_scale=tavrel.TO_GAME_UNITS,
                              apply_modifiers=True, export_uv=whole, export_materials=whole, export_normals=False,
                              export_triangulated_mesh=False, **tavrel.ON_WHEELS)
    finally:
        for obj in objects:
            obj.select_set(False)
        for obj in selected:
            obj.select_set(True)


def _replace(files):
    """Each made file becomes its path: all are staged first, then each goes into place in one step,
    so that a reader sees the old file or the new, never half of one."""
    staged = []
    try:
        for made, path in files:
            staged.append(path + ".tavrel-new")
            with open(made, "rb") as source, open(staged[-1], "wb") as target:
                target.write(source.read())
        for (_, path), new in zip(files, staged):
            os.replace(new, path)
    except OSError as error:
        for new in staged:
            if os.path.exists(new):
                os.remove(new)
        raise tavrel.Refused("Cannot write %s: %s; nothing was written" % (error.filename, error.strerror)) from error


def _own_mapping(shape_file):
    """Where a car keeps its own mapping: beside it, its name ending .texture.cfg."""
    return os.path.splitext(shape_file)[0] + ".texture.cfg"


def _markers(obj):
    """The markers that go with the shape: its children, as the import makes them."""
    return [child for child in obj.children if child.type == "MESH"]


def export_shape(context, obj, out_path, game_exe, all_the_same=False):
    """Writes the shape of `obj`, a new one with its markers when it no longer has the shape's points,
    to `out_path` and into `game_exe` (either may be empty); what was done, as lines. Every refusal
    comes before the first byte is written; only a failing disk can stop it halfway, and then the
    refusal says what was written."""
    kind = obj.get(tavrel.KIND, "car")
    exe = obj.get(tavrel.EXE)
    force = ["--force"] if all_the_same else []
    said = []
    with tempfile.TemporaryDirectory() as work:
        level = None
        if exe:
            level = tavrel.extract(context, exe, str(obj.get(tavrel.PATCH_LEVEL, "AUTO")), work)
            source = os.path.join(work, "car.cs3")
        else:
            source = obj.get(tavrel.SOURCE)
        made = os.path.join(work, "made" + os.path.splitext(source or ".cs3")[1])
        edited = os.path.join(work, "edited.obj")
        if source and len(obj.data.vertices) == obj.get(tavrel.POINTS):
            _export_obj(context, [obj], edited, whole=False)
            tavrel.run(context, "import-obj", source, edited, made, "--kind", kind, *force, names={edited: obj.name})
            if os.path.exists(_own_mapping(source)):  # moved points keep the car's own look
                shutil.copyfile(_own_mapping(source), _own_mapping(made))
        else:
            _export_obj(context, [obj, *_markers(obj)], edited, whole=True)
            template = ["--template", source] if source else []
            tavrel.run(context, "import-mesh", edited, made, "--kind", kind, *template, *force,
                       names={edited: obj.name})
        if game_exe:
            if game_exe != exe:
                level = tavrel.extract(context, game_exe, "AUTO", os.path.join(work, "game"))
            patch = ["exe", "patch", game_exe, "--patch-level", level, "--" + kind, made, *force]
            tavrel.rehearse(context, game_exe, os.path.join(work, "rehearsal"), [patch])
        if out_path:
            files = [(made, out_path)]
            if os.path.exists(_own_mapping(made)):
                files.append((_own_mapping(made), _own_mapping(out_path)))
            _replace(files)
            said.append("%s written" % " and ".join(path for _, path in files))
        if game_exe:
            try:
                said.append(tavrel.run(context, *patch, names={_own_mapping(made): "the car's own"}).strip())
            except tavrel.Refused as refusal:
                raise tavrel.after(said, refusal) from refusal
    return said


class ExportZavCar(bpy.types.Operator):
    """Send the selected Zav car back to its file, or into the game"""

    bl_idname = "export_scene.zav_car"
    bl_label = "Export Zav Car"
    bl_options = {"REGISTER"}

    filepath: bpy.props.StringProperty(name="File", description="Where the shape is written; empty: no file",
                                       subtype="FILE_PATH", default="")
    into_game: bpy.props.BoolProperty(name="Into the Game",
                                      description="Patch the car into the game's zav.exe (zav.exe.bak is kept first)",
                                      default=False)
    game_exe: bpy.props.StringProperty(name="Game", description="The game's zav.exe; empty: the one the car came from",
                                       subtype="FILE_PATH", default="")
    all_the_same: bpy.props.BoolProperty(name=tavrel.ALL_THE_SAME,
                                         description="Take a mesh that tavrel-cli finds doubtful (scaled or turned as "
                                         "a whole, or like an export mistake) as it is", default=False)

    def invoke(self, context, event):
        obj = context.active_object
        if obj is not None and obj.get(tavrel.EXE):
            self.into_game = True
        elif obj is not None and obj.get(tavrel.SOURCE) and not self.filepath:
            self.filepath = obj[tavrel.SOURCE]
        return context.window_manager.invoke_props_dialog(self)

    def execute(self, context):
        obj = context.active_object
        if obj is None or obj.type != "MESH":
            self.report({"ERROR"}, "Select the car's mesh first")
            return {"CANCELLED"}
        if not self.filepath and not self.into_game:
            self.report({"ERROR"}, "Nothing to do: name a file or choose Into the Game")
            return {"CANCELLED"}
        game_exe = bpy.path.abspath(self.game_exe) if self.game_exe else obj.get(tavrel.EXE, "")
        if self.into_game and not game_exe:
            self.report({"ERROR"}, "Name the game's zav.exe the car goes into")
            return {"CANCELLED"}
        try:
            out_path = bpy.path.abspath(self.filepath) if self.filepath else ""
            said = export_shape(context, obj, out_path, game_exe if self.into_game else "", self.all_the_same)
        except tavrel.Refused as refusal:
            self.report({"ERROR"}, str(refusal))
            return {"CANCELLED"}
        self.report({"INFO"}, tavrel.one_line(said))
        return {"FINISHED"}

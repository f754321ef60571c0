"""File > Import > "Zav Car": a shape file, or the car inside a game's zav.exe,
standing on its wheels in metres with its slot pictures."""

import os
import tempfile

import bpy
from mathutils import Matrix
from bpy_extras.io_utils import ImportHelper

from . import tavrel

PATCH_LEVELS = [
    ("AUTO", "Detect", "The patch level whose shapes the executable holds"),
    ("0", "Original Zav", "The game as it was sold"),
    ("1", "Patched", "The game with its patch applied"),
]


def add_markers(context, shape):
    """A one-vertex object at each place the game puts a part, named as import-mesh reads it; a
    child of the shape, so that it moves with it and goes with it to a new shape."""
    kind = shape[tavrel.KIND]
    for name, point in tavrel.MARKERS.get(kind, []):
        if point >= len(shape.data.vertices):
            continue
        mesh = bpy.data.meshes.new(name)
        mesh.from_pydata([shape.data.vertices[point].co.copy()], [], [])
        marker = bpy.data.objects.new(name, mesh)
        marker.parent = shape
        for collection in shape.users_collection:
            collection.objects.link(marker)


# A livery item fills the top rows of its slot; the rest of the picture is never painted into the game.
PAINTED_ROWS = 164
LIVERY_SLOTS = 3


def mark_unpainted(picture):
    """Red stripes over the rows of a slot's picture that no livery item fills, so that what
    cannot be painted shows while painting (the livery export writes only the item's rows)."""
    image = bpy.data.images.load(picture)
    try:
        width, height = image.size
        pixels = list(image.pixels)
        for row in range(max(0, height - PAINTED_ROWS)):  # Blender keeps rows bottom first
            for column in range(width):
                if (row + column) // 8 % 2 == 0:
                    at = (row * width + column) * 4
                    pixels[at:at + 3] = [0.5 + 0.5 * pixels[at], 0.5 * pixels[at + 1], 0.5 * pixels[at + 2]]
        image.pixels = pixels
        image.save()
    finally:
        bpy.data.images.remove(image)


def import_shape(context, path, patch_level, livery=tavrel.DEFAULT_LIVERY):
    """The object of the shape at `path` (a shape file or zav.exe), with where it came from kept on it."""
    with tempfile.TemporaryDirectory() as work:
        origin = {}
        if path.lower().endswith(".exe"):
            level = tavrel.extract(context, path, patch_level, work)
            shape, kind = os.path.join(work, "car.cs3"), "car"
            game = os.path.dirname(os.path.abspath(path))
            origin = {tavrel.EXE: os.path.abspath(path), tavrel.PATCH_LEVEL: level}
        else:
            kind = tavrel.KINDS.get(os.path.splitext(path)[1].lower())
            if kind is None:
                raise tavrel.Refused("%s is not a Zav shape file (.cs3, .ch3, .cp3, .ty3, .st3) nor zav.exe" % path)
            shape, game = path, tavrel.game_folder_of(path)
            origin = {tavrel.SOURCE: os.path.abspath(path)}
        obj_file = os.path.join(work, kind + ".obj")
        textures = ["--game-dir", game, "--livery", livery] if game else []
        if game:
            origin.update({tavrel.GAME: game, tavrel.LIVERY: livery})
        tavrel.run(context, "export-obj", shape, obj_file, "--kind", kind, *textures)
        for slot in range(1, LIVERY_SLOTS + 1):
            picture = os.path.join(work, "%s-slot%d.png" % (kind, slot))
            if os.path.exists(picture):
                mark_unpainted(picture)
        before = set(bpy.data.objects)
        bpy.ops.wm.obj_import(filepath=obj_file, global_scale=tavrel.TO_METRES, **tavrel.ON_WHEELS)
        made = [obj for obj in bpy.data.objects if obj not in before]
        if len(made) != 1 or made[0].type != "MESH":
            raise tavrel.Refused("Blender made %d objects of the %s, not one mesh" % (len(made), kind))
        obj = made[0]
        # The importer's scale and turn go into the mesh, so that its coordinates read in metres.
        obj.data.transform(obj.matrix_basis)
        obj.matrix_basis = Matrix.Identity(4)
        # The pictures lie in the folder about to go: the .blend keeps them.
        for slot in obj.material_slots:
            if slot.material and slot.material.node_tree:
                for node in slot.material.node_tree.nodes:
                    if node.type == "TEX_IMAGE" and node.image and not node.image.packed_file:
                        node.image.pack()
    obj.name = kind
    obj[tavrel.KIND] = kind
    obj[tavrel.POINTS] = len(obj.data.vertices)
    for key, value in origin.items():
        obj[key] = value
    add_markers(context, obj)
    return obj


class ImportZavCar(bpy.types.Operator, ImportHelper):
    """Open a Zav car or part, or the car inside the game's zav.exe"""

    bl_idname = "import_scene.zav_car"
    bl_label = "Import Zav Car"
    bl_options = {"REGISTER", "UNDO"}

    filename_ext = ""
    filter_glob: bpy.props.StringProperty(default="*.cs3;*.ch3;*.cp3;*.ty3;*.st3;*.exe", options={"HIDDEN"})
    patch_level: bpy.props.EnumProperty(name="Patch Level", items=PATCH_LEVELS, default="AUTO")
    livery: bpy.props.StringProperty(name="Livery", description="The livery JAM file the car is shown in",
                                     default=tavrel.DEFAULT_LIVERY)

    def execute(self, context):
        try:
            obj = import_shape(context, self.filepath, self.patch_level, self.livery)
        except tavrel.Refused as refusal:
            self.report({"ERROR"}, str(refusal))
            return {"CANCELLED"}
        for other in context.selected_objects:
            other.select_set(False)
        obj.select_set(True)
        context.view_layer.objects.active = obj
        self.report({"INFO"}, "%s: %d points" % (obj.name, obj[tavrel.POINTS]))
        return {"FINISHED"}

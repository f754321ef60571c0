# Run by Blender: imports a WaveFront file Tavrel wrote by one ROUTE (which
# importer and exporter, with which options), does one EDIT a modder might do
# and exports the one mesh, or with OUT "-" prints what Blender makes of it.
#
#   blender --background --factory-startup --python edit_in_blender.py -- EDIT ROUTE IN.obj OUT.obj [ARG...]
#
# Vertices are named by their index in IN.obj, counted from 0, and found in the
# mesh by their place, as a modder picks them: importers that number vertices
# anew, and a vertex sort, leave the mesh's own indices meaning nothing.
import math
import sys

import bmesh
import bpy
from mathutils import Vector

# Blender's options that put the car on its wheels, in metres, over the glTF car.
ON_WHEELS = {"forward_axis": "NEGATIVE_Y", "up_axis": "Z"}
# The legacy importer has no scale: the car arrives on its wheels but in
# millimetres as metres, and goes back out at the same scale.
LEGACY_ON_WHEELS = {"axis_forward": "-Y", "axis_up": "Z"}

ROUTES = {
    "new": (lambda path: bpy.ops.wm.obj_import(filepath=path, global_scale=0.001, **ON_WHEELS),
            lambda path: bpy.ops.wm.obj_export(filepath=path, global_scale=1000, **ON_WHEELS)),
    "new-then-legacy": (lambda path: bpy.ops.wm.obj_import(filepath=path, global_scale=0.001, **ON_WHEELS),
                        lambda path: bpy.ops.export_scene.obj(filepath=path, global_scale=1000, **LEGACY_ON_WHEELS)),
    "legacy": (lambda path: bpy.ops.import_scene.obj(filepath=path, **LEGACY_ON_WHEELS),
               lambda path: bpy.ops.export_scene.obj(filepath=path, **LEGACY_ON_WHEELS)),
    # Forward -Z, up Y, no scale: the car stands on its nose, 1000 times its size.
    "defaults": (lambda path: bpy.ops.wm.obj_import(filepath=path),
                 lambda path: bpy.ops.wm.obj_export(filepath=path)),
}


def file_points(path):
    with open(path) as file:
        return [Vector(float(c) for c in line.split()[1:4]) for line in file if line.startswith("v ")]


def edit_mode_select(obj, indices):
    """Selects only the mesh vertices INDICES, in edit mode."""
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="DESELECT")
    mesh = bmesh.from_edit_mesh(obj.data)
    mesh.verts.ensure_lookup_table()
    for i in indices:
        mesh.verts[i].select_set(True)
    mesh.select_flush(True)
    bmesh.update_edit_mesh(obj.data)


def mesh_index(obj, point):
    found = [v.index for v in obj.data.vertices if (v.co - point).length < 1e-3]
    assert len(found) == 1, f"{len(found)} vertices at {tuple(point)}"
    return found[0]


def move(obj, points, args, mirror=False):
    """INDEX:DX,DY,DZ... in the file's units and axes, one vertex at a time, as G does."""
    for arg in args:
        index, offsets = arg.split(":")
        target = mesh_index(obj, points[int(index)])
        edit_mode_select(obj, [target])
        offset = obj.matrix_world.to_3x3() @ Vector(float(d) for d in offsets.split(","))
        # In Blender's window the header's X toggle is enough; a script has to ask the operator too.
        obj.data.use_mirror_x = mirror
        assert bpy.ops.transform.translate(value=offset, mirror=mirror) == {"FINISHED"}
        bpy.ops.object.mode_set(mode="OBJECT")


def scale(obj, points, args):
    """FACTOR INDEX...: those vertices scaled about their median point, as S does."""
    factor, *indices = args
    edit_mode_select(obj, [mesh_index(obj, points[int(i)]) for i in indices])
    bpy.context.scene.tool_settings.transform_pivot_point = "MEDIAN_POINT"
    assert bpy.ops.transform.resize(value=(float(factor),) * 3) == {"FINISHED"}
    bpy.ops.object.mode_set(mode="OBJECT")


def triangulate(obj, points, args):
    edit_mode_select(obj, [])
    bpy.ops.mesh.select_all(action="SELECT")
    assert bpy.ops.mesh.quads_convert_to_tris() == {"FINISHED"}
    bpy.ops.object.mode_set(mode="OBJECT")
    print("faces after triangulating:", len(obj.data.polygons), "vertices:", len(obj.data.vertices))
    move(obj, points, args)


def sort(obj, points, args):
    edit_mode_select(obj, [])
    bpy.ops.mesh.select_all(action="SELECT")
    assert bpy.ops.mesh.sort_elements(type="RANDOMIZE", elements={"VERT"}) == {"FINISHED"}
    bpy.ops.object.mode_set(mode="OBJECT")
    move(obj, points, args)


def upright(obj, points, args):
    """Stood on its nose by the default axes; turned onto its wheels and the turn applied."""
    obj.rotation_euler.x -= math.radians(90)
    bpy.context.view_layer.update()
    corners = [obj.matrix_world @ Vector(c) for c in obj.bound_box]
    size = [max(c[i] for c in corners) - min(c[i] for c in corners) for i in range(3)]
    assert size[1] > size[0] > size[2], f"not on its wheels: {size}"
    assert bpy.ops.object.transform_apply(location=False, rotation=True, scale=False) == {"FINISHED"}


def metres(obj, points, args):
    obj.scale *= 0.001
    assert bpy.ops.object.transform_apply(location=False, rotation=False, scale=True) == {"FINISHED"}


def merge(obj, points, args):
    edit_mode_select(obj, [])
    bpy.ops.mesh.select_all(action="SELECT")
    assert bpy.ops.mesh.remove_doubles() == {"FINISHED"}
    bpy.ops.object.mode_set(mode="OBJECT")
    print("vertices after merging by distance:", len(obj.data.vertices))


def check(obj, points, args):
    """Prints whether Blender finds anything to mend, the materials and UVs, and the loose parts."""
    mesh = obj.data

    def counts():
        return len(mesh.vertices), len(mesh.edges), len(mesh.polygons), len(mesh.loops)

    before = counts()
    mended = mesh.validate(verbose=True)
    after = counts()
    print(f"validate: {mended},", "nothing removed" if after == before else f"left {after} of {before}")
    textures = []
    for material in mesh.materials:
        images = [n.image.name for n in material.node_tree.nodes if n.type == "TEX_IMAGE" and n.image]
        textures.append(f"{material.name} {' '.join(images) or 'no image'}")
    print("materials:", ", ".join(sorted(textures)))
    print("uv layers:", len(mesh.uv_layers))
    edit_mode_select(obj, [])
    bpy.ops.mesh.select_all(action="SELECT")
    result = bpy.ops.mesh.separate(type="LOOSE")
    bpy.ops.object.mode_set(mode="OBJECT")
    parts = [o for o in bpy.context.scene.objects if o.type == "MESH"]
    print(f"separate by loose parts: {' '.join(result)},", sum(len(o.data.vertices) for o in parts), "vertices")
    print("loose parts:", len(parts))


EDITS = {
    "move": move,
    "mirror": lambda obj, points, args: move(obj, points, args, mirror=True),
    "scale": scale,
    "triangulate": triangulate,
    "sort": sort,
    "upright": upright,
    "metres": metres,
    "merge": merge,
    "check": check,
}

edit, route, source, out, *args = sys.argv[sys.argv.index("--") + 1:]
import_obj, export_obj = ROUTES[route]
bpy.ops.wm.read_factory_settings(use_empty=True)
import_obj(source)
meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
assert len(meshes) == 1, f"{len(meshes)} meshes imported"
bpy.context.view_layer.objects.active = meshes[0]
meshes[0].select_set(True)
EDITS[edit](meshes[0], file_points(source), args)
if out != "-":
    export_obj(out)

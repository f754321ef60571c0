# A new car as a modeller makes one, written as a WaveFront file with the
# README's export options: a lofted body of a few hundred faces (quads, a
# triangle fan at the nose, a notched n-gon at the tail) and a rear wing, UVs
# from Smart UV Project squeezed into the painted top 164/256 of the square,
# material slot1 on the body and slot4 underneath, and one-vertex objects
# marking the helmet and the four tyres.
#
# Or the same car with one of the mistakes modellers make, by name:
#   default-options   exported with Blender's default axes and scale
#   scale-1           exported with the right axes but scale 1
#   millimetres       modelled in millimetres, exported at scale 1000
#   flipped-normals   every face turned inwards
#   turned-round      the whole car, markers too, turned round about Z
#   marker-names      the markers named as modellers write them (Helmet, front_left_tyre, ...)
#   look-alike-marker one marker named like one but as none ("rear-right")
#   smart-uv-whole    the UVs over the whole square, as Smart UV Project leaves them
#
# Neither end to end nor side to side the same: a pointed nose, a wide tail and
# wing, and a side pod on the car's right only, so a mirrored car shows.
# Blender's axes as the export maps them: the nose towards -Y, the car's right
# towards -X, up +Z, in metres.
#
#   blender --background --factory-startup --python model_car.py -- OUT_DIR [NAME ...]
# writes OUT_DIR/NAME.obj for each NAME given ("good" for the car as it should be).
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix

args = sys.argv[sys.argv.index("--") + 1:]
out_dir, variants = args[0], args[1:] or ["good"]

NOSE, TAIL = -2.4, 2.2  # y of the first and last ring
RINGS, AROUND = 26, 12  # rings along the body, corners around each


def bump(t, start, end):
    """0 outside start..end, rising smoothly to 1 in its middle."""
    if t <= start or t >= end:
        return 0.0
    return math.sin(math.pi * (t - start) / (end - start)) ** 2


def ring(t):
    """The body's cross-section at t, 0 the nose and 1 the tail: (x, y, z) corners."""
    y = NOSE + t * (TAIL - NOSE)
    half = 0.22 + 0.63 * min(t / 0.35, 1) ** 0.7 + 0.07 * t  # widening to the tail
    pod = 0.4 * bump(t, 0.35, 0.85)  # the right side only
    bottom = 0.12 + 0.1 * max(0.0, 1 - t / 0.2)
    top = 0.38 + 0.3 * min(t / 0.3, 1) + 0.32 * bump(t, 0.4, 0.7)  # the cockpit's hump
    centre, height = (bottom + top) / 2, (top - bottom) / 2
    corners = []
    for k in range(AROUND):
        angle = 2 * math.pi * k / AROUND
        c, s = math.cos(angle), math.sin(angle)
        # A rounded box: a superellipse of exponent 4.
        x = math.copysign(abs(c) ** 0.5, c) * (half if c >= 0 else half + pod)
        z = centre + math.copysign(abs(s) ** 0.5, s) * height
        if t == 1 and k == AROUND // 4:
            z -= 0.6 * height  # a notch in the tail's top, so its face is not convex
        corners.append((x, y, z))
    return corners


def model(variant):
    """The car, with the variant's mistake, in the scene."""
    mesh = bpy.data.meshes.new("body")
    bm = bmesh.new()
    rings = [[bm.verts.new(c) for c in ring(i / (RINGS - 1))] for i in range(RINGS)]
    for a, b in zip(rings, rings[1:]):
        for k in range(AROUND):
            bm.faces.new((a[k], a[(k + 1) % AROUND], b[(k + 1) % AROUND], b[k]))
    tip = bm.verts.new((0.0, NOSE - 0.12, 0.24))
    for k in range(AROUND):
        bm.faces.new((tip, rings[0][(k + 1) % AROUND], rings[0][k]))
    bm.faces.new(rings[-1])
    # The rear wing: a slab wider than the body, over its tail.
    wing = [bm.verts.new((x, y, z)) for x in (-1.0, 1.0) for y in (1.85, 2.3) for z in (0.95, 1.02)]
    for face in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
        bm.faces.new([wing[i] for i in face])
    # Counter-clockwise seen from outside, as the import expects.
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    if variant == "flipped-normals":
        bmesh.ops.reverse_faces(bm, faces=bm.faces)
    bm.normal_update()
    for face in bm.faces:
        face.material_index = 1 if face.normal.z < -0.5 else 0
    bm.to_mesh(mesh)
    bm.free()

    body = bpy.data.objects.new("body", mesh)
    bpy.context.scene.collection.objects.link(body)
    for name in ("slot1", "slot4"):
        material = bpy.data.materials.new(name)
        material.use_nodes = True
        mesh.materials.append(material)

    bpy.context.view_layer.objects.active = body
    body.select_set(True)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(island_margin=0.02)
    bpy.ops.object.mode_set(mode="OBJECT")
    if variant != "smart-uv-whole":
        for loop in mesh.uv_layers.active.data:
            loop.uv.y = 1 - (1 - loop.uv.y) * 164 / 256

    # The places the game puts the helmet and the tyres (the car's left is +X).
    markers = {
        "helmet": (0.0, 0.35, 1.1),
        "front-left-tyre": (0.85, -1.5, 0.33),
        "front-right-tyre": (-0.85, -1.5, 0.33),
        "rear-left-tyre": (0.9, 1.5, 0.33),
        "rear-right-tyre": (-0.9, 1.5, 0.33),
    }
    names = {"marker-names": ["Helmet", "front_left_tyre", "FrontRightTyre", "rear-left-wheel", "rear right tire.001"],
             "look-alike-marker": [*markers][:4] + ["rear-right"]}.get(variant, [*markers])
    for name, at in zip(names, markers.values()):
        point = bpy.data.meshes.new(name)
        point.from_pydata([at], [], [])
        bpy.context.scene.collection.objects.link(bpy.data.objects.new(name, point))

    turn = {"millimetres": Matrix.Scale(1000, 4), "turned-round": Matrix.Rotation(math.pi, 4, "Z")}.get(variant)
    for obj in bpy.context.scene.objects:
        if turn is not None:
            obj.data.transform(turn)


def export(variant, path):
    if variant == "default-options":
        options = {}
    else:
        scale = 1 if variant == "scale-1" else 1000
        options = {"forward_axis": "NEGATIVE_Y", "up_axis": "Z", "global_scale": scale}
    bpy.ops.wm.obj_export(filepath=path, export_selected_objects=False, apply_modifiers=True, export_uv=True,
                          export_normals=True, export_materials=True, export_triangulated_mesh=False, **options)


for variant in variants:
    bpy.ops.wm.read_factory_settings(use_empty=True)
    model(variant)
    export(variant, os.path.join(out_dir, variant + ".obj"))

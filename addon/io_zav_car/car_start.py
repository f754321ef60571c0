"""Add > "Zav Car Start": a car-sized block to model a new car from, with the
five markers placed, the four slot materials and UVs inside the painted rows."""

import bpy
from bpy_extras.io_utils import axis_conversion
from mathutils import Vector

from . import tavrel

# About the demo car's body, narrower than its tyres so they show, and where its
# parts go, in game units (x right, y forwards, z up).
HALF_WIDTH, HALF_LENGTH, FLOOR, ROOF = 600, 2400, 100, 900
MARKER_PLACES = {
    "helmet": (0, -380, 770),
    "front-left-tyre": (-780, 1450, 340),
    "front-right-tyre": (780, 1450, 340),
    "rear-left-tyre": (-760, -1650, 340),
    "rear-right-tyre": (760, -1650, 340),
}
# A livery item fills the top 164 of a slot's 256 rows; only those are painted.
PAINTED_FROM_V = 1 - 160 / 256

# Each face of the block (corners counter-clockwise seen from outside) and its slot.
CORNERS = [(-1, -1, 0), (1, -1, 0), (1, 1, 0), (-1, 1, 0), (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]
FACES = [
    ((4, 5, 6, 7), "slot1"),  # roof: the livery
    ((0, 3, 2, 1), "slot4"),  # floor: the chassis
    ((0, 1, 5, 4), "slot2"),  # back
    ((2, 3, 7, 6), "slot2"),  # front
    ((1, 2, 6, 5), "slot3"),  # right
    ((3, 0, 4, 7), "slot3"),  # left
]
FACE_UVS = [(0.02, PAINTED_FROM_V), (0.98, PAINTED_FROM_V), (0.98, 0.98), (0.02, 0.98)]


def to_blender(place):
    """A place in game units where the importer puts it: on the wheels, in metres."""
    turn = axis_conversion(from_forward="-Y", from_up="Z").to_4x4()
    return (turn @ Vector(place)) * tavrel.TO_METRES


def _material(name):
    return bpy.data.materials.get(name) or bpy.data.materials.new(name)


def add_car_start(context):
    corners = [to_blender((x * HALF_WIDTH, y * HALF_LENGTH, FLOOR if z == 0 else ROOF)) for x, y, z in CORNERS]
    mesh = bpy.data.meshes.new("car")
    mesh.from_pydata(corners, [], [face for face, _ in FACES])
    for slot in ("slot1", "slot2", "slot3", "slot4"):
        mesh.materials.append(_material(slot))
    uvs = mesh.uv_layers.new(name="UVMap")
    for polygon, (_, slot) in zip(mesh.polygons, FACES):
        polygon.material_index = mesh.materials.find(slot)
        for corner, loop in enumerate(polygon.loop_indices):
            uvs.data[loop].uv = FACE_UVS[corner]
    mesh.validate()
    car = bpy.data.objects.new("car", mesh)
    car[tavrel.KIND] = "car"
    context.collection.objects.link(car)
    for name, place in MARKER_PLACES.items():
        marker_mesh = bpy.data.meshes.new(name)
        marker_mesh.from_pydata([to_blender(place)], [], [])
        marker = bpy.data.objects.new(name, marker_mesh)
        marker.parent = car
        context.collection.objects.link(marker)
    return car


class AddZavCarStart(bpy.types.Operator):
    """A car-sized block with the markers, slot materials and UVs a new Zav car needs"""

    bl_idname = "object.zav_car_start"
    bl_label = "Zav Car Start"
    bl_options = {"REGISTER", "UNDO"}

    def execute(self, context):
        car = add_car_start(context)
        for other in context.selected_objects:
            other.select_set(False)
        car.select_set(True)
        context.view_layer.objects.active = car
        return {"FINISHED"}

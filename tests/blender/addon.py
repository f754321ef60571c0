# The add-on in the real Blender, installed from its zip as a player installs it:
# it registers, imports the demo game's car from zav.exe standing on its wheels
# in metres, refuses a car scaled as a whole with tavrel-cli's own words, sends a
# car with one point moved into the game, then a new car of another number of
# vertices, then the start block, and unregisters cleanly. Taken "All the Same",
# the scaled car is written.
#
#   BLENDER_USER_SCRIPTS=DIR blender --background --factory-startup --python addon.py -- ADDON_ZIP GAME_DIR
import shutil
import sys

import bmesh
import bpy

addon_zip, game = sys.argv[sys.argv.index("--") + 1:]


def check(condition, what):
    if not condition:
        raise SystemExit("addon.py: " + what)


bpy.ops.preferences.addon_install(filepath=addon_zip)
bpy.ops.preferences.addon_enable(module="io_zav_car")
check(hasattr(bpy.types, "IMPORT_SCENE_OT_zav_car") and hasattr(bpy.types, "EXPORT_SCENE_OT_zav_car"),
      "the operators are registered")

for obj in list(bpy.data.objects):
    bpy.data.objects.remove(obj)
bpy.ops.import_scene.zav_car(filepath=game + "/zav.exe")
car = bpy.context.active_object
check(car is not None and car.name == "car", "the car is the active object")
size = car.dimensions
check(1.5 < size.x < 2.5 and 4 < size.y < 6 and 0.5 < size.z < 1.5, "the car stands on its wheels in metres: %s" % size)
check(min(v.co.z for v in car.data.vertices) > -0.1, "the car stands on the ground")
check({"slot1", "slot2", "slot3", "slot4"} <= {m.name for m in car.data.materials}, "the car has its slot materials")
check(all(img.packed_file for img in bpy.data.images if img.source == "FILE"), "the slot pictures are kept in the file")
slot1 = next(node.image for node in bpy.data.materials["slot1"].node_tree.nodes if node.type == "TEX_IMAGE")
bottom = list(slot1.pixels[0:4])  # the bottom-left pixel, striped: no livery item fills it
check(bottom[0] >= 0.5 and bottom[0] > bottom[1] + 0.2, "the unpainted rows are marked: %s" % bottom)

# A blue rectangle painted on slot 1, 20 x 10 pixels from (100, 30) of the item, goes into the livery.
width, height = slot1.size
pixels = list(slot1.pixels)
for row in range(30, 40):
    for column in range(100, 120):
        at = ((height - 1 - row) * width + column) * 4
        pixels[at:at + 4] = [0.0, 0.0, 1.0, 1.0]
slot1.pixels = pixels
bpy.ops.export_scene.zav_livery()

# Scaled as a whole, it is refused with tavrel-cli's words, and nothing is patched.
car.scale = (2, 2, 2)
try:
    bpy.ops.export_scene.zav_car(into_game=True)
    raise SystemExit("addon.py: a car scaled as a whole was exported")
except RuntimeError as refusal:
    print("REFUSED:", refusal)
    check("car: the whole car is 2.0 times larger than before" in str(refusal), "the refusal says why, of the car")
    check('Choose "All the Same"' in str(refusal) and "--force" not in str(refusal),
          "the refusal names the add-on's option, not the command line's")
# Taken all the same, it is written as it stands.
bpy.ops.export_scene.zav_car(filepath=game + "/../scaled.cs3", all_the_same=True)
car.scale = (1, 1, 1)

car.data.vertices[5].co.z += 0.01
bpy.ops.export_scene.zav_car(into_game=True)
shutil.copy(game + "/zav.exe", game + "/points-route.exe")

# Another number of vertices: a new car over the one it came from, with its markers.
check(sorted(child.name for child in car.children) ==
      ["front-left-tyre", "front-right-tyre", "helmet", "rear-left-tyre", "rear-right-tyre"],
      "the car has its markers: %s" % sorted(child.name for child in car.children))
mesh = bmesh.new()
mesh.from_mesh(car.data)
mesh.edges.ensure_lookup_table()
bmesh.ops.subdivide_edges(mesh, edges=[mesh.edges[0]], cuts=1)
mesh.to_mesh(car.data)
mesh.free()
bpy.ops.export_scene.zav_car(into_game=True)
bpy.ops.export_scene.zav_car(filepath=game + "/../mine.cs3")  # and to a file, with its own mapping
shutil.copy(game + "/zav.exe", game + "/new-car.exe")

# The start block goes into the game as it stands: its markers are where the parts go.
bpy.ops.object.zav_car_start()
start = bpy.context.active_object
check(len(start.children) == 5 and len(start.data.vertices) == 8, "the start block has its markers")
bpy.ops.export_scene.zav_car(into_game=True, game_exe=game + "/zav.exe")

bpy.ops.preferences.addon_disable(module="io_zav_car")
check(not hasattr(bpy.types, "IMPORT_SCENE_OT_zav_car"), "the operators are unregistered")
print("ADDON OK")

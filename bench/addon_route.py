# The whole route of a new car through the add-on, as a modder takes it: the start
# block, a few modelling operators, a stripe painted on the roof, the car into the
# game and the livery into its JAM file. Run by bench/addon_route.sh.
import sys
import time

import bmesh
import bpy

addon_zip, game = sys.argv[sys.argv.index("--") + 1:]
start = time.monotonic()
bpy.ops.preferences.addon_install(filepath=addon_zip)
bpy.ops.preferences.addon_enable(module="io_zav_car")
for obj in list(bpy.data.objects):
    bpy.data.objects.remove(obj)
bpy.ops.import_scene.zav_car(filepath=game + "/zav.exe")  # the game's car, for its pictures
game_car = bpy.context.active_object
bpy.ops.object.zav_car_start()
car = bpy.context.active_object

# Modelling: a nose narrower than the tail, a raised cockpit.
mesh = bmesh.new()
mesh.from_mesh(car.data)
front = [v for v in mesh.verts if v.co.y < 0]
bmesh.ops.scale(mesh, vec=(0.6, 1.0, 0.8), verts=front, space=car.matrix_world)
roof = [f for f in mesh.faces if f.normal.z > 0.9]
bmesh.ops.inset_region(mesh, faces=roof, thickness=0.15)
mesh.to_mesh(car.data)
mesh.free()

# The game car's slot pictures on the new car, and a stripe painted on slot 1.
for index, material in enumerate(car.data.materials):
    car.data.materials[index] = game_car.data.materials[material.name]
slot1 = next(node.image for node in bpy.data.materials["slot1"].node_tree.nodes if node.type == "TEX_IMAGE")
width, height = slot1.size
pixels = list(slot1.pixels)
for row in range(60, 70):
    for column in range(width):
        at = ((height - 1 - row) * width + column) * 4
        pixels[at:at + 4] = [1.0, 1.0, 1.0, 1.0]
slot1.pixels = pixels

bpy.ops.export_scene.zav_car(into_game=True, game_exe=game + "/zav.exe")
game_car.select_set(True)
bpy.context.view_layer.objects.active = game_car
bpy.ops.export_scene.zav_livery()
print("ROUTE %.1f s in Blender" % (time.monotonic() - start))

# The WaveFront car, imported with the README's options, seen from where the
# car view's "top" view looks: 8000 units above the origin, 45 degrees high,
# the nose to the right. Written as an RGBA picture whose alpha is the car.
#
#   blender --background --factory-startup --python top_view_render.py -- CAR.obj OUT.png W H
import math
import sys

import bpy

car, out, width, height = sys.argv[sys.argv.index("--") + 1:]

bpy.ops.object.select_all(action="SELECT")
bpy.ops.object.delete()
bpy.ops.wm.obj_import(filepath=car, forward_axis="NEGATIVE_Y", up_axis="Z", global_scale=0.001)

# The view's eye sees model -x upwards and +y to the right; the import puts
# model (x, y, z) at (-x, -y, z), so up is +X and right is -Y here: a camera
# looking down, turned -90 degrees about Z.
data = bpy.data.cameras.new("top")
data.sensor_fit = "VERTICAL"
data.angle_y = math.radians(45)
data.clip_start = 0.1
data.clip_end = 20
camera = bpy.data.objects.new("top", data)
camera.location = (0, 0, 8)
camera.rotation_euler = (0, 0, math.radians(-90))
scene = bpy.context.scene
scene.collection.objects.link(camera)
scene.camera = camera

# Only the coverage matters: one sample near each pixel's centre, as the
# view's rasteriser takes, and no light bounces.
scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 1
scene.cycles.use_denoising = False
scene.cycles.max_bounces = 0
scene.cycles.filter_width = 0.01
scene.render.film_transparent = True
scene.render.resolution_x = int(width)
scene.render.resolution_y = int(height)
scene.render.resolution_percentage = 100
scene.render.pixel_aspect_x = scene.render.pixel_aspect_y = 1
scene.render.image_settings.file_format = "PNG"
scene.render.image_settings.color_mode = "RGBA"
scene.render.filepath = out
bpy.ops.render.render(write_still=True)

"""File > Export > "Zav Livery": the car's slot pictures 1 to 3, as painted in
Blender, back into the items of the livery's JAM file (tavrel-cli jam import-png:
only the item's own rows, the nearest colours its palette shows, a backup first)."""

import json
import os
import tempfile

import bpy

from . import tavrel

LIVERY_SLOTS = 3  # slot 4 is the chassis, which every car shares


def slot_image(obj, slot):
    """The picture the car's material slotN shows, or None."""
    material = bpy.data.materials.get("slot%d" % slot)
    if material is None or material.name not in obj.data.materials or not material.node_tree:
        return None
    return next((node.image for node in material.node_tree.nodes if node.type == "TEX_IMAGE" and node.image), None)


def save_item_picture(image, width, height, path):
    """The top-left width x height of the slot's picture as a PNG: the rows a livery item fills."""
    full_width, full_height = image.size
    if width > full_width or height > full_height:
        raise tavrel.Refused("%s is %d x %d pixels, smaller than its item (%d x %d)" %
                             (image.name, full_width, full_height, width, height))
    pixels = list(image.pixels)
    rows = []
    # Blender keeps rows bottom first; the item's rows are the picture's top ones.
    for row in range(full_height - height, full_height):
        start = row * full_width * 4
        rows.extend(pixels[start:start + width * 4])
    item = bpy.data.images.new("zav-item", width, height, alpha=True)
    try:
        item.pixels = rows
        item.filepath_raw = path
        item.file_format = "PNG"
        item.save()
    finally:
        bpy.data.images.remove(item)


def export_livery(context, obj, all_the_same=False):
    """Each painted slot into its livery item; what tavrel-cli said, as lines. All of them go into
    a copy of the JAM file first, so that a refusal of any comes before the first is written."""
    game = obj.get(tavrel.GAME)
    if not game:
        raise tavrel.Refused("The car's pictures did not come from a game folder: import it from the game first")
    jam = os.path.join(game, "zavjams", "Liveries", obj.get(tavrel.LIVERY, tavrel.DEFAULT_LIVERY))
    items = json.loads(tavrel.run(context, "jam", "info", jam))["items"]
    force = ["--force"] if all_the_same else []
    with tempfile.TemporaryDirectory() as work:
        imports = []
        for slot in range(1, min(LIVERY_SLOTS, len(items)) + 1):
            image = slot_image(obj, slot)
            # An unpainted slot is its item already: tavrel-cli writes nothing for it.
            if image is None:
                continue
            picture = os.path.join(work, "slot%d.png" % slot)
            save_item_picture(image, items[slot - 1]["width"], items[slot - 1]["height"], picture)
            imports.append(["jam", "import-png", jam, "--item", slot - 1, picture, *force])
        tavrel.rehearse(context, jam, os.path.join(work, "rehearsal"), imports)
        said = []
        for command in imports:
            try:
                said.append(tavrel.run(context, *command).strip())
            except tavrel.Refused as refusal:
                raise tavrel.after(said, refusal) from refusal
    return said or ["The car has no slot pictures: nothing was written"]


class ExportZavLivery(bpy.types.Operator):
    """Write the car's painted slot pictures into its livery's JAM file"""

    bl_idname = "export_scene.zav_livery"
    bl_label = "Export Zav Livery"
    bl_options = {"REGISTER"}

    all_the_same: bpy.props.BoolProperty(name=tavrel.ALL_THE_SAME,
                                         description="Write a picture even when it changes canvas bytes that other "
                                         "items share", default=False)

    def invoke(self, context, event):
        return context.window_manager.invoke_props_dialog(self)

    def execute(self, context):
        obj = context.active_object
        if obj is None or obj.type != "MESH":
            self.report({"ERROR"}, "Select the car's mesh first")
            return {"CANCELLED"}
        try:
            said = export_livery(context, obj, self.all_the_same)
        except tavrel.Refused as refusal:
            self.report({"ERROR"}, str(refusal))
            return {"CANCELLED"}
        self.report({"INFO"}, tavrel.one_line(said))
        return {"FINISHED"}

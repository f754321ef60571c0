"""Zav cars in Blender: File > Import > "Zav Car" and File > Export > "Zav Car".

The add-on knows the options the game's shapes need (axes, scale, names), so a
modder sets none: it calls tavrel-cli for every byte it reads or writes, and
shows tavrel-cli's own words when something is refused.
"""

bl_info = {
    "name": "Zav Car",
    "author": "Tavrel",
    "version": (0, 1, 0),
    "blender": (3, 4, 0),
    "location": "File > Import > Zav Car, File > Export > Zav Car and Zav Livery, Add > Zav Car Start",
    "description": "Open a Zav car as it stands and send it back to its file or into the game",
    "category": "Import-Export",
}

import bpy

from . import car_start, export_car, import_car, livery


class ZavCarPreferences(bpy.types.AddonPreferences):
    bl_idname = __package__

    cli_path: bpy.props.StringProperty(
        name="tavrel-cli",
        description="The tavrel-cli program; empty: the one on PATH",
        subtype="FILE_PATH",
        default="",
    )

    def draw(self, context):
        self.layout.prop(self, "cli_path")


def _import_menu(self, context):
    self.layout.operator(import_car.ImportZavCar.bl_idname, text="Zav Car")


def _export_menu(self, context):
    self.layout.operator(export_car.ExportZavCar.bl_idname, text="Zav Car")
    self.layout.operator(livery.ExportZavLivery.bl_idname, text="Zav Livery")


def _add_menu(self, context):
    self.layout.operator(car_start.AddZavCarStart.bl_idname, text="Zav Car Start", icon="AUTO")


_classes = (ZavCarPreferences, import_car.ImportZavCar, export_car.ExportZavCar, livery.ExportZavLivery,
            car_start.AddZavCarStart)


def register():
    for cls in _classes:
        bpy.utils.register_class(cls)
    bpy.types.TOPBAR_MT_file_import.append(_import_menu)
    bpy.types.TOPBAR_MT_file_export.append(_export_menu)
    bpy.types.VIEW3D_MT_add.append(_add_menu)


def unregister():
    bpy.types.VIEW3D_MT_add.remove(_add_menu)
    bpy.types.TOPBAR_MT_file_export.remove(_export_menu)
    bpy.types.TOPBAR_MT_file_import.remove(_import_menu)
    for cls in reversed(_classes):
        bpy.utils.unregister_class(cls)

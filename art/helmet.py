# The soldier's helmet: a dome with a rim and a chin strap, placed about the head joint (the Helmet
# object of the Soldier prefab sits there), so that a scene can take it off him. Writes
# assets/models/helmet.glb.
#
#   blender -b --factory-startup --python art/helmet.py
#
# Materials, in this order, are the renderer's slots: 0 Helmet (the uniform's helmet colour comes from
# the game's catalogue through it), 1 Strap.
import os
import sys

import bmesh
import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "models", "helmet.glb")
sys.path.insert(0, HERE)
from shapes import apply_modifiers, clear_scene, cylinder, export, game, join, make_materials, order_materials, rounded_box, set_material, sphere  # noqa: E402

MATERIALS = [("Helmet", (0.33, 0.42, 0.18)), ("Strap", (0.23, 0.29, 0.16))]


def dome():
    shell = sphere("Dome", (0, 0.14, -0.005), 0.135, (1.0, 0.82, 1.08), rings=14, segments=28)
    bm = bmesh.new()
    bm.from_mesh(shell.data)
    bmesh.ops.delete(bm, geom=[v for v in bm.verts if v.co.z < game(0, 0.10, 0).z], context="VERTS")
    bm.to_mesh(shell.data)
    bm.free()
    solid = shell.modifiers.new("Shell", "SOLIDIFY")
    solid.thickness = 0.012
    apply_modifiers(shell)
    set_material(shell, "Helmet")
    rim = cylinder("Rim", (0, 0.105, -0.005), 0.15, 0.016, vertices=32)
    rim.scale = (1.0, 1.08, 1.0)
    bpy.ops.object.transform_apply(scale=True)
    set_material(rim, "Helmet")
    # A cover band round the dome, a little proud of it.
    band = cylinder("Band", (0, 0.125, -0.005), 0.138, 0.022, vertices=32)
    band.scale = (1.0, 1.08, 1.0)
    bpy.ops.object.transform_apply(scale=True)
    set_material(band, "Strap")
    return [shell, rim, band]


def straps():
    parts = []
    for side in (1, -1):
        strap = rounded_box("Strap", (side * 0.095, 0.04, 0.01), (0.012, 0.12, 0.02), bevel=0.004, segments=1)
        set_material(strap, "Strap")
        parts.append(strap)
    chin = rounded_box("Chin", (0, -0.02, 0.06), (0.17, 0.012, 0.03), bevel=0.004, segments=1)
    set_material(chin, "Strap")
    parts.append(chin)
    return parts


def main():
    clear_scene()
    make_materials(MATERIALS)
    helmet = join(dome() + straps(), "Helmet")
    order_materials(helmet, [name for name, _ in MATERIALS])
    bpy.ops.object.shade_smooth()
    helmet.data.use_auto_smooth = True
    helmet.data.auto_smooth_angle = 1.0
    print(f"helmet: {sum(len(p.vertices) - 2 for p in helmet.data.polygons)} triangles")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    export(os.path.normpath(OUT), export_skins=False, export_animations=False)


main()

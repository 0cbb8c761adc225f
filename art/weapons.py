# The soldier's rifle and knife, each a node of its own: the SoldierWeapons prefab draws them on the
# objects that follow his hands (and the rifle again slung on his back in the Soldier prefab). Writes
# assets/models/weapons.glb.
#
#   blender -b --factory-startup --python art/weapons.py
#
# The rifle lies along +z about its grip, muzzle forward at z 0.48 (where the prefab's muzzle flash
# sits), butt back at z -0.53, sights up; it wears 0 Metal, 1 Furniture (stock, grip and handguard).
# The knife lies along +z about the top of its grip, point forward at z 0.2, edge down; it wears
# 0 Blade, 1 Handle.
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "models", "weapons.glb")
sys.path.insert(0, HERE)
from shapes import clear_scene, cylinder, export, join_models, make_materials, rounded_box, set_material, tilted_box  # noqa: E402

MATERIALS = [("Metal", (0.11, 0.11, 0.12)), ("Furniture", (0.2, 0.19, 0.15)), ("Blade", (0.62, 0.64, 0.66)),
             ("Handle", (0.12, 0.1, 0.08))]


def box(name, centre, size, material, bevel=0.006, segments=1, tilt=0.0):
    """A rounded box; `tilt` degrees about the game's x axis tip its front (+z) down."""
    obj = tilted_box(name, centre, size, tilt, bevel=bevel, segments=segments) if tilt else rounded_box(name, centre, size, bevel=bevel, segments=segments)
    set_material(obj, material)
    return obj


def tube(name, centre, radius, length, material, vertices=16):
    obj = cylinder(name, centre, radius, length, vertices=vertices, axis="z")
    set_material(obj, material)
    return obj


def rifle():
    p = []
    # Receiver, with the ejection port's cover and the carry rail on top.
    p.append(box("Receiver", (0, 0.0, -0.02), (0.05, 0.075, 0.3), "Metal", bevel=0.01, segments=2))
    p.append(box("Rail", (0, 0.045, -0.02), (0.026, 0.016, 0.26), "Metal", bevel=0.003))
    p.append(box("PortCover", (-0.026, 0.008, 0.02), (0.004, 0.03, 0.08), "Metal", bevel=0.001))
    # Handguard, barrel, front sight and flash hider.
    p.append(tube("Handguard", (0, 0.0, 0.2), 0.028, 0.18, "Furniture", vertices=12))
    for z in (0.14, 0.18, 0.22, 0.26):
        p.append(box("Vent", (0, 0.027, z), (0.02, 0.006, 0.012), "Metal", bevel=0.002))
    p.append(tube("Barrel", (0, 0.0, 0.36), 0.011, 0.22, "Metal", vertices=12))
    p.append(box("FrontSight", (0, 0.04, 0.33), (0.012, 0.06, 0.02), "Metal", bevel=0.003))
    p.append(tube("FlashHider", (0, 0.0, 0.46), 0.015, 0.05, "Metal", vertices=10))
    p.append(box("RearSight", (0, 0.065, -0.1), (0.02, 0.022, 0.03), "Metal", bevel=0.003))
    # Magazine, curved forward, and the trigger guard and pistol grip below.
    for i in range(4):
        p.append(box("Magazine", (0, -0.07 - i * 0.04, 0.07 + i * 0.012), (0.028, 0.045, 0.07), "Metal", bevel=0.004, tilt=-12 - i * 4))
    p.append(box("Guard", (0, -0.055, -0.04), (0.012, 0.01, 0.07), "Metal", bevel=0.002))
    p.append(box("Grip", (0, -0.08, -0.1), (0.034, 0.1, 0.045), "Furniture", bevel=0.01, segments=2, tilt=-18))
    # Stock: a tapered wedge to a rubber butt pad.
    p.append(box("Stock", (0, -0.02, -0.33), (0.04, 0.07, 0.22), "Furniture", bevel=0.012, segments=2, tilt=-6))
    p.append(box("StockHeel", (0, -0.045, -0.42), (0.042, 0.1, 0.09), "Furniture", bevel=0.014, segments=2))
    p.append(box("ButtPad", (0, -0.045, -0.475), (0.044, 0.105, 0.02), "Metal", bevel=0.006))
    p.append(box("SlingLoop", (0, -0.085, -0.38), (0.01, 0.02, 0.03), "Metal", bevel=0.002))
    return p


def knife():
    p = []
    # The blade tapers to its point in three steps, with a darker back along its spine.
    for i, (z, length, height) in enumerate(((0.03, 0.06, 0.034), (0.09, 0.06, 0.03), (0.145, 0.05, 0.022))):
        p.append(box("Blade", (0, -0.002 * i, z), (0.006, height, length), "Blade", bevel=0.0025))
    tip = box("Tip", (0, -0.006, 0.185), (0.005, 0.016, 0.03), "Blade", bevel=0.002, tilt=20)
    p.append(tip)
    p.append(box("Spine", (0, 0.016, 0.08), (0.007, 0.004, 0.14), "Handle", bevel=0.001))
    p.append(box("Guard", (0, 0.0, -0.002), (0.014, 0.06, 0.008), "Handle", bevel=0.002))
    p.append(tube("Handle", (0, 0.0, -0.05), 0.014, 0.09, "Handle", vertices=10))
    for z in (-0.025, -0.05, -0.075):
        p.append(tube("Ring", (0, 0.0, z), 0.0155, 0.006, "Handle", vertices=10))
    p.append(tube("Pommel", (0, 0.0, -0.1), 0.016, 0.012, "Blade", vertices=10))
    return p


def main():
    clear_scene()
    make_materials(MATERIALS)
    triangles = join_models((("Rifle", rifle(), ["Metal", "Furniture"]), ("Knife", knife(), ["Blade", "Handle"])))
    print(f"weapons: {triangles} triangles")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    export(os.path.normpath(OUT), export_skins=False, export_animations=False)


main()

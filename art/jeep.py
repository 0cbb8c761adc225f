# The jeep: a body (tub, hood with a slotted grille, fenders, doors with handles, bumpers, headlights,
# side and tail lamps, windscreen frame, dashboard, seats and the spare wheel on the tail), its canvas
# top, a wheel and a steering wheel, each a node of its own so that the Jeep prefab draws the body once,
# the top on an object a scene can hide, a wheel on each wheel collider's turning model and the steering
# wheel on the object the driver's hands turn. Writes assets/models/jeep.glb.
#
#   blender -b --factory-startup --python art/jeep.py
#
# The body's materials, in this order, are the renderer's slots: 0 Paint, 1 Trim, 2 Seat, 3 Tyre,
# 4 Lamp, 5 TailLamp; the top 0 Canvas, 1 Trim; the wheel 0 Tyre, 1 Hub; the steering wheel 0 Grip,
# 1 Metal. The body sits about the
# jeep's origin as the prefab lays it out (+z forward, wheels at x +-0.9, z +-1.4, 0.1 below it); the
# wheel about its axle (along x), the steering wheel about its hub (its rim in the x-z plane).
import math
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "models", "jeep.glb")
sys.path.insert(0, HERE)
from shapes import (apply_modifiers, clear_scene, cylinder, export, game, join_models, make_materials, rounded_box,  # noqa: E402
                    set_material, tilted_box)

MATERIALS = [
    ("Paint", (0.34, 0.40, 0.23)), ("Trim", (0.17, 0.17, 0.17)), ("Seat", (0.23, 0.18, 0.14)),
    ("Tyre", (0.09, 0.09, 0.09)), ("Lamp", (1.0, 0.95, 0.69)), ("Hub", (0.5, 0.52, 0.5)),
    ("Grip", (0.1, 0.1, 0.1)), ("Metal", (0.55, 0.57, 0.6)), ("TailLamp", (0.78, 0.08, 0.05)), ("Canvas", (0.36, 0.37, 0.26)),
]


def box(name, centre, size, material, bevel=0.03, segments=2):
    obj = rounded_box(name, centre, size, bevel=bevel, segments=segments)
    set_material(obj, material)
    return obj


def tyre(name, centre, radius, width, axis="x"):
    """A tyre with rounded shoulders and tread blocks, about an axle along `axis`."""
    parts = []
    body = cylinder(name, centre, radius, width, vertices=32, axis=axis)
    bevel = body.modifiers.new("Shoulder", "BEVEL")
    bevel.width = width * 0.3
    bevel.segments = 3
    apply_modifiers(body)
    set_material(body, "Tyre")
    parts.append(body)
    for i in range(16):
        a = 2 * math.pi * i / 16
        # A tread block on the rolling face: tangent across the tyre, radial out of it.
        if axis == "x":
            at = (centre[0], centre[1] + math.sin(a) * radius, centre[2] + math.cos(a) * radius)
            block = rounded_box("Tread", at, (width * 0.8, 0.05, 0.07), bevel=0.01, segments=1)
            block.rotation_euler = (-a, 0, 0)
        else:
            at = (centre[0] + math.sin(a) * radius, centre[1] + math.cos(a) * radius, centre[2])
            block = rounded_box("Tread", at, (0.07, 0.05, width * 0.8), bevel=0.01, segments=1)
            block.rotation_euler = (0, a, 0)
        bpy.ops.object.transform_apply(rotation=True)
        set_material(block, "Tyre")
        parts.append(block)
    return parts


def body():
    p = []
    p.append(box("Tub", (0, 0.2, -0.45), (1.66, 0.56, 2.9), "Paint", bevel=0.06, segments=3))
    p.append(box("Hood", (0, 0.36, 1.45), (1.5, 0.34, 1.34), "Paint", bevel=0.07, segments=3))
    p.append(box("Cowl", (0, 0.52, 0.82), (1.62, 0.12, 0.18), "Paint", bevel=0.03))
    p.append(box("Grille", (0, 0.26, 2.12), (1.3, 0.42, 0.06), "Trim", bevel=0.015))
    for i in range(7):
        p.append(box("Slot", (-0.42 + i * 0.14, 0.28, 2.15), (0.05, 0.3, 0.03), "Paint", bevel=0.008, segments=1))
    for z in (2.16, -2.16):
        p.append(box("Bumper", (0, -0.08, z), (1.9, 0.16, 0.16), "Trim", bevel=0.03))
    for side in (-1, 1):
        for z in (1.4, -1.4):
            p.append(box("Fender", (side * 0.9, 0.38, z), (0.36, 0.06, 1.05), "Paint", bevel=0.025))
            p.append(box("FenderLip", (side * 1.07, 0.3, z), (0.03, 0.16, 1.05), "Paint", bevel=0.01, segments=1))
        p.append(box("Door", (side * 0.845, 0.3, 0.2), (0.03, 0.42, 0.8), "Paint", bevel=0.012, segments=1))
        p.append(box("Handle", (side * 0.87, 0.42, 0.0), (0.03, 0.03, 0.14), "Trim", bevel=0.008, segments=1))
        p.append(box("Step", (side * 0.9, -0.06, 0.0), (0.16, 0.04, 1.2), "Trim", bevel=0.01, segments=1))
        lamp = cylinder("Lamp", (side * 0.58, 0.38, 2.16), 0.1, 0.05, vertices=20, axis="z")
        set_material(lamp, "Lamp")
        ring = cylinder("LampRing", (side * 0.58, 0.38, 2.14), 0.125, 0.05, vertices=20, axis="z")
        set_material(ring, "Trim")
        p += [lamp, ring]
        # Tail lamps in the tail's corners, a small amber side lamp on each front fender.
        p.append(box("TailLamp", (side * 0.68, 0.3, -1.91), (0.16, 0.1, 0.04), "TailLamp", bevel=0.012, segments=1))
        p.append(box("TailRim", (side * 0.68, 0.3, -1.9), (0.2, 0.14, 0.03), "Trim", bevel=0.01, segments=1))
        side_lamp = cylinder("SideLamp", (side * 0.9, 0.43, 1.86), 0.045, 0.05, vertices=12, axis="z")
        set_material(side_lamp, "Lamp")
        p.append(side_lamp)
        p.append(box("Seat", (side * 0.42, 0.52, -0.45), (0.5, 0.14, 0.5), "Seat", bevel=0.05, segments=3))
        back = box("Backrest", (side * 0.42, 0.82, -0.72), (0.5, 0.58, 0.12), "Seat", bevel=0.05, segments=3)
        back.rotation_euler = (math.radians(10), 0, 0)
        bpy.ops.object.transform_apply(rotation=True)
        p.append(back)
        # The windscreen frame's sides.
        p.append(box("ScreenSide", (side * 0.78, 0.98, 0.76), (0.05, 0.72, 0.05), "Trim", bevel=0.012, segments=1))
    p.append(box("ScreenTop", (0, 1.33, 0.76), (1.61, 0.05, 0.05), "Trim", bevel=0.012, segments=1))
    p.append(box("ScreenFoot", (0, 0.64, 0.76), (1.61, 0.06, 0.06), "Trim", bevel=0.012, segments=1))
    p.append(box("Dashboard", (0, 0.62, 0.6), (1.56, 0.2, 0.24), "Trim", bevel=0.03))
    p += tyre("Spare", (0, 0.55, -2.06), 0.38, 0.24, axis="z")
    hub = cylinder("SpareHub", (0, 0.55, -2.2), 0.18, 0.05, vertices=20, axis="z")
    set_material(hub, "Trim")
    p.append(hub)
    return p


def top():
    """The canvas top over the seats, high enough for a helmet: a header sloping up from the windscreen's
    top rail to a roof on three bows, side rails along its edges, rear posts and a rear curtain with a
    window flap."""
    p = []
    roof = box("Roof", (0, 1.66, -0.62), (1.66, 0.05, 2.26), "Canvas", bevel=0.022, segments=3)
    # The canvas sags a little between the bows.
    for v in roof.data.vertices:
        if v.co.z > game(0, 1.66, 0).z:
            v.co.z -= 0.03 * (1 - (2 * v.co.x / 1.66) ** 2)
    p.append(roof)
    # Tipped front down onto the rail.
    header = tilted_box("Header", (0, 1.5, 0.64), (1.64, 0.04, 0.42), 52, bevel=0.015)
    set_material(header, "Canvas")
    p.append(header)
    for z in (0.45, -0.6, -1.62):
        bow = cylinder("Bow", (0, 1.62, z), 0.018, 1.6, vertices=10, axis="x")
        set_material(bow, "Trim")
        p.append(bow)
    for side in (-1, 1):
        rail = cylinder("Rail", (side * 0.8, 1.63, -0.62), 0.02, 2.26, vertices=10, axis="z")
        set_material(rail, "Trim")
        post = cylinder("RearPost", (side * 0.8, 1.06, -1.7), 0.025, 1.16, vertices=12)
        set_material(post, "Trim")
        flap = box("SideFlap", (side * 0.83, 1.56, -0.62), (0.02, 0.16, 2.2), "Canvas", bevel=0.008, segments=1)
        p += [rail, post, flap]
    curtain = box("Curtain", (0, 1.2, -1.74), (1.6, 0.86, 0.025), "Canvas", bevel=0.01, segments=1)
    window = box("Window", (0, 1.36, -1.757), (0.9, 0.26, 0.01), "Trim", bevel=0.004, segments=1)
    p += [curtain, window]
    for x in (-0.5, 0, 0.5):
        p.append(box("Strap", (x, 0.81, -1.76), (0.05, 0.08, 0.02), "Trim", bevel=0.005, segments=1))
    return p


def wheel():
    p = tyre("Wheel", (0, 0, 0), 0.36, 0.3)
    hub = cylinder("Hub", (0, 0, 0), 0.22, 0.31, vertices=24, axis="x")
    set_material(hub, "Hub")
    cap = cylinder("Cap", (0, 0, 0), 0.07, 0.34, vertices=12, axis="x")
    set_material(cap, "Hub")
    p += [hub, cap]
    for i in range(5):
        a = 2 * math.pi * i / 5
        nut = cylinder("Nut", (0, math.sin(a) * 0.13, math.cos(a) * 0.13), 0.02, 0.33, vertices=6, axis="x")
        set_material(nut, "Tyre")
        p.append(nut)
    return p


def steering():
    bpy.ops.mesh.primitive_torus_add(major_radius=0.19, minor_radius=0.018, major_segments=32, minor_segments=8, location=game(0, 0, 0))
    rim = bpy.context.active_object
    rim.rotation_euler = (0, 0, 0)
    set_material(rim, "Grip")
    p = [rim]
    for i in range(3):
        a = 2 * math.pi * i / 3 + math.pi / 2
        spoke = rounded_box("Spoke", (math.cos(a) * 0.095, 0.0, math.sin(a) * 0.095), (0.19, 0.015, 0.03), bevel=0.006, segments=1)
        spoke.rotation_euler = (0, 0, -a)
        bpy.ops.object.transform_apply(rotation=True)
        set_material(spoke, "Metal")
        p.append(spoke)
    hub = cylinder("Boss", (0, 0, 0), 0.04, 0.04, vertices=16)
    set_material(hub, "Grip")
    column = cylinder("Column", (0, -0.25, 0), 0.025, 0.46, vertices=12)
    set_material(column, "Trim" if "Trim" in bpy.data.materials else "Metal")
    return p + [hub, column]


def main():
    clear_scene()
    make_materials(MATERIALS)
    triangles = join_models((("JeepBody", body(), ["Paint", "Trim", "Seat", "Tyre", "Lamp", "TailLamp"]), ("Wheel", wheel(), ["Tyre", "Hub"]),
                             ("Steering", steering(), ["Grip", "Metal", "Trim"]), ("JeepTop", top(), ["Canvas", "Trim"])))
    print(f"jeep: {triangles} triangles")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    export(os.path.normpath(OUT), export_skins=False, export_animations=False)


main()

# The soldier: one skinned mesh over the game's rig (Hips, Spine, Chest, Head, the arms and the legs,
# placed as the Soldier prefab places its joints), with a face, vest with pouches, pack, belt, boots and
# gloves. His helmet is a model of its own (helmet.py), worn on the head joint, so that a scene can show
# him bareheaded. His clips are keyed by soldier_clips.py. Writes assets/models/soldier.glb.
#
#   blender -b --factory-startup --python art/soldier.py
#
# Materials, in this order, are the renderer's slots: 0 Uniform, 1 Gear (the uniform's colours come from
# the game's catalogue through those slots), then Skin, Boots, Gloves and Eyes, drawn in the model's own
# colours. The bones all keep the rig's rest orientation (none is turned), so that the
# game's clips, written for unturned joints, pose the mesh as they posed the old body of parts.
import os
import sys

import bpy
import numpy as np
from mathutils import Vector

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from shapes import (apply_modifiers, clear_scene, cylinder, export, game, join, make_materials, order_materials,  # noqa: E402
                    rounded_box, set_material, sphere)
from soldier_clips import add_clips  # noqa: E402

OUT = os.path.join(HERE, "..", "assets", "models", "soldier.glb")


# Joints in the game's space, at rest: (name, parent, world position).
JOINTS = [
    ("Hips", None, (0, 0.92, 0)),
    ("Spine", "Hips", (0, 1.02, 0)),
    ("Chest", "Spine", (0, 1.18, 0)),
    ("Head", "Chest", (0, 1.50, 0)),
    ("ArmL", "Chest", (0.27, 1.32, 0)),
    ("ForearmL", "ArmL", (0.27, 1.02, 0)),
    ("ArmR", "Chest", (-0.27, 1.32, 0)),
    ("ForearmR", "ArmR", (-0.27, 1.02, 0)),
    ("LegL", "Hips", (0.1, 0.88, 0)),
    ("ShinL", "LegL", (0.1, 0.46, 0)),
    ("BootL", "ShinL", (0.1, 0.04, 0)),
    ("LegR", "Hips", (-0.1, 0.88, 0)),
    ("ShinR", "LegR", (-0.1, 0.46, 0)),
    ("BootR", "ShinR", (-0.1, 0.04, 0)),
]
POS = {name: np.array(p, dtype=float) for name, _, p in JOINTS}
# Where each bone's segment ends, for weighting: its child, or a point beyond for the last ones.
ENDS = {
    "Hips": POS["Spine"], "Spine": POS["Chest"], "Chest": POS["Chest"] + [0, 0.2, 0], "Head": POS["Head"] + [0, 0.28, 0],
    "ArmL": POS["ForearmL"], "ForearmL": POS["ForearmL"] + [0, -0.38, 0],
    "ArmR": POS["ForearmR"], "ForearmR": POS["ForearmR"] + [0, -0.38, 0],
    "LegL": POS["ShinL"], "ShinL": POS["BootL"], "BootL": POS["BootL"] + [0, -0.04, 0.2],
    "LegR": POS["ShinR"], "ShinR": POS["BootR"], "BootR": POS["BootR"] + [0, -0.04, 0.2],
}

MATERIALS = [
    ("Uniform", (0.31, 0.42, 0.23)),
    ("Gear", (0.23, 0.29, 0.16)),
    ("Skin", (0.79, 0.60, 0.46)),
    ("Boots", (0.13, 0.11, 0.10)),
    ("Gloves", (0.16, 0.15, 0.13)),
    ("Eyes", (0.05, 0.05, 0.06)),
]


def make_armature():
    data = bpy.data.armatures.new("Soldier")
    rig = bpy.data.objects.new("Soldier", data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    bones = {}
    for name, parent, p in JOINTS:
        bone = data.edit_bones.new(name)
        bone.head = game(*p)
        # Every bone points up with no roll, which the exporter writes as an unturned joint.
        bone.tail = bone.head + Vector((0, 0, 0.08))
        bone.roll = 0.0
        if parent:
            bone.parent = bones[parent]
            bone.use_connect = False
        bones[name] = bone
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def body_skeleton():
    """The body as a skin-modifier graph: points (game space) with radii (x, z) and edges."""
    pts = []
    edges = []

    def add(p, rx, rz=None, link=None):
        pts.append((p, rx, rz if rz is not None else rx))
        if link is not None:
            edges.append((link, len(pts) - 1))
        return len(pts) - 1

    pelvis = add((0, 0.90, 0), 0.17, 0.12)
    waist = add((0, 1.02, 0), 0.15, 0.11, pelvis)
    chest = add((0, 1.20, 0), 0.19, 0.12, waist)
    neck = add((0, 1.40, 0), 0.06, 0.06, chest)
    add((0, 1.47, 0), 0.055, 0.055, neck)
    for side in (1, -1):
        shoulder = add((side * 0.2, 1.33, 0), 0.075, 0.07, chest)
        arm = add((side * 0.27, 1.30, 0), 0.065, 0.065, shoulder)
        elbow = add((side * 0.27, 1.02, 0), 0.05, 0.052, arm)
        wrist = add((side * 0.27, 0.76, 0.0), 0.04, 0.035, elbow)
        add((side * 0.27, 0.66, 0.01), 0.045, 0.03, wrist)
        hip = add((side * 0.1, 0.86, 0), 0.09, 0.095, pelvis)
        knee = add((side * 0.1, 0.46, 0.01), 0.065, 0.07, hip)
        add((side * 0.1, 0.14, 0.0), 0.05, 0.052, knee)
    return pts, edges


def skinned_body():
    pts, edges = body_skeleton()
    mesh = bpy.data.meshes.new("BodySkin")
    mesh.from_pydata([game(*p) for p, _, _ in pts], edges, [])
    obj = bpy.data.objects.new("BodySkin", mesh)
    bpy.context.scene.collection.objects.link(obj)
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.use_smooth_shade = True
    for i, (_, rx, rz) in enumerate(pts):
        mesh.skin_vertices[0].data[i].radius = (rx, rz)
    mesh.skin_vertices[0].data[0].use_root = True
    sub = obj.modifiers.new("Smooth", "SUBSURF")
    sub.levels = 1
    apply_modifiers(obj)
    return obj


def head_parts():
    parts = []
    head = sphere("Head", (0, 1.60, 0.005), 0.105, (0.95, 1.12, 1.0), rings=16, segments=24)
    set_material(head, "Skin")
    parts.append(head)
    nose = sphere("Nose", (0, 1.585, 0.105), 0.022, (0.8, 1.2, 1.0), rings=6, segments=10)
    set_material(nose, "Skin")
    parts.append(nose)
    for side in (1, -1):
        eye = sphere("Eye", (side * 0.038, 1.625, 0.092), 0.014, (1.2, 0.8, 0.6), rings=6, segments=10)
        set_material(eye, "Eyes")
        brow = rounded_box("Brow", (side * 0.04, 1.655, 0.095), (0.045, 0.010, 0.012), bevel=0.004, segments=1)
        set_material(brow, "Eyes")
        ear = sphere("Ear", (side * 0.1, 1.6, 0.0), 0.025, (0.5, 1.0, 0.8), rings=6, segments=10)
        set_material(ear, "Skin")
        parts += [eye, brow, ear]
    mouth = rounded_box("Mouth", (0, 1.54, 0.098), (0.045, 0.007, 0.01), bevel=0.003, segments=1)
    set_material(mouth, "Eyes")
    parts.append(mouth)
    return parts


def gear_parts():
    parts = []
    vest = rounded_box("Vest", (0, 1.22, 0.0), (0.44, 0.30, 0.29), bevel=0.05, segments=3)
    set_material(vest, "Gear")
    parts.append(vest)
    # Pouches across the front of the vest, and two on the belt.
    for i, x in enumerate((-0.13, -0.045, 0.045, 0.13)):
        pouch = rounded_box("Pouch", (x, 1.14, 0.155), (0.07, 0.09, 0.05), bevel=0.012, segments=2)
        set_material(pouch, "Gear")
        flap = rounded_box("Flap", (x, 1.19, 0.165), (0.074, 0.02, 0.045), bevel=0.006, segments=1)
        set_material(flap, "Uniform")
        parts += [pouch, flap]
    pack = rounded_box("Pack", (0, 1.20, -0.2), (0.3, 0.34, 0.13), bevel=0.04, segments=3)
    set_material(pack, "Gear")
    roll = cylinder("Roll", (0, 1.40, -0.2), 0.055, 0.32, vertices=16, axis="x")
    set_material(roll, "Uniform")
    parts += [pack, roll]
    for side in (1, -1):
        strapf = rounded_box("PackStrap", (side * 0.11, 1.28, 0.13), (0.04, 0.26, 0.02), bevel=0.006, segments=1)
        set_material(strapf, "Gear")
        parts.append(strapf)
    belt = cylinder("Belt", (0, 0.95, 0.0), 0.18, 0.06, vertices=32)
    belt.scale = (1.0, 0.72, 1.0)
    bpy.ops.object.transform_apply(scale=True)
    set_material(belt, "Gear")
    buckle = rounded_box("Buckle", (0, 0.95, 0.13), (0.06, 0.045, 0.02), bevel=0.005, segments=1)
    set_material(buckle, "Boots")
    parts += [belt, buckle]
    for side in (1, -1):
        pouch = rounded_box("BeltPouch", (side * 0.14, 0.93, 0.07), (0.07, 0.08, 0.06), bevel=0.012, segments=2)
        set_material(pouch, "Gear")
        boot = rounded_box("Boot", (side * 0.1, 0.07, 0.035), (0.13, 0.14, 0.27), bevel=0.035, segments=3)
        set_material(boot, "Boots")
        sole = rounded_box("Sole", (side * 0.1, 0.012, 0.035), (0.14, 0.025, 0.28), bevel=0.008, segments=1)
        set_material(sole, "Boots")
        cuff = cylinder("BootCuff", (side * 0.1, 0.17, 0.0), 0.062, 0.08, vertices=20)
        set_material(cuff, "Boots")
        glove = sphere("Glove", (side * 0.27, 0.68, 0.012), 0.05, (0.8, 1.25, 0.7), rings=8, segments=14)
        set_material(glove, "Gloves")
        knee = sphere("KneePad", (side * 0.1, 0.47, 0.06), 0.05, (1.0, 1.1, 0.5), rings=8, segments=14)
        set_material(knee, "Gear")
        parts += [pouch, boot, sole, cuff, glove, knee]
    return parts


def paint_body(body):
    """The skin mesh wears the uniform, with skin at the neck and gloves at the hands."""
    set_material(body, "Uniform")
    for name, _ in MATERIALS[1:]:
        body.data.materials.append(bpy.data.materials[name])
    order = [m.name for m in body.data.materials]
    for poly in body.data.polygons:
        c = poly.center
        gx, gy = -c.x, c.z
        # The neck only: the tops of the shoulders are the uniform's.
        if gy > 1.36 and abs(gx) < 0.1:
            poly.material_index = order.index("Skin")
        elif gy < 0.74 and abs(gx) > 0.2:
            poly.material_index = order.index("Gloves")


def segment_distance(points, a, b):
    ab = b - a
    t = np.clip(((points - a) @ ab) / max(ab @ ab, 1e-9), 0.0, 1.0)
    return np.linalg.norm(points - (a + t[:, None] * ab), axis=1)


def weight(obj, rig):
    """Each vertex follows the bones nearest it, blended over a few centimetres at the joints; a side's
    limb never pulls the other side, and the head and gear above the neck follow the head alone."""
    verts = np.array([(-v.co.x, v.co.z, -v.co.y) for v in obj.data.vertices])
    names = [n for n, _, _ in JOINTS]
    dist = np.stack([segment_distance(verts, POS[n], ENDS[n]) for n in names], axis=1)
    side = np.sign(verts[:, 0])
    # The middle of the torso follows the spine alone; below the hips only the very middle does, so that
    # the inner thighs, boots and soles go with their own leg.
    middle = ((np.abs(verts[:, 0]) < 0.05) & (verts[:, 1] > 0.8)) | ((np.abs(verts[:, 0]) < 0.015) & (verts[:, 1] <= 0.8))
    for j, n in enumerate(names):
        if n.endswith("L") or n.endswith("R"):
            own = 1.0 if n.endswith("L") else -1.0
            dist[(side * own < 0) | middle, j] = np.inf
    head = verts[:, 1] > 1.45
    dist[head, :] = np.inf
    dist[head, names.index("Head")] = 0.0
    w = 1.0 / np.maximum(dist, 0.004) ** 6
    w[~np.isfinite(dist)] = 0.0
    top = np.argsort(-w, axis=1)[:, :2]
    groups = {n: obj.vertex_groups.new(name=n) for n in names}
    for i in range(len(verts)):
        a, b = top[i]
        wa, wb = w[i, a], w[i, b]
        total = wa + wb
        groups[names[a]].add([i], float(wa / total), "REPLACE")
        if wb / total > 0.02:
            groups[names[b]].add([i], float(wb / total), "REPLACE")
    obj.parent = rig
    mod = obj.modifiers.new("Rig", "ARMATURE")
    mod.object = rig


def main():
    clear_scene()
    make_materials(MATERIALS)
    rig = make_armature()
    body = skinned_body()
    paint_body(body)
    mesh = join([body] + head_parts() + gear_parts(), "SoldierBody")
    order_materials(mesh, [name for name, _ in MATERIALS])
    bpy.ops.object.shade_smooth()
    mesh.data.use_auto_smooth = True
    mesh.data.auto_smooth_angle = 1.0
    weight(mesh, rig)
    print(f"soldier: {sum(len(p.vertices) - 2 for p in mesh.data.polygons)} triangles")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    clips = add_clips(rig)
    print(f"soldier: {len(clips)} clips")
    # Each clip keys only the joints it moves (the arms' clips leave the legs to the clip below them),
    # so the exporter writes the keys as they are instead of sampling every joint.
    export(os.path.normpath(OUT), export_skins=True, export_animations=True, export_force_sampling=False, export_nla_strips=True)


main()

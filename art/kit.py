# The obstacle kit and the props: a model for each drawn part of the course's prefabs (hurdle, climbing
# wall, crouch tube and its girders, crawl wire, balance beam with its decks and steps, pipes, pool
# edge, hazard plates, the tower's stages, lips and railings, sandbags, mines, barrels, crates, cones,
# targets, signs, cover walls, the flag). Writes assets/models/kit.glb.
#
#   blender -b --factory-startup --python art/kit.py
#
# Each part is drawn by the MeshRenderer of the prefab object that always drew it, whose transform,
# collider and first material stay as they are: the object's scale still gives its size. So that the
# object's scale does not stretch the bevels, each mesh is built at the object's size (read from its
# prefab) and then shrunk by that scale. A mesh's first material is the object's own (its surface keeps
# the soldier's steps as they were); the others are the model's colours, listed in MATERIALS.
import json
import math
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "models", "kit.glb")
PREFABS = os.path.join(HERE, "..", "assets", "prefabs")
sys.path.insert(0, HERE)
from shapes import (clear_scene, cylinder, export, game, join, make_materials, order_materials, rounded_box, set_material, smooth,  # noqa: E402
                    triangle_count)

# The slot-0 stand-in (the prefab's material replaces it) and the details' colours.
MATERIALS = [("Own", (0.6, 0.6, 0.6)), ("Dark", (0.08, 0.08, 0.08)), ("Bolt", (0.45, 0.46, 0.47)), ("Rope", (0.55, 0.45, 0.3)),
             ("White", (0.92, 0.92, 0.9)), ("Grout", (0.45, 0.47, 0.47)), ("Red", (0.7, 0.1, 0.08)), ("Hold", (0.85, 0.5, 0.1))]


def prefab_object(prefab, path):
    """The scale and primitive of the object at `path` in assets/prefabs/<prefab>.json."""
    with open(os.path.join(PREFABS, prefab + ".json")) as f:
        objects = json.load(f)["objects"]
    names = path.split("/")
    found = None
    for o in objects:
        if o["name"] == names[0]:
            found = o
    for name in names[1:]:
        found = next(c for c in found.get("children", []) if c["name"] == name)
    scale = found.get("transform", {}).get("scale", [1, 1, 1])
    mesh = "Cube"
    for c in found.get("components", []):
        if c["type"] == "MeshRenderer":
            mesh = c.get("fields", {}).get("mesh", "Cube")
    return scale, mesh


def box(name, centre, size, material="Own", bevel=0.01, segments=1):
    obj = rounded_box(name, centre, size, bevel=min(bevel, min(size) * 0.45), segments=segments)
    set_material(obj, material)
    return obj


def turned(obj, centre, rotation):
    """The object (built about the origin) turned by Blender Euler angles, then moved to `centre`."""
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    obj.rotation_euler = rotation
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    obj.location = game(*centre)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    return obj


def tube(name, centre, radius, length, material="Own", axis="y", vertices=20):
    obj = cylinder(name, centre, radius, length, vertices=vertices, axis=axis)
    set_material(obj, material)
    return obj


# ---- Builders: the part at its size (x, y, z in metres), about its centre ----

def bevelled(size, bevel=0.02):
    return [box("Block", (0, 0, 0), size, bevel=bevel, segments=2)]


def planks(size, stacked=1, count=None, gap=0.012):
    """Boards side by side, stacked along one axis (0 x, 1 y, 2 z), with a little gap between them."""
    n = count or max(1, round(size[stacked] / (0.16 if stacked == 1 else 0.2)))
    step = size[stacked] / n
    parts = []
    for i in range(n):
        centre = [0.0, 0.0, 0.0]
        centre[stacked] = -size[stacked] / 2 + step * (i + 0.5)
        board = list(size)
        board[stacked] = step - gap
        parts.append(box("Board", tuple(centre), tuple(board), bevel=0.01))
    return parts


def post(size, cap=True):
    sx, sy, sz = size
    parts = [box("Post", (0, 0, 0), size, bevel=min(sx, sz) * 0.2, segments=2)]
    if cap:
        parts.append(box("Cap", (0, sy / 2 - 0.02, 0), (sx * 1.15, 0.04, sz * 1.15), "Dark", bevel=0.008))
    return parts


def round_post(size):
    sx, sy, sz = size
    parts = [tube("Post", (0, 0, 0), sx / 2, sy, vertices=14)]
    parts.append(tube("Top", (0, sy / 2 - 0.01, 0), sx / 2 * 0.8, 0.03, "Dark", vertices=14))
    return parts


def striped_bar(size):
    """A bar in its colour with black bands, like a hazard pole."""
    sx, sy, sz = size
    parts = [box("Bar", (0, 0, 0), (sx, sy, sz), bevel=0.02, segments=2)]
    n = 6
    for i in range(n):
        x = -sx / 2 + sx * (i + 0.5) / n
        parts.append(box("Band", (x, 0, 0), (sx / (2 * n), sy * 1.02, sz * 1.02), "Dark", bevel=0.015, segments=2))
    return parts


def corrugated(size, axis="x"):
    """Corrugated sheet: ribs along its length, standing out of its faces (a wall's sides, a roof's top)."""
    sx, sy, sz = size
    parts = [box("Sheet", (0, 0, 0), size, bevel=0.02)]
    if axis == "x":
        n = max(2, round(sy / 0.14))
        for face in (-1, 1):
            for i in range(n):
                y = -sy / 2 + sy * (i + 0.5) / n
                parts.append(tube("Rib", (face * sx / 2, y, 0), 0.03, sz * 0.99, axis="z", vertices=8))
    else:
        n = max(2, round(sx / 0.14))
        for i in range(n):
            x = -sx / 2 + sx * (i + 0.5) / n
            parts.append(tube("Rib", (x, sy / 2, 0), 0.03, sz * 0.99, axis="z", vertices=8))
    return parts


def barbed(size):
    """A strand of barbed wire: a twisted pair with a barb every twenty centimetres or so."""
    sx, sy, sz = size
    parts = [tube("Strand", (0, 0.004, 0), 0.006, sx, axis="x", vertices=6), tube("Strand", (0, -0.004, 0), 0.006, sx, axis="x", vertices=6)]
    n = int(sx / 0.22)
    for i in range(n):
        x = -sx / 2 + (i + 0.5) * sx / n
        barb = box("Barb", (0, 0, 0), (0.008, 0.05, 0.008), bevel=0.002)
        parts.append(turned(barb, (x, 0, 0), (0.8 if i % 2 else -0.8, 0, 0.5)))
    return parts


def beam(size):
    """A timber beam with its grain in grooves and iron bands."""
    sx, sy, sz = size
    parts = [box("Beam", (0, 0, 0), size, bevel=0.025, segments=2)]
    for x in (-sx * 0.25, sx * 0.25):
        parts.append(box("Groove", (x, sy / 2 - 0.002, 0), (0.01, 0.006, sz * 0.96), "Dark", bevel=0.002))
    for z in (-sz * 0.45, 0, sz * 0.45):
        parts.append(box("Band", (0, 0, z), (sx * 1.04, sy * 1.04, 0.05), "Bolt", bevel=0.006))
    return parts


def trestle(size):
    sx, sy, sz = size
    parts = [box("Leg", (0, 0, 0), size, bevel=0.02, segments=2)]
    parts.append(box("Foot", (0, -sy / 2 + 0.03, 0), (sx * 1.5, 0.06, sz * 1.5), "Dark", bevel=0.01))
    return parts


def pipe(size):
    """A concrete or steel pipe: the shell with thicker rims at both ends, along y as the cylinder is."""
    sx, sy, sz = size
    r = sx / 2
    parts = [tube("Shell", (0, 0, 0), r, sy, vertices=28)]
    for y in (-sy / 2 + 0.06, sy / 2 - 0.06):
        parts.append(tube("Rim", (0, y, 0), r * 1.06, 0.12, "Bolt", vertices=28))
    for y in (-sy / 6, sy / 6):
        parts.append(tube("Seam", (0, y, 0), r * 1.01, 0.03, "Dark", vertices=28))
    return parts


def rail(size):
    sx, sy, sz = size
    parts = [tube("Rail", (0, 0, 0), sx / 2, sy, vertices=16)]
    for y in (-sy / 2 + 0.03, sy / 2 - 0.03):
        parts.append(tube("End", (0, y, 0), sx / 2 * 1.2, 0.06, "Dark", vertices=16))
    return parts


def drum(size):
    """A steel drum with rolling hoops, a top rim and a bung, and a warning band."""
    sx, sy, sz = size
    r = sx / 2
    parts = [tube("Drum", (0, 0, 0), r * 0.98, sy, vertices=28)]
    for y in (-sy / 2 + 0.02, sy / 2 - 0.02, -sy / 6, sy / 6):
        parts.append(tube("Hoop", (0, y, 0), r, 0.035, "Own", vertices=28))
    parts.append(tube("Band", (0, sy * 0.02, 0), r * 0.985, sy * 0.16, "White", vertices=28))
    parts.append(tube("Bung", (r * 0.5, sy / 2, 0), 0.03, 0.02, "Dark", vertices=10))
    return parts


def cone(size):
    """A traffic cone: a tapering body with white bands on a square base."""
    sx, sy, sz = size
    bpy.ops.mesh.primitive_cone_add(vertices=24, radius1=sx * 0.42, radius2=sx * 0.08, depth=sy * 0.92, location=(0, 0, 0.04 * sy))
    body = bpy.context.active_object
    set_material(body, "Own")
    parts = [body, box("Base", (0, -sy / 2 + 0.02, 0), (sx, 0.04, sz), "Dark", bevel=0.01)]
    for t, w in ((0.45, 0.12), (0.7, 0.08)):
        rr = sx * (0.42 - 0.34 * t) + 0.004
        bpy.ops.mesh.primitive_cone_add(vertices=24, radius1=rr + 0.01, radius2=rr - 0.012, depth=sy * w, location=(0, 0, -sy / 2 + sy * t))
        band = bpy.context.active_object
        set_material(band, "White")
        parts.append(band)
    return parts


def sandbags(size):
    """Rows of sandbags, each row set half a bag along from the one below."""
    sx, sy, sz = size
    parts = []
    rows = max(1, round(sy / 0.22))
    h = sy / rows
    long_axis = 0 if sx >= sz else 2
    length = sx if long_axis == 0 else sz
    bag = 0.7
    for r in range(rows):
        n = max(1, round(length / bag))
        w = length / n
        off = (w / 2) if r % 2 else 0
        for i in range(n + (1 if r % 2 else 0)):
            c = -length / 2 + w * (i + 0.5) - off
            lo, hi = max(-length / 2, c - w / 2), min(length / 2, c + w / 2)
            if hi - lo < 0.1:
                continue
            centre = (lo + hi) / 2
            y = -sy / 2 + h * (r + 0.5)
            if long_axis == 0:
                parts.append(box("Bag", (centre, y, 0), (hi - lo - 0.02, h * 0.98, sz * 0.96), bevel=h * 0.4, segments=1))
            else:
                parts.append(box("Bag", (0, y, centre), (sx * 0.96, h * 0.98, hi - lo - 0.02), bevel=h * 0.4, segments=1))
    return parts


def tiles(size, tile=0.5):
    """A wall faced with tiles, their joints darker, and a rounded coping along its top."""
    sx, sy, sz = size
    parts = [box("Core", (0, 0, 0), (sx * 0.96, sy, sz * 0.995), "Grout", bevel=0.01)]
    ny, nz = max(1, round(sy / tile)), max(1, round(sz / tile))
    for face in (-1, 1):
        for j in range(ny):
            for k in range(nz):
                y = -sy / 2 + sy * (j + 0.5) / ny
                z = -sz / 2 + sz * (k + 0.5) / nz
                parts.append(box("Tile", (face * sx * 0.485, y, z), (sx * 0.03, sy / ny - 0.012, sz / nz - 0.012), bevel=0.004))
    parts.append(box("Coping", (0, sy / 2 + 0.02, 0), (sx * 1.1, 0.05, sz), bevel=0.02, segments=2))
    return parts


def climb_block(size):
    """The climbing wall: vertical boards, a capping beam, and coloured holds on both faces."""
    sx, sy, sz = size
    parts = planks((sx, sy, sz), stacked=0)
    parts.append(box("Cap", (0, sy / 2 + 0.03, 0), (sx * 1.02, 0.06, sz * 1.2), "Dark", bevel=0.01))
    holds = [(-0.9, -0.6), (0.2, -0.8), (0.9, -0.3), (-0.4, -0.1), (0.5, 0.3), (-1.0, 0.5), (0.0, 0.7), (1.0, 0.9), (-0.6, 1.0)]
    for face in (-1, 1):
        for x, y in holds:
            if abs(x) < sx / 2 - 0.1 and abs(y) < sy / 2 - 0.1:
                parts.append(box("Hold", (x * face, y, face * (sz / 2 + 0.02)), (0.1, 0.07, 0.05), "Hold", bevel=0.02, segments=2))
    return parts


def tower_block(size):
    """A stage of the tower: a block with panel seams, bolts at the corners and a steel ladder on its side."""
    sx, sy, sz = size
    parts = [box("Block", (0, 0, 0), size, bevel=0.03, segments=2)]
    n = max(1, round(sz / 1.6))
    for i in range(1, n):
        z = -sz / 2 + sz * i / n
        for face in (-1, 1):
            parts.append(box("Seam", (face * sx / 2, 0, z), (0.012, sy * 0.96, 0.02), "Dark", bevel=0.003))
    parts.append(box("SeamTop", (0, sy / 2, 0), (sx * 0.9, 0.01, 0.02), "Dark", bevel=0.003))
    for fx in (-1, 1):
        for fz in (-1, 1):
            parts.append(tube("Bolt", (fx * (sx / 2 - 0.12), sy / 2, fz * (sz / 2 - 0.12)), 0.04, 0.03, "Bolt", vertices=8))
    # A ladder up the side, outside the collider's box only by its rails' thickness.
    for x in (-0.2, 0.2):
        parts.append(box("LadderRail", (sx / 2 + 0.025, 0, x - sz / 2 + 0.8), (0.04, sy, 0.04), "Bolt", bevel=0.006))
    for j in range(4):
        parts.append(tube("Rung", (sx / 2 + 0.025, -sy / 2 + sy * (j + 0.5) / 4, -sz / 2 + 0.8), 0.015, 0.4, "Bolt", axis="z", vertices=8))
    return parts


def target_board(size):
    """A paper target on a backing board with a dark edge (its rings are objects of their own)."""
    sx, sy, sz = size
    parts = [box("Board", (0, 0, 0), size, bevel=0.01)]
    parts.append(box("Frame", (0, 0, 0), (sx * 1.04, sy * 1.04, sz * 0.8), "Dark", bevel=0.01))
    return parts


def hazard_plate(size):
    """A steel plate with diagonal black warning stripes along its edges and a raised rim."""
    sx, sy, sz = size
    parts = [box("Plate", (0, 0, 0), size, bevel=0.01)]
    for side in (-1, 1):
        for i in range(int(sz / 0.5)):
            z = -sz / 2 + 0.25 + i * 0.5
            stripe = box("Stripe", (0, 0, 0), (0.08, 0.004, 0.3), "Dark", bevel=0.001)
            parts.append(turned(stripe, (side * (sx / 2 - 0.15), sy / 2 + 0.001, z), (0, 0, 0.7 * side)))
    return parts


def concrete_wall(size):
    """Cast concrete panels with a chamfered top, the seams between them and lifting eyes on top."""
    sx, sy, sz = size
    parts = [box("Wall", (0, 0, 0), size, bevel=0.04, segments=2)]
    n = max(1, round(sx / 1.0))
    for i in range(1, n):
        x = -sx / 2 + sx * i / n
        parts.append(box("Seam", (x, 0, 0), (0.02, sy * 0.98, sz * 1.01), "Grout", bevel=0.004))
    for i in range(n):
        x = -sx / 2 + sx * (i + 0.5) / n
        parts.append(tube("Eye", (x, sy / 2 + 0.02, 0), 0.03, 0.04, "Bolt", vertices=8))
    parts.append(box("Foot", (0, -sy / 2 + 0.05, 0), (sx * 1.005, 0.1, sz * 1.08), bevel=0.02))
    return parts


def frame(size):
    sx, sy, sz = size
    t = 0.06
    return [box("Top", (0, sy / 2 - t / 2, 0), (sx, t, sz), bevel=0.01), box("Bottom", (0, -sy / 2 + t / 2, 0), (sx, t, sz), bevel=0.01),
            box("Left", (-sx / 2 + t / 2, 0, 0), (t, sy, sz), bevel=0.01), box("Right", (sx / 2 - t / 2, 0, 0), (t, sy, sz), bevel=0.01)]


def deck(size):
    """A cast concrete deck or step: chamfered edges, a yellow painted nosing along its top front and
    back edges, and a seam down its sides."""
    sx, sy, sz = size
    parts = [box("Deck", (0, 0, 0), size, bevel=0.03, segments=2)]
    for z in (-1, 1):
        parts.append(box("Nosing", (0, sy / 2 - 0.02, z * (sz / 2 - 0.04)), (sx * 0.96, 0.045, 0.09), "Hold", bevel=0.01))
    for x in (-1, 1):
        parts.append(box("Seam", (x * sx / 2, 0, 0), (0.012, sy * 0.9, 0.02), "Grout", bevel=0.003))
    return parts


def girder(size):
    """A steel I-beam: two flanges and a web, along its longest side."""
    sx, sy, sz = size
    axis = max(range(3), key=lambda i: size[i])
    parts = []
    if axis == 0:  # across the roof: flanges on its front and back faces
        for z in (-1, 1):
            parts.append(box("Flange", (0, 0, z * (sz / 2 - 0.012)), (sx, sy, 0.024), bevel=0.004))
        parts.append(box("Web", (0, 0, 0), (sx, sy * 0.35, sz), bevel=0.004))
    else:  # standing up the side
        for z in (-1, 1):
            parts.append(box("Flange", (0, 0, z * (sz / 2 - 0.012)), (sx, sy, 0.024), bevel=0.004))
        parts.append(box("Web", (0, 0, 0), (sx * 0.35, sy, sz), bevel=0.004))
    for t in (-0.4, 0.0, 0.4):
        centre = [0.0, 0.0, sz / 2]
        centre[axis] = t * size[axis]
        parts.append(tube("Rivet", tuple(centre), 0.012, 0.012, "Bolt", axis="z", vertices=6))
    return parts


def railing(size):
    """A railing within its box: posts at both ends, a top rail and a middle rail between them."""
    sx, sy, sz = size
    parts = []
    for z in (-sz / 2 + 0.04, sz / 2 - 0.04):
        parts.append(box("Post", (0, 0, z), (sx * 0.8, sy, 0.06), bevel=0.01))
    for y in (sy / 2 - 0.03, 0.0):
        parts.append(tube("Rail", (0, y, 0), min(sx, 0.05) / 2, sz, axis="z", vertices=10))
    parts.append(box("Toe", (0, -sy / 2 + 0.05, 0), (sx * 0.6, 0.1, sz), "Dark", bevel=0.005))
    return parts


def crate(size):
    """A wooden crate: boarded sides with lighter battens along every edge."""
    sx, sy, sz = size
    parts = [box("Core", (0, 0, 0), (sx * 0.98, sy * 0.98, sz * 0.98), bevel=0.01)]
    t = 0.07
    for y in (-1, 1):
        for z in (-1, 1):
            parts.append(box("Batten", (0, y * (sy / 2 - t / 2), z * (sz / 2 - t / 2)), (sx, t, t), "Rope", bevel=0.01))
    for x in (-1, 1):
        for z in (-1, 1):
            parts.append(box("Batten", (x * (sx / 2 - t / 2), 0, z * (sz / 2 - t / 2)), (t, sy, t), "Rope", bevel=0.01))
        for y in (-1, 1):
            parts.append(box("Batten", (x * (sx / 2 - t / 2), y * (sy / 2 - t / 2), 0), (t, t, sz), "Rope", bevel=0.01))
    for i in (-1, 1):
        parts.append(box("Board", (0, i * sy / 6, sz / 2), (sx * 0.9, 0.01, 0.012), "Dark", bevel=0.002))
        parts.append(box("Board", (0, i * sy / 6, -sz / 2), (sx * 0.9, 0.01, 0.012), "Dark", bevel=0.002))
    return parts


def mine_plate(size):
    """A pressure plate: a rusty disc with a raised cap in the middle and bolts round its rim."""
    sx, sy, sz = size
    plate = tube("Plate", (0, 0, 0), sx / 2, sy, vertices=28)
    cap = tube("Cap", (0, sy / 2 + 0.01, 0), sx * 0.15, 0.02, "Dark", vertices=20)
    parts = [plate, cap]
    for i in range(8):
        a = 2 * math.pi * i / 8
        parts.append(tube("Bolt", (math.cos(a) * sx * 0.4, sy / 2 + 0.005, math.sin(a) * sx * 0.4), 0.02, 0.012, "Bolt", vertices=6))
    # An oval plate: squeeze the round parts across.
    for part in parts:
        part.scale = (1, sz / sx, 1)
    return parts


def flag(size):
    """The objective's flag: a pole with a ball on top and a cloth flying from it, in the flag's colour."""
    sx, sy, sz = size
    parts = [tube("Pole", (0, 0, 0), 0.03, sy, "White", vertices=12), tube("Ball", (0, sy / 2, 0), 0.05, 0.05, "Bolt", vertices=12)]
    cloth = box("Cloth", (0.36, sy / 2 - 0.3, 0), (0.66, 0.42, 0.02), bevel=0.005)
    # A little wave along the cloth.
    for v in cloth.data.vertices:
        v.co.y += 0.05 * math.sin(-v.co.x * 8)
    parts.append(cloth)
    return parts


# Which prefab object each mesh draws, and how it is built: only objects whose parents are not scaled
# and that no scene scales anew (a fence or a barrier stretched to a road's length keeps its boxes).
PIECES = [
    ("HurdleBar", "Hurdle", "Hurdle/Bar", striped_bar),
    ("HurdleBoard", "Hurdle", "Hurdle/Board", lambda s: planks(s, stacked=1, count=2)),
    ("HurdlePost", "Hurdle", "Hurdle/PostLeft", post),
    ("ClimbBlock", "ClimbWall", "ClimbWall/climbWall/Block", climb_block),
    ("ClimbScreen", "ClimbWall", "ClimbWall/ScreenLeft", lambda s: planks(s, stacked=2)),
    ("TubeWall", "CrouchTube", "CrouchTube/WallLeft", lambda s: corrugated(s, axis="x")),
    ("TubeRoof", "CrouchTube", "CrouchTube/Roof", lambda s: corrugated(s, axis="y")),
    ("CrawlPost", "CrawlSection", "CrawlSection/PostLeft1", round_post),
    ("CrawlWire", "CrawlSection", "CrawlSection/Cross1", barbed),
    ("BeamTimber", "BalanceBeam", "BalanceBeam/Beam", beam),
    ("BeamTrestle", "BalanceBeam", "BalanceBeam/Trestle1", trestle),
    ("BeamDeck", "BalanceBeam", "BalanceBeam/StartDeck", deck),
    ("BeamRamp", "BalanceBeam", "BalanceBeam/RampIn", deck),
    *[(f"BeamStep{n}", "BalanceBeam", f"BalanceBeam/Step{n}", deck) for n in range(1, 4)],
    ("TubeRib", "CrouchTube", "CrouchTube/Rib1", girder),
    ("TubeRibSide", "CrouchTube", "CrouchTube/RibLeft1", girder),
    ("PushedPipe", "PushPipe", "PushPipe/Push/PipeAt/PushedPipe", pipe),
    ("PipeChock", "PushPipe", "PushPipe/Chock1", lambda s: bevelled(s, 0.03)),
    ("SideRail", "SideWaysPipe", "SideWaysPipe/Rail", rail),
    ("SideRailPost", "SideWaysPipe", "SideWaysPipe/RailPost1", round_post),
    ("SideSandbags", "SideWaysPipe", "SideWaysPipe/Hurdle", sandbags),
    ("PoolWall", "WaterPool", "WaterPool/WallLeft", tiles),
    ("HazardPlate", "EnergyHazard", "EnergyHazard/Plate", hazard_plate),
    *[(f"TowerBlock{n}", "Tower", f"Tower/Tower_Part_{n}/Block", tower_block) for n in range(1, 9)],
    ("TowerLip", "Tower", "Tower/Lip1", striped_bar),
    ("TowerRail", "Tower", "Tower/RailLeft1", railing),
    ("TowerSummitRail", "Tower", "Tower/RailLeft", railing),
    ("Crate", "Pusher", "Pusher/Crate/Body", crate),
    ("MinePlate", "Minefield", "Minefield/Mine1/Plate", mine_plate),
    ("MineWall", "Minefield", "Minefield/WallLeft", sandbags),
    ("Drum", "ExplosiveBarrel", "ExplosiveBarrel/Drum", drum),
    ("Cone", "Cone", "Cone/Body", cone),
    ("TargetBoard", "Target", "Target/Board", target_board),
    ("TargetPost", "Target", "Target/Post", lambda s: post(s, cap=False)),
    ("SignPost", "Sign", "Sign/PostLeft", post),
    ("SignFrame", "Sign", "Sign/Frame", frame),
    ("CoverWall", "CoverWall", "CoverWall/Wall", concrete_wall),
    ("Flag", "ObjectivePoint", "ObjectivePoint/Flag", flag),
]


def main():
    clear_scene()
    make_materials(MATERIALS)
    names = [m for m, _ in MATERIALS]
    triangles = 0
    for mesh_name, prefab, path, build in PIECES:
        scale, primitive = prefab_object(prefab, path)
        # The primitive's own size: a unit cube, or a cylinder one across and two high.
        size = (scale[0], scale[1] * (2 if primitive == "Cylinder" else 1), scale[2])
        obj = join(build(size), mesh_name)
        used = sorted({s.material.name for s in obj.material_slots}, key=names.index)
        order_materials(obj, used)
        # Built at its size, drawn through the object's scale: shrink it by that scale (Blender's axes).
        obj.scale = (1 / scale[0], 1 / scale[2], 1 / scale[1])
        bpy.ops.object.select_all(action="DESELECT")
        obj.select_set(True)
        bpy.context.view_layer.objects.active = obj
        bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
        smooth(obj, 0.6)
        count = triangle_count(obj)
        triangles += count
        print(f"kit: {mesh_name} {count} triangles")
    print(f"kit: {len(PIECES)} parts, {triangles} triangles")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    export(os.path.normpath(OUT), export_skins=False, export_animations=False)


main()

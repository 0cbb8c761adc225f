# The soldier's clips, keyed on his rig as Blender actions that soldier.py exports into soldier.glb:
# the gait cycles (walk, run, sprint, crouch walk), idle and crouch idle, the jump's take-off, air and
# landing, the roll, climb, step up and vault, the obstacle moves (balance, crawl, swim, the pipes), the
# arms' clips that play over the legs (carry and fire the rifle, reload, draw, holster, the knife
# strike), dying, and the seated driver. Imported by soldier.py; makes nothing by itself.
#
# Poses are written as the game writes a joint's turn: Euler degrees (x, then z, then y outermost)
# about the game's axes, +x right, +y up, +z forward, every joint unturned at rest. For the legs and
# arms a negative x swings the limb forward, for the spine and head a positive x bends forward; a
# positive z swings the left limb out, a negative z the right one. "Hips@" is the hips' place.
# Whole-body clips key every joint, so that none keeps a pose from the clip before; the arms' clips
# key only the joints they move, so the legs' clip shows through. The animation file (animation/
# soldier.json) names the loops and adds the events (footsteps, strokes) at clip times.
import math

import bpy
from mathutils import Quaternion, Vector

FPS = 30
REST_HIPS = (0.0, 0.92, 0.0)
BODY = ["Hips", "Spine", "Chest", "Head", "ArmL", "ForearmL", "ArmR", "ForearmR", "LegL", "ShinL", "BootL", "LegR", "ShinR",
        "BootR"]
THIGH, SHIN, ANKLE = 0.42, 0.42, 0.04


def game_turn(e):
    """The game's turn of Euler degrees: y * x * z, about the game's axes."""
    rx, ry, rz = (math.radians(a) for a in e)
    return Quaternion((0, 1, 0), ry) @ Quaternion((1, 0, 0), rx) @ Quaternion((0, 0, 1), rz)


def bone_turn(e):
    """A joint's turn as its pose bone holds it. The rig's bones stand as glTF's axes do, which are the
    game's mirrored in x: the turn keeps its x and flips its y and z."""
    q = game_turn(e)
    return Quaternion((q.w, q.x, -q.y, -q.z))


def bone_place(p, rest):
    """The hips' place (game space) as a pose bone's offset from its rest place."""
    return Vector((-(p[0] - rest[0]), p[1] - rest[1], p[2] - rest[2]))


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ankle_height(pose, side):
    """How high the ankle of one leg is above the hips' joint, for planting the feet."""
    hips = game_turn(pose.get("Hips", (0, 0, 0)))
    leg = hips @ game_turn(pose.get("Leg" + side, (0, 0, 0)))
    shin = leg @ game_turn(pose.get("Shin" + side, (0, 0, 0)))
    hip_joint = hips @ Vector((0.1 if side == "L" else -0.1, -0.04, 0))
    return (hip_joint + leg @ Vector((0, -THIGH, 0)) + shin @ Vector((0, -SHIN, 0))).y


def planted(pose, lift=0.0):
    """The pose with the hips set at the height that puts the lower foot on the ground (raised by
    `lift`), keeping their x and z."""
    low = min(ankle_height(pose, "L"), ankle_height(pose, "R"))
    x, _, z = pose.get("Hips@", REST_HIPS)
    out = dict(pose)
    out["Hips@"] = (x, ANKLE - low + lift, z)
    return out


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3)
                 for a, b, c, d in zip(p0, p1, p2, p3))


class Clip:
    """Key poses at times; between them a smooth curve (through the keys, wrapping round on a loop),
    or an ease in and out of each key for one-shot moves that should settle on their poses."""

    def __init__(self, name, length, keys, loop=False, ease=False, joints=None):
        self.name, self.length, self.keys, self.loop, self.ease = name, length, keys, loop, ease
        self.joints = joints or BODY

    def channels(self):
        names = [j for j in self.joints] + (["Hips@"] if "Hips" in self.joints else [])
        return names

    def value(self, channel, t):
        rest = REST_HIPS if channel == "Hips@" else (0.0, 0.0, 0.0)
        values = [k[1].get(channel, rest) for k in self.keys]
        times = [k[0] for k in self.keys]
        if t <= times[0]:
            return values[0]
        if t >= times[-1]:
            return values[-1]
        i = max(j for j in range(len(times)) if times[j] <= t)
        u = (t - times[i]) / (times[i + 1] - times[i])
        if self.ease:
            return lerp(values[i], values[i + 1], u * u * (3 - 2 * u))
        n = len(values)
        if self.loop:
            # The last key repeats the first: neighbours wrap past it.
            prev = values[i - 1] if i > 0 else values[n - 2]
            nxt = values[i + 2] if i + 2 < n else values[1]
        else:
            prev = values[i - 1] if i > 0 else values[i]
            nxt = values[i + 2] if i + 2 < n else values[i + 1]
        return catmull(prev, values[i], values[i + 1], nxt, u)


def gait(name, length, stride, knee, arm, elbow, lean, bounce, lift=0.0, crouch=None, twist=4.0, loop=True, step=1.0):
    """A walking or running cycle: the left foot strikes at a quarter, the right at three quarters."""
    keys = []
    for i in range(9):
        phase = i / 8
        s = math.sin(2 * math.pi * phase)
        c = math.cos(2 * math.pi * phase)
        # The swing leg bends most as it passes under the body; the stance leg stays nearly straight.
        kl = knee * max(0.0, c) ** 1.5 + 8
        kr = knee * max(0.0, -c) ** 1.5 + 8
        legl, legr = -stride * s, stride * s
        pose = {
            "Hips": (0, twist * s, 0),
            "Spine": (lean, 0, 0),
            "Chest": (0, -1.5 * twist * s, 0),
            "Head": (-lean * 0.6, 0.8 * twist * s, 0),
            "LegL": (legl, 0, 0), "ShinL": (kl, 0, 0),
            "LegR": (legr, 0, 0), "ShinR": (kr, 0, 0),
            # The foot rolls: toes up at the strike, down as it pushes off, a little down in the swing.
            "BootL": (7.5 - 22.5 * s - legl - kl, 0, 0),
            "BootR": (7.5 + 22.5 * s - legr - kr, 0, 0),
            "ArmL": (arm * s, 0, 6), "ForearmL": (-elbow - 0.4 * elbow * max(0.0, s), 0, 0),
            "ArmR": (-arm * s, 0, -6), "ForearmR": (-elbow - 0.4 * elbow * max(0.0, -s), 0, 0),
        }
        if crouch:
            for j, turn in crouch.items():
                pose[j] = tuple(a + b for a, b in zip(pose.get(j, (0, 0, 0)), turn))
        # Lowest at each foot strike, highest as the legs pass.
        keys.append((phase * length, planted(pose, lift + bounce * (0.5 + 0.5 * abs(c)))))
    return Clip(name, length, keys, loop=loop)


def clips():
    out = []
    idle_a = {"Spine": (1, 0, 0), "Head": (0, 0, 0), "ArmL": (0, 0, 6), "ArmR": (0, 0, -6), "ForearmL": (-10, 0, 0), "ForearmR": (-10, 0, 0),
              "LegL": (-2, 0, 2), "LegR": (1, 0, -2), "ShinL": (3, 0, 0), "ShinR": (1, 0, 0), "BootL": (-1, 0, 0), "BootR": (0, 0, 0)}
    idle_b = dict(idle_a, Spine=(3, 0, 0), Chest=(-1, 0, 0), Head=(-2, 9, 0), ArmL=(3, 0, 8), ArmR=(3, 0, -8), ForearmL=(-13, 0, 0),
                  ForearmR=(-13, 0, 0))
    out.append(Clip("Idle", 2.0, [(0, planted(idle_a)), (1.0, planted(idle_b, -0.006)), (2.0, planted(idle_a))], loop=True))
    out.append(gait("Walk", 1.0, stride=24, knee=34, arm=20, elbow=14, lean=3, bounce=0.025))
    out.append(gait("Run", 0.66, stride=36, knee=80, arm=38, elbow=70, lean=10, bounce=0.05, lift=0.03, twist=6))
    out.append(gait("Sprint", 0.5, stride=46, knee=105, arm=55, elbow=85, lean=18, bounce=0.06, lift=0.05, twist=7))
    crouched = {"Spine": (26, 0, 0), "Head": (-18, 0, 0), "LegL": (-45, 0, 3), "LegR": (-45, 0, -3), "ShinL": (55, 0, 0), "ShinR": (55, 0, 0),
                "BootL": (-10, 0, 0), "BootR": (-10, 0, 0), "ArmL": (-20, 0, 4), "ArmR": (-20, 0, -4), "ForearmL": (-40, 0, 0),
                "ForearmR": (-40, 0, 0)}
    out.append(gait("CrouchWalk", 1.1, stride=22, knee=30, arm=8, elbow=20, lean=0, bounce=0.015, crouch=crouched))
    crouch_a = {"Spine": (28, 0, 0), "Chest": (2, 0, 0), "Head": (-22, 0, 0), "ArmL": (-30, 0, 8), "ArmR": (-30, 0, -8),
                "ForearmL": (-70, 0, 0), "ForearmR": (-70, 0, 0), "LegL": (-78, 0, 6), "LegR": (-40, 0, -6), "ShinL": (112, 0, 0),
                "ShinR": (118, 0, 0), "BootL": (-30, 0, 0), "BootR": (-10, 0, 0)}
    crouch_b = dict(crouch_a, Spine=(31, 0, 0), Head=(-24, 6, 0))
    out.append(Clip("CrouchIdle", 2.0, [(0, planted(crouch_a)), (1.0, planted(crouch_b)), (2.0, planted(crouch_a))], loop=True))

    # The jump: a crouch that springs up, the legs tucked in the air, and the knees taking the landing.
    crouched_spring = {"Spine": (22, 0, 0), "Head": (-12, 0, 0), "ArmL": (35, 0, 10), "ArmR": (35, 0, -10), "ForearmL": (-25, 0, 0),
                       "ForearmR": (-25, 0, 0), "LegL": (-50, 0, 0), "LegR": (-46, 0, 0), "ShinL": (85, 0, 0), "ShinR": (82, 0, 0),
                       "BootL": (-30, 0, 0), "BootR": (-30, 0, 0)}
    stretched = {"Spine": (-6, 0, 0), "Head": (-8, 0, 0), "ArmL": (-155, 0, 12), "ArmR": (-150, 0, -12), "ForearmL": (-12, 0, 0),
                 "ForearmR": (-12, 0, 0), "LegL": (-8, 0, 0), "LegR": (8, 0, 0), "ShinL": (12, 0, 0), "ShinR": (22, 0, 0),
                 "BootL": (25, 0, 0), "BootR": (30, 0, 0)}
    tucked = {"Spine": (14, 0, 0), "Head": (-10, 0, 0), "ArmL": (-65, 0, 22), "ArmR": (-60, 0, -22), "ForearmL": (-55, 0, 0),
              "ForearmR": (-55, 0, 0), "LegL": (-55, 0, 2), "LegR": (-32, 0, -2), "ShinL": (85, 0, 0), "ShinR": (65, 0, 0),
              "BootL": (10, 0, 0), "BootR": (15, 0, 0)}
    out.append(Clip("Jump", 0.3, [(0, planted(crouched_spring)), (0.15, planted(crouched_spring, -0.02)),
                                  (0.3, dict(stretched, **{"Hips@": (0, 0.98, 0)}))], ease=True))
    out.append(Clip("Air", 0.8, [(0, dict(stretched, **{"Hips@": (0, 0.98, 0)})), (0.4, dict(tucked, **{"Hips@": (0, 0.8, 0)})),
                                 (0.8, dict(tucked, **{"Hips@": (0, 0.8, 0)}))], ease=True))
    out.append(Clip("Land", 0.35, [(0, planted(crouched_spring, -0.03)), (0.12, planted(dict(crouched_spring, Spine=(26, 0, 0)), -0.05)),
                                   (0.35, planted(idle_a))], ease=True))

    # The roll: down onto the shoulder, over the back and up onto the feet, tucked tight all the way.
    tuck = {"Spine": (35, 0, 0), "Chest": (10, 0, 0), "Head": (30, 0, 0), "ArmL": (-75, 0, 18), "ArmR": (-75, 0, -18), "ForearmL": (-95, 0, 0),
            "ForearmR": (-95, 0, 0), "LegL": (-110, 0, 4), "LegR": (-100, 0, -4), "ShinL": (135, 0, 0), "ShinR": (128, 0, 0),
            "BootL": (20, 0, 0), "BootR": (20, 0, 0)}
    roll = []
    for i, (t, pitch, y) in enumerate(((0, 0, 0.7), (0.17, 90, 0.5), (0.35, 180, 0.45), (0.52, 270, 0.5), (0.7, 359, 0.78))):
        pose = dict(tuck, Hips=(pitch, 0, 0))
        pose["Hips@"] = (0, y, 0)
        roll.append((t, pose))
    roll[0][1].update(Spine=(20, 0, 0), ArmL=(-60, 0, 10), ArmR=(-60, 0, -10))
    roll[-1][1].update(Spine=(15, 0, 0), Head=(-5, 0, 0), ArmL=(-30, 0, 10), ArmR=(-30, 0, -10), LegL=(-60, 0, 2), LegR=(-40, 0, -2),
                       ShinL=(80, 0, 0), ShinR=(70, 0, 0))
    out.append(Clip("Roll", 0.7, roll))

    # Climbing a wall: reach up, pull, swing a knee onto the top and stand.
    reach = {"Spine": (-6, 0, 0), "Head": (-20, 0, 0), "ArmL": (-160, 0, 12), "ArmR": (-155, 0, -12), "ForearmL": (-15, 0, 0),
             "ForearmR": (-20, 0, 0), "LegL": (-10, 0, 0), "LegR": (8, 0, 0), "ShinL": (20, 0, 0), "ShinR": (25, 0, 0), "BootL": (25, 0, 0),
             "BootR": (30, 0, 0)}
    pull = {"Spine": (22, 0, 0), "Head": (-25, 0, 0), "ArmL": (-115, 0, 14), "ArmR": (-110, 0, -14), "ForearmL": (-70, 0, 0),
            "ForearmR": (-75, 0, 0), "LegL": (-85, 0, 4), "LegR": (-20, 0, -2), "ShinL": (100, 0, 0), "ShinR": (35, 0, 0),
            "BootL": (0, 0, 0), "BootR": (20, 0, 0)}
    knee_up = {"Spine": (30, 0, 0), "Head": (-15, 0, 0), "ArmL": (25, 0, 14), "ArmR": (30, 0, -14), "ForearmL": (-25, 0, 0),
               "ForearmR": (-20, 0, 0), "LegL": (-50, 0, 2), "LegR": (-55, 0, -2), "ShinL": (85, 0, 0), "ShinR": (95, 0, 0),
               "BootL": (-20, 0, 0), "BootR": (-10, 0, 0)}
    out.append(Clip("ClimbUp", 1.2, [(0, planted(idle_a)), (0.25, dict(reach, **{"Hips@": (0, 0.97, 0)})),
                                     (0.6, dict(pull, **{"Hips@": (0, 0.82, 0)})), (0.95, dict(knee_up, **{"Hips@": (0, 0.72, 0)})),
                                     (1.2, planted(idle_a))], ease=True))
    step = {"Spine": (14, 0, 0), "Head": (-8, 0, 0), "ArmL": (18, 0, 8), "ArmR": (-22, 0, -8), "ForearmL": (-20, 0, 0), "ForearmR": (-30, 0, 0),
            "LegL": (-70, 0, 2), "LegR": (10, 0, -2), "ShinL": (85, 0, 0), "ShinR": (12, 0, 0), "BootL": (-10, 0, 0), "BootR": (20, 0, 0)}
    out.append(Clip("StepUp", 0.6, [(0, planted(idle_a)), (0.25, dict(step, **{"Hips@": (0, 0.85, 0)})),
                                    (0.6, planted(idle_a))], ease=True))
    # The vault: a hand on the obstacle, legs swung over to one side.
    vault = {"Hips": (0, 0, 22), "Spine": (12, 0, -8), "Head": (-8, 0, 6), "ArmL": (-45, 0, 55), "ArmR": (-80, 0, -10),
             "ForearmL": (-10, 0, 0), "ForearmR": (-25, 0, 0), "LegL": (-85, 0, 10), "LegR": (-75, 0, 4), "ShinL": (45, 0, 0),
             "ShinR": (35, 0, 0), "BootL": (15, 0, 0), "BootR": (15, 0, 0)}
    out.append(Clip("JumpOver", 0.8, [(0, planted(crouched_spring)), (0.3, dict(vault, **{"Hips@": (0, 0.94, 0)})),
                                      (0.55, dict(vault, Hips=(0, 0, 10), LegL=(-45, 0, 6), LegR=(-35, 0, 2),
                                                  **{"Hips@": (0, 0.92, 0)})),
                                      (0.8, planted(idle_a))], ease=True))

    # Dying: the knees give, he tips back and lies still.
    buckle = {"Hips": (-25, 0, 4), "Spine": (-12, 0, 0), "Head": (-14, 0, 0), "ArmL": (-45, 0, 30), "ArmR": (-40, 0, -35),
              "ForearmL": (-30, 0, 0), "ForearmR": (-25, 0, 0), "LegL": (-45, 0, 4), "LegR": (-55, 0, -4), "ShinL": (70, 0, 0),
              "ShinR": (80, 0, 0), "BootL": (-10, 0, 0), "BootR": (-10, 0, 0)}
    lying = {"Hips": (-88, 0, 3), "Spine": (-5, 0, 0), "Head": (-12, 14, 0), "ArmL": (-100, 0, 60), "ArmR": (-85, 0, -72),
             "ForearmL": (-15, 0, 0), "ForearmR": (-30, 0, 0), "LegL": (-8, 0, 6), "LegR": (-22, 0, -8), "ShinL": (12, 0, 0),
             "ShinR": (25, 0, 0), "BootL": (30, 0, 0), "BootR": (35, 0, 0)}
    out.append(Clip("Death", 1.0, [(0, planted(idle_a)), (0.4, dict(buckle, **{"Hips@": (0, 0.55, 0)})),
                                   (1.0, dict(lying, **{"Hips@": (0, 0.15, 0)}))], ease=True))

    # Swimming: face down, a crawl stroke of the arms, a flutter of the legs.
    swim = []
    for i in range(9):
        phase = i / 8
        a = 360 * phase
        s = math.sin(2 * math.pi * phase)
        swim.append((1.2 * phase, {
            "Hips@": (0, 0.45 + 0.03 * math.sin(2 * math.pi * (phase + 0.25)), 0), "Hips": (78, 0, 5 * s),
            "Spine": (0, 0, 0), "Chest": (0, 0, -6 * s), "Head": (-60, 0, 5 * s),
            "ArmL": (-a, 0, 10 + 10 * max(0.0, math.sin(math.radians(a)))), "ForearmL": (-15 - 25 * max(0.0, -math.cos(math.radians(a))), 0, 0),
            "ArmR": (-(a + 180), 0, -10 - 10 * max(0.0, -math.sin(math.radians(a)))),
            "ForearmR": (-15 - 25 * max(0.0, math.cos(math.radians(a))), 0, 0),
            "LegL": (15 * math.sin(4 * math.pi * phase), 0, 3), "ShinL": (15 + 15 * math.sin(4 * math.pi * phase + 1.0), 0, 0),
            "LegR": (-15 * math.sin(4 * math.pi * phase), 0, -3), "ShinR": (15 - 15 * math.sin(4 * math.pi * phase + 1.0), 0, 0),
            "BootL": (40, 0, 0), "BootR": (40, 0, 0),
        }))
    # The stroke's turn goes once round: the last key repeats the first but for the full turn.
    swim[-1][1]["ArmL"] = (-360, 0, 10)
    swim[-1][1]["ArmR"] = (-540, 0, -10)
    out.append(Clip("Swim", 1.2, swim, loop=False))

    # Balancing: arms out, small careful steps, the chest swaying to keep over the beam.
    balance = []
    for i in range(9):
        phase = i / 8
        s, c = math.sin(2 * math.pi * phase), math.cos(2 * math.pi * phase)
        balance.append((1.4 * phase, planted({
            "Hips": (0, 2 * s, 2 * s), "Spine": (4, 0, 0), "Chest": (0, 0, -5 * c), "Head": (6, 0, 3 * c),
            "ArmL": (0, 0, 80 + 6 * c), "ForearmL": (0, 0, 8 - 4 * c), "ArmR": (0, 0, -80 + 6 * c), "ForearmR": (0, 0, -8 - 4 * c),
            "LegL": (-12 * s, 0, 1), "ShinL": (8 + 16 * max(0.0, c) ** 1.5, 0, 0), "BootL": (-4 * s, 0, 0),
            "LegR": (12 * s, 0, -1), "ShinR": (8 + 16 * max(0.0, -c) ** 1.5, 0, 0), "BootR": (4 * s, 0, 0),
        })))
    out.append(Clip("Balance", 1.4, balance, loop=True))

    # The crawl under the wire: flat on the belly, elbows and knees working in turn.
    crawl = []
    for i in range(9):
        phase = i / 8
        s, c = math.sin(2 * math.pi * phase), math.cos(2 * math.pi * phase)
        crawl.append((1.2 * phase, {
            "Hips@": (0, 0.2, 0), "Hips": (84, 5 * s, 0), "Spine": (-4, 0, 0), "Chest": (-4, -4 * s, 0), "Head": (-66, 4 * s, 0),
            "ArmL": (-120 + 28 * s, 0, 38), "ForearmL": (-85 - 18 * s, 0, 0), "ArmR": (-120 - 28 * s, 0, -38), "ForearmR": (-85 + 18 * s, 0, 0),
            "LegL": (-22 - 20 * max(0.0, -s), 0, 18), "ShinL": (22 + 45 * max(0.0, -s), 0, 0), "BootL": (45, 0, 0),
            "LegR": (-22 - 20 * max(0.0, s), 0, -18), "ShinR": (22 + 45 * max(0.0, s), 0, 0), "BootR": (45, 0, 0),
        }))
    out.append(Clip("Crawl", 1.2, crawl, loop=True))

    # Sideways along a pipe: turned side on, hands on the pipe, stepping the legs apart and together.
    side = []
    for i in range(9):
        phase = i / 8
        s = math.sin(2 * math.pi * phase)
        out_l = 4 + 16 * max(0.0, s)
        out_r = 4 + 16 * max(0.0, -s)
        side.append((1.0 * phase, planted({
            "Hips": (0, 90, 0), "Spine": (8, 0, 0), "Chest": (0, -60, 0), "Head": (0, -30, 0),
            "ArmL": (-95, 0, 25), "ForearmL": (-30, 0, 0), "ArmR": (-95, 0, -25), "ForearmR": (-30, 0, 0),
            "LegL": (-8, 0, out_l), "ShinL": (14 + 10 * max(0.0, s), 0, 0), "BootL": (-4, 0, -out_l * 0.5),
            "LegR": (-8, 0, -out_r), "ShinR": (14 + 10 * max(0.0, -s), 0, 0), "BootR": (-4, 0, out_r * 0.5),
        }, 0.005 * abs(s))))
    out.append(Clip("PipeHori", 1.0, side, loop=True))
    # Pushing a pipe along overhead, and walking it down: a walk with the arms held up.
    push = gait("PipeUp", 1.0, stride=14, knee=50, arm=0, elbow=0, lean=6, bounce=0.02)
    for t, pose in push.keys:
        phase = t / 1.0
        s = math.sin(2 * math.pi * phase)
        pose.update(ArmL=(-160 + 12 * s, 0, 10), ArmR=(-160 - 12 * s, 0, -10), ForearmL=(-8, 0, 0), ForearmR=(-8, 0, 0), Head=(-14, 0, 0))
    out.append(push)
    down = gait("PipeDown", 1.2, stride=20, knee=45, arm=0, elbow=0, lean=24, bounce=0.02,
                crouch={"LegL": (-18, 0, 0), "LegR": (-18, 0, 0), "ShinL": (22, 0, 0), "ShinR": (22, 0, 0), "Head": (-20, 0, 0)})
    for t, pose in down.keys:
        s = math.sin(2 * math.pi * t / 1.2)
        pose.update(ArmL=(-75 + 10 * s, 0, 14), ArmR=(-75 - 10 * s, 0, -14), ForearmL=(-30, 0, 0), ForearmR=(-30, 0, 0))
    out.append(down)

    # The arms' clips, over whatever the legs play.
    arms = ["Chest", "ArmL", "ForearmL"]
    out.append(Clip("Draw", 0.45, [(0, {"ArmL": (0, 0, 6), "ForearmL": (-10, 0, 0)}),
                                   (0.2, {"Chest": (0, -10, 0), "ArmL": (-55, 0, 18), "ForearmL": (-60, 0, 0)}),
                                   (0.45, {"Chest": (0, -4, 0), "ArmL": (-32, 0, 10), "ForearmL": (-42, 0, 0)})], ease=True, joints=arms))
    out.append(Clip("Holster", 0.35, [(0, {"ArmL": (-32, 0, 10), "ForearmL": (-42, 0, 0)}),
                                      (0.15, {"Chest": (0, 8, 0), "ArmL": (-20, 0, 22), "ForearmL": (-50, 0, 0)}),
                                      (0.35, {"ArmL": (0, 0, 6), "ForearmL": (-10, 0, 0)})], ease=True, joints=arms))
    strike = ["Chest", "ArmR", "ForearmR"]
    out.append(Clip("Strike", 0.55, [(0, {"ArmR": (0, 0, -6), "ForearmR": (-10, 0, 0)}),
                                     (0.15, {"Chest": (0, 14, 0), "ArmR": (-150, 0, -24), "ForearmR": (-70, 0, 0)}),
                                     (0.3, {"Chest": (6, -16, 0), "ArmR": (-55, 0, 12), "ForearmR": (-4, 0, 0)}),
                                     (0.55, {"ArmR": (0, 0, -6), "ForearmR": (-10, 0, 0)})], ease=True, joints=strike))
    out.append(Clip("CarryRifle", 1.0, [(0, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0)}),
                                        (0.5, {"ArmL": (-31, 0, 10), "ForearmL": (-41, 0, 0)}),
                                        (1.0, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0)})], loop=True, ease=True,
                    joints=["ArmL", "ForearmL"]))
    out.append(Clip("Recoil", 0.2, [(0, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0)}),
                                    (0.04, {"Chest": (-8, 0, 0), "Head": (-4, 0, 0), "ArmL": (-46, 0, 10), "ForearmL": (-54, 0, 0)}),
                                    (0.2, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0)})], ease=True,
                    joints=["Chest", "Head", "ArmL", "ForearmL"]))
    out.append(Clip("Reload", 1.5, [(0, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0), "ArmR": (0, 0, -6), "ForearmR": (-10, 0, 0)}),
                                    (0.3, {"Head": (18, 0, 0), "ArmL": (-25, 0, 10), "ForearmL": (-45, 0, 0), "ArmR": (-50, 0, 22),
                                           "ForearmR": (-70, 0, 0)}),
                                    (0.6, {"Head": (18, 0, 0), "ArmL": (-25, 0, 10), "ForearmL": (-45, 0, 0), "ArmR": (-25, 0, 14),
                                           "ForearmR": (-40, 0, 0)}),
                                    (0.9, {"Head": (20, 0, 0), "ArmL": (-25, 0, 10), "ForearmL": (-45, 0, 0), "ArmR": (-50, 0, 22),
                                           "ForearmR": (-70, 0, 0)}),
                                    (1.2, {"Head": (18, 0, 0), "ArmL": (-25, 0, 10), "ForearmL": (-45, 0, 0), "ArmR": (-50, 0, 22),
                                           "ForearmR": (-70, 0, 0)}),
                                    (1.5, {"ArmL": (-30, 0, 10), "ForearmL": (-40, 0, 0), "ArmR": (0, 0, -6), "ForearmR": (-10, 0, 0)})],
                    ease=True, joints=["Head", "ArmL", "ForearmL", "ArmR", "ForearmR"]))

    # The driver: seated, leaning back a little, both hands on the steering wheel's rim at a quarter to three
    # (the Jeep prefab places its wheel there), feet in the footwell.
    seated = {"Hips@": (0, 0.4, 0), "Hips": (-12, 0, 0), "Spine": (6, 0, 0), "Chest": (4, 0, 0), "Head": (2, 0, 0),
              "ArmL": (-56, 0, -8), "ForearmL": (-18, 0, 0), "ArmR": (-56, 0, 8), "ForearmR": (-18, 0, 0),
              "LegL": (-80, 0, 6), "ShinL": (72, 0, 0), "BootL": (-2, 0, 0), "LegR": (-80, 0, -6), "ShinR": (72, 0, 0), "BootR": (-2, 0, 0)}
    seated_b = dict(seated, Head=(1, 5, 0))
    out.append(Clip("Seated", 2.0, [(0, seated), (1.0, seated_b), (2.0, seated)], loop=True))
    return out


def key_clip(rig, clip):
    """One clip as an action of the rig, keyed at the frame rate and at its end, blended linearly, on
    an NLA track of its name so that the exporter writes it as an animation of that name."""
    action = bpy.data.actions.new(clip.name)
    rig.animation_data.action = action
    frames = [f / FPS for f in range(int(clip.length * FPS + 1e-6) + 1)]
    if clip.length - frames[-1] > 1e-6:
        frames.append(clip.length)
    for channel in clip.channels():
        if channel == "Hips@":
            bone = rig.pose.bones["Hips"]
            for t in frames:
                bone.location = bone_place(clip.value(channel, t), REST_HIPS)
                bone.keyframe_insert("location", frame=t * FPS)
            continue
        bone = rig.pose.bones[channel]
        bone.rotation_mode = "QUATERNION"
        previous = None
        for t in frames:
            q = bone_turn(clip.value(channel, t))
            # Keep each key on the side of the one before, so that the blend takes the short way.
            if previous is not None and previous.dot(q) < 0:
                q.negate()
            previous = q
            bone.rotation_quaternion = q
            bone.keyframe_insert("rotation_quaternion", frame=t * FPS)
    for curve in action.fcurves:
        for k in curve.keyframe_points:
            k.interpolation = "LINEAR"
    track = rig.animation_data.nla_tracks.new()
    track.name = clip.name
    track.strips.new(clip.name, 0, action)
    rig.animation_data.action = None


def add_clips(rig):
    bpy.context.scene.render.fps = FPS
    rig.animation_data_create()
    made = clips()
    for clip in made:
        key_clip(rig, clip)
    # The keying left the last pose on the bones: the rest pose is what the file's nodes must hold.
    for bone in rig.pose.bones:
        bone.location = (0, 0, 0)
        bone.rotation_quaternion = (1, 0, 0, 0)
    return [c.name for c in made]

# Shapes the model scripts share: the game's axes in Blender, rounded boxes, spheres, cylinders, materials
# and joining parts into one mesh. Imported by the scripts beside it; makes nothing by itself.
import math

import bmesh  # noqa: F401 (the scripts reach it through here)
import bpy
from mathutils import Vector


def game(x, y, z):
    """A point in the game's space (+x right, +y up, +z forward) as Blender places it for the glTF
    exporter (Blender's x to the game's -x, its -y forward, its z up)."""
    return Vector((-x, -z, y))


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def make_materials(materials):
    """Principled materials of plain colours: (name, (r, g, b)) each."""
    for name, rgb in materials:
        m = bpy.data.materials.new(name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
        bsdf.inputs["Metallic"].default_value = 0.0
        bsdf.inputs["Roughness"].default_value = 0.8


def apply_modifiers(obj):
    bpy.context.view_layer.objects.active = obj
    for m in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=m.name)


def rounded_box(name, centre, size, bevel=0.02, segments=2):
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=game(*centre))
    obj = bpy.context.active_object
    obj.name = name
    obj.scale = (size[0], size[2], size[1])
    bpy.ops.object.transform_apply(scale=True)
    b = obj.modifiers.new("Bevel", "BEVEL")
    b.width = bevel
    b.segments = segments
    apply_modifiers(obj)
    return obj


def tilted_box(name, centre, size, degrees, bevel=0.02, segments=2):
    """A rounded box turned about the game's x axis through its centre: positive tips its front (+z) down."""
    obj = rounded_box(name, (0, 0, 0), size, bevel=bevel, segments=segments)
    obj.rotation_euler = (math.radians(degrees), 0, 0)
    bpy.ops.object.transform_apply(location=True, rotation=True)
    obj.location = game(*centre)
    bpy.ops.object.transform_apply(location=True)
    return obj


def sphere(name, centre, radius, scale=(1, 1, 1), rings=12, segments=20):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius, location=game(*centre))
    obj = bpy.context.active_object
    obj.name = name
    obj.scale = (scale[0], scale[2], scale[1])
    bpy.ops.object.transform_apply(scale=True)
    return obj


def cylinder(name, centre, radius, depth, vertices=24, axis="y"):
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=depth, location=game(*centre))
    obj = bpy.context.active_object
    obj.name = name
    if axis == "x":
        obj.rotation_euler = (0, 1.5708, 0)
    elif axis == "z":
        obj.rotation_euler = (1.5708, 0, 0)
    bpy.ops.object.transform_apply(rotation=True)
    return obj


def set_material(obj, material):
    obj.data.materials.clear()
    obj.data.materials.append(bpy.data.materials[material])


def join(objects, name):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    bpy.ops.object.join()
    obj = bpy.context.active_object
    obj.name = name
    obj.data.name = name
    return obj


def order_materials(obj, names):
    """Slots in the order of `names`, each face keeping its material."""
    faces = [obj.data.materials[p.material_index].name for p in obj.data.polygons]
    obj.data.materials.clear()
    for name in names:
        obj.data.materials.append(bpy.data.materials[name])
    for poly, name in zip(obj.data.polygons, faces):
        poly.material_index = names.index(name)


def smooth(obj, angle):
    """Smooth shading that keeps edges sharper than `angle` (radians) hard."""
    bpy.ops.object.shade_smooth()
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = angle


def triangle_count(obj):
    return sum(len(f.vertices) - 2 for f in obj.data.polygons)


def join_models(models, angle=0.6):
    """Each (name, parts, slots) joined into one smooth object named `name`, its material slots in the
    order of `slots`; returns the triangles of them all."""
    triangles = 0
    for name, parts, slots in models:
        obj = join(parts, name)
        order_materials(obj, slots)
        smooth(obj, angle)
        triangles += triangle_count(obj)
    return triangles


def export(path, **options):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_morph=False, export_yup=True, export_apply=False,
                              export_texcoords=False, export_colors=False, **options)
    print("wrote", path)

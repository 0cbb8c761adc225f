# The frame benchmark in a peer engine: 10,000 nodes whose per-frame work is trivial, timed over
# 600 frames after a warm-up. Run headless: godot3-server --fixed-fps 60 -s frame.gd
extends SceneTree

class Spinner extends Node:
	var angle = 0.0
	func _process(_delta):
		angle += 1.0

const NODES = 10000
const WARMUP = 60
const MEASURED = 600

var frames = 0
var started_usec = 0

func _init():
	for i in range(NODES):
		root.add_child(Spinner.new())

func _idle(_delta):
	frames += 1
	if frames == WARMUP:
		started_usec = OS.get_ticks_usec()
	elif frames == WARMUP + MEASURED:
		print("peer_frame_us=%.1f" % ((OS.get_ticks_usec() - started_usec) / float(MEASURED)))
		quit()
	return false

#pragma once
// Animation files: the transform clips and animator controllers of a character, kept beside the
// catalogue that lists them. Errors name the file and the JSON place.
//
// {
//   "clips": {
//     "Walk": {"length": 1.0, "loop": true, "interpolation": "smooth",
//              "tracks": {"Hips/LegL": {"rotation": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]], [1, [25, 0, 0]]],
//                                       "position": [[0, [0, 0.9, 0]]], "scale": [...]}},
//              "events": [[0.25, "Step"], [0.75, "Step", "right"]]}
//   },
//   "controllers": {
//     "Soldier": {
//       "parameters": {"InputMagnitude": ["float", 0], "IsGrounded": ["bool", true], "Jump": "trigger"},
//       "defaultState": "Idle",
//       "states": {"Idle": {"clip": "Idle"}, "Swim": {"clip": "Swim", "speed": 1, "rootMotionSpeed": 1.2}},
//       "transitions": [{"from": "Idle", "to": "Walk", "when": [["InputMagnitude", ">", 0.1]], "fade": 0.2},
//                       {"from": "any", "to": "Jump", "when": [["Jump"]]},
//                       {"from": "Land", "to": "Idle", "exitTime": 0.9}],
//       "layers": {
//         "UpperBody": {"weight": 1, "mask": ["Spine"], "defaultState": "Rest",
//                       "states": {"Rest": {}, "Strike": {"clip": "Strike"}},
//                       "transitions": [{"from": "any", "to": "Strike", "when": [["Strike"]], "fade": 0.05},
//                                       {"from": "Strike", "to": "Rest", "exitTime": 1.0, "fade": 0.15}]}
//       }
//     }
//   }
// }
// A clip may instead play the keys of a model's clip, which the catalogue names after the model
// ("Walk": {"from": "Soldier/Walk", "loop": true, "events": [...]}): its tracks and blending come from
// the model, its length too unless given (a model's keys may end a little past the clip's length, where
// the clip wraps or stops), and the loop and events from here.
// Rotations are Euler angles in degrees, as in the scene files. A condition is [bool] (true),
// [bool, true|false], [trigger], or [number, ">"|"<"|"=="|"!=", value].
// "layers" (optional, lowest first) stack state machines over the base one, on the controller's
// parameters: "weight" from 0 to 1 (default 1), "mask" the names of the objects whose subtrees the
// layer writes (default: every object), and "defaultState", "states" and "transitions" as above. A
// state without a clip, like "Rest", lets the pose below show through.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

class Catalogue;

// Adds the file's clips and controllers to the catalogue; false after adding one line per problem.
bool readAnimationFile(const std::filesystem::path& file, Catalogue& into, std::vector<std::string>& errors);
bool parseAnimationText(std::string_view text, const std::string& file, Catalogue& into, std::vector<std::string>& errors);

// A relative path that stays under its folder: no root, no "..".
bool isPlainRelativePath(std::string_view path);

} // namespace engine::io

#pragma once
// The background of the level scene. The grid stands in a slice of ground: earth strips to its
// left and right with a grass cap along their tops, a floor below it (the pieces FonControl
// fits to the level's rows), backdrop tiles where a level file leaves cells open, trees on the
// ground around and behind the level, and far off two ranges of hills under a sky. With the
// camera's depth and angle (it looks along +z from z = -9) no view a level allows shows past
// these pieces to the clear colour; the sky and the hills wear the winter set from level 16
// on, as every other piece of the scenery does, and are not drawn while the ground fills the
// view (FarScenery).
//
//   Background/Left, /Right, /Down   FonControl Left, Right, Down; the strips carry tree
//                                    holders of their own (they move with the right strip)
//   Background/Trees/TreeParent      tree holders behind the grid (FonControl TreeParent):
//                                    each holds a tree whose first child is its leaves
//   Background/Holes                 BackFill: a "BackTile" at every open cell of the file;
//                                    HoleShade: the shade along the holes' borders
//   Background/HillsNear, HillsFar, Sky

namespace engine {
class GameObject;
}

namespace content {

// `holes`: with the backdrop tiles of the level file's open cells and their shade (the level
// scene); the workshop places its own.
engine::GameObject* buildLevelBackground(bool holes = true);

}  // namespace content

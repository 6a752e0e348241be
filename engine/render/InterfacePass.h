#pragma once
// What the engine's interface widgets and particle effects look like to the renderer:
//
// - Interface: every root canvas that is switched on, in drawing order (world canvases, then
//   screen canvases by sort order), each graphic of it in its drawing order. Pictures fill
//   their rectangle, tinted by their colour and, for the target graphic of a button, slider
//   or toggle, by that widget's state; a picture-less Image is a plain rectangle; fully
//   transparent graphics (invisible touch areas) are skipped. Text labels are drawn at their
//   font size times the canvas's scale factor, wrapped to the rectangle's width and placed by
//   their alignment. A world canvas is projected through the camera and drawn on top of the
//   scene, its text scaled with its size on screen; it is not hidden behind scene objects.
// - Particles: each particle of every playing effect is a camera-facing quad of its size and
//   colour. With a view-projection, quads whose circle lies outside the view are left out
//   (each keeps its place among all of them in BillboardItem::order).

#include "engine/render/FrameData.h"

namespace engine {

class Camera;

void gatherInterface(FrameData& frame, const Camera* camera);
void gatherParticles(FrameData& frame, const Mat4* viewProjection = nullptr);

}  // namespace engine

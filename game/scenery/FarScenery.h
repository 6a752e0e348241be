#pragma once
// A piece of the far scenery around a level: the sky and the hills on the horizon. When it
// starts it wears the scenery materials it names, one per sub-mesh, from the winter folder
// from level 16 on (Materials/Sky in summer, Materials/Winter/Sky in winter). A name the
// content lacks leaves the piece as it is.
//
// The far scenery is only ever seen over the ground line, past the top of the level's front:
// once the camera has gone so deep that its view of the front lies wholly below the ground
// line, the ground hides every far piece, and the piece is not drawn (its renderer is switched
// off until the camera rises again). So the sky costs nothing while the player digs deep.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class FarScenery : public engine::Behaviour {
public:
    // The material names, without folder ("Sky", "HillsNear").
    std::vector<std::string> materialNames;
    // The ground line (world height) and the depth of the level's front, at which the ground
    // pieces begin.
    float groundLine = -0.5f;
    float frontDepth = -0.5f;

    void start() override;
    void update() override;

    // Whether the main camera sees anything above the ground line at the level's front.
    bool SeenOverGround() const;
};

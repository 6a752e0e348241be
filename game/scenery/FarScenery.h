#pragma once
// A piece of the far scenery around a level: the sky, the hills on the horizon, the wall
// behind the grid's open cells. When it starts it wears the scenery materials it names, one
// per sub-mesh, from the winter folder from level 16 on (Materials/Sky in summer,
// Materials/Winter/Sky in winter). A name the content lacks leaves the piece as it is.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class FarScenery : public engine::Behaviour {
public:
    // The material names, without folder ("Sky", "Back1").
    std::vector<std::string> materialNames;

    void start() override;
};

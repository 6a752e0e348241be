#pragma once
// A file that could not be written, worded for the player: the step that failed on which file
// or folder ("cannot write /home/me/.local/share/grubdelve/maps/countmap.gd"), in the applied
// language but the path; a step the tables do not word stays as the platform gave it.

#include <string>

std::string ShownFileStep(const std::string& step, const std::string& path);

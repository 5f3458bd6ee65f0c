// The picture of a two-variable linear program as an SVG file: plain text,
// the scene's shapes in order, labels escaped for XML.
#pragma once

#include <string>

#include "graph/PlaneScene.h"

namespace opt {

// The SVG document of a scene.
std::string PlaneSvg(const PlaneScene& scene);

// The picture of `program` in an SVG file of 720 by 540 pixels at `path`,
// replacing it safely. Raises RunTimeError when the file cannot be written.
void WritePlaneSvg(const std::string& path, const PlaneProgram& program);

// Text as XML character data or an attribute's value: & < > " ' escaped,
// control characters as blanks, and bytes that are not UTF-8 read as
// Latin-1 (as older data files hold them).
std::string XmlText(const std::string& text);

}  // namespace opt

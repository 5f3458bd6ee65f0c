/*
 * Writes a laid-out scene as SVG text and, on request, puts it in a file. PlaneSvg opens the
 * document and visits the items in order with one Writer, whose overloads each append one element
 * to the same string. SVG paints in document order, so the scene's stacking is kept. Free text
 * passes through XmlText, while numbers, colours and fixed words go directly into attributes.
 */
#include "graph/PlaneSvg.h"

#include <charconv>

#include "datafiles/XmlPartWriter.h"
#include "io/OutputFile.h"

namespace opt {

namespace {

// A pixel coordinate with at most two decimals.
std::string Px(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    std::string s(text, end);
    while (s.back() == '0') s.pop_back();
    // The zeros stop at the point, so "100.00" becomes "100." and then "100", keeping the zeros
    // before the point. A tiny negative value ends up as "-0" and is written as "0".
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The value is not escaped, so it must hold no quotes or markup characters.
std::string Attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// Needs one overload for each alternative of SceneItem; std::visit does not compile if one is
// missing.
struct Writer {
    std::string out;

    void operator()(const ScenePolygon& p) {
        std::string points;
        for (const ScenePoint& q : p.Points) points += (points.empty() ? "" : " ") + Px(q.X) + "," + Px(q.Y);
        out += "<polygon" + Attribute("points", points) + Attribute("fill", p.Fill);
        // Left out at full opacity, which is SVG's default.
        if (p.Opacity < 1) out += Attribute("fill-opacity", Px(p.Opacity));
        out += "/>\n";
    }
    void operator()(const SceneLine& l) {
        out += "<line" + Attribute("x1", Px(l.From.X)) + Attribute("y1", Px(l.From.Y)) + Attribute("x2", Px(l.To.X)) +
               Attribute("y2", Px(l.To.Y)) + Attribute("stroke", l.Color) + Attribute("stroke-width", Px(l.Width));
        if (l.Dashed) out += Attribute("stroke-dasharray", "8,5");
        out += "/>\n";
    }
    void operator()(const SceneCircle& c) {
        out += "<circle" + Attribute("cx", Px(c.Centre.X)) + Attribute("cy", Px(c.Centre.Y)) +
               Attribute("r", Px(c.Radius)) + Attribute("fill", c.Fill) + Attribute("stroke", c.Stroke) + "/>\n";
    }
    void operator()(const SceneText& t) {
        const char* anchor = t.Align == SceneText::Anchor::Start ? "start" : t.Align == SceneText::Anchor::Middle ? "middle" : "end";
        out += "<text" + Attribute("x", Px(t.At.X)) + Attribute("y", Px(t.At.Y)) + Attribute("font-size", Px(t.Size)) +
               Attribute("text-anchor", anchor) + Attribute("fill", t.Color);
        if (t.Bold) out += Attribute("font-weight", "bold");
        // Turns the text about its own anchor point, so that point stays where the layout put it.
        if (t.Upright) out += Attribute("transform", "rotate(-90 " + Px(t.At.X) + " " + Px(t.At.Y) + ")");
        out += ">" + XmlText(t.Text) + "</text>\n";
    }
};

}  // namespace

std::string XmlText(const std::string& text) {
    // Control characters show as blanks. They are single bytes that never
    // stand inside a UTF-8 sequence, so they can be replaced before the text
    // is made valid UTF-8.
    std::string blanked = text;
    for (char& c : blanked)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::string out;
    // Each character is escaped once in a single pass, so the "&" of an entity just written is not
    // escaped again: "a<b" becomes "a&lt;b". Bytes of longer UTF-8 characters are all 0x80 or
    // above and match no case.
    for (const char c : XmlSafeText(blanked)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string PlaneSvg(const PlaneScene& scene) {
    Writer writer;
    // The viewBox equals the size, so one unit in the document is one pixel of the scene.
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" +
                 Attribute("width", Px(scene.Width)) + Attribute("height", Px(scene.Height)) +
                 Attribute("viewBox", "0 0 " + Px(scene.Width) + " " + Px(scene.Height)) +
                 Attribute("font-family", "sans-serif") + ">\n";
    for (const SceneItem& item : scene.Items) std::visit(writer, item);
    writer.out += "</svg>\n";
    return writer.out;
}

void WritePlaneSvg(const std::string& path, const PlaneProgram& program) {
    // The whole text is ready before the output file is opened, so a failure in the geometry or
    // layout leaves the file at the path untouched.
    const std::string svg = PlaneSvg(LayOutPlane(program, ComputePlaneGeometry(program), 720, 540));
    OutputFile file(path);
    file.Write(svg);
    file.Close();
}

}  // namespace opt

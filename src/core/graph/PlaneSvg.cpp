#include "graph/PlaneSvg.h"

#include <charconv>

#include "run/OutputFile.h"

namespace opt {

namespace {

// A pixel coordinate with at most two decimals.
std::string Px(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    std::string s(text, end);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// The length of the UTF-8 sequence starting at text[k]; 0 when it is not one.
std::size_t Utf8Length(const std::string& text, std::size_t k) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(k);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || k + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(k + i) & 0xC0) != 0x80) return 0;
    return length;
}

struct Writer {
    std::string out;

    void operator()(const ScenePolygon& p) {
        std::string points;
        for (const ScenePoint& q : p.Points) points += (points.empty() ? "" : " ") + Px(q.X) + "," + Px(q.Y);
        out += "<polygon" + Attribute("points", points) + Attribute("fill", p.Fill);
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
        if (t.Upright) out += Attribute("transform", "rotate(-90 " + Px(t.At.X) + " " + Px(t.At.Y) + ")");
        out += ">" + XmlText(t.Text) + "</text>\n";
    }
};

}  // namespace

std::string XmlText(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        const std::size_t length = Utf8Length(text, k);
        if (length == 0) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
            ++k;
            continue;
        }
        if (length > 1) {
            out += text.substr(k, length);
            k += length;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c); break;
        }
        ++k;
    }
    return out;
}

std::string PlaneSvg(const PlaneScene& scene) {
    Writer writer;
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" +
                 Attribute("width", Px(scene.Width)) + Attribute("height", Px(scene.Height)) +
                 Attribute("viewBox", "0 0 " + Px(scene.Width) + " " + Px(scene.Height)) +
                 Attribute("font-family", "sans-serif") + ">\n";
    for (const SceneItem& item : scene.Items) std::visit(writer, item);
    writer.out += "</svg>\n";
    return writer.out;
}

void WritePlaneSvg(const std::string& path, const PlaneProgram& program) {
    const std::string svg = PlaneSvg(LayOutPlane(program, ComputePlaneGeometry(program), 720, 540));
    OutputFile file(path);
    file.Write(svg);
    file.Close();
}

}  // namespace opt

#include "results/ScenePainter.h"

#include <QPolygonF>
#include <algorithm>

namespace opt::desktop {

namespace {

QColor Colour(const std::string& rgb) { return QColor(QString::fromStdString(rgb)); }

QPointF At(const ScenePoint& p) { return {p.X, p.Y}; }

// Draws one shape of each kind as the SVG writer writes it: polygons filled
// without an outline, dashes 8 on and 5 off, text in a sans-serif face
// anchored at its baseline.
struct ShapePainter {
    QPainter& p;
    // The scene's width: a text the layout measured short is made smaller
    // rather than drawn past the edge (off the printed page's margin).
    double sceneWidth;

    void operator()(const ScenePolygon& shape) const {
        QPolygonF polygon;
        for (const ScenePoint& point : shape.Points) polygon << At(point);
        QColor fill = Colour(shape.Fill);
        fill.setAlphaF(static_cast<float>(shape.Opacity));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(polygon);
    }
    void operator()(const SceneLine& line) const {
        QPen pen(Colour(line.Color), line.Width);
        // Qt measures dashes in pen widths.
        if (line.Dashed) pen.setDashPattern({8.0 / line.Width, 5.0 / line.Width});
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(At(line.From), At(line.To));
    }
    void operator()(const SceneCircle& circle) const {
        p.setPen(QPen(Colour(circle.Stroke), 1));
        p.setBrush(Colour(circle.Fill));
        p.drawEllipse(At(circle.Centre), circle.Radius, circle.Radius);
    }
    void operator()(const SceneText& text) const {
        QFont font("sans-serif");
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(std::max(1, static_cast<int>(text.Size + 0.5)));
        font.setBold(text.Bold);
        p.setFont(font);
        p.setPen(Colour(text.Color));
        const QString s = QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size()));
        double width = QFontMetricsF(font, p.device()).horizontalAdvance(s);
        if (!text.Upright) {
            const double x = text.At.X;
            const double room = text.Align == SceneText::Anchor::Start    ? sceneWidth - x
                                : text.Align == SceneText::Anchor::Middle ? 2 * std::min(x, sceneWidth - x)
                                                                          : x;
            if (room > 0 && width > room) {
                font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / width)));
                p.setFont(font);
                width = QFontMetricsF(font, p.device()).horizontalAdvance(s);
            }
        }
        const double shift = text.Align == SceneText::Anchor::Start    ? 0
                             : text.Align == SceneText::Anchor::Middle ? width / 2
                                                                       : width;
        p.save();
        p.translate(At(text.At));
        if (text.Upright) p.rotate(-90);
        p.drawText(QPointF(-shift, 0), s);
        p.restore();
    }
};

}  // namespace

void PaintScene(QPainter& painter, const PlaneScene& scene) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ShapePainter paint{painter, scene.Width};
    for (const SceneItem& item : scene.Items) std::visit(paint, item);
    painter.restore();
}

}  // namespace opt::desktop

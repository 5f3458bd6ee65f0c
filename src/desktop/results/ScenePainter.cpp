#include "results/ScenePainter.h"

#include <QPolygonF>

namespace opt::desktop {

namespace {

QColor Colour(const std::string& rgb) { return QColor(QString::fromStdString(rgb)); }

QPointF At(const ScenePoint& p) { return {p.X, p.Y}; }

// Draws one shape of each kind as the SVG writer writes it: polygons filled
// without an outline, dashes 8 on and 5 off, text in a sans-serif face
// anchored at its baseline.
struct ShapePainter {
    QPainter& p;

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
        const double width = QFontMetricsF(font, p.device()).horizontalAdvance(s);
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
    const ShapePainter paint{painter};
    for (const SceneItem& item : scene.Items) std::visit(paint, item);
    painter.restore();
}

}  // namespace opt::desktop

#pragma once
#include "reports/document.h"

class QPagedPaintDevice;
class QPainter;

namespace reports {

// Draws prepared pages with a painter on a paged device (a PDF writer, a
// printer, the preview's printer). The device is set to A4 in the document's
// orientation without margins; the layout's margins are in the pages.
void render(const Document& doc, QPagedPaintDevice* device);

// Writes the document as a PDF file; false when the file cannot be written.
bool writePdf(const Document& doc, const QString& path);

// A canvas over a painter whose device the caller set up (page breaks call
// newPage() on the device from the second page on).
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPainter& painter, QPagedPaintDevice* device);
    void beginPage(int number, double width, double height) override;
    void fill(const QRectF& box, const QColor& color) override;
    void line(const QLineF& line) override;
    void text(const QRectF& box, const QString& text, const QFont& font, Align align, bool clip) override;

private:
    QRectF toDevice(const QRectF& mm) const;
    QPainter& m_p;
    QPagedPaintDevice* m_device;
    double m_scale = 1; // device units per millimetre
};

} // namespace reports

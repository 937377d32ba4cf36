/*
 * Draws prepared pages onto a Qt paged device. render sets the device to a marginless A4 page in
 * the document's orientation and replays the document onto a PainterCanvas. The canvas scales the
 * document's millimetre boxes, lines and text to device units. writePdf first checks that the path
 * can be written, then renders through a 1200 dpi PDF writer.
 */
#include "reports/render.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice* device) : m_p(painter), m_device(device)
{
    // Device units per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.24.
    m_scale = device->logicalDpiX() / 25.4;
}

void PainterCanvas::beginPage(int number, double, double)
{
    // The painter already stands on the first page, so a new page is started only from page 2 on.
    if (number > 1)
        m_device->newPage();
}

QRectF PainterCanvas::toDevice(const QRectF& mm) const
{
    return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
}

void PainterCanvas::fill(const QRectF& box, const QColor& color)
{
    m_p.fillRect(toDevice(box), color);
}

void PainterCanvas::line(const QLineF& l)
{
    QPen pen(Qt::black);
    // The pen is 0.2 mm wide in device units, so lines keep their width at any resolution.
    pen.setWidthF(0.2 * m_scale);
    m_p.setPen(pen);
    m_p.drawLine(QLineF(l.x1() * m_scale, l.y1() * m_scale, l.x2() * m_scale, l.y2() * m_scale));
}

void PainterCanvas::text(const QRectF& box, const QString& text, const QFont& font, Align align, bool clip)
{
    if (text.isEmpty())
        return;
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    flags |= align == Align::Left ? Qt::AlignLeft : (align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter);
    if (!clip)
        flags |= Qt::TextDontClip;
    m_p.setFont(font);
    m_p.setPen(Qt::black);
    // A little air between a framed box and its text.
    const QRectF r = toDevice(box.adjusted(kTextPadding, 0, -kTextPadding, 0));
    // The clip is the unpadded box, so text may run into the padding but not past the frame.
    // save() and restore() keep the clip from reaching later drawing.
    if (clip) {
        m_p.save();
        m_p.setClipRect(toDevice(box));
        m_p.drawText(r, flags, text);
        m_p.restore();
    } else
        m_p.drawText(r, flags, text);
}

void render(const Document& doc, QPagedPaintDevice* device)
{
    // The page size and orientation are set before the painter is created on the device.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(painter, device);
    replay(doc, canvas);
    painter.end();
}

bool writePdf(const Document& doc, const QString& path)
{
    {
        // Opening the file for writing tests the path and truncates the file. The probe closes at
        // the end of its scope, before the PDF writer takes the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("piecework"));
    writer.setTitle(doc.name);
    render(doc, &writer);
    // Success is judged by the written file being non-empty.
    return QFile(path).size() > 0;
}

} // namespace reports

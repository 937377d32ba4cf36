#include "reports/report.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <memory>

namespace reports {

namespace {
// Texts are measured at 1200 dpi so that rounding to device pixels does not matter.
constexpr double kMeasureDpi = 1200.0;
QPaintDevice* measuringDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(47244);
        img.setDotsPerMeterY(47244);
        return img;
    }();
    return &device;
}
} // namespace

double textWidthMm(const QString& family, double pointSize, bool bold, const QString& text)
{
    const QFontMetricsF fm(reportFont(family, pointSize, bold), measuringDevice());
    return fm.horizontalAdvance(text) * 25.4 / kMeasureDpi;
}

FittedText fitText(const QString& family, double pointSize, bool bold, const QString& text, double widthMm)
{
    if (textWidthMm(family, pointSize, bold, text) <= widthMm)
        return {text, pointSize};
    // Smaller in steps of 5 %, down to 80 % of the size.
    for (int percent = 95; percent >= kSmallestTextPercent; percent -= 5) {
        const double pt = pointSize * percent / 100.0;
        if (textWidthMm(family, pt, bold, text) <= widthMm)
            return {text, pt};
    }
    // Still too wide: the end gives way to "…"; the beginning always shows.
    const double pt = pointSize * kSmallestTextPercent / 100.0;
    const QFontMetricsF fm(reportFont(family, pt, bold), measuringDevice());
    const double widthPx = std::max(0.0, widthMm) * kMeasureDpi / 25.4;
    QString elided = fm.elidedText(text, Qt::ElideRight, widthPx);
    if (elided.isEmpty() && !text.isEmpty())
        elided = QStringLiteral("…");
    return {elided, pt};
}

namespace {

// The items of one band with their parsed expressions.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<std::unique_ptr<Expression>> exprs; // per item; null for labels
    // Per item, how far left and right its text may reach (millimetres from
    // the band's left): its box less the padding, and never into the box of
    // an item beside it on the same line.
    std::vector<std::pair<double, double>> textLimits;
    // The item that carries the "continued" mark of a repeated group header.
    int continuedItem = -1;
};

struct Context : EvalContext {
    const DataSource* data = nullptr;
    const QHash<QString, Val>* noRow = nullptr;
    int row = -1;
    int page = 1;
    Val fieldValue(int column, const QString& name) const override
    {
        if (row < 0)
            return noRow->value(name.toLower());
        return data->value(row, column);
    }
    int pageNumber() const override { return page; }
    QChar point;
    QChar decimalPoint() const override { return point; }
};

struct Event {
    CompiledBand* band = nullptr;
    int row = -1;
    bool detail = false;
    bool footer = false;
    int keepUntil = -1; // a kept group header: index of its footer event
    int group = -1;     // the level of a group header or footer
    int end = -1;       // a group header: index of the group's last event
    bool header() const { return group >= 0 && !footer; }
};

double lineHeight(double pt)
{
    return pt * 25.4 / 72.0 * 1.2;
}

double itemHeight(const Item& it, double baseFont)
{
    return it.height > 0 ? it.height : lineHeight(it.fontSize > 0 ? it.fontSize : baseFont);
}

// Where each item's text may reach: two boxes that overlap on one line (the
// layouts place some values a millimetre into the next box) share nothing,
// each text stops short of the other's box.
std::vector<std::pair<double, double>> textLimits(const Band& b, double baseFont)
{
    std::vector<std::pair<double, double>> out;
    const std::vector<Item>& items = b.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        const double aTop = a.top, aBottom = a.top + itemHeight(a, baseFont);
        const double aLeft = a.left, aRight = a.left + a.width;
        double lo = aLeft + kTextPadding, hi = aRight - kTextPadding;
        for (size_t j = 0; j < items.size(); ++j) {
            const Item& n = items[j];
            if (j == i || n.width <= 0 || a.width <= 0)
                continue;
            const double nTop = n.top, nBottom = n.top + itemHeight(n, baseFont);
            const double nLeft = n.left, nRight = n.left + n.width;
            if (nBottom <= aTop + 1e-9 || nTop >= aBottom - 1e-9 || nRight <= aLeft + 1e-9 || nLeft >= aRight - 1e-9)
                continue; // not beside it on its line
            if (nLeft > aLeft && nRight > aRight)
                hi = std::min(hi, nLeft - kTextPadding);
            else if (nLeft < aLeft && nRight < aRight)
                lo = std::max(lo, nRight + kTextPadding);
        }
        out.emplace_back(lo, std::max(lo, hi));
    }
    return out;
}

class Paginator {
public:
    Paginator(const Layout& l, const DataSource& d, const PrepareOptions& o) : m_layout(l), m_data(d), m_opt(o)
    {
        m_dp = o.decimalPoint.isNull() ? QLocale().decimalPoint().at(0) : o.decimalPoint;
        m_ctx.data = &d;
        m_ctx.point = m_dp;
        for (auto it = o.noRowValues.begin(); it != o.noRowValues.end(); ++it)
            m_noRow.insert(it.key().toLower(), it.value());
        m_ctx.noRow = &m_noRow;
        m_doc.name = l.name;
        m_doc.landscape = l.landscape;
        m_doc.width = l.pageWidth();
        m_doc.height = l.pageHeight();
        m_doc.fontFamily = l.fontFamily;
        m_doc.previewZoom = l.previewZoom;
    }

    Document run()
    {
        compileAll();
        buildEvents();
        place();
        return std::move(m_doc);
    }

private:
    CompiledBand* compile(const std::optional<Band>& b)
    {
        if (!b)
            return nullptr;
        auto cb = std::make_unique<CompiledBand>();
        cb->band = &*b;
        for (const Item& it : b->items) {
            std::unique_ptr<Expression> e;
            if (it.kind != Item::Kind::Label) {
                e = std::make_unique<Expression>(it.text);
                e->bind([this](const QString& n) { return m_data.column(n); });
                if (e->hasSums())
                    m_summed.push_back(e.get());
            }
            cb->exprs.push_back(std::move(e));
        }
        cb->textLimits = textLimits(*b, m_layout.baseFontSize);
        for (size_t i = 0; i < b->items.size() && cb->continuedItem < 0; ++i)
            if (b->items[i].kind != Item::Kind::Label)
                cb->continuedItem = int(i);
        if (cb->continuedItem < 0 && !b->items.empty())
            cb->continuedItem = 0;
        m_bands.push_back(std::move(cb));
        return m_bands.back().get();
    }

    void compileAll()
    {
        m_reportHeader = compile(m_layout.reportHeader);
        m_spacer = compile(m_layout.titleSpacer);
        m_columnHeader = compile(m_layout.columnHeader);
        for (const Group& g : m_layout.groups) {
            auto key = std::make_unique<Expression>(g.expression);
            key->bind([this](const QString& n) { return m_data.column(n); });
            m_groupKeys.push_back(std::move(key));
            m_groupHeaders.push_back(compile(g.header));
            m_groupFooters.push_back(compile(g.footer));
        }
        m_detail = compile(m_layout.detail);
        m_reportFooter = compile(m_layout.reportFooter);
        m_pageFooter = compile(m_layout.pageFooter);
    }

    QString groupKey(size_t level, int row)
    {
        m_ctx.row = row;
        return formatValue(m_groupKeys[level]->evaluate(m_ctx), QString(), QLatin1Char('.'));
    }

    void push(CompiledBand* b, int row, bool detail = false, bool footer = false, int group = -1)
    {
        if (!b)
            return;
        Event e;
        e.band = b;
        e.row = row;
        e.detail = detail;
        e.footer = footer;
        e.group = group;
        m_events.push_back(e);
    }

    void buildEvents()
    {
        push(m_reportHeader, -1);
        push(m_spacer, -1);
        const int rows = m_data.rowCount();
        const size_t levels = m_groupKeys.size();
        std::vector<QString> keys(levels);
        std::vector<int> openHeader(levels, -1);
        auto openGroup = [&](size_t level, int row) {
            if (m_groupHeaders[level]) {
                openHeader[level] = int(m_events.size());
                push(m_groupHeaders[level], row, false, false, int(level));
            } else
                openHeader[level] = -1;
        };
        auto closeGroup = [&](size_t level, int row) {
            int end = int(m_events.size()) - 1;
            if (m_groupFooters[level]) {
                end = int(m_events.size());
                push(m_groupFooters[level], row, false, true, int(level));
            }
            if (openHeader[level] >= 0) {
                Event& header = m_events[size_t(openHeader[level])];
                header.end = end;
                if (m_groupFooters[level] && m_layout.groups[level].keepWithFooter)
                    header.keepUntil = end;
            }
        };
        for (int r = 0; r < rows; ++r) {
            size_t broken = levels;
            for (size_t l = 0; l < levels; ++l) {
                const QString k = groupKey(l, r);
                if (r == 0 || (broken == levels && k != keys[l]))
                    broken = std::min(broken, l);
                keys[l] = k;
            }
            if (r > 0)
                for (size_t l = levels; l-- > broken;)
                    closeGroup(l, r - 1);
            for (size_t l = broken; l < levels; ++l)
                openGroup(l, r);
            push(m_detail, r, true);
        }
        if (rows > 0)
            for (size_t l = levels; l-- > 0;)
                closeGroup(l, rows - 1);
        push(m_reportFooter, rows > 0 ? rows - 1 : -1);
    }

    double top() const { return m_layout.margin; }
    double bottom() const
    {
        return m_layout.pageHeight() - m_layout.margin - (m_pageFooter ? m_pageFooter->band->height : 0.0);
    }
    double contentWidth() const { return m_layout.pageWidth() - 2 * m_layout.margin; }

    void newPage()
    {
        m_doc.pages.emplace_back();
        m_ctx.page = int(m_doc.pages.size());
        m_y = top();
        if (m_columnHeader) {
            draw(*m_columnHeader, m_y);
            m_y += m_columnHeader->band->height;
        }
        m_fresh = m_y;
    }

    void finishPage()
    {
        if (m_pageFooter)
            draw(*m_pageFooter, bottom());
    }

    double height(size_t from, size_t to) const
    {
        double h = 0;
        for (size_t i = from; i <= to && i < m_events.size(); ++i)
            h += m_events[i].band->band->height;
        return h;
    }

    // The room a page offers under the column header.
    double pageRoom() const
    {
        double h = 0;
        if (m_columnHeader)
            h = m_columnHeader->band->height;
        return bottom() - top() - h;
    }

    // How much of the page the event needs to start where it is: a band its
    // own height; a group header also its first detail line with the headers
    // of any inner groups between (a header never ends a page), and a header
    // kept with its footer the whole group when the group fits a page at all
    // under the headers of the groups around it.
    double need(size_t i) const
    {
        const Event& e = m_events[i];
        const double h = e.band->band->height;
        if (!e.header())
            return h;
        const double chain = h + (i + 1 < m_events.size() ? need(i + 1) : 0.0);
        if (e.keepUntil >= 0) {
            const double whole = height(i, size_t(e.keepUntil));
            if (whole <= m_roomAtLevel[size_t(e.group)] + 1e-9)
                return std::max(whole, chain);
        }
        return chain;
    }

    void place()
    {
        newPage();
        const size_t levels = m_groupHeaders.size();
        // Room on a fresh page for a group at each level: what the headers of
        // the groups around it, repeated there, leave.
        m_roomAtLevel.assign(levels, pageRoom());
        for (size_t l = 1; l < levels; ++l)
            m_roomAtLevel[l] = m_roomAtLevel[l - 1] - (m_groupHeaders[l - 1] ? m_groupHeaders[l - 1]->band->height : 0.0);
        // The header event of the group open at each level; -1: none.
        std::vector<int> open(levels, -1);
        for (size_t i = 0; i < m_events.size(); ++i) {
            const Event& e = m_events[i];
            for (size_t l = 0; l < levels; ++l)
                if (open[l] >= 0 && m_events[size_t(open[l])].end < int(i))
                    open[l] = -1;
            if (m_y + need(i) > bottom() + 1e-9 && m_y > m_fresh + 1e-9) {
                finishPage();
                newPage();
                m_ctx.row = e.row;
                for (size_t l = 0; l < levels; ++l)
                    if (open[l] >= 0) {
                        draw(*m_events[size_t(open[l])].band, m_y, m_layout.groups[l].continued);
                        m_y += m_events[size_t(open[l])].band->band->height;
                    }
                m_fresh = m_y;
            }
            if (e.header())
                open[size_t(e.group)] = int(i);
            m_ctx.row = e.row;
            if (e.detail)
                for (Expression* x : m_summed)
                    x->accumulate(m_ctx);
            draw(*e.band, m_y);
            m_y += e.band->band->height;
        }
        finishPage();
    }

    void addLine(double x1, double y1, double x2, double y2)
    {
        DrawOp op;
        op.kind = DrawOp::Kind::Line;
        op.line = QLineF(x1, y1, x2, y2);
        m_doc.pages.back().ops.push_back(op);
    }

    void addFill(const QRectF& r, const QColor& c)
    {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.box = r;
        op.color = c;
        m_doc.pages.back().ops.push_back(op);
    }

    // Draws a band at y. A repeated group header (continued given) carries
    // the mark after its first value and leaves sums alone.
    void draw(CompiledBand& cb, double y, const QString& continued = QString())
    {
        const Band& b = *cb.band;
        const double x = m_layout.margin;
        const double w = contentWidth();
        if (b.color.isValid())
            addFill(QRectF(x, y, w, b.height), b.color);
        for (size_t i = 0; i < b.items.size(); ++i) {
            const Item& it = b.items[i];
            double pt = it.fontSize > 0 ? it.fontSize : m_layout.baseFontSize;
            QString text = it.text;
            if (it.kind == Item::Kind::Label) {
                if (!it.name.isEmpty() && m_opt.captions.contains(it.name))
                    text = m_opt.captions.value(it.name);
            } else {
                text = formatValue(cb.exprs[i]->evaluate(m_ctx), it.mask, m_dp);
                if (it.resetAfterPrint && continued.isNull())
                    cb.exprs[i]->resetSums();
            }
            if (!continued.isNull() && int(i) == cb.continuedItem)
                text += continued;
            double width = it.width;
            if (it.growsWithText)
                width = std::max(width, textWidthMm(m_layout.fontFamily, pt, it.bold, text) + 0.5);
            const double h = it.height > 0 ? it.height : lineHeight(pt);
            const QRectF box(x + it.left, y + it.top, width, h);
            if (it.background.isValid())
                addFill(box, it.background);
            if (it.frameLeft)
                addLine(box.left(), box.top(), box.left(), box.bottom());
            if (it.frameRight)
                addLine(box.right(), box.top(), box.right(), box.bottom());
            DrawOp op;
            op.kind = DrawOp::Kind::Text;
            op.box = box;
            // Labels show whole; values are cut at their boxes.
            op.clip = !it.growsWithText && it.kind != Item::Kind::Label;
            if (op.clip && !text.isEmpty())
                fitInto(op, text, pt, it, cb.textLimits[i], x);
            op.text = text;
            op.fontSize = pt;
            op.bold = it.bold;
            op.align = it.align;
            op.item = it.name;
            m_doc.pages.back().ops.push_back(op);
        }
        for (double r : b.rules)
            addLine(x, y + r, x + w, y + r);
        if (b.lineAbove || b.frame)
            addLine(x, y, x + w, y);
        if (b.lineBelow || b.frame)
            addLine(x, y + b.height, x + w, y + b.height);
        if (b.frame) {
            addLine(x, y, x, y + b.height);
            addLine(x + w, y, x + w, y + b.height);
        }
    }

    // A value that would not stand inside its box (less the padding) or would
    // run into a neighbouring box is given the room it may have: first a
    // smaller size, then its end cut with "…". Its beginning always shows.
    void fitInto(DrawOp& op, QString& text, double& pt, const Item& it, std::pair<double, double> limits, double x)
    {
        const double tw = textWidthMm(m_layout.fontFamily, pt, it.bold, text);
        const double innerLeft = op.box.left() + kTextPadding;
        const double innerRight = op.box.right() - kTextPadding;
        double from = innerLeft;
        if (it.align == Align::Right)
            from = innerRight - tw;
        else if (it.align == Align::Center)
            from = (innerLeft + innerRight - tw) / 2;
        const double lo = x + limits.first, hi = x + limits.second;
        if (from >= lo - 1e-6 && from + tw <= hi + 1e-6)
            return;
        op.box.setLeft(lo - kTextPadding);
        op.box.setRight(hi + kTextPadding);
        const FittedText fitted = fitText(m_layout.fontFamily, pt, it.bold, text, hi - lo);
        text = fitted.text;
        pt = fitted.pointSize;
    }

    const Layout& m_layout;
    const DataSource& m_data;
    const PrepareOptions& m_opt;
    QChar m_dp;
    QHash<QString, Val> m_noRow;
    Context m_ctx;
    Document m_doc;
    std::vector<std::unique_ptr<CompiledBand>> m_bands;
    std::vector<Expression*> m_summed;
    std::vector<std::unique_ptr<Expression>> m_groupKeys;
    std::vector<CompiledBand*> m_groupHeaders;
    std::vector<CompiledBand*> m_groupFooters;
    CompiledBand* m_reportHeader = nullptr;
    CompiledBand* m_spacer = nullptr;
    CompiledBand* m_columnHeader = nullptr;
    CompiledBand* m_detail = nullptr;
    CompiledBand* m_reportFooter = nullptr;
    CompiledBand* m_pageFooter = nullptr;
    std::vector<Event> m_events;
    std::vector<double> m_roomAtLevel;
    double m_y = 0;
    double m_fresh = 0;
};

} // namespace

Document prepare(const Layout& layout, const DataSource& data, const PrepareOptions& options)
{
    Paginator p(layout, data, options);
    return p.run();
}

} // namespace reports

#include "reports/report.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <memory>

namespace reports {

double textWidthMm(const QString& family, double pointSize, bool bold, const QString& text)
{
    // Measured at 1200 dpi so that rounding to device pixels does not matter.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(47244);
        img.setDotsPerMeterY(47244);
        return img;
    }();
    const QFontMetricsF fm(reportFont(family, pointSize, bold), &device);
    return fm.horizontalAdvance(text) * 25.4 / 1200.0;
}

namespace {

// The items of one band with their parsed expressions.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<std::unique_ptr<Expression>> exprs; // per item; null for labels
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
};

struct Event {
    CompiledBand* band = nullptr;
    int row = -1;
    bool detail = false;
    bool footer = false;
    int keepUntil = -1; // a kept group header: index of its footer event
    int group = -1;
};

double lineHeight(double pt)
{
    return pt * 25.4 / 72.0 * 1.2;
}

class Paginator {
public:
    Paginator(const Layout& l, const DataSource& d, const PrepareOptions& o) : m_layout(l), m_data(d), m_opt(o)
    {
        m_dp = o.decimalPoint.isNull() ? QLocale().decimalPoint().at(0) : o.decimalPoint;
        m_ctx.data = &d;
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
            if (m_groupFooters[level]) {
                const int at = int(m_events.size());
                push(m_groupFooters[level], row, false, true, int(level));
                if (openHeader[level] >= 0 && m_layout.groups[level].keepWithFooter)
                    m_events[size_t(openHeader[level])].keepUntil = at;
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
        if (m_columnHeader)
            draw(*m_columnHeader, m_y);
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

    void place()
    {
        newPage();
        const double pageRoom = bottom() - m_fresh;
        for (size_t i = 0; i < m_events.size(); ++i) {
            const Event& e = m_events[i];
            const double h = e.band->band->height;
            double need = h;
            if (e.keepUntil >= 0) {
                const double whole = height(i, size_t(e.keepUntil));
                need = whole <= pageRoom ? whole : height(i, i + 1);
            }
            if (m_y + need > bottom() + 1e-9 && m_y > m_fresh + 1e-9) {
                finishPage();
                newPage();
            }
            m_ctx.row = e.row;
            if (e.detail)
                for (Expression* x : m_summed)
                    x->accumulate(m_ctx);
            draw(*e.band, m_y);
            m_y += h;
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

    void draw(CompiledBand& cb, double y)
    {
        const Band& b = *cb.band;
        const double x = m_layout.margin;
        const double w = contentWidth();
        if (b.color.isValid())
            addFill(QRectF(x, y, w, b.height), b.color);
        for (size_t i = 0; i < b.items.size(); ++i) {
            const Item& it = b.items[i];
            const double pt = it.fontSize > 0 ? it.fontSize : m_layout.baseFontSize;
            QString text = it.text;
            if (it.kind == Item::Kind::Label) {
                if (!it.name.isEmpty() && m_opt.captions.contains(it.name))
                    text = m_opt.captions.value(it.name);
            } else {
                text = formatValue(cb.exprs[i]->evaluate(m_ctx), it.mask, m_dp);
                if (it.resetAfterPrint)
                    cb.exprs[i]->resetSums();
            }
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
            op.text = text;
            op.fontSize = pt;
            op.bold = it.bold;
            op.align = it.align;
            op.clip = !it.growsWithText;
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

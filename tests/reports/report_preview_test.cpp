#include "platform/report_preview.h"
#include "reports/report.h"
#include "support/test_main.h"

#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>

using namespace reports;

namespace {

// Forty lines of 20 mm: four pages of a portrait report, or a landscape one.
Document longReport(bool landscape)
{
    Layout l;
    l.landscape = landscape;
    l.previewZoom = landscape ? Layout::Zoom::WholePage : Layout::Zoom::PageWidth;
    Band title;
    title.height = 8;
    title.items = {label("Отчет", 0, 60, 12, true)};
    l.reportHeader = title;
    Band line;
    line.height = 20;
    line.items = {field("x", 0, 30, 10)};
    l.detail = line;
    std::vector<std::vector<Val>> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({Val::num(i)});
    return prepare(l, TableData({"x"}, rows), {});
}

// Where the top edge of the first page stands in the preview's viewport, in
// pixels from the viewport's top (negative: scrolled past it).
int firstPageTop(platform::ReportPreview& p)
{
    auto* view = p.previewWidget()->findChild<QGraphicsView*>();
    const QRectF pages = view->scene()->itemsBoundingRect();
    return view->mapFromScene(QPointF(pages.center().x(), pages.top())).y();
}

} // namespace

// The preview opens where a reader starts: at the top of the first page.
class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheTopOfPageOne_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size"); // empty: maximised
        QTest::newRow("maximised") << false << QSize();
        for (const QSize s : {QSize(640, 480), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080), QSize(900, 1600)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(s.width()).arg(s.height()))) << false << s;
        QTest::newRow("landscape, whole page") << true << QSize(1024, 768);
    }
    void opensAtTheTopOfPageOne()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        platform::ReportPreview p(longReport(landscape));
        if (size.isValid()) {
            p.setWindowState(Qt::WindowNoState);
            p.resize(size);
        }
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCoreApplication::processEvents();
        const int top = firstPageTop(p);
        QVERIFY2(top >= 0 && top <= 20, qPrintable(QString("page 1 begins %1 px down the viewport").arg(top)));

        // The window changing its size before the reader touches anything
        // (a window manager maximising it late) keeps the start in view.
        p.setWindowState(Qt::WindowNoState);
        p.resize(size.isValid() ? size + QSize(300, 200) : QSize(700, 500));
        QCoreApplication::processEvents();
        const int after = firstPageTop(p);
        QVERIFY2(after >= 0 && after <= 20, qPrintable(QString("after resizing, page 1 begins %1 px down").arg(after)));
    }

    // Once the reader has moved on, a change of size does not take him back.
    void readersPlaceIsKept()
    {
        platform::ReportPreview p(longReport(false));
        p.setWindowState(Qt::WindowNoState);
        p.resize(1024, 768);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCoreApplication::processEvents();
        auto* view = p.previewWidget()->findChild<QGraphicsView*>();
        QTest::keyClick(view->viewport(), Qt::Key_PageDown);
        QCoreApplication::processEvents();
        const int moved = firstPageTop(p);
        QVERIFY2(moved < 0, qPrintable(QString::number(moved)));
        p.resize(1100, 800);
        QCoreApplication::processEvents();
        QVERIFY(firstPageTop(p) < 0);
    }
};

PW_TEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"

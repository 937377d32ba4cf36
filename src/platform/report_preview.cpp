#include "platform/report_preview.h"

#include "core/messages.h"
#include "platform/modal.h"
#include "reports/render.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolBar>

namespace platform {

ReportPreview::ReportPreview(reports::Document doc, QWidget* parent)
    : QPrintPreviewDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.name);
    QPrinter* p = printer();
    p->setFullPage(true);
    p->setDocName(m_doc.name);
    p->setPageOrientation(m_doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    p->setPageSize(QPageSize(QPageSize::A4));
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { reports::render(m_doc, printer); });

    m_widget = findChild<QPrintPreviewWidget*>();
    m_savePdf = new QAction(QStringLiteral("Сохранить в PDF"), this);
    m_savePdf->setObjectName(QStringLiteral("SavePdf"));
    connect(m_savePdf, &QAction::triggered, this, [this] { askAndSave(); });
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(m_savePdf);
        // Paging or zooming from the tool bar is the reader moving on.
        connect(bar, &QToolBar::actionTriggered, this, [this] { m_atStart = false; });
    }
    if (m_widget) {
        // The widget centres the current page whenever it fits the pages
        // anew; a report is read from its title down.
        m_view = m_widget->findChild<QGraphicsView*>();
        connect(m_widget, &QPrintPreviewWidget::previewChanged, this, [this] { keepAtStart(); });
        if (m_view) {
            for (QScrollBar* bar : {m_view->verticalScrollBar(), m_view->horizontalScrollBar()})
                connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_atStart = false; });
        }
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ReportPreview::showEvent(QShowEvent* e)
{
    QPrintPreviewDialog::showEvent(e);
    if (!m_widget)
        return;
    // Through the dialog's own fit buttons, so that the pressed one shows.
    const bool whole = m_doc.previewZoom == reports::Layout::Zoom::WholePage;
    QAction* fit = findChild<QAction*>(whole ? QStringLiteral("fitPageAction") : QStringLiteral("fitWidthAction"));
    if (fit)
        fit->trigger();
    if (whole)
        m_widget->fitInView();
    else
        m_widget->fitToWidth();
    m_widget->setCurrentPage(1);
    m_atStart = true;
    keepAtStart();
}

void ReportPreview::keepAtStart()
{
    if (!m_atStart || !m_view || !m_view->scene())
        return;
    // The pages stand one under the other; the first one's top edge goes to
    // the top of the view with the little gap the widget leaves between pages.
    const QRectF pages = m_view->scene()->itemsBoundingRect();
    if (pages.isEmpty())
        return;
    const int gap = 10;
    QScrollBar* vertical = m_view->verticalScrollBar();
    vertical->setValue(vertical->value() + m_view->mapFromScene(pages.topLeft()).y() - gap);
}

bool ReportPreview::saveTo(const QString& path)
{
    if (reports::writePdf(m_doc, path)) {
        // Said, so that the user knows where to find it.
        msg::info(QStringLiteral("Отчёт сохранён в файл %1").arg(QDir::toNativeSeparators(path)),
                  QStringLiteral("Сохранить в PDF"));
        return true;
    }
    msg::error(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
    return false;
}

void ReportPreview::askAndSave()
{
    QString name = m_doc.name;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
                                                      QDir::home().filePath(name + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        saveTo(path);
}

void previewReport(const reports::Document& doc, QWidget* parent)
{
    ReportPreview preview(doc, parent);
    showModal(&preview);
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (m_on)
        QApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace platform

#pragma once
#include "reports/document.h"

#include <QPrintPreviewDialog>

class QAction;
class QGraphicsView;
class QPrintPreviewWidget;

namespace platform {

// The preview of a prepared report: maximised, zoomed as the report says
// (page width, or the whole page for the landscape timesheet), opened at the
// top of the first page, with the printer's own Print button and our
// "Сохранить в PDF".
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(reports::Document doc, QWidget* parent = nullptr);

    const reports::Document& document() const { return m_doc; }
    QPrintPreviewWidget* previewWidget() const { return m_widget; }
    QAction* savePdfAction() const { return m_savePdf; }
    // Writes the report to the file; on failure tells the user and returns false.
    bool saveTo(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void askAndSave();
    // Scrolls to the top of the first page while the reader has not moved.
    void keepAtStart();

    reports::Document m_doc;
    QPrintPreviewWidget* m_widget = nullptr;
    QGraphicsView* m_view = nullptr;
    QAction* m_savePdf = nullptr;
    // Until the reader scrolls, zooms or pages, every new fit of the pages
    // (the window shown, maximised late, resized) shows the first page's top.
    bool m_atStart = true;
};

// Shows the report's preview modally; the user prints or saves from it.
void previewReport(const reports::Document& doc, QWidget* parent = nullptr);

// The wait cursor while something long runs on the window's thread.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // Puts the cursor back before the scope ends (the preview is about to open).
    void restore();

private:
    bool m_on = true;
};

} // namespace platform

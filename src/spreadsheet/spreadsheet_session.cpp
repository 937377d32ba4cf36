/*
 * Gives every export one set of cell-level operations over a SpreadsheetApplication and reports
 * each failure to the user through msg::error. OpenSession must come first: it creates or keeps
 * the application handle and adds a workbook. WriteCell and FormatMoney then change that
 * workbook's sheets, and SetVisible shows it. The two static sessions keep their handle until the
 * program ends, while a local session releases it when destroyed. Calls return 1 on success and -1
 * after an error message.
 */
#include "spreadsheet/spreadsheet_session.h"

#include "core/messages.h"

#include <QDir>

namespace spreadsheet {
namespace {

const QString errorTitle = QStringLiteral("Ошибка");

} // namespace

SpreadsheetSession::SpreadsheetSession() = default;
SpreadsheetSession::~SpreadsheetSession() = default;

SpreadsheetSession& SpreadsheetSession::shared()
{
    // Created on first call and kept until the program ends, so the handle survives between
    // exports.
    static SpreadsheetSession session;
    return session;
}

SpreadsheetSession& SpreadsheetSession::shiftsTimesheet()
{
    static SpreadsheetSession session;
    return session;
}

int SpreadsheetSession::OpenSession(const QString& fileName)
{
    // The handle is replaced only when the resolved command differs, so repeated opens keep the
    // same application and its last written path.
    if (const auto command = resolveProgram(QLatin1String(spreadsheetProgId))) {
        // The same program is the running application: attach to it.
        if (!m_app || m_app->command() != *command)
            m_app = std::make_unique<SpreadsheetApplication>(*command);
    } else {
        // Go on with whatever handle there was before.
        msg::error(QStringLiteral("Невозможно открыть Microsoft Excel."), errorTitle);
    }
    // A named file always fails here because the application cannot load one. With no handle at
    // all, the user sees both the resolve error and this one.
    const bool opened = m_app && (fileName.isEmpty() ? m_app->addWorkbook() : m_app->openWorkbook(fileName));
    if (!opened) {
        msg::error(QStringLiteral("Ошибка открытия файла Microsoft Excel."), errorTitle);
        return -1;
    }
    return 1;
}

int SpreadsheetSession::SetVisible(bool visible)
{
    // Without a handle there is nothing to show or hide, and the call still reports success.
    if (!m_app)
        return 1;
    const auto shown = m_app->setVisible(visible);
    // Native separators make the path in a message look the way the user's system shows paths.
    const QString path = QDir::toNativeSeparators(shown.path);
    // Outcomes without an error need no message. The result is 1 in every case, so a caller learns
    // of a failure only through the message shown to the user.
    switch (shown.outcome) {
    case SpreadsheetApplication::Shown::Nothing:
    case SpreadsheetApplication::Shown::Started:
    case SpreadsheetApplication::Shown::Saved:
        break;
    case SpreadsheetApplication::Shown::WriteFailed:
        msg::error(QStringLiteral("Не удалось сохранить книгу в файл ") + path + QStringLiteral(": ") + shown.error,
                   errorTitle);
        break;
    case SpreadsheetApplication::Shown::StartFailed:
        // The message still names the written file so the user can open it by hand.
        msg::error(QStringLiteral("Невозможно открыть Microsoft Excel.\nКнига сохранена в файле ") + path, errorTitle);
        break;
    }
    return 1;
}

int SpreadsheetSession::WriteCell(int sheet, int column, int row, const QString& text)
{
    return write(sheet, column, row, text, nullptr);
}

int SpreadsheetSession::WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool autofit,
                                  bool bold)
{
    const Options options {asText, autofit, bold};
    return write(sheet, column, row, text, &options);
}

int SpreadsheetSession::write(int sheet, int column, int row, const QString& text, const Options* options)
{
    // An empty text returns before the sheet is looked up, so it succeeds even with no handle or a
    // wrong sheet number.
    if (text.isEmpty())
        return 1; // the cell is not touched at all
    auto fail = [&](const QString& title) {
        msg::error(QStringLiteral("Ошибка при записи: лист ") + QString::number(sheet) + QStringLiteral(", столбец ")
                       + QString::number(column) + QStringLiteral(", строка ") + QString::number(row),
                   title);
        return -1;
    };

    // A missing handle, a missing workbook and a wrong sheet number all give the same sheet-number
    // message.
    Workbook* book = m_app ? m_app->activeWorkbook() : nullptr;
    Worksheet* ws = book ? book->sheet(sheet) : nullptr;
    if (!ws)
        return fail(QStringLiteral("Ошибочный номер листа Microsoft Excel"));

    // Each step runs only if the one before succeeded; what was done stays done.
    bool ok = Worksheet::validCell(row, column);
    if (ok && options && options->asText)
        ok = ws->setTextFormat(row, column);
    if (ok)
        ok = ws->setValue(row, column, text);
    if (ok && options && options->autofit)
        ok = ws->autofitColumn(column);
    // With options, bold is always set to the given value, so a cell written bold earlier loses
    // it; the short form never changes bold.
    if (ok && options)
        ok = ws->setBold(row, column, options->bold);
    // Earlier steps are not undone: for example, a text longer than 32767 characters fails in
    // setValue after the text format was already set.
    if (!ok)
        return fail(QStringLiteral("Ошибка Microsoft Excel"));
    return 1;
}

int SpreadsheetSession::FormatMoney(int sheet, int column, int row, int decimals)
{
    Workbook* book = m_app ? m_app->activeWorkbook() : nullptr;
    Worksheet* ws = book ? book->sheet(sheet) : nullptr;
    // moneyFormat(2) gives "#,##0.00". Setting it creates the cell even if no value follows.
    if (!ws || !ws->setNumberFormat(row, column, moneyFormat(decimals))) {
        msg::error(QStringLiteral("Ошибка при записи: лист ") + QString::number(sheet) + QStringLiteral(", столбец ")
                       + QString::number(column) + QStringLiteral(", строка ") + QString::number(row),
                   QStringLiteral("Ошибка Microsoft Excel"));
        return -1;
    }
    return 1;
}

const Workbook* SpreadsheetSession::activeWorkbook() const
{
    return m_app ? m_app->activeWorkbook() : nullptr;
}

bool SpreadsheetSession::applicationVisible() const
{
    return m_app && m_app->visible();
}

QString SpreadsheetSession::lastWrittenPath() const
{
    return m_app ? m_app->lastWrittenPath() : QString();
}

} // namespace spreadsheet

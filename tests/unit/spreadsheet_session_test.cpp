// The spreadsheet session against its in-memory workbook: the order in which
// exports call it, its results and messages, and how cells are written.
#include "spreadsheet/spreadsheet_session.h"
#include "spreadsheet/typed_input.h"
#include "support/env_override.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace spreadsheet;
using testing::EnvOverride;

namespace {

// Message texts the session shows; they are compared exactly, so any change to the session's
// wording must be made here too.
const QString cannotOpen = QStringLiteral("Невозможно открыть Microsoft Excel.");
const QString openFailed = QStringLiteral("Ошибка открытия файла Microsoft Excel.");
// The title used when the sheet cannot be reached, including when there is no handle at all.
const QString badSheetTitle = QStringLiteral("Ошибочный номер листа Microsoft Excel");
// The title for a write to a reachable sheet that fails on the row, the column or the length of
// the text.
const QString writeFailedTitle = QStringLiteral("Ошибка Microsoft Excel");

// One start recorded by the installed starter, in call order.
struct Start {
    QString program;
    QStringList arguments;
};

// Writes a shell script that exits 0 and sets the owner-execute bit, so PATH lookups and the
// session's checks find a runnable program; a QVERIFY here returns from this helper only.
void writeExecutable(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
}

} // namespace

// Each slot builds its own SpreadsheetSession. init() gives every slot SPREADSHEET_APP pointing at
// the dummy program with --calc, an empty record of starts and a new message recorder, while
// TMPDIR and the starter stay the same for the whole run.
class SpreadsheetSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept for the whole run so that written workbooks land in m_dir.
    std::unique_ptr<EnvOverride> m_tmp;
    // Replaced in init() and dropped in cleanup(), so each slot starts from the same configured
    // command even when it overrides the command itself.
    std::unique_ptr<EnvOverride> m_app;
    // Filled by the starter installed in initTestCase, in call order, and cleared in init().
    QList<Start> m_starts;
    // Made again in init(), so counts and texts belong to one slot only.
    std::unique_ptr<testing::RecordingMessages> m_messages;

    QString appPath() const { return m_dir.filePath(QStringLiteral("calc")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Written workbooks land in the test's folder; the application is a
        // do-nothing program whose starts are recorded instead of run.
        m_tmp = std::make_unique<EnvOverride>("TMPDIR", QFile::encodeName(m_dir.path()));
        writeExecutable(appPath());
        // Instead of launching anything, the starter records the call and reports success, so the
        // session goes on as if the application had opened the file.
        installStarter([this](const QString& program, const QStringList& arguments) {
            m_starts << Start {program, arguments};
            return true;
        });
    }
    // Puts an empty starter in place of the lambda, which captures this and so must not be called
    // once the test object is gone.
    void cleanupTestCase() { installStarter({}); }

    // With the dummy program followed by --calc, a start's arguments are --calc and then the file
    // path.
    void init()
    {
        m_app = std::make_unique<EnvOverride>("SPREADSHEET_APP", QFile::encodeName(appPath()) + " --calc");
        m_starts.clear();
        m_messages = std::make_unique<testing::RecordingMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    // The order every full export uses: open, hide, write, show. Nothing is
    // handed to the application before the last cell is written.
    void exportCallOrder()
    {
        SpreadsheetSession s;
        QVERIFY(!s.hasHandle());
        // Before OpenSession there is no handle: SetVisible returns 1 and starts nothing.
        QCOMPARE(s.SetVisible(true), 1); // no handle yet: nothing happens
        // An empty name asks for a new workbook, which begins with one sheet.
        QCOMPARE(s.OpenSession(QString()), 1);
        QVERIFY(s.hasHandle());
        QCOMPARE(s.activeWorkbook()->sheetCount(), 1);
        QCOMPARE(s.activeWorkbook()->sheet(1)->name(), QStringLiteral("Лист1"));

        // Hiding comes before the writes; nothing is saved or handed over until the next show.
        QCOMPARE(s.SetVisible(false), 1);
        // WriteCell takes the sheet, column, row and text, then the text format, autofit and bold
        // flags; Worksheet::cell takes the row first.
        QCOMPARE(s.WriteCell(1, 1, 1, QStringLiteral("Март 2021"), true, true, true), 1);
        QCOMPARE(s.WriteCell(1, 2, 2, QStringLiteral("1"), false, true, true), 1);
        QCOMPARE(s.WriteCell(1, 1, 3, QStringLiteral("Иванов И.И."), true, true, false), 1);
        QCOMPARE(s.WriteCell(1, 2, 3, QStringLiteral("7,5"), false, true, false), 1);
        // Writing starts nothing, and no file exists yet.
        QVERIFY(m_starts.isEmpty());
        QVERIFY(!s.applicationVisible());
        QVERIFY(s.lastWrittenPath().isEmpty());

        // Showing saves the workbook and starts the configured program once, with its own
        // arguments followed by the file path.
        QCOMPARE(s.SetVisible(true), 1);
        QVERIFY(s.applicationVisible());
        QCOMPARE(m_starts.size(), 1);
        const QString path = s.lastWrittenPath();
        QCOMPARE(m_starts[0].program, appPath());
        QCOMPARE(m_starts[0].arguments, (QStringList {QStringLiteral("--calc"), path}));
        // TMPDIR points at m_dir from initTestCase, so the file lands there.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName().endsWith(QLatin1String(".xlsx")));
        QVERIFY(QFileInfo(path).size() > 0);

        // Showing again with nothing new does not open a second copy.
        QCOMPARE(s.SetVisible(true), 1);
        // Nothing new was written since the last show, so there is no second start.
        QCOMPARE(m_starts.size(), 1);
        QVERIFY(m_messages->boxes().isEmpty());
    }

    // The summary reports and the price list share one handle for the run:
    // every export gets a new workbook of its own in the same application,
    // which is never hidden.
    void sharedHandleGivesEachExportItsOwnWorkbook()
    {
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), 1);
        QCOMPARE(s.WriteCell(1, 1, 1, QStringLiteral("Марка")), 1);
        QCOMPARE(s.SetVisible(true), 1);
        const QString first = s.lastWrittenPath();

        // A second OpenSession on the same session attaches and adds a fresh workbook: the cell
        // written before is not in it.
        QCOMPARE(s.OpenSession(QString()), 1);
        QVERIFY(s.applicationVisible()); // an attached application stays as it was
        QVERIFY(!s.activeWorkbook()->sheet(1)->cell(1, 1));
        QCOMPARE(s.WriteCell(1, 1, 2, QStringLiteral("Наименование")), 1);
        QCOMPARE(s.SetVisible(true), 1);
        // Each show of new content saves a new file and makes a new start.
        QCOMPARE(m_starts.size(), 2);
        QVERIFY(s.lastWrittenPath() != first);
        // The earlier file is neither removed nor overwritten.
        QVERIFY(QFile::exists(first)); // the user's, left alone
        QVERIFY(m_messages->boxes().isEmpty());
    }

    // With the configured program missing, OpenSession returns -1 after two error boxes,
    // cannot-open and then open-failed, and keeps no handle; a later SetVisible adds nothing.
    void noApplication()
    {
        m_app = std::make_unique<EnvOverride>("SPREADSHEET_APP", QByteArray("/nonexistent/calc"));
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), -1);
        QCOMPARE(m_messages->texts(), (QStringList {cannotOpen, openFailed}));
        for (const msg::Box& b : m_messages->boxes()) {
            QCOMPARE(b.title, QStringLiteral("Ошибка"));
            QCOMPARE(b.icon, msg::Icon::Error);
            QCOMPARE(b.buttons, msg::Buttons::Ok);
        }
        QVERIFY(!s.hasHandle());
        QCOMPARE(s.SetVisible(true), 1);
        QVERIFY(m_starts.isEmpty());
        // Still only the two boxes from OpenSession: SetVisible with no handle shows no box.
        QCOMPARE(m_messages->count(), 2);
    }

    // A failed attach leaves the handle as it was: an application that is
    // still there takes the new workbook after the first message; one that
    // has gone gives both messages.
    void failedAttachKeepsTheHandle()
    {
        const QString gone = m_dir.filePath(QStringLiteral("calc-gone"));
        writeExecutable(gone);
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), 1);
        {
            // While the program is configured away, the attach fails with one box, but the handle
            // from before remains, so OpenSession still returns 1.
            EnvOverride none("SPREADSHEET_APP", "/nonexistent/calc");
            QCOMPARE(s.OpenSession(QString()), 1);
            QCOMPARE(m_messages->texts(), (QStringList {cannotOpen}));
        }
        // Cleared so the next comparison counts only the boxes that follow.
        m_messages->clear();
        EnvOverride other("SPREADSHEET_APP", QFile::encodeName(gone));
        QCOMPARE(s.OpenSession(QString()), 1);
        // After the program the last open used is deleted, the next OpenSession fails outright: it
        // returns -1 and shows both boxes.
        QVERIFY(QFile::remove(gone));
        QCOMPARE(s.OpenSession(QString()), -1);
        QCOMPARE(m_messages->texts(), (QStringList {cannotOpen, openFailed}));
    }

    // Workbook files cannot be opened for filling; every export adds a new one.
    void openingANamedFileFails()
    {
        SpreadsheetSession s;
        // Any named file is refused with the open-failed box alone, without the cannot-open box.
        QCOMPARE(s.OpenSession(m_dir.filePath(QStringLiteral("old.xlsx"))), -1);
        QCOMPARE(m_messages->texts(), (QStringList {openFailed}));
    }

    void emptyTextTouchesNothing_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("opened");
        QTest::newRow("sheet 1, all options") << 1 << true;
        // Sheet 2 does not exist, yet no bad-sheet box appears for an empty text.
        QTest::newRow("sheet 2 of a one-sheet book") << 2 << true;
        QTest::newRow("no handle") << 1 << false;
    }
    // An empty text returns 1 and shows no box, whatever the sheet or handle; even with autofit
    // asked it leaves no cell and no column width.
    void emptyTextTouchesNothing()
    {
        QFETCH(int, sheet);
        QFETCH(bool, opened);
        SpreadsheetSession s;
        if (opened)
            QCOMPARE(s.OpenSession(QString()), 1);
        QCOMPARE(s.WriteCell(sheet, 3, 4, QString(), true, true, true), 1);
        QCOMPARE(s.WriteCell(sheet, 3, 4, QString()), 1);
        QVERIFY(m_messages->boxes().isEmpty());
        if (opened) {
            const Worksheet* ws = s.activeWorkbook()->sheet(1);
            // Row 4, column 3: the cell that was named in the call.
            QVERIFY(!ws->cell(4, 3));
            QVERIFY(!ws->columnWidth(3));
        }
    }

    void writeFailures_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString x = QStringLiteral("x");
        QTest::newRow("sheet 2 of a one-sheet book") << true << 2 << 3 << 5 << x
            << QStringLiteral("Ошибка при записи: лист 2, столбец 3, строка 5") << badSheetTitle;
        QTest::newRow("sheet 0") << true << 0 << 1 << 1 << x
            << QStringLiteral("Ошибка при записи: лист 0, столбец 1, строка 1") << badSheetTitle;
        // With no handle the failure is reported with the bad-sheet title, like a sheet that does
        // not exist.
        QTest::newRow("no handle") << false << 1 << 2 << 3 << x
            << QStringLiteral("Ошибка при записи: лист 1, столбец 2, строка 3") << badSheetTitle;
        // Rows start at 1, so row 0 fails on a sheet that does exist.
        QTest::newRow("row 0") << true << 1 << 4 << 0 << x
            << QStringLiteral("Ошибка при записи: лист 1, столбец 4, строка 0") << writeFailedTitle;
        // 16385 is one past the 16384 columns an xlsx sheet has.
        QTest::newRow("column past the last") << true << 1 << 16385 << 7 << x
            << QStringLiteral("Ошибка при записи: лист 1, столбец 16385, строка 7") << writeFailedTitle;
        // 32768 characters is one past the 32767 that an xlsx cell holds.
        QTest::newRow("text longer than a cell holds") << true << 1 << 1 << 1 << QString(32768, QLatin1Char('a'))
            << QStringLiteral("Ошибка при записи: лист 1, столбец 1, строка 1") << writeFailedTitle;
    }
    void writeFailures()
    {
        QFETCH(bool, opened);
        QFETCH(int, sheet);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, title);
        SpreadsheetSession s;
        if (opened)
            QCOMPARE(s.OpenSession(QString()), 1);
        // Both forms fail alike; the export goes on with the next cell.
        QCOMPARE(s.WriteCell(sheet, column, row, text, false, true, true), -1);
        QCOMPARE(s.WriteCell(sheet, column, row, text), -1);
        // One box for each failed call.
        QCOMPARE(m_messages->count(), 2);
        for (const msg::Box& b : m_messages->boxes()) {
            QCOMPARE(b.text, message);
            QCOMPARE(b.title, title);
            QCOMPARE(b.icon, msg::Icon::Error);
            QCOMPARE(b.buttons, msg::Buttons::Ok);
        }
        // The session goes on: a later valid write succeeds when there is a handle and fails again
        // without one.
        QCOMPARE(s.WriteCell(1, 1, 2, QStringLiteral("дальше")), opened ? 1 : -1);
        if (opened) {
            QCOMPARE(s.activeWorkbook()->sheetCount(), 1);
            // Only the later write landed; the failed writes added neither rows nor a second
            // sheet.
            QCOMPARE(s.activeWorkbook()->sheet(1)->rows().size(), size_t(1));
        }
    }

    // Values arrive as typed input: a number text becomes a number unless the
    // text format is asked for or the cell already has it.
    void textFormatAndTypedValues()
    {
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), 1);
        const Worksheet* ws = s.activeWorkbook()->sheet(1);
        // The text format keeps "007" as text; without it, the same text becomes the number 7.
        s.WriteCell(1, 1, 1, QStringLiteral("007"), true, false, false);
        s.WriteCell(1, 2, 1, QStringLiteral("007"), false, false, false);
        // A comma decimal is read as a number through numberFromTypedInput.
        s.WriteCell(1, 3, 1, QStringLiteral("12,5"));
        s.WriteCell(1, 4, 1, QStringLiteral("Готовая продукция"));

        QCOMPARE(ws->cell(1, 1)->kind, Cell::Kind::Text);
        QCOMPARE(ws->cell(1, 1)->text, QStringLiteral("007"));
        QVERIFY(ws->cell(1, 1)->textFormat);
        QCOMPARE(ws->cell(1, 2)->kind, Cell::Kind::Number);
        QCOMPARE(ws->cell(1, 2)->number, 7.0);
        QVERIFY(!ws->cell(1, 2)->textFormat);
        QCOMPARE(ws->cell(1, 3)->kind, Cell::Kind::Number);
        QCOMPARE(ws->cell(1, 3)->number, 12.5);
        QCOMPARE(ws->cell(1, 4)->kind, Cell::Kind::Text);

        // The value-only form keeps what the cell had: its text format and
        // its font.
        s.WriteCell(1, 1, 2, QStringLiteral("Итого"), true, false, true);
        // The value-only form keeps the text format set by the write before it, so "0042" stays
        // text, and the bold is kept too.
        s.WriteCell(1, 1, 2, QStringLiteral("0042"));
        QCOMPARE(ws->cell(2, 1)->kind, Cell::Kind::Text);
        QCOMPARE(ws->cell(2, 1)->text, QStringLiteral("0042"));
        QVERIFY(ws->cell(2, 1)->bold);
        QVERIFY(m_messages->boxes().isEmpty());
    }

    // The full form sets the font every time, so bold false clears a bold cell.
    void boldIsAlwaysWritten()
    {
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), 1);
        const Worksheet* ws = s.activeWorkbook()->sheet(1);
        s.WriteCell(1, 1, 1, QStringLiteral("Итого"), true, false, true);
        QVERIFY(ws->cell(1, 1)->bold);
        s.WriteCell(1, 1, 1, QStringLiteral("Итого"), true, false, false);
        QVERIFY(!ws->cell(1, 1)->bold);
        QVERIFY(ws->cell(1, 1)->textFormat); // the format is not taken back
    }

    // Autofit fits the column to its widest value as it stands when asked;
    // columns never autofitted keep the default width.
    void autofit()
    {
        SpreadsheetSession s;
        QCOMPARE(s.OpenSession(QString()), 1);
        const Worksheet* ws = s.activeWorkbook()->sheet(1);
        s.WriteCell(1, 1, 1, QStringLiteral("Фамилия И.О."), true, true, false);
        // columnWidth is empty until an autofit, so dereferencing it needs a fitted column.
        const double header = *ws->columnWidth(1);
        s.WriteCell(1, 1, 2, QStringLiteral("Константинопольский К.К."), true, true, false);
        const double longName = *ws->columnWidth(1);
        QVERIFY(longName > header);
        s.WriteCell(1, 1, 3, QStringLiteral("Ли"), true, true, false);
        // A shorter value does not narrow the column.
        QCOMPARE(*ws->columnWidth(1), longName);

        // The widest value overwritten by a short one: the column narrows.
        s.WriteCell(1, 1, 2, QStringLiteral("Ив"), true, true, false);
        // The refit measures what the column holds now; "Ив" and "Ли" are both shorter than the
        // header, so the width goes back to the header's.
        QCOMPARE(*ws->columnWidth(1), header);

        // Bold is set after the autofit of its own cell; the next autofit
        // of the column sees it, and bold is wider.
        s.WriteCell(1, 2, 1, QStringLiteral("Фамилия И.О."), true, true, true);
        s.WriteCell(1, 2, 2, QStringLiteral("1"), false, true, false);
        // The header in column 1 was measured without bold, so the same text measured in bold is
        // wider.
        QVERIFY(*ws->columnWidth(2) > header);

        s.WriteCell(1, 3, 1, QStringLiteral("Очень длинный текст без подгонки"), true, false, false);
        s.WriteCell(1, 4, 1, QStringLiteral("Очень длинный текст без подгонки"));
        // Neither the full form without autofit nor the value-only form records a width.
        QVERIFY(!ws->columnWidth(3));
        QVERIFY(!ws->columnWidth(4));
    }

    void typedInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("number");
        QTest::newRow("comma decimal") << QStringLiteral("12,5") << true << 12.5;
        QTest::newRow("point decimal") << QStringLiteral("12.5") << true << 12.5;
        QTest::newRow("negative") << QStringLiteral("-3") << true << -3.0;
        QTest::newRow("plus sign, blanks around") << QStringLiteral(" +42 ") << true << 42.0;
        QTest::newRow("leading zeros") << QStringLiteral("007") << true << 7.0;
        // A no-break space and a plain blank both group thousands, in groups of three only, as
        // "bad grouping" shows.
        QTest::newRow("grouped, no-break space") << QStringLiteral("1\u00A0234,5") << true << 1234.5;
        QTest::newRow("grouped, blank") << QStringLiteral("12 345 678") << true << 12345678.0;
        QTest::newRow("exponent") << QStringLiteral("1,5E3") << true << 1500.0;
        QTest::newRow("fraction only") << QStringLiteral(",25") << true << 0.25;
        QTest::newRow("bad grouping") << QStringLiteral("12 34") << false << 0.0;
        // Mixing a point and a comma is refused rather than read as grouping.
        QTest::newRow("both separators") << QStringLiteral("1.234,5") << false << 0.0;
        QTest::newRow("two decimal marks") << QStringLiteral("1,2,3") << false << 0.0;
        QTest::newRow("date") << QStringLiteral("01.03.2021") << false << 0.0;
        QTest::newRow("month and year") << QStringLiteral("Март 2021") << false << 0.0;
        QTest::newRow("sign only") << QStringLiteral("-") << false << 0.0;
        QTest::newRow("hex") << QStringLiteral("0x10") << false << 0.0;
        // None of inf, nan or an exponent that overflows gives a number.
        QTest::newRow("inf") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
        QTest::newRow("overflow") << QStringLiteral("1e999") << false << 0.0;
        QTest::newRow("exponent without digits") << QStringLiteral("2E") << false << 0.0;
        QTest::newRow("product mark") << QStringLiteral("КП-12") << false << 0.0;
        QTest::newRow("percent") << QStringLiteral("5%") << false << 0.0;
    }
    void typedInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, number);
        // An empty optional means the text goes into the cell as text.
        const auto v = numberFromTypedInput(text);
        QCOMPARE(v.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*v, number);
    }

    // Where the spreadsheet identifier leads: the configured command, else
    // LibreOffice Calc, else the desktop's opener.
    void programResolution_data()
    {
        // Names created as dummy executables in a fresh folder, which becomes the whole of PATH.
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("program"); // empty: none found
        QTest::addColumn<QStringList>("arguments");
        const QStringList all {"localc", "libreoffice", "soffice", "xdg-open"};
        // localc is taken first and gets no arguments; libreoffice and soffice get --calc.
        QTest::newRow("localc first") << all << QString() << "localc" << QStringList();
        QTest::newRow("libreoffice") << QStringList {"libreoffice", "xdg-open"} << QString() << "libreoffice"
                                     << QStringList {"--calc"};
        QTest::newRow("soffice") << QStringList {"soffice", "xdg-open"} << QString() << "soffice"
                                 << QStringList {"--calc"};
        QTest::newRow("desktop opener") << QStringList {"xdg-open"} << QString() << "xdg-open" << QStringList();
        QTest::newRow("nothing installed") << QStringList() << QString() << QString() << QStringList();
        // The first word of the configured command is the program, looked up in PATH, and the rest
        // are its arguments.
        QTest::newRow("configured wins") << all << "mycalc --view" << "mycalc" << QStringList {"--view"};
        // A configured program that is not on PATH gives nothing, without falling back to the
        // others.
        QTest::newRow("configured but missing") << all << "nocalc" << QString() << QStringList();
    }
    void programResolution()
    {
        QFETCH(QStringList, onPath);
        QFETCH(QString, configured);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QTemporaryDir bin;
        // mycalc is always created so that the configured rows can find it, whatever onPath lists.
        for (const QString& name : onPath + QStringList {"mycalc"})
            writeExecutable(bin.filePath(name));
        EnvOverride path("PATH", QFile::encodeName(bin.path()));
        // An empty configured value counts as nothing configured.
        EnvOverride app("SPREADSHEET_APP", configured.toUtf8());

        const auto command = resolveProgram(QLatin1String(spreadsheetProgId));
        QCOMPARE(command.has_value(), !program.isEmpty());
        if (command) {
            // The program comes back as the full path in the folder, not as the bare name.
            QCOMPARE(command->program, bin.filePath(program));
            QCOMPARE(command->arguments, arguments);
        }
        // Any other identifier resolves to nothing, whatever is on PATH.
        QVERIFY(!resolveProgram(QStringLiteral("Word.Application")));
    }
};

// Runs with no GUI application: starts go to the installed starter and boxes to the recorder.
QTEST_GUILESS_MAIN(SpreadsheetSessionTest)
#include "spreadsheet_session_test.moc"

// Exports through the session into a real .xlsx file, opened by a stand-in
// spreadsheet application that records how it was started, then read back.
#include "spreadsheet/spreadsheet_session.h"
#include "support/env_override.h"
#include "support/recording_messages.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace spreadsheet;
using testing::XlsxReader;
using Kind = XlsxReader::Cell::Kind;

class SpreadsheetXlsxTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;    // where the session writes its workbooks
    QTemporaryDir m_recorded; // where the stand-in application reports its starts
    std::unique_ptr<testing::EnvOverride> m_tmp, m_app, m_recorder;
    testing::RecordingMessages* m_messages = nullptr;

    // The argument lists of the application's starts so far, waiting up to
    // five seconds for `count` of them.
    QList<QStringList> starts(int count)
    {
        QList<QStringList> found;
        (void)QTest::qWaitFor([&] {
            found.clear();
            const auto files = QDir(m_recorded.path()).entryList({QStringLiteral("start-*.args")}, QDir::Files);
            for (const QString& name : files) {
                QFile f(m_recorded.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    found << QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            }
            return found.size() >= count;
        }, 5000);
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid() && m_recorded.isValid());
        m_tmp = std::make_unique<testing::EnvOverride>("TMPDIR", QFile::encodeName(m_files.path()));
        const QString script = QStringLiteral(PW_SOURCE_DIR "/tests/support/recorder_app.sh");
        QVERIFY(QFile::exists(script));
        // A program with an argument, the way a user may configure one.
        m_app = std::make_unique<testing::EnvOverride>("SPREADSHEET_APP", "sh \"" + QFile::encodeName(script) + "\"");
        m_recorder = std::make_unique<testing::EnvOverride>("RECORDER_DIR", QFile::encodeName(m_recorded.path()));
    }
    void cleanupTestCase()
    {
        m_recorder.reset();
        m_app.reset();
        m_tmp.reset();
    }
    void init() { m_messages = new testing::RecordingMessages; }
    void cleanup()
    {
        delete m_messages;
        for (const QString& name : QDir(m_recorded.path()).entryList(QDir::Files))
            QFile::remove(m_recorded.filePath(name));
    }

    // A timesheet-like export with all options, as a local session.
    void fullExportReadsBack()
    {
        QString path;
        {
            SpreadsheetSession s;
            QCOMPARE(s.OpenSession(QString()), 1);
            QCOMPARE(s.SetVisible(false), 1);
            s.WriteCell(1, 1, 1, QStringLiteral("Март 2021"), true, true, true);
            s.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), true, true, true);
            for (int day = 1; day <= 3; ++day)
                s.WriteCell(1, day + 1, 2, QString::number(day), false, true, true);
            s.WriteCell(1, 5, 2, QStringLiteral("Итого"), true, true, true);
            s.WriteCell(1, 1, 3, QStringLiteral("Константинопольский К.К."), true, true, false);
            s.WriteCell(1, 2, 3, QStringLiteral("8"), false, true, false);
            s.WriteCell(1, 3, 3, QStringLiteral("7,5"), false, true, false);
            s.WriteCell(1, 4, 3, QString(), false, true, false); // a day without hours
            s.WriteCell(1, 5, 3, QStringLiteral("15,5"), false, true, false);
            s.WriteCell(1, 6, 3, QStringLiteral("007"), true, true, false);
            s.WriteCell(1, 7, 3, QStringLiteral("007"), false, false, false);
            // Bold taken back from a cell that had it.
            s.WriteCell(1, 8, 3, QStringLiteral("черновик"), true, false, true);
            s.WriteCell(1, 8, 3, QStringLiteral("черновик"), true, false, false);
            // Characters a file cannot carry as they are, and a text that
            // looks like the file's escape for one.
            s.WriteCell(1, 9, 3, QStringLiteral("a\u0001b\tc_x0041_"), true, false, false);
            QVERIFY(starts(0).isEmpty());
            QCOMPARE(s.SetVisible(true), 1);
            path = s.lastWrittenPath();
        } // the handle goes; the workbook stays with the user
        QVERIFY(m_messages->boxes().isEmpty());

        const auto started = starts(1);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0], QStringList {path});
        QVERIFY(path.startsWith(m_files.path()));

        const XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.sheetNames(), QStringList {QStringLiteral("Лист1")});

        struct Expected {
            int row, column;
            Kind kind;
            QString text;
            double number;
            bool textFormat, bold;
        };
        const Expected cells[] = {
            {1, 1, Kind::Text, "Март 2021", 0, true, true},
            {2, 1, Kind::Text, "Фамилия И.О.", 0, true, true},
            {2, 2, Kind::Number, {}, 1, false, true},
            {2, 5, Kind::Text, "Итого", 0, true, true},
            {3, 1, Kind::Text, "Константинопольский К.К.", 0, true, false},
            {3, 2, Kind::Number, {}, 8, false, false},
            {3, 3, Kind::Number, {}, 7.5, false, false},
            {3, 4, Kind::Missing, {}, 0, false, false},
            {3, 5, Kind::Number, {}, 15.5, false, false},
            {3, 6, Kind::Text, "007", 0, true, false},
            {3, 7, Kind::Number, {}, 7, false, false},
            {3, 8, Kind::Text, "черновик", 0, true, false},
            {3, 9, Kind::Text, "a\u0001b\tc_x0041_", 0, true, false},
        };
        for (const Expected& e : cells) {
            const auto c = book.cell(1, e.row, e.column);
            const QByteArray where = QByteArray("row ") + QByteArray::number(e.row) + " column "
                + QByteArray::number(e.column);
            QVERIFY2(c.kind == e.kind, where);
            if (e.kind == Kind::Text)
                QVERIFY2(c.text == e.text, where + ": " + c.text.toUtf8());
            if (e.kind == Kind::Number)
                QVERIFY2(c.number == e.number, where + ": " + c.text.toUtf8());
            QVERIFY2(c.textFormat == e.textFormat, where);
            QVERIFY2(c.bold == e.bold, where);
        }

        // Autofitted columns are as wide as their widest value; the others
        // keep the default width.
        const auto nameWidth = book.columnWidth(1, 1);
        const auto dayWidth = book.columnWidth(1, 2);
        QVERIFY(nameWidth && dayWidth);
        QVERIFY(*nameWidth > 20 && *nameWidth < 40);
        QVERIFY(*dayWidth < 5);
        QVERIFY(book.columnWidth(1, 4)); // written in the header only
        QVERIFY(!book.columnWidth(1, 7));
        QVERIFY(!book.columnWidth(1, 8));
    }

    // The shared session keeps its handle between exports; each export is
    // its own file, written with values only.
    void sharedSessionExportsTwice()
    {
        SpreadsheetSession& s = SpreadsheetSession::shared();
        QStringList paths;
        for (const QString& kind : {QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")}) {
            QCOMPARE(s.OpenSession(QString()), 1);
            s.WriteCell(1, 1, 1, QStringLiteral("Марка"));
            s.WriteCell(1, 3, 1, QStringLiteral("Цена"));
            s.WriteCell(1, 1, 2, QStringLiteral("КП-12"));
            s.WriteCell(1, 3, 2, QStringLiteral("12,75"));
            s.WriteCell(1, 4, 2, kind);
            QCOMPARE(s.SetVisible(true), 1);
            paths << s.lastWrittenPath();
        }
        QVERIFY(m_messages->boxes().isEmpty());
        QCOMPARE(paths.size(), 2);
        QVERIFY(paths[0] != paths[1]);
        const auto started = starts(2);
        QCOMPARE(started.size(), 2);
        QCOMPARE(QSet<QString>({started[0].value(0), started[1].value(0)}), QSet<QString>(paths.begin(), paths.end()));

        const XlsxReader second(paths[1]);
        QVERIFY2(second.ok(), qPrintable(second.error()));
        QCOMPARE(second.cell(1, 2, 4).text, QStringLiteral("Заготовки"));
        const auto price = second.cell(1, 2, 3);
        QCOMPARE(price.kind, Kind::Number);
        QCOMPARE(price.number, 12.75);
        QVERIFY(!price.bold && !price.textFormat);
        QVERIFY(!second.cell(1, 1, 1).bold);
        QVERIFY(!second.columnWidth(1, 1));
    }

    // Nothing configured and no LibreOffice: the desktop's opener gets the
    // written workbook.
    void desktopOpenerWhenNothingElse()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nPATH=/usr/bin:/bin\nexport PATH\nexec sh \""
                     + QFile::encodeName(QStringLiteral(PW_SOURCE_DIR "/tests/support/recorder_app.sh"))
                     + "\" \"$@\"\n");
        opener.close();
        QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));

        QString path;
        {
            SpreadsheetSession s;
            int opened = 0;
            {
                // nothing configured (an empty value counts as none), and the
                // opener the only program on the search path
                testing::EnvOverride app("SPREADSHEET_APP", QByteArray());
                testing::EnvOverride searchPath("PATH", QFile::encodeName(bin.path()));
                opened = s.OpenSession(QString());
            }
            QCOMPARE(opened, 1);
            s.WriteCell(1, 1, 1, QStringLiteral("Марка"));
            s.WriteCell(1, 3, 2, QStringLiteral("4,5"));
            QCOMPARE(s.SetVisible(true), 1);
            path = s.lastWrittenPath();
        }
        QVERIFY2(m_messages->boxes().isEmpty(), qPrintable(m_messages->texts().join('\n')));
        const auto started = starts(1);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0], QStringList {path});
        const XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.cell(1, 1, 1).text, QStringLiteral("Марка"));
        QCOMPARE(book.cell(1, 2, 3).number, 4.5);
    }
};

QTEST_GUILESS_MAIN(SpreadsheetXlsxTest)
#include "spreadsheet_xlsx_test.moc"

// The Russian sentences the error display puts over the server's refusals,
// and what it keeps as details.
#include "data/error_text.h"
#include "data/statement_wait.h"

#include <QTest>

// Each test passes a SQLSTATE, the server's message and detail, and the statement text to
// db::describeError, or passes one of the client-side error types. It then checks the user
// sentence in text and the server words kept in details.
class ErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    void sentences_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("starts"); // empty: the server's text is shown as it is
        const QString fkDelete = QStringLiteral("Запись нельзя удалить");
        const QString fkSave = QStringLiteral("Запись не сохранена: она ссылается на данные, которых уже нет");
        const QString lost = QStringLiteral("Связь с сервером базы данных потеряна");
        // 23503 is the foreign key violation. The sentence is chosen by the statement's first
        // word: delete gets the cannot-delete sentence, while insert, update and an empty
        // statement get the refers-to-missing-data one.
        QTest::newRow("refused delete") << "23503" << "delete from accounts_dep.vid_oper where id=$1" << fkDelete;
        // Leading blanks, line comments and nested lines of a block comment are skipped before the
        // verb is read, and the verb's case is ignored.
        QTest::newRow("refused delete after blanks and comments")
            << "23503" << "  -- the kind\n/* of\nthe row */ DELETE FROM x" << fkDelete;
        QTest::newRow("insert pointing at nothing") << "23503" << "insert into accounts_dep.oper values (1)" << fkSave;
        QTest::newRow("update pointing at nothing") << "23503" << "update accounts_dep.oper set vid=1" << fkSave;
        QTest::newRow("unknown statement") << "23503" << "" << fkSave;
        QTest::newRow("duplicate") << "23505" << "insert into t values (1)"
                                   << "Запись не сохранена: такая запись уже существует";
        QTest::newRow("lock timeout") << "55P03" << "update t set a=1" << "Запись сейчас изменяет другой пользователь";
        QTest::newRow("statement timeout") << "57014" << "select 1"
                                           << "Сервер не выполнил запрос за отведённое время";
        QTest::newRow("deadlock") << "40P01" << "update t set a=1" << "Действие совпало с изменениями";
        QTest::newRow("serialization") << "40001" << "update t set a=1" << "Действие совпало с изменениями";
        // Three states (08006, 08003 and 57P01) all give the same lost-connection sentence.
        QTest::newRow("connection failure") << "08006" << "select 1" << lost;
        QTest::newRow("no connection") << "08003" << "select 1" << lost;
        QTest::newRow("server shut down") << "57P01" << "select 1" << lost;
        const QString refused = QStringLiteral("Сервер базы данных отказался выполнить действие.");
        QTest::newRow("unknown table") << "42P01" << "select 1" << refused;
        QTest::newRow("disk full") << "53100" << "insert into t values (1)" << refused;
        // A state with no sentence of its own, or no state at all, gets the general refusal
        // sentence as long as a statement is given.
        QTest::newRow("no state from the server") << "" << "select 1" << refused;
        // P0001 keeps the server's own words: the text is expected to start with the message minus
        // its "ERROR:  " prefix, ending in a full stop.
        QTest::newRow("raised by a trigger keeps its words") << "P0001" << "delete from t"
                                                           << "some English text from the server.";
        // With neither state nor statement the message is the program's own, so it is shown
        // unchanged and keeps no details.
        QTest::newRow("the program's own words") << "" << "" << "";
    }
    void sentences()
    {
        QFETCH(QString, state);
        QFETCH(QString, statement);
        QFETCH(QString, starts);
        const QString server = QStringLiteral("ERROR:  some English text from the server");
        const QString detail = QStringLiteral("Key (id)=(5) is still referenced from table \"oper\".");
        const db::ErrorText t = db::describeError(state, server, detail, statement);
        if (starts.isEmpty()) {
            QCOMPARE(t.text, server);
            QVERIFY(t.details.isEmpty());
            return;
        }
        QVERIFY2(t.text.startsWith(starts), qPrintable(t.text));
        // every failed action says it was cancelled with nothing written
        QVERIFY2(t.text.contains(QStringLiteral("Действие отменено")) && t.text.contains(QStringLiteral("ничего не записано")),
                 qPrintable(t.text));
        // the server's words are kept for whoever opens the details
        QCOMPARE(t.details, server + "\n" + detail);
    }

    // libpq's message already holds the detail line: it is not repeated.
    void detailAlreadyInMessage()
    {
        const QString server = QStringLiteral("ERROR:  duplicate key value violates unique constraint \"u\"\n"
                                              "DETAIL:  Key (k)=(1) already exists.");
        const db::ErrorText t = db::describeError("23505", server, "Key (k)=(1) already exists.", "insert");
        // A detail already present in the message is not appended a second time.
        QCOMPARE(t.details, server);
    }

    // A record another client deleted has its own sentence and no details.
    void rowGone()
    {
        const db::ErrorText t = db::describeError(db::RowGone());
        // A default RowGone gives its default sentence. A text passed in is used as it stands.
        QCOMPARE(t.text, db::RowGone::defaultText());
        QVERIFY(t.details.isEmpty());
        QCOMPARE(db::describeError(db::RowGone("Работник удалён.")).text, QString("Работник удалён."));
    }

    // The server ends a statement with 57014 both for its own timeout and for
    // the user's cancel; only the client knows which, and says it apart.
    void cancelAndNoAnswer()
    {
        const db::ErrorText cancelled = db::describeError(db::Cancelled("canceling statement due to user request"));
        QCOMPARE(cancelled.text, db::Cancelled::defaultText());
        // The two-argument overload with the server's 57014 must give a sentence different from a
        // client-side cancel.
        const db::ErrorText timeout = db::describeError("57014", "canceling statement due to statement timeout");
        QVERIFY(timeout.text != cancelled.text);
        const db::ErrorText silent = db::describeError(db::NoResponse(310500));
        QVERIFY2(silent.text.startsWith("Сервер не отвечает"), qPrintable(silent.text));
        // 310500 appears in details as 310.5, the value divided by a thousand.
        QVERIFY2(silent.details.contains("310.5"), qPrintable(silent.details));
    }
};

QTEST_GUILESS_MAIN(ErrorTextTest)
#include "error_text_test.moc"

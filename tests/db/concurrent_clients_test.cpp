// Two clients on one database, as the data layer sees them: a row held by
// the other client, a statement that runs too long, a row the other client
// deleted, a refused delete and a lost connection, each ending in a Russian
// message with nothing half-written.
#include "data/command.h"
#include "data/transaction.h"
#include "platform/guarded_application.h"
#include "support/other_client.h"
#include "support/recording_messages.h"
#include "support/db_failure.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QElapsedTimer>

using testing::failure;

class ConcurrentClientsTest : public QObject {
    Q_OBJECT
private slots:
    void timeoutsAreSetOnEveryConnection()
    {
        testing::TestDb db;
        auto c = testing::otherClient(db);
        QCOMPARE(c->exec("show lock_timeout").value(0, 0).toString(), QString("5s"));
        QCOMPARE(c->exec("show statement_timeout").value(0, 0).toString(), QString("5min"));
        QCOMPARE(c->exec("show jit").value(0, 0).toString(), QString("off"));
        c->setTimeouts(300, 0);
        QCOMPARE(c->exec("show lock_timeout").value(0, 0).toString(), QString("300ms"));
        QCOMPARE(c->exec("show statement_timeout").value(0, 0).toString(), QString("0"));
    }

    // The other client holds the row in an open transaction: the save gives
    // up after the lock timeout instead of freezing, says so in Russian, and
    // its first statement is taken back with the rest.
    void heldRowEndsInAMessageWithinTheTimeout()
    {
        testing::TestDb db;
        const QString kind = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Резка') returning id");
        db.exec("begin");
        db.exec("update accounts_dep.vid_oper set vid = 'Резка лазером' where id = :id", {{"id", kind}});

        auto c = testing::otherClient(db);
        c->setTimeouts(700, db::Connection::kStatementTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        const db::DbError e = failure([&] {
            db::Transaction tx(*c);
            c->exec("insert into accounts_dep.vid_oper (vid) values ('Гибка')");
            c->exec("update accounts_dep.vid_oper set vid = 'Резка плазмой' where id = :id", {{"id", kind}});
            tx.commit();
        });
        QCOMPARE(e.sqlState(), QString("55P03"));
        QVERIFY(e.isTimeout());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(c->transactionDepth(), 0);

        testing::RecordingMessages messages;
        platform::showUnhandledError(e);
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.lastText().startsWith("Запись сейчас изменяет другой пользователь"),
                 qPrintable(messages.lastText()));
        QCOMPARE(messages.lastTitle(), QString("Ошибка"));
        QVERIFY(messages.boxes().last().details.contains("lock timeout"));

        db.exec("commit");
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid = 'Гибка'"), 0);
        QCOMPARE(db.scalar("select vid from accounts_dep.vid_oper where id = :id", {{"id", kind}}),
                 QString("Резка лазером"));
        // the connection goes on working
        QCOMPARE(c->exec("select 1").value(0, 0).toInt(), 1);
    }

    void longStatementEndsInAMessage()
    {
        testing::TestDb db;
        auto c = testing::otherClient(db);
        c->setTimeouts(db::Connection::kLockTimeoutMs, 300);
        const db::DbError e = failure([&] { c->exec("select pg_sleep(3)"); });
        QCOMPARE(e.sqlState(), QString("57014"));
        testing::RecordingMessages messages;
        platform::showUnhandledError(e);
        QVERIFY2(messages.lastText().startsWith("Сервер не выполнил запрос за отведённое время"),
                 qPrintable(messages.lastText()));
        QVERIFY(messages.boxes().last().details.contains("statement timeout"));
    }

    // Saving or deleting a row the other client deleted meanwhile changes
    // nothing and says so; the statements before it in the same action are
    // taken back.
    void rowDeletedByTheOtherClient()
    {
        testing::TestDb db;
        const QString kind = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Сварка') returning id");
        auto c = testing::otherClient(db);
        db.exec("delete from accounts_dep.vid_oper where id = :id", {{"id", kind}});

        db::Command save(c.get());
        save.setSql("update accounts_dep.vid_oper set vid = :vid where id = :id");
        save.setParam("vid", "Сварка точечная");
        save.setParam("id", kind);
        bool gone = false;
        try {
            db::Transaction tx(*c);
            c->exec("insert into accounts_dep.vid_oper (vid) values ('Пайка')");
            save.executeKeyed();
            tx.commit();
        } catch (const db::RowGone& e) {
            gone = true;
            testing::RecordingMessages messages;
            platform::showUnhandledError(e);
            QCOMPARE(messages.lastText(), db::RowGone::defaultText());
            QVERIFY(messages.boxes().last().details.isEmpty());
        }
        QVERIFY(gone);
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid in ('Пайка', 'Сварка точечная')"), 0);

        db::Command del(c.get());
        del.setSql("delete from accounts_dep.vid_oper where id = :id");
        del.setParam("id", kind);
        QVERIFY_THROWS_EXCEPTION(db::RowGone, del.executeKeyed(QStringLiteral("Вид операции уже удалён.")));
        try {
            del.executeKeyed(QStringLiteral("Вид операции уже удалён."));
        } catch (const db::RowGone& e) {
            QCOMPARE(e.message(), QString("Вид операции уже удалён."));
        }
        // a row that is there: the count comes back
        del.setParam("id", db.scalar("insert into accounts_dep.vid_oper (vid) values ('Пайка') returning id"));
        QCOMPARE(del.executeKeyed(), 1);
        QCOMPARE(db::requireRows(2), 2);
        QVERIFY_THROWS_EXCEPTION(db::RowGone, db::requireRows(0));
    }

    // A delete the database refuses because rows still refer to the record.
    void refusedDeleteInRussian()
    {
        testing::TestDb db;
        const QString kind = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Гибка') returning id");
        db.exec("insert into accounts_dep.oper (vid, naimen, i_id, cena_new) values (:v, 0, 7779, 0)", {{"v", kind}});
        auto c = testing::otherClient(db);
        const db::DbError e = failure([&] {
            c->exec("delete from accounts_dep.vid_oper where id = :id", {{"id", kind}});
        });
        QVERIFY(e.isForeignKeyViolation());
        QVERIFY(!e.constraint().isEmpty());
        testing::RecordingMessages messages;
        const QString refused = QStringLiteral("Запись нельзя удалить: на неё ссылаются другие данные. "
                                               "Действие отменено, ничего не записано.");
        QCOMPARE(platform::showUnhandledError(e), refused);
        QCOMPARE(messages.lastText(), refused);
        QCOMPARE(messages.lastTitle(), QString("Ошибка"));
        QCOMPARE(messages.boxes().last().icon, msg::Icon::Error);
        QVERIFY(messages.boxes().last().details.contains("oper"));

        // a row pointing at a kind that is not there
        const db::DbError save = failure([&] {
            c->exec("insert into accounts_dep.oper (vid, naimen, i_id, cena_new) values (-5, 0, 7779, 0)");
        });
        QVERIFY(save.isForeignKeyViolation());
        QVERIFY(platform::showUnhandledError(save).startsWith("Запись не сохранена: она ссылается"));
    }

    // The session ends in the middle of an action: that action fails in
    // Russian and is undone as a whole; the next one opens a new session.
    void lostConnectionInRussian()
    {
        testing::TestDb db;
        auto c = testing::otherClient(db);
        const QString pid = c->exec("select pg_backend_pid()").value(0, 0).toString();
        db::DbError first(QString{});
        {
            db::Transaction tx(*c);
            c->exec("insert into accounts_dep.vid_oper (vid) values ('Гибка')");
            db.exec("select pg_terminate_backend(:p::integer)", {{"p", pid}});
            first = failure([&] { c->exec("select 1"); });
        }
        QCOMPARE(c->transactionDepth(), 0);
        testing::RecordingMessages messages;
        platform::showUnhandledError(first);
        QCOMPARE(messages.lastText(), QString("Связь с сервером базы данных потеряна. Действие отменено, ничего не записано. "
                                              "Повторите его: программа подключится к серверу заново."));
        QVERIFY(!messages.boxes().last().details.isEmpty());
        // the next action runs on a new session
        QVERIFY(c->exec("select pg_backend_pid()").value(0, 0).toString() != pid);
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid = 'Гибка'"), 0);
    }
};

PW_TEST_MAIN(ConcurrentClientsTest)
#include "concurrent_clients_test.moc"
